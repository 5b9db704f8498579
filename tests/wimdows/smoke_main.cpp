/*
 * Opens a window on the headless platform, draws a table and a text while buffering, shows them
 * with UpdateWindow, then prints one shown pixel and the window state before and after closing.
 */
#include "platform/headless.h"
#include "wimdows/Wimdows.h"
#include <cstdio>
int main() {
    Wimdows::Window("Vorlan", 650, 650);
    std::printf("state %d\n", Wimdows::State());
    Wimdows::SetBuffering(true);
    Wimdows::Rectangle(0, 0, 650, 650, Wimdows::TABLE_GREEN, true);
    Wimdows::SetFont(1, 0);
    Wimdows::Text("Slagen: 12", 20, 20);
    Wimdows::UpdateWindow();
    Wimdows::Sleep(10);
    std::printf("pixel %06x\n", platform::headless::shownPixel(5, 5));
    platform::headless::writePng(platform::headless::shownFrame(), "/tmp/smoke.png");
    Wimdows::KillWindow();
    std::printf("state %d\n", Wimdows::State());
}

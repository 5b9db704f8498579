// SPDX-License-Identifier: GPL-3.0-or-later
// A small program on the real backend for the end-to-end window test: it draws a known
// picture, reports every left-click callback and key on standard output, and waits.
#include "wimdows/Wimdows.h"

#include <atomic>
#include <cstdio>

namespace {

std::atomic<int> clicks{0};

// Callbacks draw as the screens do: a marker where the press was, then show it.
void onLeft(std::int32_t x, std::int32_t y) {
    ++clicks;
    std::printf("click %d %d\n", x, y);
    std::fflush(stdout);
    Wimdows::Rectangle(x - 2, y - 2, x + 2, y + 2, Wimdows::RgbColor(255, 255, 255), true);
    Wimdows::UpdateWindow();
}

} // namespace

int main() {
    Wimdows::Window("Vorlan", 650, 650);
    Wimdows::SetBuffering(true);
    Wimdows::Rectangle(0, 0, 649, 649, Wimdows::TABLE_GREEN, true);
    Wimdows::Rectangle(100, 100, 199, 149, Wimdows::TABLE_RED, true);
    Wimdows::Rectangle(300, 300, 399, 399, Wimdows::RgbColor(0, 0, 255), true);
    Wimdows::Rectangle(500, 500, 549, 549, Wimdows::RgbColor(255, 255, 0), false);
    Wimdows::SetFont(1, 0);
    Wimdows::Text("Vorlan", 20, 20);
    Wimdows::UpdateWindow();
    Wimdows::OnMouseLeft(onLeft);
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        std::uint32_t key = 0;
        while (Wimdows::GetKeyPressed(key)) {
            std::printf("key %u\n", key);
            if (key == 'P') { // report the recorded mouse position and button
                std::int32_t x = 0, y = 0;
                Wimdows::MousePos(x, y);
                std::printf("pos %d %d %d\n", x, y, Wimdows::MouseLeft() ? 1 : 0);
            }
            std::fflush(stdout);
        }
        Wimdows::Sleep(50);
    }
}

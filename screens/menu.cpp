#include "screens/menu.h"

#include "game/play.h"
#include "game/records.h"
#include "screens/design.h"
#include "screens/gamerules.h"
#include "wimdows/Wimdows.h"

#include <atomic>

namespace mainmenu {
namespace {

// The choice: 0 none yet, 1 play, 2 rules, 3 load, 4 quit; written by the click handler.
std::atomic<std::uint32_t> q{0};
// The menu is on the screen; its click handler stays registered until the next screen
// registers its own, and draws nothing once the menu has handed over.
std::atomic<bool> open{false};
// Presses being drawn by the click handler just now.
std::atomic<int> drawing{0};

struct MenuButton {
    std::uint32_t choice;
    const char* picture;
    std::uint32_t x;
    std::uint32_t y;
};

constexpr std::uint32_t WIDTH = 120;
constexpr std::uint32_t HEIGHT = 50;

constexpr MenuButton buttons[] = {
    {1, "play.bmp", 130, 250},
    {2, "rules.bmp", 400, 250},
    {3, "load.bmp", 130, 400},
    {4, "quit.bmp", 400, 400},
};

// A button's zone includes its bounds, one pixel past the picture on the right and bottom.
bool inside(const MenuButton& b, std::int32_t x, std::int32_t y) {
    const auto left = static_cast<std::int32_t>(b.x);
    const auto top = static_cast<std::int32_t>(b.y);
    return left <= x && x <= left + static_cast<std::int32_t>(WIDTH) && top <= y &&
           y <= top + static_cast<std::int32_t>(HEIGHT);
}

// Hands the screen over: a press being drawn is let finish before the next screen draws.
void close() {
    open = false;
    while (drawing.load() > 0)
        Wimdows::Sleep(1);
}

void newGame() {
    game::puntenAr zero{};
    game::bijhoudenpuntenAR sheet{};
    game::bitmapNaam naam{};
    game::choice gaan{};
    game::play('S', zero, 0, gaan, naam, zero, sheet);
}

} // namespace

bool menu() {
    q = 0;
    design::clearScreen();
    design::drawHead();
    for (const MenuButton& b : buttons)
        design::drawButton(b.picture, b.x, b.y, WIDTH, HEIGHT);
    open = true;
    Wimdows::OnMouseLeft(LeftClick);
    while (q == 0)
        Wimdows::Sleep(500);
    close();
    switch (q.load()) {
    case 1:
        newGame();
        return true;
    case 2:
        gamerules::gameRules();
        return true;
    case 3:
        game::load();
        return true;
    default:
        return false;
    }
}

void LeftClick(std::int32_t x, std::int32_t y) {
    ++drawing;
    for (const MenuButton& b : buttons) {
        if (!open || !inside(b, x, y)) continue;
        design::drawButtonClick(b.picture, b.x, b.y, WIDTH, HEIGHT);
        Wimdows::Sleep(50);
        design::drawButton(b.picture, b.x, b.y, WIDTH, HEIGHT);
        q = b.choice;
        break;
    }
    --drawing;
}

} // namespace mainmenu

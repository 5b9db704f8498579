#include "screens/menu.h"

#include "game/play.h"
#include "game/records.h"
#include "screens/design.h"
#include "screens/gamerules.h"
#include "screens/layout.h"
#include "wimdows/Wimdows.h"

#include <atomic>

namespace mainmenu {
namespace {

// The choice: 0 none yet, 1 play, 2 rules, 3 load, 4 quit; written by the click handler.
std::atomic<std::uint32_t> q{0};

struct MenuButton {
    std::uint32_t choice;
    const char* picture;
    layout::Zone zone;
};

constexpr MenuButton buttons[] = {
    {1, "play.bmp", layout::MENU_PLAY},
    {2, "rules.bmp", layout::MENU_RULES},
    {3, "load.bmp", layout::MENU_LOAD},
    {4, "quit.bmp", layout::MENU_QUIT},
};

constexpr std::uint32_t POLL_MS = 500;
constexpr std::uint32_t PRESS_MS = 50;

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
        design::drawButton(b.picture, b.zone);
    Wimdows::OnMouseLeft(LeftClick);
    while (q == 0)
        Wimdows::Sleep(POLL_MS);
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
    for (const MenuButton& b : buttons) {
        if (!b.zone.holds(x, y)) continue;
        design::pressButton(b.picture, b.zone, PRESS_MS);
        q = b.choice;
        return;
    }
}

} // namespace mainmenu

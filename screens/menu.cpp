// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/menu.h"

#include "game/play.h"
#include "netplay/page.h"
#include "panels/stoppanel.h"
#include "screens/design.h"
#include "screens/focus.h"
#include "screens/gamerules.h"
#include "screens/layout.h"
#include "screens/settingspage.h"
#include "screens/statistics.h"
#include "wimdows/Wimdows.h"

#include <atomic>
#include <cstdlib>

namespace mainmenu {
namespace {

// The choice: 0 none yet, 1 play, 2 rules, 3 load, 4 quit, 5 the settings page, 6 the
// statistics, 7 playing together; written by the click handler.
std::atomic<std::uint32_t> q{0};
// The menu is on the screen; its click handler stays registered until the next screen
// registers its own, and draws nothing once the menu has handed over.
std::atomic<bool> open{false};
// Presses being drawn by the click handler just now.
std::atomic<int> drawing{0};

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
    {5, "instellingen.bmp", layout::MENU_SETTINGS},
    {6, "statistieken.bmp", layout::MENU_STATISTICS},
    {7, "samenspelen.bmp", layout::MENU_TOGETHER},
};

constexpr std::uint32_t SETTINGS = 5;

// The places the focus walks, in reading order: the two rows of buttons with the settings
// button between, then the statistics and playing together under them.
constexpr layout::Zone focusStops[] = {
    layout::MENU_PLAY, layout::MENU_RULES,      layout::MENU_SETTINGS, layout::MENU_LOAD,
    layout::MENU_QUIT, layout::MENU_STATISTICS, layout::MENU_TOGETHER};
constexpr std::size_t SETTINGS_STOP = 2;
// The choice the menu was left with the last time.
std::uint32_t last = 0;

constexpr std::uint32_t POLL_MS = 500;
constexpr std::uint32_t PRESS_MS = 50;

// The stop an arrow key leads to from `at`: the nearest one that lies that way, by the middles
// of the buttons, the distance across the arrow counting half (so that the switch between the
// rows is the next row down from either button above it); `at` itself when none lies that way.
std::size_t arrowStep(std::size_t at, std::int32_t dx, std::int32_t dy) {
    const layout::Point from = focusStops[at].middle();
    std::size_t best = at;
    std::int32_t bestCost = 0;
    for (std::size_t i = 0; i < std::size(focusStops); ++i) {
        const layout::Point to = focusStops[i].middle();
        const std::int32_t along = (to.x - from.x) * dx + (to.y - from.y) * dy;
        const std::int32_t across = std::abs((to.x - from.x) * dy) + std::abs((to.y - from.y) * dx);
        if (along <= 0) continue;
        const std::int32_t cost = along + across / 2;
        if (best == at || cost < bestCost) {
            best = i;
            bestCost = cost;
        }
    }
    return best;
}

// The arrows move by the layout: Left and Right between columns, Up and Down between rows; Tab
// walks the buttons in reading order. Return or Space presses the one in focus as a click on it
// would; F1 opens the rules and Ctrl+Q quits.
void readKeys(std::size_t& at) {
    constexpr struct {
        std::uint32_t key;
        std::int32_t dx, dy;
    } arrows[] = {
        {focus::LEFT, -1, 0}, {focus::RIGHT, 1, 0}, {focus::UP, 0, -1}, {focus::DOWN, 0, 1}};
    focus::Stroke k;
    while (q == 0 && focus::next(k)) {
        bool arrow = false;
        for (const auto& a : arrows) {
            if (!k.is(a.key)) continue;
            arrow = true;
            focus::stepOf(k); // the focus is shown from the first key that moves it
            at = arrowStep(at, a.dx, a.dy);
            focus::show(focusStops[at]);
        }
        if (arrow) continue;
        if (const int step = focus::stepOf(k); step != 0) {
            at = focus::moved(at, std::size(focusStops), step);
            focus::show(focusStops[at]);
        } else if (k.is(focus::RETURN) || k.is(focus::SPACE)) {
            const layout::Point p = focusStops[at].middle();
            LeftClick(p.x, p.y);
        } else if (k.is(focus::F1)) {
            q = 2;
        } else if (k.ctrlAnd('Q')) {
            q = 4;
        }
    }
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

// A game stopped with Ctrl+Q ends the program instead of coming back to the menu.
bool programEnded() {
    const bool ends = stoppanel::programEnds();
    stoppanel::endProgramAfterStop(false);
    return ends;
}

} // namespace

bool menu() {
    q = 0;
    design::clearScreen();
    design::drawHead();
    for (const MenuButton& b : buttons)
        design::drawButton(b.picture, b.zone);
    open = true;
    Wimdows::OnMouseLeft(LeftClick);
    focus::beginWait();
    // Back from the settings page the menu has the focus still on its button.
    std::size_t at = last == SETTINGS ? SETTINGS_STOP : 0;
    focus::show(focusStops[at]);
    while (q == 0) {
        Wimdows::WaitInput(POLL_MS);
        readKeys(at);
    }
    close();
    focus::hide();
    last = q.load();
    switch (last) {
    case 1:
        newGame();
        return !programEnded();
    case 2:
        gamerules::gameRules();
        return true;
    case 3:
        game::load();
        return !programEnded();
    case SETTINGS:
        settingspage::settings();
        return true;
    case 6:
        statistics::showStatistics();
        return true;
    case 7:
        netplay::page();
        return true;
    default:
        return false;
    }
}

void LeftClick(std::int32_t x, std::int32_t y) {
    ++drawing;
    for (const MenuButton& b : buttons) {
        if (!open || !b.zone.holds(x, y)) continue;
        design::pressButton(b.picture, b.zone, PRESS_MS);
        q = b.choice;
        break;
    }
    --drawing;
}

} // namespace mainmenu

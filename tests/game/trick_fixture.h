// SPDX-License-Identifier: GPL-3.0-or-later
// The card table of the trick-loop tests: the headless window opened as the program opens it,
// nothing requested, a placeholder pile, and the hands of playCards on the table.
#pragma once

#include "game/records.h"
#include "platform/headless.h"
#include "screens/design.h"
#include "wimdows/Wimdows.h"

namespace tricktest {

inline void openTable() {
    platform::headless::reset();
    Wimdows::Window("Vorlan", 650, 650);
    Wimdows::SetBuffering(true);
    game::gMode = 0;
    game::mouse = false;
    for (auto& c : game::playedCards)
        c = {1, game::HART, 0, false, false};
}

// The empty table with the four hands of playCards, the human's face up.
inline void showTable() {
    design::DrawPlay();
    design::drawPlayCards(game::playCards, game::VRAGEN, {1, 0, 0, 0});
}

inline void closeTable() {
    platform::headless::setSleepHook({});
    Wimdows::KillWindow();
    game::gMode = 0;
}

} // namespace tricktest

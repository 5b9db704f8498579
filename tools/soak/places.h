// SPDX-License-Identifier: GPL-3.0-or-later
// The places of the screens a player clicks, by their middle.
#pragma once

#include "screens/layout.h"

#include <cstdint>

namespace soak {

using Point = layout::Point;

constexpr Point MENU_PLAY = layout::MENU_PLAY.middle(), MENU_RULES = layout::MENU_RULES.middle(),
                MENU_LOAD = layout::MENU_LOAD.middle(), MENU_QUIT = layout::MENU_QUIT.middle(),
                MENU_STATISTICS = layout::MENU_STATISTICS.middle();
constexpr Point STATS_MENU = layout::STATS_MENU.middle(), STATS_ROW = layout::statsRow(0).middle(),
                REVIEW_ON = layout::REVIEW_ON.middle(), REVIEW_MENU = layout::REVIEW_MENU.middle(),
                REVIEW_REPLAY = layout::REVIEW_REPLAY.middle();
constexpr Point SAVE = layout::TABLE_SAVE.middle(), QUIT = layout::TABLE_QUIT.middle();
constexpr Point SHEET_GO_ON = layout::SHEET_CONTINUE.middle(),
                NAME_GO_ON = layout::NAME_CONTINUE.middle();
constexpr Point RULES_LEFT = layout::RULES_LEFT.middle(),
                RULES_RIGHT = layout::RULES_RIGHT.middle(),
                RULES_MENU = layout::RULES_MENU.middle(),
                REAL_POINTS = layout::RULES_REAL_POINTS.middle();
// The stop panel's answers: save and stop, stop without saving, play on.
constexpr Point STOP_SAVE = layout::stopAnswer[0].middle(), STOP = layout::stopAnswer[1].middle(),
                PLAY_ON = layout::stopAnswer[2].middle();
constexpr Point ARROW = layout::AUCTION_ARROW.middle(), CROSS = layout::AUCTION_CROSS.middle();
// The bid buttons in modesEN order (TROEL has none, so its place is off the window) and the aces
// in suit order.
constexpr Point BUTTON[11] = {
    layout::bidButton[0].middle(), layout::bidButton[1].middle(), layout::bidButton[2].middle(),
    layout::bidButton[3].middle(), layout::bidButton[4].middle(), layout::bidButton[5].middle(),
    layout::bidButton[6].middle(), layout::bidButton[7].middle(), layout::bidButton[8].middle(),
    layout::bidButton[9].middle(), layout::bidButton[10].middle()};
constexpr Point ACE[4] = {layout::aceSlot[0].middle(), layout::aceSlot[1].middle(),
                          layout::aceSlot[2].middle(), layout::aceSlot[3].middle()};

} // namespace soak

// The places of the screens a player clicks, by their middle.
#pragma once

#include <cstdint>

namespace soak {

struct Point {
    std::int32_t x;
    std::int32_t y;
};

constexpr Point MENU_PLAY{190, 275}, MENU_RULES{460, 275}, MENU_LOAD{190, 425}, MENU_QUIT{460, 425};
constexpr Point SAVE{60, 30}, QUIT{60, 75};
constexpr Point SHEET_GO_ON{505, 505}, NAME_GO_ON{405, 355};
constexpr Point RULES_LEFT{300, 114}, RULES_RIGHT{377, 114}, RULES_MENU{325, 633},
    REAL_POINTS{305, 597};
constexpr Point ARROW{415, 514}, CROSS{475, 514};
// The bid buttons in modesEN order (TROEL has none) and the aces in suit order.
constexpr Point BUTTON[11] = {{171, 195}, {469, 455}, {171, 260}, {171, 325},
                              {171, 390}, {171, 455}, {469, 195}, {-1, -1},
                              {469, 260}, {469, 325}, {469, 390}};
constexpr Point ACE[4] = {{323, 258}, {382, 323}, {323, 392}, {268, 323}};

} // namespace soak

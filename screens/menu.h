// SPDX-License-Identifier: GPL-3.0-or-later
// Module main (named mainmenu here, since C++ keeps the name main for the program entry):
// the main menu, the hub from which games, the rules pages and loading start.
#pragma once

#include <cstdint>
#include <string>

namespace mainmenu {

// The file in which the strong-players switch is remembered; empty (the start) keeps it for this
// run only.
void useSettings(const std::string& path);

// Shown under the menu's buttons, once a run, when a setting could not be written.
inline constexpr const char* SETTINGS_NOT_KEPT =
    "Instelling niet bewaard: ze geldt alleen tot het spel stopt.";

// Shows the menu and handles one choice; returns false when quit was chosen.
bool menu();
void LeftClick(std::int32_t x, std::int32_t y);

} // namespace mainmenu

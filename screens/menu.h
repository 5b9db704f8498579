// SPDX-License-Identifier: GPL-3.0-or-later
// Module main (named mainmenu here, since C++ keeps the name main for the program entry):
// the main menu, the hub from which games, the rules pages and loading start.
#pragma once

#include <cstdint>

namespace mainmenu {

// Shows the menu and handles one choice; returns false when quit was chosen.
bool menu();
void LeftClick(std::int32_t x, std::int32_t y);

} // namespace mainmenu

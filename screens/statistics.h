// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics page ("Statistieken"), opened from the main menu: the player's games, deals and
// contracts, the computer players' contracts, a chart of the last games and a list of the last
// deals, each of which opens its review and can be played again.
#pragma once

namespace statistics {

// Shows the page until the player goes back to the menu.
void showStatistics();

} // namespace statistics

// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics page's chart: the player's final total of each of the last games, a bar a game
// above or below a zero line, drawn with the game's own rectangles and text.
#pragma once

#include <cstdint>
#include <vector>

namespace statistics {

// Draws into the back buffer (no window update); totals run oldest first.
void drawChart(const std::vector<std::int32_t>& totals);

} // namespace statistics

// SPDX-License-Identifier: GPL-3.0-or-later
// Module gamerules: the five rules pages, leafed through with two arrows, and the switch for
// real points on the scoring page.
#pragma once

#include <cstdint>

namespace gamerules {

// The page shown when the rules are opened: 1 at program start, kept between visits.
std::uint32_t Pagina();
void Start();
void gameRules();
void drawGamerules();
void gamerulesswitchpage(std::int32_t x, std::int32_t y);

} // namespace gamerules

// SPDX-License-Identifier: GPL-3.0-or-later
// The points of one finished deal, added to every seat's running total.
#pragma once

#include "game/records.h"

#include <array>
#include <cstdint>

namespace game {

// Adds the deal's points to behaaldepunten (changed in place) and returns the new totals.
// slagen: the tricks each seat took; wiegaat: 1 for each seat that goes; slagennodig: the tricks
// the contract is measured against; spelersgaan: the number of seats that go (1..4).
puntenAr countPoints(puntenAr& behaaldepunten, puntenAr slagen, modesEN mode,
                     std::array<std::uint32_t, 4> wiegaat, std::int32_t slagennodig,
                     std::uint32_t spelersgaan);

} // namespace game

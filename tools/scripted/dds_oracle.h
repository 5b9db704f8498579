// SPDX-License-Identifier: GPL-3.0-or-later
// The bridge double-dummy solver library as an oracle and a yardstick for the strong player's
// solver: the tricks the side of seats 0 and 2 takes with best play, which is the bridge
// problem (fixed partnerships, seats in the same order of play). Only tests and benchmarks link
// it; the game never does.
#pragma once

#include "sterk/solver.h"

#include <dds/dll.h>

#include <cstdint>

namespace ddsoracle {

// Our seats 0..3 are the bridge hands in their order of play, our suits its four suits in any
// fixed order, and card number 1..13 of a suit its ranks two to ace.
inline deal bridgeDeal(const sterk::Position& p) {
    deal d{};
    d.trump = p.trump == sterk::NOSUIT ? 4 : static_cast<int>(p.trump);
    d.first = static_cast<int>(p.leader);
    for (std::uint32_t h = 0; h < 4; ++h)
        for (std::uint32_t b = 0; b < 52; ++b)
            if ((p.hand[h] >> b & 1) != 0) d.remainCards[h][b / 13] |= 1u << (b % 13 + 2);
    return d;
}

// The tricks seats 0 and 2 take from a position at the start of a trick; -1 when the library
// fails. Tells the nodes the library searched when asked.
inline int sideTricks(const sterk::Position& p, int* nodes = nullptr) {
    futureTricks result{};
    if (SolveBoard(bridgeDeal(p), -1, 1, 1, &result, 0) != 1) return -1;
    if (nodes != nullptr) *nodes = result.nodes;
    const int left = static_cast<int>(sterk::tricksLeft(p));
    // The library counts for the side to lead.
    return p.leader % 2 == 0 ? result.score[0] : left - result.score[0];
}

} // namespace ddsoracle

// SPDX-License-Identifier: GPL-3.0-or-later
// Random open deals for the strong player's solver: its tests and its benchmark.
#pragma once

#include "sterk/solver.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace sterkdeals {

// `tricks` random cards for every seat, seat 0 to lead, no card on the table yet.
inline sterk::Position deal(std::mt19937_64& rng, std::uint32_t tricks, std::uint32_t trump) {
    std::array<std::uint32_t, 52> cards{};
    std::iota(cards.begin(), cards.end(), 0u);
    std::shuffle(cards.begin(), cards.end(), rng);
    sterk::Position p;
    for (std::uint32_t i = 0; i < 4 * tricks; ++i)
        p.hand[i % 4] |= sterk::Mask{1} << cards[i];
    p.trump = trump;
    return p;
}

} // namespace sterkdeals

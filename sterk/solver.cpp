// SPDX-License-Identifier: GPL-3.0-or-later
// The card play the solver is built on, and its searches from the outside.
#include "sterk/solver.h"

namespace sterk {

// The place of the j-th lowest set bit of each seven-bit set, from 0 (7 when there is none).
constexpr std::array<std::array<std::uint8_t, 8>, 128> lowestBits = [] {
    std::array<std::array<std::uint8_t, 8>, 128> out{};
    for (std::uint32_t x = 0; x < 128; ++x) {
        out[x].fill(7);
        for (std::uint32_t b = 0, j = 0; b < 7; ++b)
            if ((x >> b & 1) != 0) out[x][j++] = static_cast<std::uint8_t>(b);
    }
    return out;
}();

// The top k live cards of a suit are the ones from its k-th highest up: found in the suit's high
// piece of six bits or its low piece of seven.
Mask topCards(Mask live, std::uint32_t s, std::uint32_t k) {
    const auto suit = static_cast<std::uint32_t>(live >> (13 * s) & 0x1FFF);
    const std::uint32_t high = suit >> 7;
    const std::uint32_t inHigh = suitCounts[high];
    std::uint32_t from = 0;
    if (k == 0) return 0;
    if (k <= inHigh) {
        from = 7 + lowestBits[high][inHigh - k];
    } else {
        const std::uint32_t low = suit & 127;
        const std::uint32_t inLow = suitCounts[low];
        if (k >= inHigh + inLow) return Mask{suit} << (13 * s);
        from = lowestBits[low][inLow - (k - inHigh)];
    }
    return Mask{suit & ~((1u << from) - 1)} << (13 * s);
}

std::uint32_t tricksLeft(const Position& p) {
    return (cardCount(p.hand[0] | p.hand[1] | p.hand[2] | p.hand[3]) + p.onTable) / 4;
}

std::int32_t Solver::playOut(Position p) {
    std::int32_t took = 0;
    std::array<std::uint8_t, 13> moves{};
    // Every card left is played: the position is at the start of a trick.
    for (std::uint32_t cards = cardCount(p.hand[0] | p.hand[1] | p.hand[2] | p.hand[3]); cards > 0;
         --cards) {
        const std::uint32_t seat = (p.leader + p.onTable) % 4;
        orderMoves(p, seat, moves, true);
        ++nodeCount; // each card played out costs about a node's work
        const std::uint32_t w = playCard(p, moves[0]);
        took += w < 4 && (current.counted >> w & 1) != 0 ? 1 : 0;
    }
    return took;
}

void Solver::limitNodes(std::uint64_t budget) {
    nodeLimit = budget > ~nodeCount ? ~std::uint64_t{0} : nodeCount + budget;
    stopped = false;
}

bool Solver::reaches(const Position& p, Goal goal, std::int32_t need) {
    current = goal;
    Position q = p;
    Mask relevant = 0;
    return search(q, need, static_cast<std::int32_t>(tricksLeft(q)), relevant);
}

std::uint32_t Solver::tricks(const Position& p, Goal goal, std::uint32_t lo, std::uint32_t hi) {
    hi = std::min(hi, tricksLeft(p));
    lo = std::min(lo, hi);
    while (lo < hi) {
        const std::uint32_t mid = (lo + hi + 1) / 2;
        if (reaches(p, goal, static_cast<std::int32_t>(mid)))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

} // namespace sterk

// SPDX-License-Identifier: GPL-3.0-or-later
// The strong player's perfect-information step: a search over the remaining tricks of a deal
// whose four hands are all known, with pruning, a transposition table and equal cards merged.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace frozen {

// A card as a bit: suit * 13 + number - 1, so that a suit is 13 contiguous bits from its two.
using Mask = std::uint64_t;
constexpr std::uint32_t NOSUIT = 4;

inline std::uint32_t suitOfBit(std::uint32_t b) {
    return b / 13;
}
inline Mask suitMask(std::uint32_t s) {
    return Mask{0x1FFF} << (13 * s);
}
inline std::uint32_t cardCount(Mask m) {
    return static_cast<std::uint32_t>(__builtin_popcountll(m));
}

// A deal seen with every hand open, possibly in the middle of a trick.
struct Position {
    std::array<Mask, 4> hand{};
    std::array<std::uint8_t, 4> table{}; // the cards of the current trick, in the order of play
    std::uint32_t onTable = 0;
    std::uint32_t leader = 0;
    std::uint32_t trump = NOSUIT; // NOSUIT: no trump counts in a trick
};

// What the search is about: the tricks taken by the seats of `counted`, which the seats of
// `high` want to be many and every other seat wants to be few.
struct Goal {
    std::uint8_t counted = 0;
    std::uint8_t high = 0;
};

// The seat winning the cards of a trick so far (in play order, the first one led).
std::uint32_t trickWinner(const std::array<std::uint8_t, 4>& cards, std::uint32_t n,
                          std::uint32_t leader, std::uint32_t trump);

// The cards of one hand that may be played now: the led suit when the hand holds it.
Mask legalCards(const Position& p, std::uint32_t seat);

// Tricks still to be won in the position, the one being played included.
std::uint32_t tricksLeft(const Position& p);

// Plays card b for the seat to move; a complete trick goes to its winner, who leads next.
// Returns the winner of the trick it completed, or 4.
std::uint32_t playCard(Position& p, std::uint32_t b);

class Solver {
  public:
    explicit Solver(std::uint32_t tableBits = 16);
    // Whether the seats of goal.high can make the counted seats take at least `need` of the
    // remaining tricks, whatever the others do.
    bool reaches(const Position& p, Goal goal, std::int32_t need);
    // The exact number of remaining tricks the counted seats take with best play on both sides,
    // looked for between lo and hi (a result outside is clamped to them).
    std::uint32_t tricks(const Position& p, Goal goal, std::uint32_t lo, std::uint32_t hi);
    std::uint64_t nodes() const { return nodeCount; }
    // Searches stop once only `left` tricks remain and play those out by the first card of the
    // move order instead; 0 searches to the end of the deal.
    void setHorizon(std::uint32_t left);

  private:
    struct Entry {
        std::array<Mask, 4> hand;
        std::uint8_t leader;
        std::uint8_t lo;
        std::uint8_t hi;
        std::uint8_t used;
        std::uint8_t best; // the leader's card that decided the last search here, or 52
    };
    bool search(Position& p, std::int32_t need);
    std::int32_t playOut(Position p);
    void clear();
    std::size_t slotOf(const std::array<Mask, 4>& key, std::uint32_t leader) const;
    Entry* probe(const std::array<Mask, 4>& key, std::uint32_t leader);
    Entry& victim(const std::array<Mask, 4>& key, std::uint32_t leader);
    std::uint32_t orderMoves(const Position& p, std::uint32_t seat,
                             std::array<std::uint8_t, 13>& out) const;

    std::vector<Entry> entries;
    Mask tableMask;
    Goal current{};
    std::uint32_t horizon = 0;
    std::uint32_t trump = NOSUIT;
    std::uint64_t nodeCount = 0;
};

} // namespace frozen

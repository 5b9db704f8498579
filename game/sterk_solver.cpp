// SPDX-License-Identifier: GPL-3.0-or-later
// The solver's search over the remaining tricks, and the card play it is built on.
#include "game/sterk_solver.h"
#include "game/sterk_solver_places.h"

#include <algorithm>

namespace sterk {
namespace {

using places::ALL_PLACES;
using places::placeCount;
using places::placeMask;
using places::placesOf;

// The card of a full trick that won it by its rank (beating a card of its own suit), or 0 when
// it won only as the one card of the led suit or the one trump.
Mask rankWinner(const std::array<std::uint8_t, 4>& t, std::uint32_t trump) {
    std::uint32_t best = 0;
    for (std::uint32_t i = 1; i < 4; ++i)
        if (beats(t[i], t[best], trump)) best = i;
    for (std::uint32_t i = 0; i < 4; ++i)
        if (i != best && suitOfBit(t[i]) == suitOfBit(t[best])) return Mask{1} << t[best];
    return 0;
}

// Card b and the cards of the same hand right below it with no live card between: the search
// tries only the highest of them.
Mask equalsBelow(Mask live, Mask hand, std::uint32_t b) {
    Mask out = Mask{1} << b;
    const Mask below = live & suitMask(suitOfBit(b)) & ((Mask{1} << b) - 1);
    for (Mask m = below; m != 0;) {
        const Mask bit = Mask{1} << (63 - __builtin_clzll(m));
        if ((hand & bit) == 0) break;
        out |= bit;
        m &= ~bit;
    }
    return out;
}

// Moves card b, when it is among the n moves, to the front.
void tryFirst(std::array<std::uint8_t, 13>& moves, std::uint32_t n, std::uint32_t b) {
    const auto at = std::find(moves.begin(), moves.begin() + n, b);
    std::rotate(moves.begin(), at, at + (at != moves.begin() + n ? 1 : 0));
}

} // namespace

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

std::uint32_t trickWinner(const std::array<std::uint8_t, 4>& cards, std::uint32_t n,
                          std::uint32_t leader, std::uint32_t trump) {
    std::uint32_t best = 0;
    for (std::uint32_t i = 1; i < n; ++i)
        if (beats(cards[i], cards[best], trump)) best = i;
    return (leader + best) % 4;
}

Mask legalCards(const Position& p, std::uint32_t seat) {
    if (p.onTable == 0) return p.hand[seat];
    const Mask led = p.hand[seat] & suitMask(suitOfBit(p.table[0]));
    return led != 0 ? led : p.hand[seat];
}

std::uint32_t tricksLeft(const Position& p) {
    return (cardCount(p.hand[0] | p.hand[1] | p.hand[2] | p.hand[3]) + p.onTable) / 4;
}

std::uint32_t playCard(Position& p, std::uint32_t b) {
    const std::uint32_t seat = (p.leader + p.onTable) % 4;
    p.hand[seat] &= ~(Mask{1} << b);
    p.table[p.onTable++] = static_cast<std::uint8_t>(b);
    if (p.onTable < 4) return 4;
    const std::uint32_t w = trickWinner(p.table, 4, p.leader, p.trump);
    p.leader = w;
    p.onTable = 0;
    return w;
}

bool Solver::search(Position& p, std::int32_t need, std::int32_t left, Mask& relevant) {
    relevant = 0;
    if (++nodeCount > nodeLimit) stopped = true;
    if (stopped) return false;
    if (need <= 0) return true;
    if (need > left) return false;
    if (left == 1) {
        // The last trick plays itself: every seat has one card left.
        Position q = p;
        std::uint32_t w = 4;
        while (w == 4) {
            const std::uint32_t seat = (q.leader + q.onTable) % 4;
            w = playCard(q, static_cast<std::uint32_t>(__builtin_ctzll(q.hand[seat])));
        }
        relevant = rankWinner(q.table, q.trump);
        return (current.counted >> w & 1) != 0;
    }
    if (p.onTable == 0 && static_cast<std::uint32_t>(left) <= horizon) {
        // A play-out follows the move order, which looks at every rank.
        relevant = allCards(p);
        return playOut(p) >= need;
    }
    std::uint32_t first = 52;
    Key key{};
    if (p.onTable == 0) {
        if (const std::int32_t k = sure(p, need, left, relevant); k >= 0) return k == 1;
        key = keyOf(p);
        const Entry* const exact = &entries[key.exact];
        __builtin_prefetch(exact);
        __builtin_prefetch(&exact[1].generation);
        if (horizon == 0) {
            const Bucket& b = buckets[key.bucket];
            __builtin_prefetch(&b);
            __builtin_prefetch(&b.low);
            __builtin_prefetch(&b.high);
            __builtin_prefetch(&b.at);
        }
        if (const std::int32_t k = known(key, need, relevant, first); k >= 0) return k == 1;
    }
    const std::uint32_t seat = (p.leader + p.onTable) % 4;
    const bool maximizing = (current.high >> seat & 1) != 0;
    std::array<std::uint8_t, 13> moves{};
    const std::uint32_t n = orderMoves(p, seat, moves, false);
    // The exact search tries first the card that decided this position before; the search with a
    // horizon keeps its own order, which its play-outs follow.
    // Before it, a leader tries the lead that last decided a trick start as deep as this one: the
    // positions one search meets at a depth tend to fall to the same lead.
    if (horizon == 0) {
        if (p.onTable == 0) tryFirst(moves, n, lastLead[static_cast<std::uint32_t>(left)]);
        tryFirst(moves, n, first);
    }
    bool result = !maximizing;
    std::uint32_t decided = 52;
    Mask refuted = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        Position child = p;
        const std::uint32_t w = playCard(child, moves[i]);
        const std::int32_t took = w < 4 && (current.counted >> w & 1) != 0 ? 1 : 0;
        Mask why = 0;
        const bool r = search(child, need - took, w < 4 ? left - 1 : left, why);
        if (stopped) return false;
        if (w < 4) why |= rankWinner(child.table, child.trump);
        if (r == maximizing) {
            result = maximizing;
            decided = moves[i];
            if (p.onTable == 0) lastLead[static_cast<std::uint32_t>(left)] = moves[i];
            refuted = why;
            break;
        }
        // Every card failed: the reasons of them all. A card stood for the equal ones below it;
        // when the reason holds one of them, the others take its place in theirs.
        const Mask equals = equalsBelow(allCards(p), p.hand[seat], moves[i]);
        refuted |= why | ((why & equals) != 0 ? equals : 0);
    }
    relevant = refuted;
    if (p.onTable == 0) {
        // The position itself, and, when only some of its cards decided, every position whose
        // hands agree on those cards. A play-out below looks at every rank.
        const std::uint16_t why = horizon == 0 ? placesOf(relevant, key.live) : ALL_PLACES;
        const Entry e = {key.lengths, key.low, key.high, placeMask(ALL_PLACES),           key.tag,
                         ALL_PLACES,  why,     0,        static_cast<std::uint8_t>(left), 255,
                         generation};
        store(&entries[key.exact], e, result, need, decided, key.live);
        if (placeCount(why) < cardCount(key.live)) {
            const Mask at = placeMask(why);
            const Entry general = {key.lengths,
                                   key.low & at,
                                   key.high & at,
                                   at,
                                   key.tag,
                                   why,
                                   why,
                                   0,
                                   static_cast<std::uint8_t>(left),
                                   255,
                                   generation};
            storeGeneral(buckets[key.bucket], general, result, need, decided, key.live);
        }
    }
    return result;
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

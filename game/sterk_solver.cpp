// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/sterk_solver.h"

#include <algorithm>

namespace sterk {
namespace {

bool beats(std::uint32_t c, std::uint32_t best, std::uint32_t trump) {
    if (suitOfBit(c) == suitOfBit(best)) return c > best;
    return trump != NOSUIT && suitOfBit(c) == trump;
}

Mask allCards(const Position& p) {
    Mask m = p.hand[0] | p.hand[1] | p.hand[2] | p.hand[3];
    for (std::uint32_t i = 0; i < p.onTable; ++i)
        m |= Mask{1} << p.table[i];
    return m;
}

std::uint64_t mix(std::uint64_t x) {
    x ^= x >> 31;
    x *= 0x7fb5d329728ea185ULL;
    x ^= x >> 27;
    x *= 0x81dadef4bc2dd44dULL;
    return x ^ (x >> 33);
}

// The hands with every suit's remaining cards renumbered from the top, as the set of cards and
// two bits a card for its seat: positions that differ only in cards already gone play alike, so
// they share one table entry.
void relativeHands(const Position& p, Mask& all, Mask& low, Mask& high) {
    all = low = high = 0;
    const Mask cards = p.hand[0] | p.hand[1] | p.hand[2] | p.hand[3];
    for (std::uint32_t s = 0; s < 4; ++s) {
        Mask left = cards & suitMask(s);
        // The suit's k cards become its top k numbers, the lowest first.
        std::uint32_t next = 13 * s + 13 - cardCount(left);
        for (; left != 0; left &= left - 1, ++next) {
            const Mask bit = left & (~left + 1);
            const Mask at = Mask{1} << next;
            all |= at;
            if ((p.hand[1] & bit) != 0 || (p.hand[3] & bit) != 0) low |= at;
            if ((p.hand[2] & bit) != 0 || (p.hand[3] & bit) != 0) high |= at;
        }
    }
}

// The rank of card b among the cards of its suit still in play: 0 for the lowest.
std::int32_t relativeRank(Mask live, std::uint32_t b) {
    const Mask below = live & suitMask(suitOfBit(b)) & ((Mask{1} << b) - 1);
    return static_cast<std::int32_t>(cardCount(below));
}

// Tricks the leader takes for certain by leading its top cards: every top trump, and top cards
// of the other suits only while no other seat holds a trump.
std::uint32_t quickTricks(const Position& p) {
    const std::uint32_t me = p.leader;
    Mask others = 0;
    for (std::uint32_t h = 0; h < 4; ++h)
        if (h != me) others |= p.hand[h];
    const bool ruffable = p.trump != NOSUIT && (others & suitMask(p.trump)) != 0;
    std::uint32_t sure = 0;
    for (std::uint32_t s = 0; s < 4; ++s) {
        if (ruffable && s != p.trump) continue;
        std::uint32_t run = 0;
        for (std::int32_t b = static_cast<std::int32_t>(13 * s + 12);
             b >= static_cast<std::int32_t>(13 * s); --b) {
            const Mask bit = Mask{1} << b;
            if ((p.hand[me] & bit) != 0)
                ++run;
            else if ((others & bit) != 0)
                break;
        }
        std::uint32_t longest = 0;
        for (std::uint32_t h = 0; h < 4; ++h)
            if (h != me) longest = std::max(longest, cardCount(p.hand[h] & suitMask(s)));
        // Once the others are out of the suit the leader's lower cards of it win as well.
        sure += run >= longest ? cardCount(p.hand[me] & suitMask(s)) : run;
    }
    return sure;
}

} // namespace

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

Solver::Solver(std::uint32_t tableBits)
    : entries(std::size_t{1} << tableBits), tableMask((Mask{1} << tableBits) - 1) {}

Solver::Key Solver::keyOf(const Position& p) const {
    Key k{};
    relativeHands(p, k.all, k.low, k.high);
    k.tag = p.leader | p.trump << 2 | std::uint32_t{current.counted} << 5 |
            std::uint32_t{current.high} << 9 | horizon << 13;
    return k;
}

// An entry lives in one of two neighbouring slots.
Solver::Entry* Solver::probe(const Key& key) {
    const std::size_t i = mix(mix(key.all ^ key.tag) ^ key.low ^ mix(key.high)) & tableMask;
    for (std::size_t j : {i, i ^ 1}) {
        Entry& e = entries[j];
        if (e.generation == generation && e.tag == key.tag && e.all == key.all &&
            e.low == key.low && e.high == key.high)
            return &e;
    }
    return nullptr;
}

// A new entry goes to a slot of the two that holds nothing of this generation, else over the
// one with fewer cards left, which is quicker to search again.
Solver::Entry& Solver::victim(const Key& key) {
    const std::size_t i = mix(mix(key.all ^ key.tag) ^ key.low ^ mix(key.high)) & tableMask;
    Entry& a = entries[i];
    Entry& b = entries[i ^ 1];
    if (a.generation != generation) return a;
    if (b.generation != generation) return b;
    return cardCount(b.all) < cardCount(a.all) ? b : a;
}

// Equal cards are tried once: of a run of cards that no other remaining card separates, only the
// highest. Cards that keep the trick as the seat wants it come first, the cheapest of them first.
std::uint32_t Solver::orderMoves(const Position& p, std::uint32_t seat,
                                 std::array<std::uint8_t, 13>& out) const {
    const Mask legal = legalCards(p, seat);
    const Mask rest = allCards(p);
    const bool maximizing = (current.high >> seat & 1) != 0;
    const bool counted = (current.counted >> seat & 1) != 0;
    const bool wantsTrick = counted == maximizing;
    std::array<std::int32_t, 13> score{};
    std::uint32_t n = 0;
    for (std::uint32_t s = 0; s < 4; ++s) {
        const Mask inSuit = rest & suitMask(s);
        const std::uint32_t length = cardCount(legal & suitMask(s));
        bool previousMine = false;
        bool boss = true;
        for (std::int32_t b = 13 * static_cast<std::int32_t>(s) + 12;
             b >= 13 * static_cast<std::int32_t>(s); --b) {
            const Mask bit = Mask{1} << b;
            if ((inSuit & bit) == 0) continue;
            const bool mine = (legal & bit) != 0;
            if (mine && !previousMine) {
                const std::int32_t r = relativeRank(rest, static_cast<std::uint32_t>(b));
                std::int32_t sc = 0;
                if (p.onTable == 0) {
                    sc = wantsTrick ? (boss ? 200 + static_cast<std::int32_t>(length)
                                            : 100 - r + 2 * static_cast<std::int32_t>(length))
                                    : 100 - r;
                } else {
                    std::array<std::uint8_t, 4> t = p.table;
                    t[p.onTable] = static_cast<std::uint8_t>(b);
                    const std::uint32_t w = trickWinner(t, p.onTable + 1, p.leader, p.trump);
                    const bool good = ((current.counted >> w & 1) != 0) == maximizing;
                    const bool dumping = counted && !maximizing;
                    sc = (good ? 300 : 100) + (dumping ? r : -r);
                }
                out[n] = static_cast<std::uint8_t>(b);
                score[n++] = sc;
            }
            previousMine = mine;
            boss = false;
        }
    }
    for (std::uint32_t i = 1; i < n; ++i)
        for (std::uint32_t j = i; j > 0 && score[j] > score[j - 1]; --j) {
            std::swap(score[j], score[j - 1]);
            std::swap(out[j], out[j - 1]);
        }
    return n;
}

bool Solver::search(Position& p, std::int32_t need) {
    if (++nodeCount > nodeLimit) stopped = true;
    if (stopped) return false;
    if (need <= 0) return true;
    const auto left = static_cast<std::int32_t>(tricksLeft(p));
    if (need > left) return false;
    if (left == 1) {
        // The last trick plays itself: every seat has one card left.
        Position q = p;
        std::uint32_t w = 4;
        while (w == 4) {
            const std::uint32_t seat = (q.leader + q.onTable) % 4;
            w = playCard(q, static_cast<std::uint32_t>(__builtin_ctzll(q.hand[seat])));
        }
        return (current.counted >> w & 1) != 0;
    }
    if (p.onTable == 0 && static_cast<std::uint32_t>(left) <= horizon) return playOut(p) >= need;
    std::uint32_t first = 52;
    Key key{};
    if (p.onTable == 0) {
        key = keyOf(p);
        if (const Entry* e = probe(key)) {
            if (e->lo >= need) return true;
            if (e->hi < need) return false;
            first = e->best;
        }
        const bool maximizing = (current.high >> p.leader & 1) != 0;
        const bool counted = (current.counted >> p.leader & 1) != 0;
        if (counted == maximizing) {
            const auto sure = static_cast<std::int32_t>(quickTricks(p));
            if (counted && sure >= need) return true;
            if (!counted && need > left - sure) return false;
        }
    }
    const std::uint32_t seat = (p.leader + p.onTable) % 4;
    const bool maximizing = (current.high >> seat & 1) != 0;
    std::array<std::uint8_t, 13> moves{};
    const std::uint32_t n = orderMoves(p, seat, moves);
    // The exact search tries first the card that decided this position before; the search with a
    // horizon keeps its own order, which its play-outs follow.
    if (horizon == 0) {
        const auto at = std::find(moves.begin(), moves.begin() + n, first);
        std::rotate(moves.begin(), at, at + (at != moves.begin() + n ? 1 : 0));
    }
    bool result = !maximizing;
    std::uint32_t decided = 52;
    for (std::uint32_t i = 0; i < n; ++i) {
        Position child = p;
        const std::uint32_t w = playCard(child, moves[i]);
        const std::int32_t took = w < 4 && (current.counted >> w & 1) != 0 ? 1 : 0;
        const bool r = search(child, need - took);
        if (stopped) return false;
        if (r == maximizing) {
            result = maximizing;
            decided = moves[i];
            break;
        }
    }
    if (p.onTable == 0) {
        Entry* e = probe(key);
        if (e == nullptr) {
            e = &victim(key);
            *e = Entry{key.all, key.low,   key.high, key.tag, 0, static_cast<std::uint8_t>(left),
                       52,      generation};
        }
        if (decided < 52) e->best = static_cast<std::uint8_t>(decided);
        if (result)
            e->lo = std::max<std::uint8_t>(e->lo, static_cast<std::uint8_t>(need));
        else
            e->hi = std::min<std::uint8_t>(e->hi, static_cast<std::uint8_t>(need - 1));
    }
    return result;
}

std::int32_t Solver::playOut(Position p) {
    std::int32_t took = 0;
    std::array<std::uint8_t, 13> moves{};
    while (tricksLeft(p) > 0) {
        const std::uint32_t seat = (p.leader + p.onTable) % 4;
        orderMoves(p, seat, moves);
        ++nodeCount; // each card played out costs about a node's work
        const std::uint32_t w = playCard(p, moves[0]);
        took += w < 4 && (current.counted >> w & 1) != 0 ? 1 : 0;
    }
    return took;
}

void Solver::forget() {
    if (++generation != 0) return;
    for (Entry& e : entries)
        e.generation = 0;
    generation = 1;
}

void Solver::limitNodes(std::uint64_t budget) {
    nodeLimit = budget > ~nodeCount ? ~std::uint64_t{0} : nodeCount + budget;
    stopped = false;
}

bool Solver::reaches(const Position& p, Goal goal, std::int32_t need) {
    current = goal;
    Position q = p;
    return search(q, need);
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/duel/frozen/sterk_solver.h"

#include <algorithm>

namespace frozen {
namespace {

std::uint32_t rankOf(std::uint32_t b) {
    return b % 13;
}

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

// The hands with every suit's remaining cards renumbered from the top: positions that differ only
// in cards already gone play alike, so they share one table entry.
std::array<Mask, 4> relativeHands(const Position& p) {
    std::array<Mask, 4> out{};
    const Mask all = p.hand[0] | p.hand[1] | p.hand[2] | p.hand[3];
    for (std::uint32_t s = 0; s < 4; ++s) {
        Mask left = all & suitMask(s);
        // The suit's k cards become its top k numbers, the lowest first.
        std::uint32_t next = 13 * s + 13 - cardCount(left);
        for (; left != 0; left &= left - 1, ++next) {
            const Mask bit = left & (~left + 1);
            for (std::uint32_t h = 0; h < 4; ++h)
                if ((p.hand[h] & bit) != 0) out[h] |= Mask{1} << next;
        }
    }
    return out;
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

std::size_t Solver::slotOf(const std::array<Mask, 4>& key, std::uint32_t leader) const {
    std::uint64_t h = leader;
    for (Mask m : key)
        h = mix(h ^ m);
    return h & tableMask;
}

// The exact search looks in two neighbouring slots; the search with a horizon keeps to one, as
// the table player was measured with.
Solver::Entry* Solver::probe(const std::array<Mask, 4>& key, std::uint32_t leader) {
    const std::size_t i = slotOf(key, leader);
    for (std::size_t j : {i, i ^ 1}) {
        Entry& e = entries[j];
        if (e.used && e.leader == leader && e.hand == key) return &e;
        if (horizon != 0) break;
    }
    return nullptr;
}

// A new entry goes to an empty slot of the two, else over the one with fewer cards left, which
// is quicker to search again.
Solver::Entry& Solver::victim(const std::array<Mask, 4>& key, std::uint32_t leader) {
    const std::size_t i = slotOf(key, leader);
    if (horizon != 0 || !entries[i].used) return entries[i];
    Entry& other = entries[i ^ 1];
    const auto cards = [](const Entry& e) {
        return cardCount(e.hand[0] | e.hand[1] | e.hand[2] | e.hand[3]);
    };
    return !other.used || cards(other) < cards(entries[i]) ? other : entries[i];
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
                const auto r = static_cast<std::int32_t>(rankOf(static_cast<std::uint32_t>(b)));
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
    ++nodeCount;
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
    std::array<Mask, 4> key{};
    if (p.onTable == 0) {
        key = relativeHands(p);
        if (const Entry* e = probe(key, p.leader)) {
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
    // horizon keeps its own order, whose play-outs the table player was measured with.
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
        if (search(child, need - took) == maximizing) {
            result = maximizing;
            decided = moves[i];
            break;
        }
    }
    if (p.onTable == 0) {
        Entry* e = probe(key, p.leader);
        if (e == nullptr) {
            e = &victim(key, p.leader);
            *e = Entry{key, static_cast<std::uint8_t>(p.leader),
                       0,   static_cast<std::uint8_t>(left),
                       1,   52};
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
        const std::uint32_t w = playCard(p, moves[0]);
        took += w < 4 && (current.counted >> w & 1) != 0 ? 1 : 0;
    }
    return took;
}

void Solver::clear() {
    for (Entry& e : entries)
        e.used = 0;
}

void Solver::setHorizon(std::uint32_t left) {
    if (left != horizon) clear();
    horizon = left;
}

bool Solver::reaches(const Position& p, Goal goal, std::int32_t need) {
    // Table entries do not hold the trump: a search starts afresh when it changes.
    if (goal.counted != current.counted || goal.high != current.high || p.trump != trump) {
        clear();
        current = goal;
        trump = p.trump;
    }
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

} // namespace frozen

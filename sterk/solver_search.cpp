// SPDX-License-Identifier: GPL-3.0-or-later
// The solver's search and its table of what earlier searches proved, kept by the positions'
// relative ranks.
#include "sterk/solver.h"
#include "sterk/solver_places.h"

#include <algorithm>

namespace sterk {
namespace places {

// The places of a set of live cards widened to whole tops: in each suit every place from the
// top down to the lowest of the cards, told as four bits a suit for how many places.
std::uint16_t placesOf(Mask cards, Mask live) {
    std::uint32_t out = 0;
    for (std::uint32_t s = 0; s < 4; ++s) {
        const Mask in = cards & suitMask(s);
        if (in == 0) continue;
        const Mask lowest = in & (~in + 1);
        out |= suitCardCount(live & ~(lowest - 1), s) << (4 * s);
    }
    return static_cast<std::uint16_t>(out);
}

} // namespace places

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

// Moves card b, when it is among the n moves, to the front; the others keep their order.
void tryFirst(std::array<std::uint8_t, 13>& moves, std::uint32_t n, std::uint32_t b) {
    std::uint32_t at = 0;
    while (at < n && moves[at] != b)
        ++at;
    if (at == n) return;
    for (; at > 0; --at)
        moves[at] = moves[at - 1];
    moves[0] = static_cast<std::uint8_t>(b);
}

std::uint64_t mix(std::uint64_t x) {
    x ^= x >> 31;
    x *= 0x7fb5d329728ea185ULL;
    x ^= x >> 27;
    x *= 0x81dadef4bc2dd44dULL;
    return x ^ (x >> 33);
}

// The bits of x at the set bits of m, packed at the bottom, for seven-bit x and m: a suit's 13
// bits are packed as a low piece of seven and a high one of six.
constexpr std::array<std::uint8_t, 128 * 128> packed7 = [] {
    std::array<std::uint8_t, 128 * 128> out{};
    for (std::uint32_t m = 0; m < 128; ++m)
        for (std::uint32_t x = 0; x < 128; ++x) {
            std::uint32_t v = 0;
            for (std::uint32_t b = 0, at = 0; b < 7; ++b)
                if ((m >> b & 1) != 0) v |= (x >> b & 1) << at++;
            out[m * 128 + x] = static_cast<std::uint8_t>(v);
        }
    return out;
}();

// The bits of a suit's set x at the suit's live cards m, packed at the bottom.
std::uint32_t packed(std::uint32_t x, std::uint32_t m) {
    return packed7[(m & 127) * 128 + (x & 127)] | std::uint32_t{packed7[(m >> 7) * 128 + (x >> 7)]}
                                                      << suitCounts[m & 127];
}

// The hands with every suit's remaining cards renumbered from the top, as the set of cards and
// two bits a card for its seat: positions that differ only in cards already gone play alike, so
// they share one table entry.
void relativeHands(const Position& p, Mask& low, Mask& high) {
    low = high = 0;
    const Mask cards = p.hand[0] | p.hand[1] | p.hand[2] | p.hand[3];
    const Mask odd = p.hand[1] | p.hand[3];
    const Mask upper = p.hand[2] | p.hand[3];
    for (std::uint32_t s = 0; s < 4; ++s) {
        const auto live = static_cast<std::uint32_t>(cards >> (13 * s) & 0x1FFF);
        // The suit's k cards become its top k numbers, the lowest first.
        const std::uint32_t at = 13 * s + 13 - suitCounts[live];
        low |= Mask{packed(static_cast<std::uint32_t>(odd >> (13 * s) & 0x1FFF), live)} << at;
        high |= Mask{packed(static_cast<std::uint32_t>(upper >> (13 * s) & 0x1FFF), live)} << at;
    }
}

// The places of two reasons together: in each suit the deeper one.
std::uint16_t widerPlaces(std::uint16_t a, std::uint16_t b) {
    std::uint32_t out = 0;
    for (std::uint32_t s = 0; s < 4; ++s)
        out |= std::max(std::uint32_t{a} >> (4 * s) & 15u, std::uint32_t{b} >> (4 * s) & 15u)
               << (4 * s);
    return static_cast<std::uint16_t>(out);
}

// The live cards at a set of places.
Mask cardsAt(std::uint16_t places, Mask live) {
    Mask out = 0;
    for (std::uint32_t s = 0; s < 4; ++s)
        out |= topCards(live, s, std::uint32_t{places} >> (4 * s) & 15u);
    return out;
}

// The leader's card that decided a position, kept as its suit and its place from the top of
// the suit's cards in play, so that a position with other ranks but the same order finds it.
std::uint8_t relativeCard(Mask live, std::uint32_t b) {
    const Mask above = live & suitMask(suitOfBit(b)) & ~((Mask{2} << b) - 1);
    return static_cast<std::uint8_t>(suitOfBit(b) << 4 | suitCardCount(above, suitOfBit(b)));
}

// The card relativeCard kept: the lowest of the suit's top cards down to its place, if the suit
// has that many.
std::uint32_t absoluteCard(Mask live, std::uint8_t r) {
    if (r >= 64) return 52;
    const Mask top = topCards(live, r >> 4u, (r & 15u) + 1);
    return cardCount(top) > (r & 15u) ? static_cast<std::uint32_t>(__builtin_ctzll(top)) : 52;
}

// What a search proved, added to an entry's fields: its reason widened by `why`, the card that
// decided it, and the bound on the tricks.
void addProof(std::uint16_t& reason, std::uint8_t& best, std::uint8_t& lo, std::uint8_t& hi,
              std::uint16_t why, bool result, std::int32_t need, std::uint32_t decided, Mask live) {
    reason = widerPlaces(reason, why);
    if (decided < 52) best = relativeCard(live, decided);
    if (result)
        lo = std::max<std::uint8_t>(lo, static_cast<std::uint8_t>(need));
    else
        hi = std::min<std::uint8_t>(hi, static_cast<std::uint8_t>(need - 1));
}

} // namespace

// Half the table's room goes to the positions' own pairs of slots, half to the buckets.
Solver::Solver(std::uint32_t tableBits)
    : entries(std::size_t{1} << (tableBits - 1)),
      buckets(std::max<std::size_t>(1, (std::size_t{1} << (tableBits - 1)) / BUCKET)),
      tableMask((Mask{1} << (tableBits - 1)) - 1), bucketMask(buckets.size() - 1) {}

Solver::Key Solver::keyOf(const Position& p) const {
    Key k{};
    relativeHands(p, k.low, k.high);
    k.live = p.hand[0] | p.hand[1] | p.hand[2] | p.hand[3];
    for (std::uint32_t h = 0; h < 4; ++h)
        for (std::uint32_t s = 0; s < 4; ++s)
            k.lengths |= Mask{suitCardCount(p.hand[h], s)} << (16 * h + 4 * s);
    k.tag = p.leader | p.trump << 2 | std::uint32_t{current.counted} << 5 |
            std::uint32_t{current.high} << 9 | horizon << 13;
    k.exact = exactSlot(k);
    k.bucket = bucketOf(k);
    return k;
}

// Whether entry e holds for the position of key: the same shape of hands, the same seats at the
// places that matter.
bool Solver::matches(const Entry& e, const Key& key) const {
    return e.generation == generation && e.tag == key.tag && e.lengths == key.lengths &&
           (((e.low ^ key.low) | (e.high ^ key.high)) & e.at) == 0;
}

// The first of a position's own pair of slots.
std::size_t Solver::exactSlot(const Key& key) const {
    return (mix(key.low ^ mix(key.high ^ key.lengths * 0x9E3779B97F4A7C15ULL ^ key.tag)) &
            tableMask) &
           ~std::size_t{1};
}

// Adds what a search proved to the entry like e in the position's own pair of slots, or over the
// less useful one.
void Solver::store(Entry* slots, const Entry& e, bool result, std::int32_t need,
                   std::uint32_t decided, Mask live) {
    constexpr std::size_t n = 2;
    Entry* at = nullptr;
    for (std::size_t i = 0; i < n && at == nullptr; ++i)
        if (matches(slots[i], Key{e.lengths, e.low, e.high, live, e.tag, 0, 0}) &&
            slots[i].places == e.places)
            at = &slots[i];
    if (at == nullptr) {
        // Over an entry of an older generation, else over one that the new entry makes useless:
        // it holds for fewer positions and tells no more; else over the narrowest one.
        const std::uint8_t lo = result ? static_cast<std::uint8_t>(need) : 0;
        const std::uint8_t hi = result ? e.hi : static_cast<std::uint8_t>(need - 1);
        const Mask mine = e.at;
        at = slots;
        std::uint32_t atCount = placeCount(at->places);
        for (std::size_t i = 0; i < n; ++i) {
            const Entry& s = slots[i];
            if (s.generation != generation) {
                at = &slots[i];
                break;
            }
            if (s.tag == e.tag && s.lengths == e.lengths && (s.at & mine) == mine &&
                (((s.low ^ e.low) | (s.high ^ e.high)) & mine) == 0 && s.lo <= lo && s.hi >= hi) {
                at = &slots[i];
                break;
            }
            if (const std::uint32_t count = placeCount(s.places); count > atCount) {
                at = &slots[i];
                atCount = count;
            }
        }
        *at = e;
    }
    addProof(at->reason, at->best, at->lo, at->hi, e.reason, result, need, decided, live);
}

// Adds what a search proved to the bucket's entry like e, else over an entry that e makes
// useless (it holds for fewer positions and tells no more), else in a free place, else over the
// narrowest entry.
void Solver::storeGeneral(Bucket& b, const Entry& e, bool result, std::int32_t need,
                          std::uint32_t decided, Mask live) {
    if (b.generation != generation) {
        b.generation = generation;
        b.count = 0;
    }
    const std::uint8_t lo = result ? static_cast<std::uint8_t>(need) : 0;
    const std::uint8_t hi = result ? e.hi : static_cast<std::uint8_t>(need - 1);
    const Mask mine = e.at;
    std::size_t at = BUCKET;
    std::size_t useless = BUCKET;
    for (std::size_t i = 0; i < b.count; ++i) {
        if (b.tag[i] != e.tag || b.lengths[i] != e.lengths) continue;
        const Mask differ = (b.low[i] ^ e.low) | (b.high[i] ^ e.high);
        if (b.places[i] == e.places && (differ & mine) == 0) {
            at = i;
            break;
        }
        if (useless == BUCKET && (b.at[i] & mine) == mine && (differ & mine) == 0 &&
            b.lo[i] <= lo && b.hi[i] >= hi)
            useless = i;
    }
    if (at == BUCKET) {
        if (useless < BUCKET) {
            at = useless;
        } else if (b.count < BUCKET) {
            at = b.count++;
        } else {
            at = 0;
            for (std::size_t i = 1; i < BUCKET; ++i)
                if (placeCount(b.places[i]) > placeCount(b.places[at])) at = i;
        }
        b.tag[at] = e.tag;
        b.lengths[at] = e.lengths;
        b.low[at] = e.low;
        b.high[at] = e.high;
        b.at[at] = e.at;
        b.places[at] = e.places;
        b.reason[at] = e.reason;
        b.lo[at] = 0;
        b.hi[at] = e.hi;
        b.best[at] = 255;
    }
    addProof(b.reason[at], b.best[at], b.lo[at], b.hi[at], e.reason, result, need, decided, live);
}

std::int32_t Solver::knownGeneral(const Bucket& b, const Key& key, std::int32_t need,
                                  Mask& relevant, std::uint32_t& first) const {
    if (b.generation != generation) return -1;
    for (std::size_t i = 0; i < b.count; ++i) {
        if (b.tag[i] != key.tag ||
            (((b.low[i] ^ key.low) | (b.high[i] ^ key.high)) & b.at[i]) != 0 ||
            b.lengths[i] != key.lengths)
            continue;
        if (b.lo[i] >= need || b.hi[i] < need) {
            relevant = cardsAt(b.reason[i], key.live);
            return b.lo[i] >= need ? 1 : 0;
        }
        if (first == 52) first = absoluteCard(key.live, b.best[i]);
    }
    return -1;
}

std::int32_t Solver::known(const Key& key, std::int32_t need, Mask& relevant,
                           std::uint32_t& first) const {
    // Most positions of an exact search are found in their bucket, which is likely in the cache.
    if (horizon == 0)
        if (const std::int32_t k = knownGeneral(buckets[key.bucket], key, need, relevant, first);
            k >= 0)
            return k;
    const Entry* const exact = &entries[key.exact];
    for (const Entry* e : {exact, exact + 1}) {
        if (!matches(*e, key)) continue;
        if (e->lo >= need || e->hi < need) {
            relevant = cardsAt(e->reason, key.live);
            return e->lo >= need ? 1 : 0;
        }
        first = absoluteCard(key.live, e->best);
    }
    return -1;
}

// The entries of one shape of hands (suit lengths, leader, trump, goal) share a bucket.
std::size_t Solver::bucketOf(const Key& key) const {
    return mix(key.lengths ^ mix(key.tag)) & bucketMask;
}

void Solver::forget() {
    if (++generation != 0) return;
    for (Entry& e : entries)
        e.generation = 0;
    for (Bucket& b : buckets)
        b.generation = 0;
    generation = 1;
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
    } else if (p.onTable < 3) {
        if (const std::int32_t k = trickTaken(p, need, left, relevant); k >= 0) return k == 1;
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

} // namespace sterk

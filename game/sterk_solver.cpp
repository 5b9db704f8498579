// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/sterk_solver.h"

#include <algorithm>

namespace sterk {
namespace {

// Every place of every suit.
constexpr std::uint16_t ALL_PLACES = 0xDDDD;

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
void relativeHands(const Position& p, Mask& low, Mask& high) {
    low = high = 0;
    const Mask cards = p.hand[0] | p.hand[1] | p.hand[2] | p.hand[3];
    const Mask odd = p.hand[1] | p.hand[3];
    const Mask upper = p.hand[2] | p.hand[3];
    for (std::uint32_t s = 0; s < 4; ++s) {
        Mask left = cards & suitMask(s);
        // The suit's k cards become its top k numbers, the lowest first.
        std::uint32_t next = 13 * s + 13 - cardCount(left);
        for (; left != 0; left &= left - 1, ++next) {
            const auto b = static_cast<std::uint32_t>(__builtin_ctzll(left));
            low |= (odd >> b & 1) << next;
            high |= (upper >> b & 1) << next;
        }
    }
}

// The cards of each of the 8192 sets of one suit.
constexpr std::array<std::uint8_t, 8192> suitCount = [] {
    std::array<std::uint8_t, 8192> out{};
    for (std::uint32_t m = 1; m < 8192; ++m)
        out[m] = static_cast<std::uint8_t>(out[m >> 1] + (m & 1));
    return out;
}();

// The top k cards of suit s among the live ones.
Mask topCards(Mask live, std::uint32_t s, std::uint32_t k) {
    Mask out = 0;
    for (Mask m = live & suitMask(s); k > 0 && m != 0; --k) {
        const Mask bit = Mask{1} << (63 - __builtin_clzll(m));
        out |= bit;
        m &= ~bit;
    }
    return out;
}

// The places of a set of live cards widened to whole tops: in each suit every place from the
// top down to the lowest of the cards, told as four bits a suit for how many places.
std::uint16_t placesOf(Mask cards, Mask live) {
    std::uint32_t out = 0;
    for (std::uint32_t s = 0; s < 4; ++s) {
        const Mask in = cards & suitMask(s);
        if (in == 0) continue;
        const Mask lowest = in & (~in + 1);
        out |= cardCount(live & suitMask(s) & ~(lowest - 1)) << (4 * s);
    }
    return static_cast<std::uint16_t>(out);
}

// The places counted by placesOf as relative cards: each suit's top ones.
constexpr std::array<Mask, 14> topPlaces = [] {
    std::array<Mask, 14> out{};
    for (std::uint32_t k = 0; k < 14; ++k)
        out[k] = Mask{0x1FFF} & ~((Mask{1} << (13 - k)) - 1);
    return out;
}();

Mask placeMask(std::uint16_t places) {
    return topPlaces[places & 15u] | topPlaces[places >> 4 & 15u] << 13 |
           topPlaces[places >> 8 & 15u] << 26 | topPlaces[places >> 12 & 15u] << 39;
}

// The places of two reasons together: in each suit the deeper one.
std::uint16_t widerPlaces(std::uint16_t a, std::uint16_t b) {
    std::uint32_t out = 0;
    for (std::uint32_t s = 0; s < 4; ++s)
        out |= std::max(a >> (4 * s) & 15u, b >> (4 * s) & 15u) << (4 * s);
    return static_cast<std::uint16_t>(out);
}

// The live cards at a set of places.
Mask cardsAt(std::uint16_t places, Mask live) {
    Mask out = 0;
    for (std::uint32_t s = 0; s < 4; ++s)
        out |= topCards(live, s, places >> (4 * s) & 15u);
    return out;
}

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

// The leader's run of top cards in suit s: its cards above every other seat's.
std::uint32_t topRun(const Position& p, Mask others, std::uint32_t s) {
    std::uint32_t run = 0;
    for (std::int32_t b = static_cast<std::int32_t>(13 * s + 12);
         b >= static_cast<std::int32_t>(13 * s); --b) {
        const Mask bit = Mask{1} << b;
        if ((p.hand[p.leader] & bit) != 0)
            ++run;
        else if ((others & bit) != 0)
            break;
    }
    return run;
}

// Tricks the leader takes for certain by leading its top cards. A top card of a side suit is
// safe for as many rounds as every other seat holding a trump still follows; once the others are
// out of a suit nobody can ruff, the leader's lower cards of it win as well.
std::uint32_t quickTricks(const Position& p, Mask& relevant) {
    const std::uint32_t me = p.leader;
    Mask others = 0;
    for (std::uint32_t h = 0; h < 4; ++h)
        if (h != me) others |= p.hand[h];
    const bool trumps = p.trump != NOSUIT;
    const bool ruffable = trumps && (others & suitMask(p.trump)) != 0;
    std::uint32_t sure = 0;
    for (std::uint32_t s = 0; s < 4; ++s) {
        const std::uint32_t run = topRun(p, others, s);
        if (run == 0) continue;
        relevant |= topCards(p.hand[me] | others, s, run);
        std::uint32_t longest = 0;
        std::uint32_t safe = 13;
        for (std::uint32_t h = 0; h < 4; ++h) {
            if (h == me) continue;
            const std::uint32_t length = cardCount(p.hand[h] & suitMask(s));
            longest = std::max(longest, length);
            if (trumps && s != p.trump && (p.hand[h] & suitMask(p.trump)) != 0)
                safe = std::min(safe, length);
        }
        if (ruffable && s != p.trump)
            sure += std::min(run, safe);
        else
            sure += run >= longest ? cardCount(p.hand[me] & suitMask(s)) : run;
    }
    return sure;
}

// Tricks the leader's side takes for certain by leading a low card of a suit to the top card of
// the partner, which nobody can ruff, the partner then cashing its own top cards. The others play
// their lowest card of the suit; a seat out of it keeps its discard, which can only help.
std::uint32_t partnerTricks(const Position& p, std::uint32_t partner, Mask& relevant) {
    const Mask trumps = p.trump != NOSUIT ? suitMask(p.trump) : 0;
    const Mask all = p.hand[0] | p.hand[1] | p.hand[2] | p.hand[3];
    std::uint32_t most = 0;
    for (std::uint32_t s = 0; s < 4; ++s) {
        const Mask inSuit = all & suitMask(s);
        if ((p.hand[p.leader] & inSuit) == 0) continue;
        const Mask top = Mask{1} << (63 - __builtin_clzll(inSuit));
        if ((p.hand[partner] & top) == 0) continue;
        Position q = p;
        bool ruffed = false;
        for (std::uint32_t h = 0; h < 4; ++h) {
            const Mask mine = q.hand[h] & inSuit;
            ruffed = ruffed || (mine == 0 && (q.hand[h] & trumps & ~inSuit) != 0);
            q.hand[h] &= ~(h == partner ? top : mine & (~mine + 1));
        }
        if (ruffed) continue;
        q.leader = partner;
        Mask why = top;
        const std::uint32_t sure = 1 + quickTricks(q, why);
        if (sure > most) {
            most = sure;
            relevant = why;
        }
    }
    return most;
}

// Tricks the seats of `side` take whatever anyone plays: a hand holding the top trumps wins a
// trick with each of them, since every card is played in the end.
std::uint32_t forcedTricks(const Position& p, std::uint8_t side, Mask& relevant) {
    if (p.trump == NOSUIT) return 0;
    Mask theirs = 0;
    for (std::uint32_t h = 0; h < 4; ++h)
        if ((side >> h & 1) != 0) theirs |= p.hand[h];
    const Mask all = (p.hand[0] | p.hand[1] | p.hand[2] | p.hand[3]) & suitMask(p.trump);
    std::uint32_t most = 0;
    std::array<std::uint32_t, 4> run{};
    for (Mask m = all; m != 0;) {
        const auto b = static_cast<std::uint32_t>(63 - __builtin_clzll(m));
        const Mask bit = Mask{1} << b;
        if ((theirs & bit) == 0) break;
        relevant |= bit;
        for (std::uint32_t h = 0; h < 4; ++h)
            if ((p.hand[h] & bit) != 0) most = std::max(most, ++run[h]);
        m &= ~bit;
    }
    return most;
}

// The leader's card that decided a position, kept as its suit and its place from the top of
// the suit's cards in play, so that a position with other ranks but the same order finds it.
std::uint8_t relativeCard(Mask live, std::uint32_t b) {
    const Mask above = live & suitMask(suitOfBit(b)) & ~((Mask{2} << b) - 1);
    return static_cast<std::uint8_t>(suitOfBit(b) << 4 | cardCount(above));
}

std::uint32_t absoluteCard(Mask live, std::uint8_t r) {
    if (r >= 64) return 52;
    Mask m = live & suitMask(r >> 4u);
    for (std::uint32_t k = r & 15u; k > 0 && m != 0; --k)
        m &= ~(Mask{1} << (63 - __builtin_clzll(m)));
    return m != 0 ? static_cast<std::uint32_t>(63 - __builtin_clzll(m)) : 52;
}

// The seat that takes a trick of which the first n cards are down when each later seat either
// lets it go, if it already goes where the seat wants, or plays its strongest card: its highest
// of the led suit, else its highest trump.
std::uint32_t likelyWinner(const Position& p, const std::array<std::uint8_t, 4>& t, std::uint32_t n,
                           Goal goal) {
    const Mask led = suitMask(suitOfBit(t[0]));
    const Mask trumps = p.trump != NOSUIT ? suitMask(p.trump) : 0;
    std::uint32_t best = 0;
    for (std::uint32_t i = 1; i < n; ++i)
        if (beats(t[i], t[best], p.trump)) best = i;
    std::uint32_t card = t[best];
    std::uint32_t w = (p.leader + best) % 4;
    for (std::uint32_t i = n; i < 4; ++i) {
        const std::uint32_t h = (p.leader + i) % 4;
        const bool content = ((goal.counted >> w & 1) != 0) == ((goal.high >> h & 1) != 0);
        const Mask follow = p.hand[h] & led;
        const Mask ruff = p.hand[h] & trumps;
        if (follow == 0 && (ruff == 0 || (content && ruff != p.hand[h]))) continue;
        const Mask pick = follow != 0 ? follow : ruff;
        const auto c = static_cast<std::uint32_t>(content ? __builtin_ctzll(pick)
                                                          : 63 - __builtin_clzll(pick));
        if (beats(c, card, p.trump)) {
            card = c;
            w = h;
        }
    }
    return w;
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
    relativeHands(p, k.low, k.high);
    k.live = p.hand[0] | p.hand[1] | p.hand[2] | p.hand[3];
    for (std::uint32_t h = 0; h < 4; ++h)
        for (std::uint32_t s = 0; s < 4; ++s)
            k.lengths |= Mask{suitCount[p.hand[h] >> (13 * s) & 0x1FFF]} << (16 * h + 4 * s);
    k.tag = p.leader | p.trump << 2 | std::uint32_t{current.counted} << 5 |
            std::uint32_t{current.high} << 9 | horizon << 13;
    return k;
}

// Whether entry e holds for the position of key: the same shape of hands, the same seats at the
// places that matter.
bool Solver::matches(const Entry& e, const Key& key) const {
    return e.generation == generation && e.tag == key.tag && e.lengths == key.lengths &&
           (((e.low ^ key.low) | (e.high ^ key.high)) & placeMask(e.places)) == 0;
}

// The first of a position's own pair of slots.
std::size_t Solver::exactSlot(const Key& key) const {
    return (mix(key.low ^ mix(key.high ^ key.lengths * 0x9E3779B97F4A7C15ULL ^ key.tag)) &
            tableMask) &
           ~std::size_t{1};
}

// Adds what a search proved to the entry like e among n slots, or over the least useful one.
void Solver::store(Entry* slots, std::size_t n, const Entry& e, bool result, std::int32_t need,
                   std::uint32_t decided, Mask live) {
    Entry* at = nullptr;
    for (std::size_t i = 0; i < n && at == nullptr; ++i)
        if (matches(slots[i], Key{e.lengths, e.low, e.high, live, e.tag}) &&
            slots[i].places == e.places)
            at = &slots[i];
    if (at == nullptr) {
        // Over an entry of an older generation, else over the narrowest one.
        at = slots;
        for (std::size_t i = 0; i < n; ++i) {
            if (slots[i].generation != generation) {
                at = &slots[i];
                break;
            }
            if (cardCount(placeMask(slots[i].places)) > cardCount(placeMask(at->places)))
                at = &slots[i];
        }
        *at = e;
    }
    at->reason = widerPlaces(at->reason, e.reason);
    if (decided < 52) at->best = relativeCard(live, decided);
    if (result)
        at->lo = std::max<std::uint8_t>(at->lo, static_cast<std::uint8_t>(need));
    else
        at->hi = std::min<std::uint8_t>(at->hi, static_cast<std::uint8_t>(need - 1));
}

std::int32_t Solver::known(const Key& key, std::int32_t need, Mask& relevant,
                           std::uint32_t& first) const {
    const Entry* const exact = &entries[exactSlot(key)];
    const Entry* const bucket = &entries[bucketOf(key)];
    for (const Entry* e : {exact, exact + 1}) {
        if (!matches(*e, key)) continue;
        if (e->lo >= need || e->hi < need) {
            relevant = cardsAt(e->reason, key.live);
            return e->lo >= need ? 1 : 0;
        }
        first = absoluteCard(key.live, e->best);
    }
    // A search with a horizon stores no entry for other positions than its own.
    if (horizon != 0) return -1;
    for (const Entry* e = bucket; e != bucket + BUCKET; ++e) {
        if (!matches(*e, key)) continue;
        if (e->lo >= need || e->hi < need) {
            relevant = cardsAt(e->reason, key.live);
            return e->lo >= need ? 1 : 0;
        }
        if (first == 52) first = absoluteCard(key.live, e->best);
    }
    return -1;
}

// The entries of one shape of hands (suit lengths, leader, trump, goal) share a bucket.
std::size_t Solver::bucketOf(const Key& key) const {
    return (mix(key.lengths ^ mix(key.tag)) & tableMask) & ~std::size_t{BUCKET - 1};
}

// A card considered for the seat to move, with what its order depends on.
struct Solver::Candidate {
    std::uint32_t bit;   // the card
    std::int32_t below;  // the suit's live cards under it
    std::int32_t length; // the seat's cards of its suit that it may play
    Mask suitTop;        // the highest live card of its suit
    bool top() const { return Mask{1} << bit == suitTop; }
};

// The order a play-out keeps, the plain one its play was measured with: leading, a seat that
// wants the trick cashes its top cards first, then leads low from long suits; following, the
// cards that leave the trick where the seat wants it come first, the cheapest of them first.
std::int32_t Solver::playOutScore(const Position& p, std::uint32_t seat, const Candidate& c) const {
    const bool maximizing = (current.high >> seat & 1) != 0;
    const bool counted = (current.counted >> seat & 1) != 0;
    if (p.onTable == 0) {
        if (counted != maximizing) return 100 - c.below;
        return c.top() ? 200 + c.length : 100 - c.below + 2 * c.length;
    }
    std::array<std::uint8_t, 4> t = p.table;
    t[p.onTable] = static_cast<std::uint8_t>(c.bit);
    const std::uint32_t w = trickWinner(t, p.onTable + 1, p.leader, p.trump);
    const bool good = ((current.counted >> w & 1) != 0) == maximizing;
    return (good ? 300 : 100) + (counted && !maximizing ? c.below : -c.below);
}

// The order a search tries: first the cards after which the trick likely goes where the seat
// wants, the cheapest first. Leading for tricks, a low card to a partner's top card, then its own
// top cards, of the suit with the fewest cards left first, then other likely winners. Following,
// a seat that wants its side's tricks few dumps its highest such card, and a seat out of the suit
// discards from its longest one.
std::int32_t Solver::searchScore(const Position& p, std::uint32_t seat, const Candidate& c,
                                 Mask friends) const {
    const bool maximizing = (current.high >> seat & 1) != 0;
    const bool counted = (current.counted >> seat & 1) != 0;
    std::array<std::uint8_t, 4> t = p.table;
    t[p.onTable] = static_cast<std::uint8_t>(c.bit);
    const std::uint32_t w = likelyWinner(p, t, p.onTable + 1, current);
    const bool good = ((current.counted >> w & 1) != 0) == maximizing;
    const bool dumping = counted && !maximizing;
    if (p.onTable == 0) {
        if (counted != maximizing) return (good ? 200 : 100) - c.below;
        if (!good) return 100 - c.below + 2 * c.length;
        if (c.top()) return 200 - c.below;
        return ((friends & c.suitTop) != 0 ? 210 : 190) - c.below;
    }
    const std::uint32_t s = suitOfBit(c.bit);
    const bool discard = s != suitOfBit(p.table[0]) && s != p.trump;
    return (good ? 300 : 100) + (dumping ? c.below : -c.below) + (discard ? c.length : 0);
}

// Equal cards are tried once: of a run of cards that no other remaining card separates, only the
// highest.
std::uint32_t Solver::orderMoves(const Position& p, std::uint32_t seat,
                                 std::array<std::uint8_t, 13>& out, bool playingOut) const {
    const Mask legal = legalCards(p, seat);
    const Mask rest = allCards(p);
    Mask friends = 0;
    for (std::uint32_t h = 0; h < 4; ++h)
        if (h != seat && sameSide(h, seat)) friends |= p.hand[h];
    std::array<std::int32_t, 13> score{};
    std::uint32_t n = 0;
    for (std::uint32_t s = 0; s < 4; ++s) {
        const Mask inSuit = rest & suitMask(s);
        const Mask mine = legal & suitMask(s);
        if (mine == 0) continue;
        const auto length = static_cast<std::int32_t>(cardCount(mine));
        const Mask top = Mask{1} << (63 - __builtin_clzll(inSuit));
        for (Mask m = mine; m != 0;) {
            const auto b = static_cast<std::uint32_t>(63 - __builtin_clzll(m));
            const Mask bit = Mask{1} << b;
            m &= ~bit;
            // The next live card above is this seat's own: the two do the same.
            const Mask above = inSuit & ~((bit << 1) - 1);
            if (above != 0 && (mine & above & (~above + 1)) != 0) continue;
            const Candidate c{b, static_cast<std::int32_t>(cardCount(inSuit & (bit - 1))), length,
                              top};
            out[n] = static_cast<std::uint8_t>(b);
            score[n++] = playingOut ? playOutScore(p, seat, c) : searchScore(p, seat, c, friends);
        }
    }
    for (std::uint32_t i = 1; i < n; ++i)
        for (std::uint32_t j = i; j > 0 && score[j] > score[j - 1]; --j) {
            std::swap(score[j], score[j - 1]);
            std::swap(out[j], out[j - 1]);
        }
    return n;
}

// The tricks sure to go one way at the start of a trick: the top trumps of either side, and the
// top cards the leader's side cashes when it wants tricks.
std::int32_t Solver::sure(const Position& p, std::int32_t need, std::int32_t left,
                          Mask& relevant) const {
    Mask why = 0;
    if (static_cast<std::int32_t>(forcedTricks(p, current.counted, why)) >= need) {
        relevant = why;
        return 1;
    }
    why = 0;
    const auto theirs = static_cast<std::int32_t>(
        forcedTricks(p, static_cast<std::uint8_t>(~current.counted), why));
    if (need > left - theirs) {
        relevant = why;
        return 0;
    }
    const bool counted = (current.counted >> p.leader & 1) != 0;
    if (counted != ((current.high >> p.leader & 1) != 0)) return -1;
    why = 0;
    auto cashed = static_cast<std::int32_t>(quickTricks(p, why));
    const auto enough = [&] { return counted ? cashed >= need : need > left - cashed; };
    for (std::uint32_t h = 0; h < 4 && !enough(); ++h) {
        if (h == p.leader || !sameSide(h, p.leader)) continue;
        Mask through = 0;
        const auto more = static_cast<std::int32_t>(partnerTricks(p, h, through));
        if (more > cashed) {
            cashed = more;
            why = through;
        }
    }
    if (!enough()) return -1;
    relevant = why;
    return counted ? 1 : 0;
}

bool Solver::search(Position& p, std::int32_t need, Mask& relevant) {
    relevant = 0;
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
        key = keyOf(p);
        __builtin_prefetch(&entries[exactSlot(key)]);
        if (horizon == 0) __builtin_prefetch(&entries[bucketOf(key)]);
        if (const std::int32_t k = sure(p, need, left, relevant); k >= 0) return k == 1;
        if (const std::int32_t k = known(key, need, relevant, first); k >= 0) return k == 1;
    }
    const std::uint32_t seat = (p.leader + p.onTable) % 4;
    const bool maximizing = (current.high >> seat & 1) != 0;
    std::array<std::uint8_t, 13> moves{};
    const std::uint32_t n = orderMoves(p, seat, moves, false);
    // The exact search tries first the card that decided this position before; the search with a
    // horizon keeps its own order, which its play-outs follow.
    if (horizon == 0) {
        const auto at = std::find(moves.begin(), moves.begin() + n, first);
        std::rotate(moves.begin(), at, at + (at != moves.begin() + n ? 1 : 0));
    }
    bool result = !maximizing;
    std::uint32_t decided = 52;
    Mask refuted = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        Position child = p;
        const std::uint32_t w = playCard(child, moves[i]);
        const std::int32_t took = w < 4 && (current.counted >> w & 1) != 0 ? 1 : 0;
        Mask why = 0;
        const bool r = search(child, need - took, why);
        if (stopped) return false;
        if (w < 4) why |= rankWinner(child.table, child.trump);
        if (r == maximizing) {
            result = maximizing;
            decided = moves[i];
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
        const Entry e = {key.lengths, key.low,   key.high, key.tag,
                         ALL_PLACES,  why,       0,        static_cast<std::uint8_t>(left),
                         255,         generation};
        store(&entries[exactSlot(key)], 2, e, result, need, decided, key.live);
        if (cardCount(placeMask(why)) < cardCount(key.live)) {
            const Mask at = placeMask(why);
            const Entry general = {key.lengths,
                                   key.low & at,
                                   key.high & at,
                                   key.tag,
                                   why,
                                   why,
                                   0,
                                   static_cast<std::uint8_t>(left),
                                   255,
                                   generation};
            store(&entries[bucketOf(key)], BUCKET, general, result, need, decided, key.live);
        }
    }
    return result;
}

std::int32_t Solver::playOut(Position p) {
    std::int32_t took = 0;
    std::array<std::uint8_t, 13> moves{};
    while (tricksLeft(p) > 0) {
        const std::uint32_t seat = (p.leader + p.onTable) % 4;
        orderMoves(p, seat, moves, true);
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
    Mask relevant = 0;
    return search(q, need, relevant);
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

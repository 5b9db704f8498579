// SPDX-License-Identifier: GPL-3.0-or-later
// The strong player's perfect-information step: a search over the remaining tricks of a deal
// whose four hands are all known, with pruning, a transposition table and equal cards merged.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace sterk {

// A card as a bit: suit * 13 + number - 1, so that a suit is 13 contiguous bits from its two.
using Mask = std::uint64_t;
constexpr std::uint32_t NOSUIT = 4;

inline std::uint32_t suitOfBit(std::uint32_t b) {
    return b / 13;
}
inline Mask suitMask(std::uint32_t s) {
    return Mask{0x1FFF} << (13 * s);
}
// Counted by halves, quarters and bytes: the machines the game runs on need not have a
// population-count instruction, and the library call it would make costs more.
inline std::uint32_t cardCount(Mask m) {
    m = m - ((m >> 1) & 0x5555555555555555ULL);
    m = (m & 0x3333333333333333ULL) + ((m >> 2) & 0x3333333333333333ULL);
    m = (m + (m >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<std::uint32_t>((m * 0x0101010101010101ULL) >> 56);
}

// The cards of each of the 8192 sets of one suit.
inline constexpr std::array<std::uint8_t, 8192> suitCounts = [] {
    std::array<std::uint8_t, 8192> out{};
    for (std::uint32_t m = 1; m < 8192; ++m)
        out[m] = static_cast<std::uint8_t>(out[m >> 1] + (m & 1));
    return out;
}();

// The cards of suit s in m, by one table read.
inline std::uint32_t suitCardCount(Mask m, std::uint32_t s) {
    return suitCounts[m >> (13 * s) & 0x1FFF];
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

// Whether card c beats the best card of a trick so far.
inline bool beats(std::uint32_t c, std::uint32_t best, std::uint32_t trump) {
    if (suitOfBit(c) == suitOfBit(best)) return c > best;
    return trump != NOSUIT && suitOfBit(c) == trump;
}

// Every card of the position, the ones on the table included.
inline Mask allCards(const Position& p) {
    Mask m = p.hand[0] | p.hand[1] | p.hand[2] | p.hand[3];
    for (std::uint32_t i = 0; i < p.onTable; ++i)
        m |= Mask{1} << p.table[i];
    return m;
}

// The top k cards of suit s among the live ones.
Mask topCards(Mask live, std::uint32_t s, std::uint32_t k);

// The seat winning the cards of a trick so far (in play order, the first one led).
inline std::uint32_t trickWinner(const std::array<std::uint8_t, 4>& cards, std::uint32_t n,
                                 std::uint32_t leader, std::uint32_t trump) {
    std::uint32_t best = 0;
    for (std::uint32_t i = 1; i < n; ++i)
        if (beats(cards[i], cards[best], trump)) best = i;
    return (leader + best) % 4;
}

// The cards of one hand that may be played now: the led suit when the hand holds it.
inline Mask legalCards(const Position& p, std::uint32_t seat) {
    if (p.onTable == 0) return p.hand[seat];
    const Mask led = p.hand[seat] & suitMask(suitOfBit(p.table[0]));
    return led != 0 ? led : p.hand[seat];
}

// Tricks still to be won in the position, the one being played included.
std::uint32_t tricksLeft(const Position& p);

// Plays card b for the seat to move; a complete trick goes to its winner, who leads next.
// Returns the winner of the trick it completed, or 4.
inline std::uint32_t playCard(Position& p, std::uint32_t b) {
    const std::uint32_t seat = (p.leader + p.onTable) % 4;
    p.hand[seat] &= ~(Mask{1} << b);
    p.table[p.onTable++] = static_cast<std::uint8_t>(b);
    if (p.onTable < 4) return 4;
    const std::uint32_t w = trickWinner(p.table, 4, p.leader, p.trump);
    p.leader = w;
    p.onTable = 0;
    return w;
}

// An exact search for a goal, with a table of what earlier searches proved. The table outlives
// the searches: what it holds is keyed by the position's relative ranks, the trump, the goal and
// the horizon, so one solver serves many decisions; a new generation forgets it all at once.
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
    void setHorizon(std::uint32_t left) { horizon = left; }
    // Forgets every table entry.
    void forget();
    // Searches give up after `budget` more nodes; their answers are then of no worth and
    // aborted() says so until the next limit is set.
    void limitNodes(std::uint64_t budget);
    bool aborted() const { return stopped; }

  private:
    // What a search proved about a position at the start of a trick. Only the cards that
    // decided a trick by their rank matter, and every card of a suit above them: a position whose
    // hands hold as many cards of each suit, with the same seats holding those top cards, has
    // the same result. Places count from the top of each suit's cards in play (bit 13 * suit + 12
    // the top card).
    struct Entry {
        Mask lengths = 0; // four bits a seat and suit
        Mask low = 0;     // the seats holding the cards at each place, two bits a place
        Mask high = 0;
        Mask at = 0; // the relative cards at `places`, kept so that a lookup need not build them
        std::uint32_t tag = 0;    // leader, trump, goal and horizon
        std::uint16_t places = 0; // the places that must match: four bits a suit, from the top
        std::uint16_t reason = 0; // the places the bounds were proved from, the same way
        std::uint8_t lo = 0;
        std::uint8_t hi = 0;
        std::uint8_t best = 255; // the leader's card that decided the last search here
        std::uint8_t generation = 0;
    };
    static constexpr std::size_t BUCKET = 128;
    // The entries of one shape of hands (suit lengths, leader, trump, goal and horizon) that hold
    // for every position agreeing on some of its cards, field by field so that a lookup reads
    // only the cards it compares; the first `count` are of the bucket's generation.
    struct Bucket {
        std::uint8_t generation = 0;
        std::uint8_t count = 0;
        std::array<std::uint32_t, BUCKET> tag{};
        std::array<Mask, BUCKET> lengths{}, low{}, high{}, at{};
        std::array<std::uint16_t, BUCKET> places{}, reason{};
        std::array<std::uint8_t, BUCKET> lo{}, hi{}, best{};
    };
    struct Key {
        Mask lengths, low, high, live;
        std::uint32_t tag;
        std::size_t exact, bucket; // exactSlot and bucketOf, worked out once a position
    };
    // `left` is tricksLeft(p), which the caller knows.
    bool search(Position& p, std::int32_t need, std::int32_t left, Mask& relevant);
    // What the bounds on sure tricks tell of reaching `need` at the start of a trick: 1 reached,
    // 0 not, -1 unknown.
    std::int32_t sure(const Position& p, std::int32_t need, std::int32_t left,
                      Mask& relevant) const;
    // The same for a trick under way, before the seat to move plays: what a trick the side to
    // move takes for certain tells.
    std::int32_t trickTaken(const Position& p, std::int32_t need, std::int32_t left,
                            Mask& relevant) const;
    // Whether two seats want the same: the same count, the same way.
    bool sameSide(std::uint32_t a, std::uint32_t b) const {
        return ((current.counted >> a ^ current.counted >> b) & 1) == 0 &&
               ((current.high >> a ^ current.high >> b) & 1) == 0;
    }
    std::int32_t playOut(Position p);
    Key keyOf(const Position& p) const;
    std::size_t bucketOf(const Key& key) const;
    std::size_t exactSlot(const Key& key) const;
    bool matches(const Entry& e, const Key& key) const;
    void store(Entry* slots, const Entry& e, bool result, std::int32_t need, std::uint32_t decided,
               Mask live);
    void storeGeneral(Bucket& b, const Entry& e, bool result, std::int32_t need,
                      std::uint32_t decided, Mask live);
    // What the entries of bucket b that hold for the position of key tell of reaching `need`: 1
    // reached, 0 not, -1 unknown (then `first` the card that decided the first of them, if it had
    // none yet).
    std::int32_t knownGeneral(const Bucket& b, const Key& key, std::int32_t need, Mask& relevant,
                              std::uint32_t& first) const;
    // What the table knows of reaching `need` from the position of key: 1 reached, 0 not, -1
    // unknown (then `first` the card that decided the position before, if any).
    std::int32_t known(const Key& key, std::int32_t need, Mask& relevant,
                       std::uint32_t& first) const;
    struct Candidate;
    struct Mover;
    std::int32_t playOutScore(const Position& p, std::uint32_t seat, const Candidate& c,
                              const Mover& m) const;
    std::int32_t searchScore(const Position& p, std::uint32_t seat, const Candidate& c,
                             const Mover& m) const;
    Mover moverOf(const Position& p, std::uint32_t seat, bool playingOut) const;
    // The cards worth trying for the seat to move, best first: a play-out plays the first one,
    // and only that one is put in place for it.
    std::uint32_t orderMoves(const Position& p, std::uint32_t seat,
                             std::array<std::uint8_t, 13>& out, bool playingOut) const;

    std::vector<Entry> entries; // the positions' own pairs of slots
    std::vector<Bucket> buckets;
    Mask tableMask; // of the pairs' slots
    Mask bucketMask;
    Goal current{};
    std::uint32_t horizon = 0;
    std::uint8_t generation = 1;
    // The lead that last decided a trick start, by the tricks left there: the next trick start
    // at that depth tries it first.
    std::array<std::uint8_t, 14> lastLead{};
    std::uint64_t nodeCount = 0;
    std::uint64_t nodeLimit = ~std::uint64_t{0};
    bool stopped = false;
};

} // namespace sterk

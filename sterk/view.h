// SPDX-License-Identifier: GPL-3.0-or-later
// Inside the strong player: what one seat knows of a deal, the layouts of the unseen cards that
// agree with it, and the goal each contract gives the perfect-information search.
#pragma once

#include "game/records.h"
#include "sterk/solver.h"
#include "sterk/sterk.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <thread>
#include <unordered_map>
#include <vector>

namespace sterk {

// The search's bit of a pack's card.
inline std::uint32_t bitOf(const game::card& c) {
    return c.color * 13u + c.number - 1;
}

// A well-stirred 64-bit number: seeds of samples from the seat's knowledge.
inline std::uint64_t mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// The contract as the trick loop hands it over.
struct Contract {
    game::modesEN mode = game::VRAGEN;
    std::uint32_t trump = 0; // the suit of the contract, read only where trumps count
    std::array<std::uint32_t, 4> wie{};
    std::uint32_t spelersgaan = 1;
    std::uint32_t slagenhalen = 0;
    std::array<std::int32_t, 4> slagen{}; // tricks taken so far
};

// Everything a seat may know when it is to play.
struct Seen {
    std::uint32_t me = 0;
    Contract contract;
    Position now;                 // the trick on the table and its leader; only my hand is filled
    std::array<Mask, 4> known{};  // cards known to be in a seat's hand (mine, a face-up hand)
    std::array<Mask, 4> barred{}; // cards a seat cannot hold (shown voids, aces of a troel)
    std::array<std::uint32_t, 4> handSize{};
    std::uint32_t hiddenGone = 0; // cards thrown away face down by other seats
    Mask unseen = 0;              // cards whose place the seat does not know
    Mask gone = 0;                // cards the seat saw leave the game
    std::array<Mask, 4> shown{};  // cards each seat played face up in this deal
    // The bids heard in this deal, and the seats (a bit each) that bid by the built-in rules.
    std::vector<Heard> heard;
    std::uint32_t ruleSeats = 0;
};

// What seat `me` knows, read from game::playCards (and the pile for a misery's thrown cards),
// with this deal's auction.
Seen lookAt(std::uint32_t me, std::uint32_t firstPlayer, const Contract& k,
            const game::checkColor& kleurvolgen);
// The same, read from a copy of the pack and of the pile, for a caller on another thread; it
// hears no auction unless the caller adds one with hearAuction.
Seen lookAt(std::uint32_t me, std::uint32_t firstPlayer, const Contract& k,
            const game::checkColor& kleurvolgen, const game::CardAr& pack,
            const game::CardAr& pile);

// Adds the bids heard to what the seat knows: the computer seats other than the seat itself
// that do not play strong bid by the built-in rules (the human's seat 0 never does).
void hearAuction(Seen& seen, const std::vector<Heard>& heard);

// Layouts of the unseen cards drawn exactly from those that agree with what the seat knows
// (hand sizes, shown voids, face-up hands, the troel's aces, cards thrown away face down), each
// such layout equally likely. The unseen cards fall into groups by the places that may hold
// them; the number of layouts that complete each split of the groups is counted once, so that
// every draw picks the split of each group with its exact share.
class Sampler {
  public:
    explicit Sampler(const Seen& seen);
    Position draw(std::mt19937_64& rng) const;
    // The number of layouts that agree with the seat's knowledge (0 only for knowledge no real
    // deal can give).
    double layouts() const { return completions(0, room); }

  private:
    static constexpr std::uint32_t PLACES = 5; // four seats and the face-down thrown cards
    struct Group {
        std::vector<std::uint8_t> cards;
        std::uint8_t places = 0;
    };
    using Room = std::array<std::uint8_t, PLACES>;
    double completions(std::size_t group, const Room& left) const;
    Room pickSplit(std::size_t group, const Room& left, double pick) const;
    double count(std::size_t group, const Room& left);
    static std::uint64_t keyOf(std::size_t group, const Room& left);

    Position base;
    Room room{};
    std::vector<Group> groups;
    std::unordered_map<std::uint64_t, double> counted;
};

// The bid the built-in rules make with these thirteen cards at seat `seat`.
game::choice ruleBid(Mask hand, std::uint32_t seat);

// Whether a strong seat is taken to hold an ask in suit s: at least four cards of it, and twice its
// length plus a third of the hand's high-card points (ace 4, king 3, queen 2, jack 1) at least
// ASK_STRENGTH. About four in five of the hands the strong players ask with hold it, and one random
// hand in ten; a looser reading did worse.
constexpr std::uint32_t ASK_STRENGTH = 14;
bool holdsAsk(Mask hand, std::uint32_t s);

// The seats (a bit each) whose bid, once the first round and the human's second bid are over,
// asks each suit: one such seat asks alone, two ask as a pair.
std::array<std::uint32_t, 4> askersOf(const std::vector<Heard>& heard);

// Whether a seat bidding by the built-in rules and dealt `hand` would have shown the bids the
// auction heard from it: its first-round bid, a troel partner's trump and, asking alone, the
// levels it went on to and the one it passed at.
bool agreesWithAuction(Mask hand, std::uint32_t seat, const std::vector<Heard>& heard);

// Whether two seats asking `suit` as a pair, with these rule bids, would have bid its levels as
// heard: the pair goes on while both estimates together reach the level.
bool pairAgrees(const game::choice& first, const game::choice& second, game::colorEN suit,
                const std::vector<Heard>& heard);

// The draws of the sampler that agree with the bids of the seats that bid by the built-in rules
// and with the asks of the strong seats: such a seat's thirteen cards are its hand in the layout,
// the cards it showed in tricks and, in a misery, the card it threw away (the thrown cards are
// dealt to the seats that threw one, each way equally likely); a rule seat's rules must have made
// the bids heard from it, two rule seats that ask as a pair the levels they bid together, and a
// strong asker holds its ask. A draw keeps the first of its tries that agrees,
// which is exact. A first look at PILOT layouts sets the tries so that about one draw in a
// thousand finds none; then, and when that look finds none (bids the rules hardly ever make with
// the cards left), the last layout stands: the sampler's own knowledge is never broken, only the
// auction's.
class HeardSampler {
  public:
    static constexpr std::uint32_t PILOT = 256;
    static constexpr std::uint32_t FEW_TRIES = 8;
    static constexpr std::uint32_t MOST_TRIES = 1000;
    HeardSampler(const Seen& seen, std::uint64_t seed);
    // A layout, and in `used` (when given) the layouts tried for it, 0 when none agreed.
    Position draw(std::mt19937_64& rng, std::uint32_t* used = nullptr) const;
    // Whether the bids read agree with a layout (drawing who threw which card away).
    bool agrees(const Position& p, std::mt19937_64& rng) const;
    // The tries a draw makes, and the share of the first look's layouts that agreed.
    std::uint32_t tries() const { return most; }
    double agreeing() const { return share; }
    const Sampler& sampler() const { return all; }

  private:
    Sampler all;
    std::vector<Heard> heard;
    std::uint32_t ruleSeats = 0;
    std::uint32_t readSeats = 0; // the seats whose bids are read: rule seats and strong askers
    std::array<Mask, 4> shown{};
    Mask unseen = 0;
    std::vector<std::uint32_t> throwers;  // the seats whose thrown card the seat did not see
    std::array<std::uint32_t, 4> asked{}; // the askers of each suit
    std::uint32_t most = 1;
    double share = 1;
};

// One layout of the unseen cards that agrees with what the seat knows.
Position sampleLayout(const Seen& seen, std::mt19937_64& rng);

// The searches that judge a result for seat `me`: each goal with the tricks its counted seats
// have taken so far.
struct Judge {
    std::array<Goal, 2> goals{};
    std::array<std::int32_t, 2> taken{};
    std::uint32_t count = 0;
    bool exact = false; // over- and undertricks change the points
};
Judge judgeFor(const Contract& k, std::uint32_t me);

// The points the deal brings seat `me` when goal g's counted seats end with total[g] tricks.
std::int32_t pointsFor(const Contract& k, const Judge& j, const std::array<std::int32_t, 2>& total,
                       std::uint32_t me);

// The value of a position for seat `me`: its points with best play from here on.
std::int32_t valueOf(Solver& solver, const Position& p, const Contract& k, const Judge& j,
                     std::uint32_t me);

// The number of worker threads a decision uses.
std::uint32_t workerCount(std::uint32_t n);

// Tells the settings' timer, when there is one, how long a decision begun at start took.
void reportTime(std::chrono::steady_clock::time_point start);

// Runs body(i, worker) for i = 0..n-1 over the strong player's threads: a fixed number of
// samples, for callers that keep their own solvers (the coach).
template <typename Body> void forSamples(std::uint32_t n, Body body) {
    const std::uint32_t workers = workerCount(n);
    if (workers <= 1) {
        for (std::uint32_t i = 0; i < n; ++i)
            body(i, 0u);
        return;
    }
    std::vector<std::thread> pool;
    for (std::uint32_t w = 0; w < workers; ++w)
        pool.emplace_back([&, w] {
            for (std::uint32_t i = w; i < n; i += workers)
                body(i, w);
        });
    for (std::thread& t : pool)
        t.join();
}

// How long a decision may think: in search nodes (repeatable, for tests and tools) or, with no
// node budget, in milliseconds of the clock (at the table). Samples come in batches; the first
// batch is always searched, and one sample's searches never pass `sampleNodes`.
struct Budget {
    std::uint64_t nodes = 0;
    double ms = 150;
    std::uint64_t sampleNodes = 0;
    std::uint32_t most = 64; // samples at the most
};
constexpr std::uint32_t BATCH = 8;

// The budget of a decision under the settings; exactly `samples` samples when that is not 0.
Budget budgetFor(std::uint32_t samples);
// The budget of a decision that sees every hand: its one layout is the truth and gets the whole
// budget, so that a hard position is looked at less deeply instead of searched for minutes.
Budget truthBudget();

// The solvers a decision's workers search with, lent from a pool that keeps them (and their
// tables) from one decision to the next; a decision running beside another gets its own set.
class Lease {
  public:
    explicit Lease(std::uint32_t workers);
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Solver& operator[](std::uint32_t w) { return (*set)[w]; }

  private:
    std::unique_ptr<std::vector<Solver>> set;
};

// Runs body(i, solver) for samples i = 0, 1, ... batch by batch until the budget is spent, on
// one thread while the decision is quick and on the strong player's threads once a batch takes
// long enough to pay for them. Every sample starts with a forgetful solver, so its nodes (and
// where a node budget stops) are the same whatever the threads. Returns, for every sample run,
// whether its searches finished within the sample's node limit.
std::vector<bool> runSamples(const Budget& budget,
                             const std::function<void(std::uint32_t, Solver&)>& body);

} // namespace sterk

// SPDX-License-Identifier: GPL-3.0-or-later
// Inside the strong player's bid: the contract the auction makes of the four first-round bids on
// one layout, and what that contract brings a seat there.
#pragma once

#include "game/records.h"
#include "sterk/solver.h"

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace sterk {

// The first round of an auction as the strong seat expects it on one layout: every seat's bid
// (player[0] its seat), the seats in the order they bid, and a troel announced before them.
struct Round {
    std::array<game::choice, 4> bids{};
    std::array<std::uint32_t, 4> order{0, 1, 2, 3};
    std::uint32_t troelHolder = game::NOPLAYER;
    std::uint32_t troelPartner = game::NOPLAYER;
    std::uint32_t troelSuit = 0; // the suit of the card that made the partner
};

// The contract a round ends in: the seats that go, the trump (NOSUIT where none counts), the
// tricks it needs and the seat that leads the first trick.
struct Outcome {
    game::modesEN mode = game::PAS;
    std::uint32_t trump = NOSUIT;
    std::array<std::uint32_t, 4> wie{};
    std::uint32_t goers = 0;
    std::int32_t need = 0;
    std::uint32_t leader = 0;
};

// The contract the table makes of a round: a computer bid below the highest counts as a pass,
// the bids are ranked, a troel stands against all but the highest bids, equal asks pair up and
// the asking entries go on in the auction up to their trick estimates (`special`).
Outcome outcomeOf(const Round& round);

// A layout of the other 39 cards for seat me's bid, agreeing with the auction heard so far: the
// troel announced or not, and the shown bids of the earlier seats that bid by the built-in rules.
Position bidLayout(Mask mine, std::uint32_t me, std::mt19937_64& rng);

// A layout with every hand known, and what each contract on it brings seat `me`; the results
// of the searches are kept, as many contracts share them.
class Judged {
  public:
    Judged(const Position& layout, std::uint32_t seat, const std::array<Mask, 4>& throws,
           std::uint32_t ruleSeats)
        : deal(layout), me(seat), thrown(throws), rules(ruleSeats) {}
    // Seat me's points in the contract, and whether the side it plays on makes it.
    struct Result {
        std::int32_t points = 0;
        bool plays = false;
        bool made = false;
    };
    Result judge(Solver& solver, const Outcome& o);

  private:
    std::uint32_t sideTricks(Solver& solver, std::uint32_t side, std::uint32_t trump,
                             std::uint32_t leader);
    bool clean(Solver& solver, std::uint32_t seat, bool afterThrow, std::uint32_t leader);
    bool slamLikely(std::uint32_t side, std::uint32_t leader) const;

    struct Kept {
        std::uint32_t key;
        std::uint32_t value;
    };
    Position deal;
    std::uint32_t me;
    std::array<Mask, 4> thrown; // the card each seat throws away in a misery deal
    std::uint32_t rules;        // the seats that play by the built-in rules (a bit each)
    std::vector<Kept> kept;
};

// How deep the bid's searches look: they stop this many tricks before the end and play the rest
// out by the move order. A contract that takes tricks looks one trick ahead: two tricks (11) ran
// past a sample's share of 150,000 nodes in about five samples of eight, and with the three left
// the bid passed nearly always. A misery looks three tricks ahead (10): one trick ahead called
// seven in ten of the low hands safe where three tricks ahead keep about one in seven.
constexpr std::uint32_t BID_HORIZON = 12;
constexpr std::uint32_t MISERY_HORIZON = 10;

// A declarer bidding by the built-in rules plays worse than with all hands open: it is counted
// with this many tricks fewer than the search gives its side.
constexpr std::uint32_t RULE_DECLARER_LOSS = 2;

} // namespace sterk

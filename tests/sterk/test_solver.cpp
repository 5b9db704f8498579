// SPDX-License-Identifier: GPL-3.0-or-later
// The strong player's perfect-information search against end positions solved by hand, one per
// kind of contract goal, written in the card-play tests' position notation.
#include "sterk/solver.h"
#include "sterk/sterk.h"
#include "tests/game/pack_fixture.h"
#include "tools/scripted/open_deals.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

using sterk::Goal;
using sterk::Mask;
using sterk::Position;

std::uint32_t bitOf(const game::card& c) {
    return c.color * 13u + c.number - 1;
}

// The open position of a pack: hands, and the trick on the table in the order of play.
Position positionOf(const char* text, std::uint32_t leader, std::uint32_t trump) {
    const packfixture::Table t = packfixture::tableFrom(text);
    Position p;
    p.leader = leader;
    p.trump = trump;
    for (const game::card& c : t.pack) {
        if (c.dealed >= 4 || c.played) continue;
        if (c.throwed) {
            p.table[(c.dealed + 4 - leader) % 4] = static_cast<std::uint8_t>(bitOf(c));
            ++p.onTable;
        } else {
            p.hand[c.dealed] |= Mask{1} << bitOf(c);
        }
    }
    return p;
}

std::uint8_t seats(std::initializer_list<std::uint32_t> list) {
    std::uint8_t m = 0;
    for (std::uint32_t s : list)
        m = static_cast<std::uint8_t>(m | 1u << s);
    return m;
}

struct EndPosition {
    const char* contract;
    const char* pack;
    std::uint32_t leader;
    std::uint32_t trump; // sterk::NOSUIT without trumps
    Goal goal;
    std::uint32_t tricks; // taken by the counted seats with best play on both sides
};

const EndPosition ends[] = {
    // The lone asker cashes its trump ace and still makes the queen once the ace of clubs fell.
    {"VRAGEN alone",
     "0: 2c 3c 4c; 1: Ah Kc Qc; 2: 5c 6c 7c; 3: Ac 8c 9c",
     1,
     game::HART,
     {seats({1}), seats({1})},
     2},
    // Two askers: the ace of hearts wins, the king is ruffed by the small trump.
    {"VRAGEN pair",
     "0: Ah Kh; 1: 2s Qh; 2: 3h 4h; 3: 5h 6h",
     0,
     game::SCHO,
     {seats({0, 2}), seats({0, 2})},
     1},
    // The troel pair: the partner's ace of clubs, then the ace of trumps over-ruffs the king.
    {"TROEL",
     "0: Kd Kc; 1: Ad 2c; 2: Qc 4c; 3: Ac 3c",
     0,
     game::KOEK,
     {seats({1, 3}), seats({1, 3})},
     2},
    // Solo slam: three top cards without trumps make every trick...
    {"SOLOSLIM made",
     "0: 2c 3c 2d; 1: 4c 5c Kd; 2: 6c 7c 3d; 3: Ac Kc Ad",
     3,
     sterk::NOSUIT,
     {seats({3}), seats({3})},
     3},
    // ...and with the queen of diamonds instead of the ace the king takes one.
    {"SOLOSLIM failed",
     "0: 2c 3c 2d; 1: 4c 5c Kd; 2: 6c 7c 3d; 3: Ac Kc Qd",
     3,
     sterk::NOSUIT,
     {seats({3}), seats({3})},
     2},
    // The low club to the partner's ace is ruffed, and so is the partner's ace of clubs once it is
    // in with its trump ace: the side takes one trick.
    {"VRAGEN pair, entry ruffed",
     "0: 2c 2d; 1: 2h 3d; 2: Ac Ah; 3: 3c 4d",
     0,
     game::HART,
     {seats({0, 2}), seats({0, 2})},
     1},
    // Without trumps the low club reaches the partner, who cashes both aces.
    {"VRAGEN pair, entry to the partner",
     "0: 2c 5d; 1: 3c 6d; 2: Ac Ad; 3: 4c 7d",
     0,
     sterk::NOSUIT,
     {seats({0, 2}), seats({0, 2})},
     2},
    // The asker cashes its ace of hearts, then the low spade reaches the partner, who cashes the
    // ace of clubs: every trick...
    {"VRAGEN pair, cash before the entry",
     "0: Ah 2s 2d; 1: Kh Ks Kc; 2: As Ac 3h; 3: Qh Qs Kd",
     0,
     sterk::NOSUIT,
     {seats({0, 2}), seats({0, 2})},
     3},
    // ...but with diamonds trumps the next seat, out of hearts, ruffs the ace.
    {"VRAGEN pair, the cashed ace ruffed",
     "0: Ah 2s 2d; 1: 3d Ks Kc; 2: As Ac 3h; 3: Qh Qs Kh",
     0,
     game::KOEK,
     {seats({0, 2}), seats({0, 2})},
     2},
    // Misery: the lead of a club forces the king; the two of diamonds escapes afterwards.
    {"MISERIE caught",
     "0: 5c 3d; 1: Kc 2d; 2: 7c 4d; 3: 8c 5d",
     0,
     sterk::NOSUIT,
     {seats({1}), seats({0, 2, 3})},
     1},
    // Misery: every card of the declarer stays under a defender's.
    {"MISERIE clean",
     "0: 5c 9d; 1: 4c 2d; 2: 7c 3d; 3: 8c Ad",
     0,
     sterk::NOSUIT,
     {seats({1}), seats({0, 2, 3})},
     0},
    // Abondance in the middle of a trick: the king of trumps takes the ace of clubs whether or not
    // the queen ruffs first, and the ace of trumps draws the queen.
    {"ABONDANCE",
     "0: *Ac 2d; 1: Qh 3d; 2: Kh Ah; 3: 5c 5d",
     0,
     game::HART,
     {seats({2}), seats({2})},
     2},
};

TEST(SterkSolver, TakesTheTricksOfHandSolvedEndPositions) {
    for (const EndPosition& e : ends) {
        sterk::Solver solver;
        const Position p = positionOf(e.pack, e.leader, e.trump);
        EXPECT_EQ(solver.tricks(p, e.goal, 0, 13), e.tricks) << e.contract << ": " << e.pack;
        EXPECT_TRUE(solver.reaches(p, e.goal, static_cast<std::int32_t>(e.tricks))) << e.contract;
        EXPECT_FALSE(solver.reaches(p, e.goal, static_cast<std::int32_t>(e.tricks) + 1))
            << e.contract;
    }
}

// A search that stops early plays the rest out; at the end of a deal it must still be exact.
TEST(SterkSolver, AHorizonBeyondTheEndChangesNothing) {
    for (const EndPosition& e : ends) {
        sterk::Solver solver;
        solver.setHorizon(1);
        EXPECT_EQ(solver.tricks(positionOf(e.pack, e.leader, e.trump), e.goal, 0, 13), e.tricks)
            << e.contract;
    }
}

// Every card of every seat tried, no pruning: what the counted seats take with best play. Positions
// at the start of a trick are remembered by their exact hands, so five tricks stay quick.
std::uint32_t minimax(const Position& p, Goal goal,
                      std::map<std::array<Mask, 5>, std::uint32_t>& seen) {
    if (sterk::tricksLeft(p) == 0) return 0;
    const std::array<Mask, 5> key{p.hand[0], p.hand[1], p.hand[2], p.hand[3], p.leader};
    if (p.onTable == 0)
        if (const auto it = seen.find(key); it != seen.end()) return it->second;
    const std::uint32_t seat = (p.leader + p.onTable) % 4;
    const bool maximizing = (goal.high >> seat & 1) != 0;
    std::uint32_t best = maximizing ? 0 : 13;
    for (Mask legal = sterk::legalCards(p, seat); legal != 0; legal &= legal - 1) {
        Position child = p;
        const std::uint32_t w =
            sterk::playCard(child, static_cast<std::uint32_t>(__builtin_ctzll(legal)));
        const std::uint32_t v =
            (w < 4 && (goal.counted >> w & 1) != 0 ? 1 : 0) + minimax(child, goal, seen);
        best = maximizing ? std::max(best, v) : std::min(best, v);
    }
    if (p.onTable == 0) seen[key] = best;
    return best;
}

// A random ending: `tricks` cards a seat, with up to three cards of the current trick played.
Position randomEnding(std::mt19937_64& rng, std::uint32_t tricks) {
    Position p = sterkdeals::deal(rng, tricks, 0);
    p.leader = static_cast<std::uint32_t>(rng() % 4);
    p.trump = static_cast<std::uint32_t>(rng() % 5);
    for (auto played = rng() % 4; played > 0; --played) {
        const Mask legal = sterk::legalCards(p, (p.leader + p.onTable) % 4);
        Mask pick = legal;
        for (auto skip = rng() % sterk::cardCount(legal); skip > 0; --skip)
            pick &= pick - 1;
        sterk::playCard(p, static_cast<std::uint32_t>(__builtin_ctzll(pick)));
    }
    return p;
}

// The pruned search with its table, against the plain one on many small endings of every kind of
// goal; one solver serves all of them, as at the table, so stale table entries would show.
TEST(SterkSolver, AgreesWithAPlainSearchOnRandomEndings) {
    const Goal goals[] = {
        {seats({1}), seats({1})},       // a lone declarer
        {seats({0, 2}), seats({0, 2})}, // two askers
        {seats({3}), seats({0, 1, 2})}, // a misery declarer
        {seats({0, 3}), seats({1, 2})}, // a pair the other two want to take tricks
    };
    std::mt19937_64 rng(7);
    sterk::Solver solver;
    for (std::uint32_t round = 0; round < 300; ++round) {
        const Position start = randomEnding(rng, 3 + round % 3);
        for (const Goal& goal : goals) {
            Position p = start;
            // The same cards once more under another trump must not reuse what the first taught.
            for (std::uint32_t again = 0; again < 2; ++again, p.trump = (p.trump + 1) % 5) {
                std::map<std::array<Mask, 5>, std::uint32_t> seen;
                const std::uint32_t want = minimax(p, goal, seen);
                ASSERT_EQ(solver.tricks(p, goal, 0, 13), want) << "round " << round;
                ASSERT_TRUE(solver.reaches(p, goal, static_cast<std::int32_t>(want)));
                ASSERT_FALSE(solver.reaches(p, goal, static_cast<std::int32_t>(want) + 1));
            }
        }
    }
}

// A search with a horizon, as the bidding runs it over every trump in turn, gives under each
// trump what a fresh solver gives: nothing learnt under one trump is read under another.
TEST(SterkSolver, HorizonSearchForgetsThePreviousTrump) {
    const Goal lone{seats({1}), seats({1})};
    std::mt19937_64 rng(9);
    sterk::Solver reused;
    reused.setHorizon(2);
    for (std::uint32_t round = 0; round < 200; ++round) {
        Position p = randomEnding(rng, 6);
        for (std::uint32_t trump = 0; trump < 5; ++trump) {
            p.trump = trump;
            sterk::Solver fresh;
            fresh.setHorizon(2);
            ASSERT_EQ(reused.tricks(p, lone, 0, 13), fresh.tricks(p, lone, 0, 13))
                << "round " << round << ", trump " << trump;
        }
    }
}

// The top k cards of a suit, found by tables, against picking the highest card k times: every
// set of one suit (the top and bottom suits, where a shift could spill), every k up to 13.
TEST(SterkSolver, TopCardsAreTheSuitsHighestLiveCards) {
    for (const std::uint32_t s : {0u, 3u})
        for (std::uint32_t set = 0; set < 8192; ++set) {
            const Mask live = Mask{set} << (13 * s) | (s == 0 ? Mask{1} << 40 : Mask{1});
            Mask want = 0;
            for (std::uint32_t k = 0; k <= 13; ++k) {
                ASSERT_EQ(sterk::topCards(live, s, k), want) << "set " << set << ", k " << k;
                const Mask rest = live & sterk::suitMask(s) & ~want;
                if (rest != 0) want |= Mask{1} << (63 - __builtin_clzll(rest));
            }
        }
}

TEST(SterkSolver, LegalCardsFollowTheLedSuit) {
    const Position p = positionOf("0: *5c Kd; 1: 2c 3c Ah; 2: Qd Js", 0, game::HART);
    EXPECT_EQ(sterk::legalCards(p, 1), sterk::suitMask(game::KLAV) & p.hand[1]);
    EXPECT_EQ(sterk::legalCards(p, 2), p.hand[2]); // void in clubs: anything goes
}

// The misery declarer second to a ten dumps its nine: kept, the nine would take the last trick.
TEST(SterkPlay, MiseryDeclarerDumpsItsHighestCardUnderTheTrick) {
    const packfixture::Table t =
        packfixture::tableFrom("0: *Tc 4c; 1: 9c 3c; 2: 5c 6c; 3: 7c 8c; gone: 2c");
    game::playCards = t.pack;
    sterk::settings.clairvoyant = true;
    const std::uint32_t c =
        sterk::whichCard(1, 0, {13, game::KLAV, 4, false, false}, game::GRMISERIE, {0, 1, 0, 0},
                         t.kleurvolgen, 1, 0, {0, 0, 0, 0});
    sterk::settings.clairvoyant = false;
    EXPECT_EQ(packfixture::nameOf(c), "9c");
}

} // namespace

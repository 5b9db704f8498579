// SPDX-License-Identifier: GPL-3.0-or-later
// The proof that a deal is decided: a table of end positions with their exact answers, and the
// proof checked against every continuation of random endings, played out one by one.
#include "sterk/decided.h"

#include "game/modes.h"
#include "game/scoring.h"
#include "sterk/solver.h"
#include "tests/game/pack_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <set>
#include <string>

namespace {

using game::puntenAr;

struct Ending {
    const char* name;
    const char* hands;
    game::modesEN mode;
    game::colorEN trump;
    std::array<std::uint32_t, 4> wie;
    std::int32_t slagennodig;
    puntenAr slagen;
    std::uint32_t leader;
    bool decided;
    bool searched; // the answer needed the solver
};

game::DealInPlay dealOf(const game::CardAr& pack, const Ending& e) {
    const auto goes = static_cast<std::uint32_t>(std::count(e.wie.begin(), e.wie.end(), 1u));
    return {&pack, e.leader, e.trump, e.mode, e.wie, goes, e.slagennodig, e.slagen};
}

const Ending endings[] = {
    {"misery broken: nothing is left to play for",
     "0: 2c 5d 9h; 1: Ac Kd Qh; 2: 3c 4d 8h; 3: 7c Td 2h",
     game::MISERIE,
     game::KLAV,
     {0, 1, 0, 0},
     0,
     {3, 1, 3, 3},
     0,
     true,
     false},
    {"misery still clean but its three top cards must win",
     "0: 2c 5d 9h; 1: Ac Ad Ah; 2: 3c 4d 8h; 3: 7c Td 2h",
     game::MISERIE,
     game::KLAV,
     {0, 1, 0, 0},
     0,
     {4, 0, 3, 3},
     1,
     true,
     true},
    {"misery that can stay clean or break",
     "0: 5c 4d 2h; 1: 2c 3c Ah; 2: 4c 5d 8h; 3: Kc Td 9h",
     game::MISERIE,
     game::KLAV,
     {0, 1, 0, 0},
     0,
     {4, 0, 3, 3},
     0,
     false,
     true},
    {"misery clean for sure: its cards are the lowest of their suits",
     "0: Ac Ad 9h; 1: 2c 2d 2h; 2: 3c 4d 8h; 3: 7c Td Th",
     game::MISERIE,
     game::KLAV,
     {0, 1, 0, 0},
     0,
     {4, 0, 3, 3},
     0,
     true,
     true},
    {"abondance holding the top trumps takes every trick left",
     "0: 2c 5d 9h; 1: 3c 6d Th; 2: As Ks Qs; 3: 7c Td 2h",
     game::ABONDANCE,
     game::SCHO,
     {0, 0, 1, 0},
     9,
     {1, 1, 8, 0},
     2,
     true,
     true},
    {"an ask's last trick open: the overtrick may come or not",
     "0: Ah 2c; 1: Ac 9d; 2: Kc 4d; 3: 5c 6d",
     game::VRAGEN,
     game::HART,
     {1, 0, 1, 0},
     8,
     {5, 2, 3, 1},
     0,
     false,
     true},
    {"a solo slam that lost a trick is lost whatever follows",
     "0: 2c 5d 9h; 1: 3c 6d Th; 2: As Ks Qs; 3: 7c Td 2h",
     game::SOLOSLIM,
     game::SCHO,
     {0, 0, 1, 0},
     13,
     {1, 0, 9, 0},
     2,
     true,
     false},
    {"all thirteen trumps are certain, but too far off to search",
     "2: 2s 3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ks As; "
     "0: 2c 3c 4c 5c 6c 7c 8c 9c Tc Jc Qc Kc Ac; 1: 2d 3d 4d 5d 6d 7d 8d 9d Td Jd Qd Kd Ad; "
     "3: 2h 3h 4h 5h 6h 7h 8h 9h Th Jh Qh Kh Ah",
     game::ABONDANCE,
     game::SCHO,
     {0, 0, 1, 0},
     9,
     {0, 0, 0, 0},
     2,
     false,
     false},
};

TEST(DecidedDeal, EndPositionsHaveTheirExactAnswer) {
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name);
        const game::CardAr pack = packfixture::tableFrom(e.hands).pack;
        const game::Verdict v = game::restIsDecided(dealOf(pack, e));
        EXPECT_EQ(v.decided, e.decided);
        EXPECT_EQ(v.nodes > 0, e.searched);
    }
}

TEST(DecidedDeal, ATrickUnderWayIsNeverJudged) {
    const Ending& broken = endings[0];
    const game::CardAr pack =
        packfixture::tableFrom("0: *2c 5d 9h; 1: Ac Kd Qh; 2: 3c 4d 8h; 3: 7c Td 2h").pack;
    EXPECT_FALSE(game::restIsDecided(dealOf(pack, broken)).decided);
}

// Every continuation of a position, played out card by card: the points each one gives.
void everyOutcome(const game::DealInPlay& deal, sterk::Position p, puntenAr tricks,
                  std::set<puntenAr>& outcomes) {
    if (sterk::tricksLeft(p) == 0) {
        puntenAr points{};
        outcomes.insert(game::countPoints(points, tricks, deal.mode, deal.wie, deal.slagennodig,
                                          deal.spelersgaan));
        return;
    }
    const std::uint32_t seat = (p.leader + p.onTable) % 4;
    sterk::Mask legal = sterk::legalCards(p, seat);
    while (legal != 0) {
        const auto b = static_cast<std::uint32_t>(__builtin_ctzll(legal));
        legal &= legal - 1;
        sterk::Position next = p;
        puntenAr after = tricks;
        if (const std::uint32_t w = sterk::playCard(next, b); w < 4) ++after[w];
        everyOutcome(deal, next, after, outcomes);
    }
}

struct Contract {
    game::modesEN mode;
    std::array<std::uint32_t, 4> wie;
    std::int32_t slagennodig;
};

// Random endings of three and four tricks under every kind of contract: a deal the proof calls
// decided gives one outcome in every continuation. How often the proof settles what the full
// enumeration settles is printed, not required: the proof may leave a decided deal open.
TEST(DecidedDeal, NeverCallsAnOpenDealDecided) {
    const Contract contracts[] = {
        {game::VRAGEN, {1, 0, 1, 0}, 8},       {game::VRAGEN, {0, 1, 0, 0}, 5},
        {game::TROEL, {0, 1, 0, 1}, 8},        {game::ABONDANCE, {0, 0, 1, 0}, 9},
        {game::SOLO, {1, 0, 0, 0}, 13},        {game::MISERIE, {0, 0, 0, 1}, 0},
        {game::MISERIE, {1, 0, 1, 0}, 0},      {game::BLMISERIE, {0, 1, 0, 0}, 0},
        {game::ABONDANCE12, {0, 0, 1, 0}, 12}, {game::SOLOSLIM, {0, 1, 0, 0}, 13},
    };
    std::mt19937 rng(2718);
    int decided = 0;
    int truth = 0;
    for (int round = 0; round < 400; ++round) {
        const Contract& k = contracts[static_cast<std::size_t>(round) % std::size(contracts)];
        const std::uint32_t left = 3 + static_cast<std::uint32_t>(round % 2);
        std::vector<std::uint32_t> cards(52);
        std::iota(cards.begin(), cards.end(), 0u);
        std::shuffle(cards.begin(), cards.end(), rng);
        game::CardAr pack = packfixture::freshPack();
        for (std::uint32_t i = 0; i < 52; ++i) {
            pack[cards[i]].dealed = i % 4;
            pack[cards[i]].played = i >= 4 * left;
        }
        puntenAr taken{};
        for (std::uint32_t t = 0; t < 13 - left; ++t)
            ++taken[rng() % 4];
        const auto goes = static_cast<std::uint32_t>(std::count(k.wie.begin(), k.wie.end(), 1u));
        const game::DealInPlay deal{&pack,
                                    static_cast<std::uint32_t>(rng() % 4),
                                    static_cast<game::colorEN>(rng() % 4),
                                    k.mode,
                                    k.wie,
                                    goes,
                                    k.slagennodig,
                                    taken};
        sterk::Position p;
        for (const game::card& c : pack) {
            if (!c.played) p.hand[c.dealed] |= sterk::Mask{1} << (c.color * 13u + c.number - 1);
        }
        p.leader = deal.leader;
        p.trump = game::playsWithTrump(k.mode) ? std::uint32_t{deal.trump} : sterk::NOSUIT;
        std::set<puntenAr> outcomes;
        everyOutcome(deal, p, taken, outcomes);
        const bool proved = game::restIsDecided(deal).decided;
        if (proved) {
            EXPECT_EQ(outcomes.size(), 1u) << "round " << round << " mode " << int(k.mode);
        }
        decided += proved ? 1 : 0;
        truth += outcomes.size() == 1 ? 1 : 0;
    }
    EXPECT_GT(decided, 0);
    std::printf("decided by the proof %d, by every continuation %d, of 400 endings\n", decided,
                truth);
}

} // namespace

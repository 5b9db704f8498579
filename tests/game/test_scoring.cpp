// SPDX-License-Identifier: GPL-3.0-or-later
// The points of a finished deal, with the default scoring and with real points.
#include "game/scoring.h"
#include "persistence/settings.h"

#include "game/modes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <ostream>
#include <random>
#include <string>

namespace {

using game::puntenAr;
using Seats = std::array<std::uint32_t, 4>;

// Real points is a switch of the whole run; every test leaves it as it found it.
class Scoring : public testing::Test {
  protected:
    void TearDown() override { settings::change(settings::ECHTEPUNTEN, 0); }
};

struct DealCase {
    const char* what;
    game::modesEN mode;
    Seats wiegaat;
    puntenAr slagen;
    std::int32_t N;
    puntenAr change;     // default scoring
    puntenAr changeReal; // with real points
};

void PrintTo(const DealCase& c, std::ostream* os) {
    *os << c.what;
}

std::uint32_t goers(const Seats& wiegaat) {
    return static_cast<std::uint32_t>(std::count(wiegaat.begin(), wiegaat.end(), 1u));
}

using namespace game;

// N for abundance, abundance of twelve, solo and solo slam is the tricks each needs (9, 12, 13).
const DealCase kDeals[] = {
    {"askPairMade", VRAGEN, {1, 0, 1, 0}, {6, 1, 4, 2}, 8, {8, -8, 8, -8}, {8, -8, 8, -8}},
    {"askPairExactly", VRAGEN, {1, 1, 0, 0}, {5, 3, 2, 3}, 8, {4, 4, -4, -4}, {4, 4, -4, -4}},
    {"askPairFailed", VRAGEN, {0, 1, 0, 1}, {3, 4, 3, 3}, 8, {6, -6, 6, -6}, {6, -6, 6, -6}},
    {"troelMade", TROEL, {0, 0, 1, 1}, {1, 2, 6, 4}, 8, {-8, -8, 8, 8}, {-8, -8, 8, 8}},
    {"troelFailed", TROEL, {1, 1, 0, 0}, {3, 4, 3, 3}, 9, {-8, -8, 8, 8}, {-8, -8, 8, 8}},
    {"askAloneOneOver", VRAGEN, {0, 1, 0, 0}, {2, 9, 1, 1}, 8, {-1, 9, -1, -1}, {-3, 9, -3, -3}},
    {"askAloneOneShort", VRAGEN, {0, 0, 0, 1}, {2, 3, 1, 7}, 8, {3, 3, 3, -9}, {3, 3, 3, -9}},
    {"askAloneThreeShort", VRAGEN, {1, 0, 0, 0}, {5, 3, 3, 2}, 8, {-15, 5, 5, 5}, {-15, 5, 5, 5}},
    {"abondanceTwoOver",
     ABONDANCE,
     {0, 0, 1, 0},
     {1, 1, 11, 0},
     9,
     {-3, -3, 21, -3},
     {-7, -7, 21, -7}},
    {"abondanceOneShort", ABONDANCE, {0, 0, 1, 0}, {2, 2, 8, 1}, 9, {6, 6, -18, 6}, {6, 6, -18, 6}},
    {"abondance12Made",
     ABONDANCE12,
     {1, 0, 0, 0},
     {13, 0, 0, 0},
     12,
     {24, -4, -4, -4},
     {24, -8, -8, -8}},
    {"abondance12Failed",
     ABONDANCE12,
     {1, 0, 0, 0},
     {11, 1, 1, 0},
     12,
     {-24, 8, 8, 8},
     {-24, 8, 8, 8}},
    {"soloMade", SOLO, {0, 1, 0, 0}, {0, 13, 0, 0}, 13, {-5, 30, -5, -5}, {-10, 30, -10, -10}},
    {"soloFailed", SOLO, {0, 1, 0, 0}, {1, 12, 0, 0}, 13, {10, -30, 10, 10}, {10, -30, 10, 10}},
    {"soloSlimMade",
     SOLOSLIM,
     {0, 0, 0, 1},
     {0, 0, 0, 13},
     13,
     {-7, -7, -7, 45},
     {-15, -15, -15, 45}},
    {"soloSlimFailed",
     SOLOSLIM,
     {0, 0, 0, 1},
     {0, 1, 0, 12},
     13,
     {15, 15, 15, -45},
     {15, 15, 15, -45}},
    {"miseryClean", MISERIE, {0, 0, 1, 0}, {4, 4, 0, 4}, 0, {-1, -1, 9, -1}, {-3, -3, 9, -3}},
    {"miseryOneTrick", MISERIE, {0, 0, 1, 0}, {4, 4, 1, 3}, 0, {3, 3, -9, 3}, {3, 3, -9, 3}},
    {"grandMiseryClean",
     GRMISERIE,
     {1, 0, 0, 0},
     {0, 5, 4, 4},
     0,
     {15, -2, -2, -2},
     {15, -5, -5, -5}},
    {"openMiseryFailed",
     BLMISERIE,
     {0, 1, 0, 0},
     {4, 2, 4, 3},
     0,
     {10, -30, 10, 10},
     {10, -30, 10, 10}},
    {"twoMiseriesClean", MISERIE, {0, 1, 0, 1}, {6, 0, 6, 0}, 0, {-6, 6, -6, 6}, {-6, 6, -6, 6}},
    {"twoMiseriesOneTrick", MISERIE, {1, 0, 1, 0}, {0, 6, 1, 5}, 0, {6, 0, -6, 0}, {6, 0, -6, 0}},
    {"twoMiseriesBothFail",
     GRMISERIE,
     {1, 1, 0, 0},
     {2, 3, 4, 4},
     0,
     {-10, -10, 10, 10},
     {-10, -10, 10, 10}},
    // Only the highest of three misery players is scored as the player; the others are opponents.
    {"threeMiseries", MISERIE, {0, 1, 1, 1}, {9, 3, 0, 0}, 0, {-1, -1, -1, 9}, {-3, -3, -3, 9}},
    {"threeMiseriesTopFails", MISERIE, {0, 1, 1, 1}, {9, 0, 0, 3}, 0, {3, 3, 3, -9}, {3, 3, 3, -9}},
};

class WorkedResults : public Scoring, public testing::WithParamInterface<DealCase> {};

TEST_P(WorkedResults, AddsTheDealToEveryTotal) {
    const DealCase& c = GetParam();
    // Totals on both sides of zero: they are added to, never limited.
    const puntenAr before{-3, 48, 0, -60};
    for (const bool real : {false, true}) {
        settings::change(settings::ECHTEPUNTEN, (real) ? 1 : 0);
        puntenAr totals = before;
        const puntenAr result =
            game::countPoints(totals, c.slagen, c.mode, c.wiegaat, c.N, goers(c.wiegaat));
        const puntenAr& change = real ? c.changeReal : c.change;
        for (std::size_t s = 0; s < 4; ++s) {
            EXPECT_EQ(totals[s], before[s] + change[s]) << "seat " << s << " real " << real;
        }
        EXPECT_EQ(result, totals) << "the new totals are returned as well";
    }
}

INSTANTIATE_TEST_SUITE_P(Deals, WorkedResults, testing::ValuesIn(kDeals),
                         [](const testing::TestParamInfo<DealCase>& p) {
                             return std::string(p.param.what);
                         });

// What a mode is measured against when it reaches the score sheet: any level an ask may reach,
// either of the troel's counts, else the tricks the contract needs.
std::int32_t neededFor(game::modesEN mode, std::mt19937& rng) {
    if (mode == VRAGEN)
        return std::uniform_int_distribution<std::int32_t>(FIRST_ASK_LEVEL, 13)(rng);
    if (mode == TROEL) return troelTricks(std::uniform_int_distribution<int>(0, 1)(rng) == 1);
    return tricksToMake(mode);
}

// The tricks a lone player's contract needs; the miseries and the pair contracts name none.
TEST(ContractFacts, TricksEachContractNeeds) {
    const std::pair<game::modesEN, std::int32_t> cases[] = {
        {ABONDANCE, 9}, {ABONDANCE12, 12}, {SOLO, 13},     {SOLOSLIM, 13}, {VRAGEN, 0},
        {TROEL, 0},     {MISERIE, 0},      {GRMISERIE, 0}, {BLMISERIE, 0},
    };
    for (const auto& [mode, tricks] : cases)
        EXPECT_EQ(tricksToMake(mode), tricks) << "mode " << int(mode);
}

// One trick over the tricks needed: only the ask (alone or as a pair) and the abondance score
// the extra trick; the others score as if made exactly.
TEST_F(Scoring, OnlyAskAndAbondanceScoreAnOvertrick) {
    struct Case {
        game::modesEN mode;
        Seats wiegaat;
        std::int32_t needed;
        bool overtrickCounts;
    };
    const Case cases[] = {
        {VRAGEN, {1, 0, 0, 0}, 8, true},        {ABONDANCE, {1, 0, 0, 0}, 9, true},
        {ABONDANCE12, {1, 0, 0, 0}, 12, false}, {VRAGEN, {1, 1, 0, 0}, 8, true},
        {TROEL, {1, 1, 0, 0}, 9, false},
    };
    for (const Case& c : cases) {
        puntenAr exact{};
        puntenAr over{};
        game::countPoints(exact, {c.needed, 0, 13 - c.needed, 0}, c.mode, c.wiegaat, c.needed,
                          goers(c.wiegaat));
        game::countPoints(over, {c.needed + 1, 0, 12 - c.needed, 0}, c.mode, c.wiegaat, c.needed,
                          goers(c.wiegaat));
        EXPECT_EQ(over[0] != exact[0], c.overtrickCounts)
            << "mode " << int(c.mode) << ", " << goers(c.wiegaat) << " declarers";
    }
}

TEST_F(Scoring, RealPointsAreZeroSumForEveryModeAndSide) {
    settings::change(settings::ECHTEPUNTEN, 1);
    std::mt19937 rng(1234);
    for (int deal = 0; deal < 20000; ++deal) {
        const auto mode =
            static_cast<game::modesEN>(std::uniform_int_distribution<int>(VRAGEN, SOLOSLIM)(rng));
        // Misery deals have twelve tricks after the throw-away.
        const std::int32_t tricks = mode == MISERIE ? 12 : 13;
        puntenAr slagen{};
        for (std::int32_t t = 0; t < tricks; ++t)
            ++slagen[std::uniform_int_distribution<std::size_t>(0, 3)(rng)];
        Seats wiegaat{};
        while (goers(wiegaat) == 0) {
            for (auto& w : wiegaat)
                w = std::uniform_int_distribution<std::uint32_t>(0, 1)(rng);
        }
        puntenAr totals{7, -2, 30, 0};
        const std::int32_t before = std::accumulate(totals.begin(), totals.end(), 0);
        game::countPoints(totals, slagen, mode, wiegaat, neededFor(mode, rng), goers(wiegaat));
        ASSERT_EQ(std::accumulate(totals.begin(), totals.end(), 0), before)
            << "mode " << int(mode) << " deal " << deal;
    }
}

} // namespace

namespace {

// Totals at the ends of the 32-bit range stop there instead of wrapping round to the other sign.
TEST(ScoringLimits, TotalsNearTheLimitsNeverWrap) {
    constexpr std::int32_t TOP = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t BOTTOM = std::numeric_limits<std::int32_t>::min();
    struct Case {
        const char* what;
        game::modesEN mode;
        puntenAr slagen;
        Seats wiegaat;
        std::int32_t needed;
        std::uint32_t goers;
    };
    const Case cases[] = {
        {"solo slim made", SOLOSLIM, {13, 0, 0, 0}, {1, 0, 0, 0}, 13, 1},
        {"solo slim lost", SOLOSLIM, {0, 13, 0, 0}, {1, 0, 0, 0}, 13, 1},
        {"pair made", VRAGEN, {7, 6, 0, 0}, {1, 1, 0, 0}, 8, 2},
        {"two miseries lost", MISERIE, {6, 6, 0, 0}, {1, 1, 0, 0}, 0, 2},
    };
    const puntenAr start{TOP - 1, BOTTOM + 1, TOP, BOTTOM};
    for (const Case& c : cases) {
        puntenAr totals = start;
        game::countPoints(totals, c.slagen, c.mode, c.wiegaat, c.needed, c.goers);
        // A seat near the top never turns negative, one near the bottom never positive.
        for (std::size_t s = 0; s < 4; ++s)
            EXPECT_EQ(totals[s] > 0, start[s] > 0) << c.what << ", seat " << s;
    }
}

} // namespace

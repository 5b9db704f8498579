// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/trickrules.h"

#include "tests/game/pack_fixture.h"
#include "tests/game/trick_cases.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using packfixture::cardAt;
using packfixture::tableFrom;
using trickcases::WinCase;

class PureTrickWinner : public ::testing::TestWithParam<WinCase> {};

TEST_P(PureTrickWinner, HighestTrumpOrHighestOfTheLedSuitTakesTheTrick) {
    const WinCase& wc = GetParam();
    const game::CardAr pack = trickcases::packOf(wc);
    for (game::modesEN mode : wc.modes) {
        EXPECT_EQ(game::trickWinner(pack, wc.trump, mode, wc.leader), wc.winner)
            << wc.name << " mode " << int(mode);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, PureTrickWinner, ::testing::ValuesIn(trickcases::winCases()),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(PureTrickWinnerEdges, EmptyTableGoesToTheLeaderAndALostLeaderCardLeadsByPackOrder) {
    EXPECT_EQ(game::trickWinner(packfixture::freshPack(), game::HART, game::SOLO, 2), 2u);
    // Without the leader's card the first card on the table in pack order sets the suit.
    const game::CardAr pack = tableFrom("1: *5c; 2: *9d; 3: *Ac").pack;
    EXPECT_EQ(game::trickWinner(pack, game::HART, game::SOLO, 0), 3u);
    EXPECT_EQ(game::trickWinner(pack, game::KOEK, game::SOLO, 0), 2u);
    EXPECT_EQ(game::trickWinner(pack, game::KOEK, game::MISERIE, 0), 3u);
}

struct PlayCase {
    const char* name;
    const char* table;
    std::uint32_t seat;
    std::uint32_t leader;
    const char* card; // nullptr: NOCARD
    bool allowed;
};

void PrintTo(const PlayCase& c, std::ostream* os) {
    *os << c.name;
}

class MayPlay : public ::testing::TestWithParam<PlayCase> {};

TEST_P(MayPlay, FollowsSuitWhenItCanAndPlaysOnlyFromTheHand) {
    const PlayCase& pc = GetParam();
    const game::CardAr pack = tableFrom(pc.table).pack;
    const std::uint32_t idx = pc.card != nullptr ? cardAt(pc.card) : game::NOCARD;
    EXPECT_EQ(game::mayPlay(pack, pc.seat, idx, pc.leader), pc.allowed);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, MayPlay, ::testing::Values(
    PlayCase{"leaderPlaysAnything",       "0: 2c Kh; 1: 3c",           0, 0, "Kh", true},
    PlayCase{"followerWithTheLedSuit",    "1: *5c; 0: 2c Kh",          0, 1, "2c", true},
    PlayCase{"followerMustNotLeaveIt",    "1: *5c; 0: 2c Kh",          0, 1, "Kh", false},
    PlayCase{"voidFollowerTrumps",        "1: *5c; 0: Kh Ad",          0, 1, "Kh", true},
    PlayCase{"goneCardsOfTheSuitDoNotBind", "1: *5c; 0: -2c Kh",       0, 1, "Kh", true},
    PlayCase{"otherSuitsOnTheTableDoNot", "3: *5c; 1: *Ad; 2: 9d Qc",  2, 3, "9d", false},
    PlayCase{"noLeaderCardYetMeansLeading", "0: 2c Kh; 2: *5c",        0, 1, "Kh", true},
    PlayCase{"anotherSeatsCard",          "1: *5c; 0: 2c; 2: 3c",      0, 1, "3c", false},
    PlayCase{"aCardAlreadyGone",          "1: *5c; 0: -3c 2c",         0, 1, "3c", false},
    PlayCase{"aCardOnTheTable",           "0: *3c 2c",                 0, 0, "3c", false},
    PlayCase{"noCardAtAll",               "0: 2c",                     0, 0, nullptr, false}),
    [](const auto& p) { return std::string(p.param.name); });
// clang-format on

std::vector<std::string> reported;

void keepPosition(const std::string& position) {
    reported.push_back(position);
}

class IllegalCard : public ::testing::Test {
  protected:
    void SetUp() override {
        reported.clear();
        game::setIllegalCardHook(keepPosition);
    }
    void TearDown() override { game::setIllegalCardHook(nullptr); }
};

TEST_F(IllegalCard, ALegalChoiceStandsUnreported) {
    const game::CardAr pack = tableFrom("3: *5c; 2: 9d Qc").pack;
    const std::uint32_t seen = game::illegalCardsSeen();
    EXPECT_EQ(game::checkedCard(pack, 2, cardAt("Qc"), 3), cardAt("Qc"));
    EXPECT_EQ(game::checkedCard(pack, 1, game::NOCARD, 3), game::NOCARD); // an empty hand
    EXPECT_EQ(game::illegalCardsSeen(), seen);
    EXPECT_TRUE(reported.empty());
}

TEST_F(IllegalCard, ABrokenChoiceIsCountedWithItsPositionAndTheFirstFittingCardPlays) {
    const game::CardAr pack = tableFrom("3: *5c; 1: *Ad; 2: 9d Jc Qc; 0: 4c").pack;
    const std::uint32_t seen = game::illegalCardsSeen();
    EXPECT_EQ(game::checkedCard(pack, 2, cardAt("9d"), 3), cardAt("Jc")); // must follow clubs
    EXPECT_EQ(game::checkedCard(pack, 2, cardAt("4c"), 3), cardAt("Jc")); // not its card
    EXPECT_EQ(game::checkedCard(pack, 2, game::NOCARD, 3), cardAt("Jc")); // chose nothing
    EXPECT_EQ(game::illegalCardsSeen(), seen + 3);
    ASSERT_EQ(reported.size(), 3u);
    EXPECT_EQ(reported[0], "seat 2 led by 3 chose 9d (20); table: 5c@3 Ad@1; hand: Jc Qc 9d");
}

TEST(IllegalCardStop, StopPrintsThePositionAndAborts) {
    EXPECT_DEATH(game::stopOnIllegalCard("seat 2 led by 3 chose 9d"),
                 "rules forbid: seat 2 led by 3 chose 9d");
}

// Without a hook a strict build stops at once; a release build plays the first fitting card.
TEST(IllegalCardStop, WithoutAHookTheBuildDecides) {
    game::setIllegalCardHook(nullptr);
    const game::CardAr pack = tableFrom("3: *5c; 2: 9d Jc").pack;
#ifdef VORLAN_STRICT
    EXPECT_DEATH(game::checkedCard(pack, 2, cardAt("9d"), 3), "rules forbid: seat 2 led by 3");
#else
    const std::uint32_t seen = game::illegalCardsSeen();
    EXPECT_EQ(game::checkedCard(pack, 2, cardAt("9d"), 3), cardAt("Jc"));
    EXPECT_EQ(game::illegalCardsSeen(), seen + 1);
#endif
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/trick.h"

#include "platform/headless.h"
#include "screens/design.h"
#include "tests/game/trick_cases.h"
#include "tests/game/trick_fixture.h"
#include "tests/screens/table_pictures.h"
#include "wimdows/Wimdows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace tablepictures;
namespace hl = platform::headless;
using game::playCards;

// Tests how the human picks a card by clicking and how a finished trick is scored. The fixture
// deals a fixed pack into the shared game::playCards, where dealed is the seat (0 for the human),
// throwed marks a card on the table and played one that is gone. Click tests set these flags
// first, then run game::waitForHumanCard while a sleep hook feeds in the clicks. The outcome is
// read back from the flags, from screen pixels and from the number of sleeps, which tells which
// click was accepted. The winner tests call game::whoWins directly, without clicks.
constexpr std::int32_t HAND_Y = 585;

// Inverse of the pack order: 13 cards per suit, with number counted from 1. A suit of value 3 and
// number 5 gives 3 * 13 + 4 = 43.
std::uint32_t index(game::colorEN suit, std::uint32_t number) {
    return static_cast<std::uint32_t>(suit) * 13 + number - 1;
}

// Played cards are kept in the list, so position k keeps naming the same card and column after
// cards have left the hand.
std::vector<std::uint32_t> humanCards() {
    std::vector<std::uint32_t> v;
    for (std::uint32_t i = 0; i < 52; ++i) {
        if (playCards[i].dealed == 0) {
            v.push_back(i);
        }
    }
    return v;
}

// A click in the middle of the column of the human's k-th card (0-based).
std::int32_t columnX(std::uint32_t k) {
    // Column k below 12 covers x from 181 + 20k to 200 + 20k, so k = 5 is clicked at 290. The last
    // card is not overlapped and reaches from 421 to 469, hence its own middle.
    return k < 12 ? 190 + 20 * static_cast<std::int32_t>(k) : 450;
}

std::vector<std::uint32_t> onTable() {
    std::vector<std::uint32_t> v;
    for (std::uint32_t i = 0; i < 52; ++i) {
        if (playCards[i].throwed) {
            v.push_back(i);
        }
    }
    return v;
}

std::vector<std::uint32_t> humanMarked() {
    std::vector<std::uint32_t> v;
    for (std::uint32_t i : onTable()) {
        if (playCards[i].dealed == 0) {
            v.push_back(i);
        }
    }
    return v;
}

class TrickTable : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { enterPictureDir("vorlan_trick_test"); }
    void SetUp() override {
        tricktest::openTable();
        playCards = freshPack();
        for (std::uint32_t i = 0; i < 52; ++i) {
            playCards[i].dealed = i % 4; // the human holds indices 0, 4, 8, ..., 48
        }
        tricktest::showTable();
    }
    void TearDown() override { tricktest::closeTable(); }

    // Runs one wait for the human's card; at the n-th sleep the n-th list of clicks is sent.
    // Returns the number of sleeps the wait took.
    int waitWithClicks(const std::vector<std::vector<std::pair<std::int32_t, std::int32_t>>>& s) {
        int sleeps = 0;
        // The wait blocks this thread, so clicks have to be sent from inside its sleeps. List n
        // goes out during sleep n, and a script that has run out sends nothing more.
        hl::setSleepHook([&](std::uint64_t) {
            if (sleeps < static_cast<int>(s.size())) {
                for (const auto& [x, y] : s[static_cast<std::size_t>(sleeps)]) {
                    hl::click(x, y);
                }
            }
            ++sleeps;
            // Without this limit a wait whose clicks are all refused would hang the test run; the
            // 21st sleep throws instead.
            if (sleeps > 20) {
                throw std::runtime_error("the wait did not end");
            }
        });
        game::waitForHumanCard();
        // The hook refers to the local counter and to the script, so it must not stay installed
        // after the return.
        hl::setSleepHook({});
        return sleeps;
    }

    static std::uint32_t shown(std::int32_t x, std::int32_t y) {
        hl::drain();
        return hl::shownPixel(x, y);
    }
};

struct ColumnCase {
    const char* name;
    std::vector<std::uint32_t> playedK; // the human's cards (0-based in pack order) already gone
    std::int32_t x;
    std::int32_t y;
    int expectedK; // -1: the click hits no card
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of raw
// bytes.
void PrintTo(const ColumnCase& c, std::ostream* os) {
    *os << c.name;
}

class ColumnHit : public TrickTable, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(ColumnHit, ClickFindsTheCardUnderItOrNone) {
    const ColumnCase& cc = GetParam();
    const auto hand = humanCards();
    for (std::uint32_t k : cc.playedK) {
        playCards[hand[k]].played = true;
    }
    // A second click on a card surely hit ends the wait when the first one hit nothing.
    std::uint32_t sentinel = 12;
    // Steps down past gone cards and past the expected one, so the two clicks can't mark the same
    // card when a hit is expected. With card 12 gone and 11 expected, it stops at 10.
    while (playCards[hand[sentinel]].played || static_cast<int>(sentinel) == cc.expectedK) {
        --sentinel;
    }
    const int sleeps = waitWithClicks({{{cc.x, cc.y}}, {{columnX(sentinel), HAND_Y}}});
    const auto marked = humanMarked();
    ASSERT_EQ(marked.size(), 1u);
    if (cc.expectedK >= 0) {
        EXPECT_EQ(marked[0], hand[static_cast<std::size_t>(cc.expectedK)]);
        EXPECT_EQ(sleeps, 1);
    } else {
        EXPECT_EQ(marked[0], hand[sentinel]);
        // The sleep count matters here: if the first click wrongly hit the sentinel's own card,
        // the mark would look right but the wait would end after one sleep.
        EXPECT_EQ(sleeps, 2);
    }
}

// The edge cases fix the clickable area at x 181 to 469 and y 551 to 619. Over a gap, a click goes
// to the nearest held card at most two columns to the left: with 5, 6 and 7 gone, 290 and 310 hit
// card 4, but 330 hits nothing.
INSTANTIATE_TEST_SUITE_P(
    Hand, ColumnHit,
    ::testing::Values(ColumnCase{"leftEdgeOutside", {}, 180, HAND_Y, -1},
                      ColumnCase{"firstColumnStart", {}, 181, HAND_Y, 0},
                      ColumnCase{"firstColumnEnd", {}, 200, HAND_Y, 0},
                      ColumnCase{"secondColumnStart", {}, 201, HAND_Y, 1},
                      ColumnCase{"twelfthColumnEnd", {}, 420, HAND_Y, 11},
                      ColumnCase{"lastColumnStart", {}, 421, HAND_Y, 12},
                      ColumnCase{"lastCardMiddle", {}, 450, HAND_Y, 12},
                      ColumnCase{"lastColumnEnd", {}, 469, HAND_Y, 12},
                      ColumnCase{"rightEdgeOutside", {}, 470, HAND_Y, -1},
                      ColumnCase{"topEdgeOutside", {}, 300, 550, -1},
                      ColumnCase{"topRowInside", {}, 300, 551, 5},
                      ColumnCase{"bottomRowInside", {}, 300, 619, 5},
                      ColumnCase{"bottomEdgeOutside", {}, 300, 620, -1},
                      ColumnCase{"firstEmptySlotAfterCard", {5, 6, 7}, 290, HAND_Y, 4},
                      ColumnCase{"secondEmptySlotAfterCard", {5, 6, 7}, 310, HAND_Y, 4},
                      ColumnCase{"thirdEmptySlotIsEmpty", {5, 6, 7}, 330, HAND_Y, -1},
                      ColumnCase{"firstCardGone", {0}, 190, HAND_Y, -1},
                      ColumnCase{"nextToFirstCardGone", {0}, 210, HAND_Y, 1},
                      ColumnCase{"twoOfClubsLeftOfGap", {1}, 210, HAND_Y, 0},
                      ColumnCase{"lastGoneHitsTwelfth", {12}, 450, HAND_Y, 11},
                      ColumnCase{"lastTwoGoneHitsEleventh", {11, 12}, 450, HAND_Y, 10},
                      ColumnCase{"lastThreeGone", {10, 11, 12}, 450, HAND_Y, -1}),
    [](const auto& p) { return std::string(p.param.name); });

struct FollowCase {
    const char* name;
    std::vector<std::uint32_t> table; // pack indices on the table, the leader's among them
    std::vector<std::uint32_t> gone;  // pack indices already played
    // Sent one per sleep; every click but the last must be refused.
    std::vector<std::uint32_t> clicksK;
    std::uint32_t acceptedK; // the human's card (0-based) that is finally played
};

void PrintTo(const FollowCase& c, std::ostream* os) {
    *os << c.name;
}

class FollowSuit : public TrickTable, public ::testing::WithParamInterface<FollowCase> {};

// The human holds clubs k 0..3, diamonds k 4..6, spades k 7..9 and hearts k 10..12.
TEST_P(FollowSuit, OnlyALegalCardIsPlayed) {
    const FollowCase& fc = GetParam();
    for (std::uint32_t i : fc.gone) {
        playCards[i].played = true;
    }
    for (std::uint32_t i : fc.table) {
        playCards[i].throwed = true;
    }
    std::vector<std::vector<std::pair<std::int32_t, std::int32_t>>> script;
    for (std::uint32_t k : fc.clicksK) {
        // Each click gets a list of its own, so the number of sleeps equals the number of clicks
        // tried. An illegal card accepted early would make the count too small.
        script.push_back({{columnX(k), HAND_Y}});
    }
    const int sleeps = waitWithClicks(script);
    const auto hand = humanCards();
    const auto marked = humanMarked();
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked[0], hand[fc.acceptedK]);
    EXPECT_EQ(sleeps, static_cast<int>(fc.clicksK.size()));
    // The card lies in the human's trick slot and leaves its red line on the right and bottom.
    const game::card& c = playCards[marked[0]];
    EXPECT_EQ(shown(300, 355), faceColor(c.color, c.number));
    // The card fills x 300 to 349 and y 355 to 424, so this is its last pixel and the next one
    // either way belongs to the red line.
    EXPECT_EQ(shown(349, 424), faceColor(c.color, c.number));
    EXPECT_EQ(shown(350, 424), RED);
    EXPECT_EQ(shown(349, 425), RED);
}

// In leaderFoundFromCount two cards lie on the table, so the leader is seat 4 - 2 = 2. HART 4 is
// index 42 and 42 % 4 = 2, so hearts were led and the diamond k 4 is refused. The human's hearts
// are numbers 2, 6 and 10: with all three gone any card may go, with two gone k 12 must.
INSTANTIATE_TEST_SUITE_P(
    Rule, FollowSuit,
    ::testing::Values(
        FollowCase{"humanLeadsAnything", {}, {}, {8}, 8},
        FollowCase{"mustFollowHearts", {index(game::HART, 5)}, {}, {0, 7, 11}, 11},
        FollowCase{
            "leaderFoundFromCount", {index(game::KOEK, 3), index(game::HART, 4)}, {}, {4, 10}, 10},
        FollowCase{"voidMayDiscard",
                   {index(game::HART, 5)},
                   {index(game::HART, 2), index(game::HART, 6), index(game::HART, 10)},
                   {0},
                   0},
        FollowCase{"lastOfSuitMustFollow",
                   {index(game::HART, 9)},
                   {index(game::HART, 2), index(game::HART, 6)},
                   {3, 12},
                   12}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TrickTable, ClicksOutsideTheWaitAndAfterTheFirstAcceptedOneMarkNothing) {
    // The table's handler stays registered after a wait; clicks then must not mark a card.
    Wimdows::OnMouseLeft(game::mouseLeftClick);
    hl::click(columnX(3), HAND_Y);
    hl::drain();
    EXPECT_TRUE(onTable().empty());
    EXPECT_FALSE(game::mouse.load());

    // Clubs only, so that the follow rule would not stop a second card.
    const auto hand = humanCards();
    // All three clicks arrive within one sleep, before the wait can react, so the later two must
    // be ignored even though their cards are legal.
    waitWithClicks({{{columnX(2), HAND_Y}, {columnX(3), HAND_Y}, {columnX(1), HAND_Y}}});
    hl::click(columnX(0), HAND_Y);
    hl::drain();
    const auto marked = humanMarked();
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked[0], hand[2]);
    EXPECT_EQ(shown(300, 355), faceColor(playCards[hand[2]].color, playCards[hand[2]].number));
}

TEST_F(TrickTable, ThrowAwayChoiceMarksOneCardDrawsNothingAndIgnoresButtons) {
    game::gMode = 'M';
    const std::uint32_t slotBefore = shown(300, 355);
    const std::uint32_t saveBefore = shown(20, 20);
    const auto hand = humanCards();
    // The first two clicks land on the buttons and must neither end the wait nor change gMode,
    // which is why three sleeps are expected. Of the two card clicks in the last list, the first
    // counts.
    const int sleeps =
        waitWithClicks({{{30, 30}}, {{30, 70}}, {{columnX(3), HAND_Y}, {columnX(4), HAND_Y}}});
    EXPECT_EQ(sleeps, 3);
    const auto marked = humanMarked();
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked[0], hand[3]);
    EXPECT_EQ(game::gMode.load(), 'M');
    EXPECT_EQ(shown(300, 355), slotBefore);
    EXPECT_EQ(shown(20, 20), saveBefore);
}

using trickcases::WinCase;

class TrickWinner : public TrickTable, public ::testing::WithParamInterface<WinCase> {};

TEST_P(TrickWinner, HighestTrumpOrHighestOfTheLedSuitTakesTheTrick) {
    const WinCase& wc = GetParam();
    for (game::modesEN mode : wc.modes) {
        // whoWins changes the flags in playCards, so the pack is built afresh for each mode.
        playCards = trickcases::packOf(wc);
        const game::CardAr before = playCards;
        // Unequal starting counts reveal a point given to the wrong seat or a count that was
        // reset: a win by seat 2 must give {2, 0, 6, 1}.
        std::array<std::int32_t, 4> slagen{2, 0, 5, 1};
        auto expected = slagen;
        expected[wc.winner] += 1;
        const game::card troef{13, wc.trump, 0, false, false};
        EXPECT_EQ(game::whoWins(troef, mode, wc.leader, slagen), wc.winner)
            << wc.name << " mode " << int(mode);
        EXPECT_EQ(slagen, expected) << wc.name;
        for (std::uint32_t i = 0; i < 52; ++i) {
            EXPECT_FALSE(playCards[i].throwed);
            // Exactly the cards that lay on the table become played; a hand card marked by mistake
            // fails here.
            EXPECT_EQ(playCards[i].played, before[i].throwed) << i;
        }
    }
}

// The case name becomes part of the test name, so GoogleTest needs it to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Modes, TrickWinner, ::testing::ValuesIn(trickcases::winCases()),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The take-back: Ctrl+Z or the "Terug" button takes back the player's last card or bid and what
// the computer players did after it; the deal goes on from there under the rules, and its
// record says how often it was taken back.
#include "game/record.h"
#include "game/trickrules.h"
#include "panels/review.h"
#include "persistence/history.h"
#include "persistence/settings.h"
#include "screens/layout.h"
#include "tests/game/play_helpers.h"
#include "words/words.h"

#include <gtest/gtest.h>

#include <iostream>
#include <random>

namespace {

using namespace playtest;
using fileSystem::DealRecord;

constexpr std::uint32_t CTRL = platform::KEY_CTRL_HELD;

// The take-back button is on the screen: its yellow face at its middle.
bool takeBackShown() {
    const layout::Point m = layout::TAKE_BACK.middle();
    return hl::shownPixel(m.x - 25, m.y - 8) == hl::toPixel(Wimdows::NOTE_YELLOW);
}

std::uint32_t handOf(std::uint32_t seat) {
    std::uint32_t n = 0;
    for (const card& c : game::playCards)
        n += c.dealed == seat && game::inHand(c) ? 1u : 0u;
    return n;
}

class TakeBack : public Play {
  protected:
    void SetUp() override {
        Play::SetUp();
        setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
        settings::change(settings::TERUGNEMEN, 1);
        settings::change(settings::TIPS, 0);
    }
    void TearDown() override {
        settings::publish(settings::defaults());
        Play::TearDown();
    }
};

// Taken back at the player's second card, the table is exactly as it was at his first: the
// card is in his hand again, and the cards the others played after it too.
TEST_F(TakeBack, TheTableIsAsItWasBeforeThePlayersLastCard) {
    Player player;
    int cardWaits = 0;
    // A wait is told from the one before by the cards played and lying on the table: the deal
    // played again up to a take-back shows no pause, so the button may never seem to go.
    std::array<std::uint32_t, 3> last{};
    CardAr atFirst{};
    CardAr afterTakeBack{};
    bool compared = false;
    player.before = [&] {
        const bool shown = tableInPlay() && takeBackShown() && handOf(0) > 0;
        const std::array<std::uint32_t, 3> now{scripted::playedCount(), scripted::onTableCount(),
                                               handOf(0)};
        const bool fresh = shown && (now != last || cardWaits == 0);
        if (shown) last = now;
        if (!fresh || compared) return false;
        ++cardWaits;
        if (cardWaits == 1) atFirst = game::playCards;
        if (cardWaits == 2) {
            hl::key('Z' | CTRL);
            return true;
        }
        if (cardWaits == 3) {
            afterTakeBack = game::playCards;
            compared = true;
            hl::closeWindow();
            return true;
        }
        return false;
    };
    playUntilClosed(player);
    ASSERT_TRUE(compared);
    EXPECT_TRUE(samePack(afterTakeBack, atFirst));
}

// At the first card the player's last choice is his bid: the bidding asks him again.
TEST_F(TakeBack, AtTheFirstCardTheBidIsAskedAgain) {
    Player player;
    int bidWaits = 0;
    bool bidOpen = false;
    bool takenBack = false;
    player.before = [&] {
        const bool bidding =
            scripted::glance() == scripted::Screen::Bidding && hl::shownPixel(469, 455) != GREEN;
        if (bidding && !bidOpen) ++bidWaits;
        bidOpen = bidding;
        if (!takenBack && tableInPlay() && takeBackShown()) {
            hl::key('Z' | CTRL);
            takenBack = true;
            return true;
        }
        if (takenBack && bidding) hl::closeWindow();
        return false;
    };
    playUntilClosed(player);
    ASSERT_TRUE(takenBack);
    EXPECT_GE(bidWaits, 2);
}

// Take-backs at random moments of a whole game, by key and by the button, at the player's
// choices and while the others play: every deal stays legal, every hand whole, and the history
// counts the take-backs of each deal.
TEST_F(TakeBack, RandomTakeBacksLeaveEveryDealLegalAndMarked) {
    Player player;
    std::mt19937 rng(5);
    bool open = false;
    int asked = 0;
    player.before = [&] {
        const bool shown = takeBackShown();
        const bool fresh = shown && !open;
        open = shown;
        if (asked >= 30) return false;
        if (fresh && rng() % 4 == 0) {
            ++asked;
            if (asked % 2 == 0) {
                hl::key('Z' | CTRL);
            } else {
                const layout::Point m = layout::TAKE_BACK.middle();
                hl::click(m.x, m.y);
            }
            return true;
        }
        // Now and then while the computer players play.
        if (!shown && tableInPlay() && rng() % 200 == 0) {
            hl::key('Z' | CTRL);
        }
        return false;
    };
    {
        Seat seat(player);
        newGame();
    }
    EXPECT_GT(asked, 5);
    EXPECT_EQ(player.unevenHands, 0u);
    const fileSystem::History h = fileSystem::readHistory(fileSystem::historyPath());
    EXPECT_EQ(h.skipped, 0u);
    std::uint32_t marked = 0;
    std::uint32_t dealsMarked = 0;
    for (const DealRecord& d : h.deals) {
        SCOPED_TRACE("deal " + std::to_string(d.number));
        const game::puntenAr taken = replayTricks(d);
        if (d.mode != game::PAS) {
            EXPECT_EQ(taken, d.taken);
        }
        marked += fileSystem::takeBacks(d);
        dealsMarked += fileSystem::takeBacks(d) > 0 ? 1u : 0u;
    }
    EXPECT_GE(marked, static_cast<std::uint32_t>(asked));
    EXPECT_GT(dealsMarked, 0u);
    // The review of such a deal says so beside its particulars.
    for (const DealRecord& d : h.deals) {
        if (fileSystem::takeBacks(d) == 0) continue;
        bool said = false;
        screentest::Script script;
        script.then([&] {
            said = textShown(words::TAKEN_BACK_MARK, 480, 62, BLACK, GREEN, {4, 0, 1 << 20, true});
        });
        script.key(27);
        review::show(d, false);
        EXPECT_TRUE(said);
        break;
    }
    std::cout << "take-backs asked " << asked << ", marked " << marked << " in " << dealsMarked
              << " of " << h.deals.size() << " deals\n";
    ASSERT_EQ(h.results.size(), 1u);
}

// Switched off, there is no button and Ctrl+Z does nothing.
TEST_F(TakeBack, SwitchedOffNothingIsTakenBack) {
    settings::change(settings::TERUGNEMEN, 0);
    Player player;
    bool seen = false;
    int zs = 0;
    player.before = [&] {
        seen = seen || takeBackShown();
        if (tableInPlay() && zs < 20) {
            hl::key('Z' | CTRL);
            ++zs;
        }
        return false;
    };
    {
        Seat seat(player);
        newGame();
    }
    EXPECT_FALSE(seen);
    EXPECT_EQ(zs, 20);
    for (const DealRecord& d : fileSystem::readHistory(fileSystem::historyPath()).deals)
        EXPECT_EQ(fileSystem::takeBacks(d), 0u);
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The history a played game leaves, its review and a deal played again.
#include "game/modes.h"
#include "game/record.h"
#include "game/scoring.h"
#include "game/trickrules.h"
#include "panels/review_model.h"
#include "persistence/history.h"
#include "tests/game/play_helpers.h"
#include "tests/support/within.h"
#include "tools/scripted/records.h"
#include "wimdows/Wimdows.h"

#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using namespace playtest;
using fileSystem::DealRecord;

fileSystem::History history() {
    return fileSystem::readHistory(fileSystem::historyPath());
}

// Plays the record's tricks again on its pack under the rules: every card is the seat's own,
// still in its hand and allowed, every winner the rules' winner. Returns the tricks per seat.
game::puntenAr replayTricks(const DealRecord& d) {
    CardAr pack = d.pack;
    for (std::uint32_t c : d.thrown)
        if (c < 52) pack[c].played = true;
    game::puntenAr taken{};
    for (const fileSystem::HistoryTrick& t : d.tricks) {
        for (std::uint32_t k = 0; k < 4; ++k) {
            const std::uint32_t c = t.cards[k];
            const std::uint32_t seat = (t.leader + k) % 4;
            EXPECT_TRUE(game::inHand(pack[c]));
            EXPECT_TRUE(game::mayPlay(pack, seat, c, t.leader)) << "deal " << d.number;
            pack[c].throwed = true;
        }
        EXPECT_EQ(game::trickWinner(pack, d.trump, d.mode, t.leader), t.winner);
        for (std::uint32_t c : t.cards) {
            pack[c].throwed = false;
            pack[c].played = true;
        }
        ++taken[t.winner];
    }
    return taken;
}

std::vector<fileSystem::DealRecord> handedOver;
void handOver(const fileSystem::DealRecord& d) {
    handedOver.push_back(d);
}

TEST_F(Play, AWholeGameLeavesRecordsThatReplayToTheSameTricksAndPoints) {
    Player player;
    handedOver.clear();
    game::onDealKept(handOver);
    {
        Seat seat(player);
        newGame();
    }
    game::onDealKept(nullptr);
    const fileSystem::History h = history();
    EXPECT_EQ(h.skipped, 0u);
    ASSERT_EQ(h.deals.size(), player.sheets.size() + player.redeals);
    // Each deal written is handed on for the coach's marks, once, as it was written.
    ASSERT_EQ(handedOver.size(), h.deals.size());
    for (std::size_t i = 0; i < h.deals.size(); ++i)
        EXPECT_EQ(fileSystem::dealBlock(handedOver[i]), fileSystem::dealBlock(h.deals[i])) << i;
    game::puntenAr totals{};
    std::size_t trickSeen = 0;
    for (const DealRecord& d : h.deals) {
        EXPECT_EQ(d.game, h.deals[0].game);
        EXPECT_EQ(d.name, "ANNA");
        EXPECT_FALSE(d.practice);
        if (d.mode == game::PAS) {
            EXPECT_TRUE(d.tricks.empty());
            EXPECT_EQ(d.totals, totals);
            continue;
        }
        EXPECT_FALSE(d.bids.empty());
        EXPECT_EQ(d.tricks.size(), d.mode == game::MISERIE ? 12u : 13u);
        EXPECT_EQ(replayTricks(d), d.taken);
        // The tricks are the ones the table showed, led by the seats that led them.
        for (const fileSystem::HistoryTrick& t : d.tricks) {
            ASSERT_LT(trickSeen, player.tricks.size());
            const TrickSeen& seen = player.tricks[trickSeen++];
            EXPECT_EQ(seen.leader, t.leader);
            for (std::uint32_t c : t.cards)
                EXPECT_TRUE(std::any_of(seen.cards.begin(), seen.cards.end(), [&](const card& s) {
                    return s.number == d.pack[c].number && s.color == d.pack[c].color;
                }));
        }
        const std::array<std::uint32_t, 4> wie = game::whoGoes(d.declarers);
        const auto going = static_cast<std::uint32_t>(std::count(wie.begin(), wie.end(), 1u));
        game::countPoints(totals, d.taken, d.mode, wie, d.tricksNeeded, going);
        EXPECT_EQ(d.totals, totals) << "deal " << d.number;
    }
    EXPECT_EQ(trickSeen, player.tricks.size());
    ASSERT_EQ(h.results.size(), 1u);
    const fileSystem::GameResult& r = h.results[0];
    EXPECT_EQ(r.game, h.deals[0].game);
    EXPECT_EQ(r.deals, h.deals.size());
    EXPECT_EQ(r.totals, totals);
    EXPECT_EQ(r.won, totals[0] >= 50);
    const std::vector<std::int32_t> last(totals.begin(), totals.end());
    EXPECT_EQ(player.sheets.back(), last);
}

// Plays the first deal of a game whose deck file the name picks, and quits in the second.
DealRecord firstDealOf(const char* name, Player::Bid bid) {
    Player player;
    player.name = name;
    player.bid = bid;
    player.before = [&] {
        if (player.sheets.size() == 1 && tableInPlay()) {
            hl::click(60, 75);
            return true;
        }
        return false;
    };
    {
        Seat seat(player);
        newGame();
    }
    const fileSystem::History h = history();
    EXPECT_EQ(h.deals.size(), 1u);
    EXPECT_TRUE(h.results.empty()); // a game left before its end has no result
    return h.deals.empty() ? DealRecord{} : h.deals[0];
}

std::size_t cardsInHands(const review::View& v) {
    return static_cast<std::size_t>(std::count(v.inHand.begin(), v.inHand.end(), true));
}

TEST_F(Play, TheReviewStepsForwardAndBackOverAMiseryWithItsThrowAways) {
    writeMiseryDeck();
    const DealRecord d = firstDealOf("VUXO", Player::Bid::Misery);
    ASSERT_EQ(d.mode, game::MISERIE);
    const std::vector<review::Step> steps = review::steps(d);
    const std::size_t bids = d.bids.size();
    ASSERT_EQ(steps.size(), bids + 4 + 48);
    for (std::uint32_t seat = 0; seat < 4; ++seat) {
        const review::Step& s = steps[bids + seat];
        EXPECT_EQ(s.kind, review::StepKind::THROW);
        EXPECT_EQ(d.pack[s.card].dealed, seat);
    }
    // Before the play: the bidding shown, the four throw-aways gone from the hands.
    const review::View start = review::viewAfter(steps, bids + 4);
    EXPECT_EQ(start.bids, bids);
    EXPECT_EQ(cardsInHands(start), 48u);
    for (std::uint32_t c : d.thrown)
        EXPECT_FALSE(start.inHand[c]);
    // One trick on: its four cards on the table, its winner marked and counted.
    const std::size_t first = review::trickOn(steps, 0);
    EXPECT_EQ(first, bids + 8);
    const review::View one = review::viewAfter(steps, first);
    EXPECT_EQ(one.winner, d.tricks[0].winner);
    for (std::uint32_t k = 0; k < 4; ++k)
        EXPECT_EQ(one.onTable[(d.tricks[0].leader + k) % 4], d.tricks[0].cards[k]);
    EXPECT_EQ(one.taken[d.tricks[0].winner], 1);
    // A card further the table holds only the second trick's lead.
    const review::View lead = review::viewAfter(steps, first + 1);
    EXPECT_EQ(lead.winner, game::NOPLAYER);
    EXPECT_EQ(std::count(lead.onTable.begin(), lead.onTable.end(), game::NOCARD), 3);
    // And back again, card by card and trick by trick, to where it was.
    EXPECT_EQ(review::trickBack(steps, first + 1), first);
    EXPECT_EQ(review::trickBack(steps, first), bids + 4);
    const review::View end = review::viewAfter(steps, steps.size());
    EXPECT_TRUE(end.played);
    EXPECT_EQ(cardsInHands(end), 0u);
    EXPECT_EQ(end.taken, d.taken);
    EXPECT_EQ(review::trickOn(steps, steps.size()), steps.size());
    EXPECT_EQ(review::trickBack(steps, steps.size()), steps.size() - 4);
}

TEST_F(Play, TheReviewOfATroelShowsItsAnnouncementAndThePartnersLead) {
    writeTroelDeck();
    const DealRecord d = firstDealOf("MADRIGO", Player::Bid::Pass);
    ASSERT_EQ(d.mode, game::TROEL);
    ASSERT_FALSE(d.bids.empty());
    EXPECT_EQ(d.bids.front().seat, 0u);
    EXPECT_EQ(d.bids.front().mode, game::TROEL);
    // DESCAN holds the fourth ace: it names trump last and leads the first trick.
    EXPECT_EQ(d.bids.back().seat, 2u);
    EXPECT_EQ(d.bids.back().mode, game::TROEL);
    EXPECT_EQ(d.bids.back().suit, d.trump);
    const std::vector<review::Step> steps = review::steps(d);
    const std::size_t firstCard = d.bids.size();
    EXPECT_EQ(steps[firstCard].kind, review::StepKind::CARD);
    EXPECT_EQ(steps[firstCard].seat, 2u);
    EXPECT_EQ(review::trickOn(steps, 0), firstCard + 4);
    EXPECT_NE(review::contractLine(d).find("Troel"), std::string::npos);
    EXPECT_EQ(replayTricks(d), d.taken);
}

TEST_F(Play, AResumedDealIsRecordedWithTheTricksFromTheSave) {
    Player player;
    {
        Seat seat(player);
        resumeLastTrick({0, 0, 0, 0});
    }
    // The game goes on to its end after the resumed deal.
    const fileSystem::History h = history();
    ASSERT_FALSE(h.deals.empty());
    EXPECT_FALSE(h.deals.size() > 1 && h.deals[1].resumed);
    const DealRecord& d = h.deals[0];
    EXPECT_TRUE(d.resumed);
    EXPECT_EQ(d.resumedTricks, 12u);
    EXPECT_TRUE(d.bids.empty());
    ASSERT_EQ(d.tricks.size(), 13u);
    // The trick played after resuming holds the four cards that were left.
    std::array<std::uint32_t, 4> last = d.tricks[12].cards;
    std::sort(last.begin(), last.end());
    EXPECT_EQ(last, (std::array<std::uint32_t, 4>{48, 49, 50, 51}));
    for (std::uint32_t t = 0; t < 12; ++t)
        for (std::uint32_t c : d.tricks[t].cards)
            EXPECT_LT(c, 48u);
}

TEST_F(Play, APracticeDealIsDealtExactlyAsRecordedAndMarkedSo) {
    writeMiseryDeck();
    const DealRecord d = firstDealOf("VUXO", Player::Bid::Misery);
    const CardAr before = game::playCards;
    Player player;
    player.bid = Player::Bid::Misery;
    CardAr dealt{};
    player.before = [&] {
        if (dealt[0].number == 0 && scripted::glance() == scripted::Screen::Bidding)
            dealt = game::playCards;
        return false;
    };
    {
        Seat seat(player);
        game::playPractice(d);
    }
    EXPECT_TRUE(samePack(dealt, d.pack));
    EXPECT_EQ(owners(dealt), owners(d.pack));
    EXPECT_TRUE(samePack(game::playCards, before));
    EXPECT_EQ(player.sheets.size(), 1u);
    const fileSystem::History h = history();
    ASSERT_EQ(h.deals.size(), 2u);
    EXPECT_TRUE(h.deals[1].practice);
    EXPECT_EQ(h.deals[1].dealer, d.dealer);
    EXPECT_NE(h.deals[1].game, d.game);
    ASSERT_EQ(h.results.size(), 1u);
    EXPECT_TRUE(h.results[0].practice);
    EXPECT_EQ(h.results[0].deals, 1u);
}

TEST_F(Play, ASaveInAPracticeDealEndsItAndSavesNothing) {
    writeMiseryDeck();
    const DealRecord d = firstDealOf("VUXO", Player::Bid::Misery);
    Player player;
    player.bid = Player::Bid::Misery;
    bool told = false, pressed = false;
    player.before = [&] {
        // The message stands alone on an empty table, where the trick slots were.
        told = told || (hl::shownPixel(320, 300) == GREEN && hasDark(100, 322, 550, 342));
        if (tableInPlay() && !pressed) {
            pressed = true;
            hl::click(60, 30);
            return true;
        }
        return false;
    };
    {
        Seat seat(player);
        game::playPractice(d);
    }
    EXPECT_TRUE(told);
    EXPECT_FALSE(std::filesystem::exists("save.txt"));
    EXPECT_TRUE(player.sheets.empty());
    EXPECT_EQ(history().deals.size(), 1u); // the practice deal was not played to its end
}

TEST_F(Play, AHistoryThatCannotBeWrittenIsToldOnceAndTheGameGoesOn) {
    std::filesystem::create_directory(fileSystem::historyPath()); // no file can be made there
    Player player;
    std::vector<bool> told;
    bool onSheet = false;
    player.before = [&] {
        const bool sheet = hl::shownPixel(105, 130) == SHEET;
        if (sheet && !onSheet) told.push_back(textShown(game::HISTORY_FAILED, 110, 500, 0, SHEET));
        onSheet = sheet;
        if (player.sheets.size() == 2 && tableInPlay()) {
            hl::click(60, 75);
            return true;
        }
        return false;
    };
    {
        Seat seat(player);
        newGame();
    }
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_EQ(player.sheets.size(), 2u);
}

// A window closed while a deal goes to the history ends the program only once the deal's block
// is whole, as with a save. Another copy of the game holds the file, so the append waits.
TEST_F(Play, ClosingTheWindowWaitsForTheDealGoingToTheHistory) {
    using testsupport::within;
    { std::ofstream(fileSystem::historyPath()); }
    const int other = ::open(fileSystem::historyPath().c_str(), O_RDONLY);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    game::GameRecorder rec;
    game::beginDeal(rec, recorded::roundTheTable(), 1, 0, {'A'}, false);
    game::choice passed{};
    passed.mode = game::PAS;
    std::thread deal([&] { game::finishDeal(rec, passed, game::playedCards, {}, {}, {}); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    hl::closeWindow();
    EXPECT_TRUE(within([] { return Wimdows::State() == Wimdows::STATE_DEAD; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(hl::playerClosed()) << "the program ended with the deal half written";
    ::close(other);
    deal.join();
    EXPECT_TRUE(within(hl::playerClosed));
    EXPECT_EQ(history().deals.size(), 1u);
}

TEST_F(Play, AGameSavedAndLoadedGoesOnUnderItsOwnId) {
    Player player;
    player.before = [&] {
        if (player.sheets.size() == 1 && tableInPlay() && !std::filesystem::exists("save.txt")) {
            hl::click(60, 30);
            return true;
        }
        return false;
    };
    {
        Seat seat(player);
        newGame();
    }
    ASSERT_TRUE(std::filesystem::exists("save.txt"));
    Player later;
    {
        Seat seat(later);
        game::load();
    }
    const fileSystem::History h = history();
    ASSERT_GE(h.deals.size(), 2u);
    for (const DealRecord& d : h.deals)
        EXPECT_EQ(d.game, h.deals[0].game);
    ASSERT_EQ(h.results.size(), 1u);
    EXPECT_EQ(h.results[0].game, h.deals[0].game);
    EXPECT_EQ(h.results[0].deals, h.deals.size());
}

} // namespace

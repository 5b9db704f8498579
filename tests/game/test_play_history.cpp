// SPDX-License-Identifier: GPL-3.0-or-later
// The history a played game leaves, its review and a deal played again.
#include "game/modes.h"
#include "game/record.h"
#include "game/scoring.h"
#include "game/trickrules.h"
#include "panels/review_model.h"
#include "persistence/history.h"
#include "persistence/settings.h"
#include "seats/seats.h"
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

// The last tricks of a list.
std::vector<fileSystem::HistoryTrick> lastOf(const std::vector<fileSystem::HistoryTrick>& all,
                                             std::size_t n) {
    return {all.end() - static_cast<std::ptrdiff_t>(std::min(n, all.size())), all.end()};
}

// A resumed deal is recorded with the tricks the save holds as they went: those that every
// chain of leaders and winners agreeing with the pile, the tricks each seat took and the leader
// of the interrupted trick shares; then the trick played after resuming. The review shows the
// cards of the tricks left out as gone before its first step.
TEST_F(Play, AResumedDealIsRecordedWithTheTricksFromTheSave) {
    const SavedPlay s = playedUntilSave(5, 12, game::HART, game::VRAGEN, 3);
    const std::vector<fileSystem::HistoryTrick> known =
        game::savedTricks(s.pack, {s.pile, 48, s.taken, s.leader}, 0, 12, game::HART, game::VRAGEN);
    ASSERT_GE(known.size(), 8u);
    ASSERT_EQ(known, lastOf(s.tricks, known.size()));
    Player player;
    {
        Seat seat(player);
        game::playCards = s.pack;
        game::playedCards = s.pile;
        game::play('L', s.taken, s.leader, heartsForEight(game::VRAGEN, {1, 4, 4, 4}),
                   {'Z', 'O', 'E'}, {0, 0, 0, 0}, {});
    }
    // The game goes on to its end after the resumed deal.
    const fileSystem::History h = history();
    ASSERT_FALSE(h.deals.empty());
    EXPECT_FALSE(h.deals.size() > 1 && h.deals[1].resumed);
    const DealRecord& d = h.deals[0];
    EXPECT_TRUE(d.resumed);
    EXPECT_EQ(d.resumedTricks, 12u);
    EXPECT_TRUE(d.bids.empty());
    ASSERT_EQ(d.tricks.size(), known.size() + 1);
    EXPECT_EQ(lastOf(std::vector(d.tricks.begin(), d.tricks.end() - 1), known.size()), known);
    EXPECT_EQ(d.tricks.back().leader, s.leader);
    // Before its first step the review shows only the cards of the tricks recorded.
    const std::vector<review::Step> steps = review::steps(d);
    const review::View start = review::viewAfter(steps, 0);
    EXPECT_EQ(std::count(start.inHand.begin(), start.inHand.end(), true),
              static_cast<std::ptrdiff_t>(4 * d.tricks.size()));
}

// Over many interrupted deals what the save tells is the end of the tricks that went, never a
// trick that did not happen; a pile that does not agree with the tricks taken tells nothing.
TEST(SavedTricks, AreTheLastTricksThatWentOrNone) {
    const game::modesEN modes[] = {game::VRAGEN, game::SOLOSLIM, game::MISERIE, game::TROEL};
    std::size_t told = 0;
    std::size_t played = 0;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        const game::modesEN mode = modes[seed % 4];
        const auto trump = static_cast<game::colorEN>(seed % 4);
        const std::uint32_t tricks = 1 + seed % 12;
        const SavedPlay s = playedUntilSave(seed, tricks, trump, mode, seed % 4);
        const std::vector<fileSystem::HistoryTrick> got = game::savedTricks(
            s.pack, {s.pile, 4 * tricks, s.taken, s.leader}, 0, tricks, trump, mode);
        EXPECT_EQ(got, lastOf(s.tricks, got.size())) << "seed " << seed;
        told += got.size();
        played += tricks;
    }
    // Only the first trick or two are ever left open: who led them is all the save leaves out.
    EXPECT_GT(told, played * 3 / 4);
    SavedPlay s = playedUntilSave(7, 6, game::HART, game::VRAGEN, 1);
    s.taken[s.leader] += 1;
    s.taken[(s.leader + 1) % 4] -= 1;
    EXPECT_TRUE(
        game::savedTricks(s.pack, {s.pile, 24, s.taken, s.leader}, 0, 6, game::HART, game::VRAGEN)
            .empty());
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

// A practice deal seats the kind of computer players it was played against, while the player's
// own choice stays as it is: in the settings and so in the settings file, which the rules
// pages may write meanwhile.
TEST_F(Play, APracticeDealCarriesItsOpponentsWithoutTouchingTheSettings) {
    DealRecord d = firstDealOf("VUXO", Player::Bid::Pass);
    d.strong = true;
    Player player;
    bool strongSeated = false;
    bool settingKept = true;
    player.before = [&] {
        strongSeated = strongSeated || seats::anyStrong();
        settingKept = settingKept && !settings::on(settings::TEGENSPELERS);
        return false;
    };
    {
        Seat seat(player);
        game::playPractice(d);
    }
    EXPECT_TRUE(strongSeated);
    EXPECT_TRUE(settingKept);
    const fileSystem::History h = history();
    ASSERT_EQ(h.deals.size(), 2u);
    EXPECT_TRUE(h.deals[1].practice);
    EXPECT_TRUE(h.deals[1].strong);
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

// The history keeps names in UTF-8, the save in the game's own bytes: a continued game finds its
// deals under the name as the save holds it, from a file of this version or of the one before.
TEST(ContinuedGame, FindsItsGameUnderANameWithAccents) {
    DealRecord d = recorded::played(
        recorded::roundTheTable(),
        {game::VRAGEN, game::HART, {1, game::NOPLAYER, game::NOPLAYER, game::NOPLAYER}, 8}, 0);
    d.name = "Ren\xe9";
    d.totals = {5, -1, -2, -2};
    const std::string block = fileSystem::dealBlock(d);
    std::string older = block;
    older.replace(older.find("Ren\xc3\xa9"), 5, "Ren\xe9");
    std::mt19937 rng(1);
    const CardAr saved = recorded::shuffled(rng); // the save's deal, not yet in the history
    for (const std::string& text : {block, older}) {
        const fileSystem::History h = fileSystem::parseHistory("vorlan-history 1\n" + text);
        const auto c = game::continuedGame(h, "Ren\xe9", saved, d.totals, {});
        ASSERT_EQ(h.deals.size(), 1u);
        ASSERT_TRUE(c.has_value());
        EXPECT_EQ(c->game, d.game);
        EXPECT_EQ(c->number, 2u);
    }
}

// A window closed while a deal goes to the history ends the program only once the deal's block
// is whole, as with a save. Another copy of the game holds the file, so the append waits.
TEST_F(Play, ClosingTheWindowWaitsForTheDealGoingToTheHistory) {
    using testsupport::within;
    { std::ofstream(fileSystem::historyPath()); }
    const int other = ::open(fileSystem::historyPath().c_str(), O_RDONLY);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    game::GameRecorder rec;
    events::Event e;
    e.kind = events::Kind::GAME;
    e.name = "A";
    rec.heard(e);
    e.kind = events::Kind::DEAL;
    e.number = 1;
    e.pack = recorded::roundTheTable();
    rec.heard(e);
    e.kind = events::Kind::CONTRACT; // everybody passed
    rec.heard(e);
    e.kind = events::Kind::SCORE;
    std::thread deal([&] { rec.heard(e); });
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

// A game goes on under its own id however often its save is loaded, in this run or a later one:
// its deals are numbered on from the saved one, and the saved deal played again from the same
// save is marked so.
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
    for (int load = 0; load < 2; ++load) {
        Player later;
        Seat seat(later);
        game::load();
    }
    const fileSystem::History h = history();
    ASSERT_GE(h.deals.size(), 4u);
    std::vector<std::uint32_t> again;
    for (const DealRecord& d : h.deals) {
        EXPECT_EQ(d.game, h.deals[0].game);
        if (d.again) again.push_back(d.number);
    }
    EXPECT_EQ(h.deals[0].number, 1u);
    EXPECT_EQ(h.deals[1].number, 2u) << "the saved deal follows the first";
    // The second load played the saved deal, deal 2, again.
    EXPECT_EQ(again, std::vector<std::uint32_t>{2});
    ASSERT_EQ(h.results.size(), 2u);
    for (const fileSystem::GameResult& r : h.results)
        EXPECT_EQ(r.game, h.deals[0].game);
    // Each end counts the deals of its own way through the game, numbered on from the save.
    for (std::size_t i = 0; i + 1 < h.deals.size(); ++i) {
        const DealRecord& next = h.deals[i + 1];
        if (next.again) continue;
        // A deal everybody passed is dealt again under its number.
        EXPECT_TRUE(next.number == h.deals[i].number + 1 || next.number == h.deals[i].number) << i;
    }
    EXPECT_EQ(h.results[1].deals, h.deals.back().number);
}

} // namespace

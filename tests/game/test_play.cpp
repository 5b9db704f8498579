// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/pace.h"
#include "persistence/settings.h"
#include "tests/game/play_helpers.h"

#include <gtest/gtest.h>

namespace {

using namespace playtest;
using game::card;
using game::CardAr;

// Makes the player note the end picture (winner or loser) whenever it stands on the screen.
void watchEndPicture(Player& player, std::string& shown) {
    player.before = [&shown] {
        for (const char* picture : {"winner.bmp", "loser.bmp"})
            if (showsPicture(picture, 300, 75, 170, 18)) shown = picture;
        return false;
    };
}

TEST_F(Play, GameEndsWithThePictureOfWhoReachedFifty) {
    struct Case {
        game::puntenAr totals;
        const char* picture;
    };
    // FINRO fails alone and pays 9 or 10 to every other seat.
    const Case cases[] = {{{41, 0, 10, -5}, "winner.bmp"}, {{20, 0, 45, 10}, "loser.bmp"}};
    for (const Case& c : cases) {
        Player player;
        std::string shown;
        watchEndPicture(player, shown);
        {
            Seat seat(player);
            resumeLastTrick(c.totals);
        }
        EXPECT_EQ(shown, c.picture);
        ASSERT_EQ(player.sheets.size(), 1u);
        EXPECT_GE(player.sheets[0][c.picture[0] == 'w' ? 0 : 2], 50);
        EXPECT_EQ(game::gMode.load(), 0);
    }
}

TEST_F(Play, WholeGameToFiftyPoints) {
    Player player;
    std::string shown;
    watchEndPicture(player, shown);
    {
        Seat seat(player);
        newGame();
    }
    ASSERT_FALSE(player.sheets.empty());
    const auto& last = player.sheets.back();
    ASSERT_TRUE(std::none_of(last.begin(), last.end(), [](std::int32_t v) { return v == 9999; }));
    EXPECT_TRUE(std::any_of(last.begin(), last.end(), [](std::int32_t v) { return v >= 50; }));
    for (std::size_t d = 0; d + 1 < player.sheets.size(); ++d)
        for (std::int32_t v : player.sheets[d])
            EXPECT_LT(v, 50) << "the game went on after deal " << d + 1;
    EXPECT_EQ(shown, last[0] >= 50 ? "winner.bmp" : "loser.bmp");
    // Every deal was played out: 13 tricks, or 12 after a throw-away.
    std::size_t deals = 0;
    for (const TrickSeen& t : player.tricks)
        deals += t.playedBefore == 0 || (t.playedBefore == 4 && player.sawThrowAway) ? 1 : 0;
    EXPECT_GE(deals, player.sheets.size());
    // Every deal, the ones dealt again after everybody passed included, gave 13 cards a seat.
    EXPECT_EQ(player.unevenHands, 0u);
    std::printf("a game of %zu deals (%u dealt again), last row %d %d %d %d\n",
                player.sheets.size(), player.redeals, last[0], last[1], last[2], last[3]);
}

// A whole game at each pace, and with the only playable card and the decided deals played for
// the human: the player clicks the first card that may go, as both automatic plays do, so every
// deal, trick and score is the same as in the game without them; only the time differs, and a
// decided deal says so on the table.
// The line of a decided deal, in its light yellow, across the table above the top trick slot.
bool decidedNoteShown() {
    for (std::int32_t y = 170; y < 192; ++y)
        for (std::int32_t x = 150; x < 500; ++x)
            if (hl::shownPixel(x, y) == 0xFFFFA0u) return true;
    return false;
}

TEST_F(Play, PaceAndAutomaticPlaysChangeNoDealAndNoScore) {
    struct Run {
        game::Pace pace;
        bool automatic;
        std::vector<std::vector<std::int32_t>> sheets{};
        std::vector<TrickSeen> tricks{};
        std::uint64_t took = 0;
        int notes = 0;
        std::uint32_t tricksLeftAtNotes = 0;
    };
    std::vector<Run> runs{{game::Pace::NORMAAL, false},
                          {game::Pace::RUSTIG, true},
                          {game::Pace::NORMAAL, true},
                          {game::Pace::SNEL, true}};
    for (Run& run : runs) {
        SCOPED_TRACE(static_cast<int>(run.pace) * 2 + run.automatic);
        StandardLib::Start();
        StandardLib::SeedPlatformRandom(2024);
        settings::change(settings::SNELHEID, static_cast<std::uint8_t>(run.pace));
        settings::change(settings::ENIGEKAART, (run.automatic) ? 1 : 0);
        settings::change(settings::AFRONDEN, (run.automatic) ? 1 : 0);
        Player player;
        bool noteShown = false;
        player.before = [&] {
            const bool note = decidedNoteShown();
            if (note && !noteShown) {
                ++run.notes;
                run.tricksLeftAtNotes += (52 - scripted::playedCount()) / 4;
            }
            noteShown = note;
            return false;
        };
        const std::uint64_t start = platform::nowMs();
        {
            Seat seat(player);
            newGame();
        }
        run.took = platform::nowMs() - start;
        run.sheets = player.sheets;
        run.tricks = player.tricks;
        std::printf("pace %d, automatic %d: %zu deals in %llu s of play, %d decided with %.1f "
                    "tricks left on average\n",
                    static_cast<int>(run.pace), run.automatic, run.sheets.size(),
                    static_cast<unsigned long long>(run.took / 1000), run.notes,
                    run.notes > 0 ? double(run.tricksLeftAtNotes) / run.notes : 0.0);
    }
    settings::change(settings::SNELHEID, static_cast<std::uint8_t>(game::Pace::NORMAAL));
    settings::change(settings::ENIGEKAART, 0);
    settings::change(settings::AFRONDEN, 0);
    const Run& plain = runs[0];
    ASSERT_FALSE(plain.sheets.empty());
    EXPECT_EQ(plain.notes, 0);
    for (const Run& run : runs) {
        EXPECT_EQ(run.sheets, plain.sheets);
        ASSERT_EQ(run.tricks.size(), plain.tricks.size());
        for (std::size_t t = 0; t < run.tricks.size(); ++t) {
            EXPECT_TRUE(std::equal(run.tricks[t].cards.begin(), run.tricks[t].cards.end(),
                                   plain.tricks[t].cards.begin(),
                                   [](const card& a, const card& b) {
                                       return a.number == b.number && a.color == b.color &&
                                              a.dealed == b.dealed;
                                   }))
                << "trick " << t;
        }
    }
    EXPECT_GT(runs[1].took, runs[2].took);
    EXPECT_GT(runs[2].took, runs[3].took);
    EXPECT_LT(runs[2].took, plain.took) << "decided deals and forced cards go quicker";
    EXPECT_GT(runs[2].notes, 0);
}

// Whether the deal of a trick held a troel: one seat with three or four aces.
bool troelIn(const CardAr& pack) {
    std::array<int, 4> aces{};
    for (const card& c : pack)
        aces[c.dealed] += c.number == 13 ? 1 : 0;
    return std::any_of(aces.begin(), aces.end(), [](int n) { return n >= 3; });
}

// Everybody passes in the deal after a resumed one: the deal is repeated by cutting the whole
// pile of the last played deal again, so every seat gets 13 cards and the hands are the ones that
// pile and the next cut give.
TEST_F(Play, AllPassInALaterDealCutsTheWholePileAgain) {
    // Look for a pile whose first cut gives hands on which every computer seat passes.
    std::vector<std::size_t> order(48);
    std::iota(order.begin(), order.end(), 0);
    std::mt19937 rng(5);
    std::array<std::uint32_t, 52> passHands{}, nextHands{};
    std::vector<std::size_t> foundOrder;
    bool found = false;
    for (int attempt = 0; attempt < 200000 && !found; ++attempt) {
        std::shuffle(order.begin(), order.end(), rng);
        const LastTrick s = lastTrick(order);
        game::playCards = s.pack;
        for (card& c : game::playCards)
            c.played = true;
        game::playedCards = s.pile;
        StandardLib::Start();
        game::deal();
        bool allPass = Ask::CheckTroel(game::playCards)[0] == game::NOPLAYER;
        for (std::uint32_t seat = 1; seat < 4 && allPass; ++seat)
            allPass = Ask::selectcomputer(game::playCards, seat).mode == game::PAS;
        if (!allPass) continue;
        found = true;
        foundOrder = order;
        passHands = owners(game::playCards);
        game::deal();
        nextHands = owners(game::playCards);
    }
    ASSERT_TRUE(found);

    Player player;
    std::vector<std::array<std::uint32_t, 52>> hands;
    bool asked = false;
    player.before = [&] {
        if (hands.empty() || hands.back() != owners(game::playCards))
            hands.push_back(owners(game::playCards));
        if (!asked && player.redeals > 0 && tableInPlay()) {
            asked = true;
            hl::click(60, 75);
            return true;
        }
        return false;
    };
    {
        StandardLib::Start();
        Seat seat(player);
        resumeLastTrick({0, 0, 0, 0}, lastTrick(foundOrder));
    }
    EXPECT_GE(player.redeals, 1u);
    ASSERT_GE(hands.size(), 3u);
    EXPECT_EQ(hands[1], passHands);
    EXPECT_EQ(hands[2], nextHands);
    EXPECT_EQ(player.unevenHands, 0u);
}

TEST_F(Play, DealerAndLeaderTurnAfterEachDeal) {
    Player player;
    std::vector<CardAr> packs;
    player.before = [&] {
        // Record each deal's pack at its first trick; quit once the third deal is on the table.
        if (scripted::onTableCount() > 0 && scripted::playedCount() == 0 &&
            (packs.empty() || !samePack(packs.back(), game::playCards)))
            packs.push_back(game::playCards);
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
    ASSERT_GE(player.dealers.size(), 2u);
    EXPECT_EQ(player.dealers[0], "YOU   ");
    EXPECT_EQ(player.dealers[1], "FINRO ");
    std::vector<std::uint32_t> firstLeaders;
    for (const TrickSeen& t : player.tricks)
        if (t.playedBefore == 0 || (t.playedBefore == 4 && player.sawThrowAway))
            firstLeaders.push_back(t.leader);
    ASSERT_GE(firstLeaders.size(), 2u);
    ASSERT_GE(packs.size(), 2u);
    for (std::size_t d = 0; d < 2; ++d) {
        // Without a troel the player after the dealer leads; a troel's partner may lead instead.
        if (!troelIn(packs[d])) {
            EXPECT_EQ(firstLeaders[d], d + 1) << "deal " << d + 1;
        }
    }
}

TEST_F(Play, TroelPartnerLeadsTheFirstTrick) {
    writeTroelDeck();
    Player player;
    player.name = "MADRIGO";
    player.before = [&] {
        if (!player.tricks.empty()) {
            hl::click(60, 75); // enough seen: quit
            return true;
        }
        return false;
    };
    {
        Seat seat(player);
        newGame();
    }
    ASSERT_FALSE(player.tricks.empty());
    EXPECT_EQ(player.tricks[0].leader, 2u); // DESCAN holds the fourth ace; FINRO would lead
}

TEST_F(Play, MiseryDealThrowsAwayFourCardsAndHasTwelveTricks) {
    writeMiseryDeck();
    Player player;
    player.name = "VUXO";
    player.bid = Player::Bid::Misery;
    CardAr dealt{};
    bool pileChecked = false;
    player.before = [&] {
        if (game::gMode == 'M' && dealt[0].number == 0) dealt = game::playCards;
        if (hl::shownPixel(105, 130) == SHEET && !pileChecked) {
            pileChecked = true;
            EXPECT_TRUE(pileIsWholePack());
            EXPECT_EQ(scripted::playedCount(), 52u);
        }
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
    ASSERT_TRUE(player.sawThrowAway);
    ASSERT_EQ(player.thrownPiles.size(), 1u);
    const CardAr& pile = player.thrownPiles[0];
    // One card of each seat, in pack order, all gone from the hands.
    std::set<std::uint32_t> seats;
    std::vector<std::size_t> at;
    for (std::size_t k = 0; k < 4; ++k) {
        seats.insert(pile[k].dealed);
        for (std::size_t i = 0; i < 52; ++i)
            if (dealt[i].number == pile[k].number && dealt[i].color == pile[k].color)
                at.push_back(i);
    }
    EXPECT_EQ(seats.size(), 4u);
    ASSERT_EQ(at.size(), 4u);
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
    std::size_t tricks = 0;
    for (const TrickSeen& t : player.tricks)
        tricks += t.playedBefore >= 4 && t.playedBefore < 52 ? 1 : 0;
    EXPECT_EQ(tricks, 12u);
    EXPECT_TRUE(pileChecked);
    EXPECT_FALSE(std::filesystem::exists("save.txt"));
}

TEST_F(Play, QuitCountsNothingAndSavesNothing) {
    Player player;
    bool asked = false;
    player.before = [&] {
        if (!asked && player.tricks.size() == 1) {
            asked = true;
            hl::click(60, 75);
            return true;
        }
        return false;
    };
    {
        Seat seat(player);
        newGame();
    }
    EXPECT_TRUE(player.sheets.empty());
    EXPECT_FALSE(std::filesystem::exists("save.txt"));
    for (const auto& entry : std::filesystem::directory_iterator("."))
        EXPECT_NE(entry.path().filename().string().rfind("save.txt.", 0), 0u) << entry.path();
    EXPECT_EQ(game::gMode.load(), 0);
}

// A save pressed while the last trick lies on the table comes too late: the deal is scored, no
// file is written, and the score sheet says that the game was not saved.
TEST_F(Play, SaveDuringTheLastTrickIsToldOnTheSheet) {
    Player player;
    bool asked = false, told = false;
    player.before = [&] {
        if (hl::shownPixel(105, 130) == SHEET)
            told = told || textShown(game::SAVE_TOO_LATE, 110, 500, 0, SHEET);
        if (!asked && scripted::onTableCount() == 4) {
            asked = true;
            hl::click(60, 30);
            return true;
        }
        return false;
    };
    {
        Seat seat(player);
        resumeLastTrick({45, 0, 0, 0});
    }
    EXPECT_TRUE(asked);
    EXPECT_TRUE(told);
    EXPECT_EQ(player.sheets.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists("save.txt"));
}

} // namespace

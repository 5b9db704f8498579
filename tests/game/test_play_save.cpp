// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/game/play_helpers.h"
#include "tests/support/full_disk.h"

#include <gtest/gtest.h>

namespace {

using namespace playtest;
using game::card;
using game::CardAr;

// The trick phase: the table's save button is on the screen.
bool onTheTable() {
    return showsPicture("save.bmp", 90, 30, 15, 15);
}

// Plays a new game (or, with a deck name, its prearranged first deal) up to `playedAtSave`
// cards gone and presses save there. Returns the pack as it was saved.
CardAr playAndSave(Player& player, std::uint32_t playedAtSave, bool& saidSaved) {
    bool asked = false;
    CardAr atSave{};
    player.before = [&] {
        if (textShown(game::SAVE_DONE, 275, 325, 0, GREEN)) {
            saidSaved = true;
            atSave = game::playCards;
        }
        if (!asked && scripted::playedCount() == playedAtSave && onTheTable()) {
            asked = true;
            hl::click(60, 30);
            return true;
        }
        return false;
    };
    Seat seat(player);
    newGame();
    return atSave;
}

struct Resumed {
    Player player;
    std::vector<TrickSeen> firstTrick;
    CardAr pileAfterFirst{};
    CardAr packAtStart{};
    std::array<std::int32_t, 4> countsShown{};
};

// Loads the save and plays its first resumed trick, then quits.
void loadAndPlayOneTrick(Resumed& r, std::uint32_t playedAtSave) {
    bool started = false;
    bool asked = false;
    r.player.before = [&] {
        if (!started && hl::shownPixel(60, 30) != GREEN) {
            started = true;
            r.packAtStart = game::playCards;
            const std::int32_t at[4][2] = {{348, 530}, {83, 474}, {348, 104}, {603, 474}};
            for (std::size_t s = 0; s < 4; ++s)
                r.countsShown[s] = numberShown(at[s][0], at[s][1], 0, GREEN, 0, 13).value_or(-1);
        }
        if (!asked && scripted::playedCount() == playedAtSave + 4) {
            asked = true;
            r.pileAfterFirst = game::playedCards;
            hl::click(60, 75);
            return true;
        }
        return false;
    };
    Seat seat(r.player);
    game::load();
}

// What every resumed deal must show: the hands as saved, no second throw-away, and the
// interrupted trick played once more and gathered into the pile right after the cards gone at the
// save. Returns that trick as it was seen.
TrickSeen expectTrickResumed(const Resumed& r, const CardAr& atSave, std::uint32_t playedAtSave) {
    EXPECT_FALSE(r.player.sawThrowAway) << "no second throw-away";
    EXPECT_TRUE(sameHands(r.packAtStart, atSave)) << "the same hands";
    std::vector<TrickSeen> resumed;
    for (const TrickSeen& t : r.player.tricks)
        if (t.playedBefore == playedAtSave) resumed.push_back(t);
    EXPECT_EQ(resumed.size(), 1u);
    if (resumed.empty()) return {};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(r.pileAfterFirst[playedAtSave + k].number, resumed[0].cards[k].number) << k;
        EXPECT_EQ(r.pileAfterFirst[playedAtSave + k].color, resumed[0].cards[k].color) << k;
    }
    return resumed[0];
}

TEST_F(Play, SaveInTheThirdTrickThenLoad) {
    Player player;
    bool saidSaved = false;
    const CardAr atSave = playAndSave(player, 8, saidSaved);
    ASSERT_TRUE(saidSaved);
    ASSERT_FALSE(player.sawThrowAway) << "this deal came out as a misery; pick another seed";
    EXPECT_TRUE(player.sheets.empty());

    CardAr deck{}, pile{};
    game::puntenAr slagen{}, punten{};
    std::uint32_t first = 0;
    game::choice gaan{};
    game::bitmapNaam name{};
    game::bijhoudenpuntenAR tabel{};
    ASSERT_TRUE(fileSystem::readFromFile(deck, pile, slagen, first, gaan, name, punten, tabel));
    EXPECT_TRUE(samePack(deck, atSave));
    EXPECT_EQ(slagen[0] + slagen[1] + slagen[2] + slagen[3], 2);
    EXPECT_EQ(std::string(name.data()), "ANNA");
    // The leader of the interrupted trick is the winner of the second trick.
    ASSERT_GE(player.tricks.size(), 2u);

    game::playCards = {};
    Resumed r;
    loadAndPlayOneTrick(r, 8);
    for (std::size_t s = 0; s < 4; ++s)
        EXPECT_EQ(r.countsShown[s], slagen[s]) << "seat " << s;
    // The interrupted trick is played again from its leader.
    EXPECT_EQ(expectTrickResumed(r, atSave, 8).leader, first);
    for (std::size_t k = 0; k < 8; ++k)
        EXPECT_EQ(r.pileAfterFirst[k].number, pile[k].number);
    // Loading does not remove the save.
    EXPECT_TRUE(std::filesystem::exists("save.txt"));
}

// Saved before the first trick of the program's first deal was taken: the pile holds nothing
// gathered yet, and the resumed deal gathers from position 0 up to a whole pack.
TEST_F(Play, SaveBeforeTheFirstTrickThenLoadPlaysTheWholeDeal) {
    Player player;
    bool saidSaved = false;
    const CardAr atSave = playAndSave(player, 0, saidSaved);
    ASSERT_TRUE(saidSaved);
    ASSERT_FALSE(player.sawThrowAway);
    EXPECT_EQ(scripted::playedCount(), 0u);

    Player again;
    bool pileWhole = false, asked = false;
    CardAr atStart{};
    again.before = [&] {
        if (atStart[0].number == 0 && hl::shownPixel(60, 30) != GREEN) atStart = game::playCards;
        if (hl::shownPixel(105, 130) == SHEET)
            pileWhole = pileIsWholePack() && scripted::playedCount() == 52;
        if (!asked && !again.sheets.empty() && tableInPlay()) {
            asked = true;
            hl::click(60, 75);
            return true;
        }
        return false;
    };
    {
        Seat seat(again);
        game::load();
    }
    EXPECT_TRUE(sameHands(atStart, atSave));
    EXPECT_TRUE(pileWhole);
    ASSERT_FALSE(again.sheets.empty());
    // The resumed deal's thirteen tricks are the first seen, gathered four cards after another
    // from the empty pile on.
    ASSERT_GE(again.tricks.size(), 13u);
    for (std::uint32_t k = 0; k < 13; ++k)
        EXPECT_EQ(again.tricks[k].playedBefore, 4 * k) << "trick " << k;
}

TEST_F(Play, SaveInAMiseryDealAfterOneTrickThenLoad) {
    writeMiseryDeck();
    Player player;
    player.name = "VUXO";
    player.bid = Player::Bid::Misery;
    bool saidSaved = false;
    const CardAr atSave = playAndSave(player, 8, saidSaved);
    ASSERT_TRUE(saidSaved);
    ASSERT_TRUE(player.sawThrowAway);

    Resumed r;
    loadAndPlayOneTrick(r, 8);
    expectTrickResumed(r, atSave, 8);
}

// Continues the last trick of a troel deal of the human and DESCAN, who already hold their eight
// tricks, so the human passes 50 and the game ends after it. HOLMAR leads the trick.
void continueTroelToTheEnd(Player& player, const game::bijhoudenpuntenAR& sheet) {
    Seat seat(player);
    resumeLastTrick({45, 0, 0, 0}, lastTrick(), heartsForEight(game::TROEL, {0, 2, 4, 4}), 3,
                    sheet);
}

// A troel's partner leads only the first trick of the deal; a resumed troel deal goes on with
// the leader that was saved. DESCAN is the partner and FINRO follows the dealer; HOLMAR leads.
TEST_F(Play, ContinuedTroelDealResumesWithTheSavedLeader) {
    Player player;
    continueTroelToTheEnd(player, {});
    ASSERT_FALSE(player.tricks.empty());
    EXPECT_EQ(player.tricks[0].leader, 3u);
    EXPECT_EQ(player.tricks[0].playedBefore, 48u);
    ASSERT_EQ(player.sheets.size(), 1u);
    EXPECT_GE(player.sheets[0][0], 50);
}

// A standing of all zeros is a real row of the sheet: a continued game counts its deals up to
// the oldest row that holds a value, so no older row is pushed off the sheet too early.
TEST_F(Play, ContinuedGameKeepsEveryRowOfItsSheet) {
    game::bijhoudenpuntenAR sheet{};
    sheet[1] = {-8, 8, -8, 8}; // two deals ago; the last deal brought everybody back to 0
    std::vector<std::int32_t> rows2and3;
    Player player;
    player.before = [&] {
        if (rows2and3.empty() && hl::shownPixel(105, 130) == SHEET &&
            hl::shownPixel(99, 300) == 0) {
            for (int y : {200, 220})
                rows2and3.push_back(numberShown(156, y, 0, SHEET, -400, 400).value_or(9999));
        }
        return false;
    };
    continueTroelToTheEnd(player, sheet);
    EXPECT_EQ(rows2and3, (std::vector<std::int32_t>{0, -8}));
}

TEST_F(Play, FailedSaveKeepsTheOldFileAndSaysSo) {
    const std::string old = "an older save\r\n";
    std::ofstream("save.txt", std::ios::binary) << old;
    // The new file cannot be written.
    testsupport::FullDisk full;

    Player player;
    bool saidFailed = false, saidSaved = false;
    std::uint64_t shownFrom = 0, shownUntil = 0;
    bool asked = false;
    player.before = [&] {
        std::uint32_t w = 0, h = 0;
        platform::measureText(1, game::SAVE_FAILED, w, h);
        if (textShown(game::SAVE_FAILED, (650 - static_cast<std::int32_t>(w)) / 2, 325, 0, GREEN)) {
            saidFailed = true;
            shownFrom = shownFrom ? shownFrom : platform::nowMs();
            shownUntil = platform::nowMs();
        }
        saidSaved = saidSaved || textShown(game::SAVE_DONE, 275, 325, 0, GREEN);
        if (!asked && player.tricks.size() == 1 && hl::shownPixel(60, 30) != GREEN) {
            asked = true;
            hl::click(60, 30);
            return true;
        }
        return false;
    };
    const std::uint64_t start = platform::nowMs();
    {
        Seat seat(player);
        newGame();
    }
    EXPECT_TRUE(saidFailed);
    EXPECT_FALSE(saidSaved);
    EXPECT_EQ(fileText(), old);
    EXPECT_GE(platform::nowMs() - start, 5000u);
    (void)shownUntil;
}

TEST_F(Play, BadSaveFilesReturnToTheMenuWithNothingChanged) {
    // A good save to spoil in different ways.
    CardAr deck{}, pile{};
    for (std::uint32_t i = 0; i < 52; ++i) {
        deck[i] = {i % 13 + 1, static_cast<game::colorEN>(i / 13), i % 4, false, false};
        pile[i] = {1, game::HART, 0, false, false};
    }
    game::choice gaan{};
    gaan.mode = game::SOLO;
    gaan.player = {2, 4, 4, 4};
    gaan.special = 13;
    ASSERT_TRUE(fileSystem::prepareSave());
    ASSERT_TRUE(fileSystem::writeInFile(deck, pile, {0, 0, 0, 0}, 1, gaan, "ANNA", {}, {}));
    const std::string good = fileText();

    struct Case {
        const char* what;
        std::string text; // empty: no file at all
        const char* message;
    };
    const std::string lineOne = good.substr(0, good.find("\r\n"));
    std::string badToken = good, outOfRange = good, twice = good;
    badToken.replace(good.find("\r\n") + 2 + 3, 2, "xx");              // rank of the second card
    outOfRange.replace(good.find("\r\n") + 2 + 8, 1, "7");             // owner of the second card
    twice.replace(good.find("\r\n") + 2 + 3, 2, lineOne.substr(3, 2)); // the second card is
    twice.replace(good.find("\r\n") + 2 + 6, 1, lineOne.substr(6, 1)); // the first again
    const Case cases[] = {
        {"missing", "", game::LOAD_MISSING},
        {"short", good.substr(0, 400), game::LOAD_DAMAGED},
        {"not a number", badToken, game::LOAD_DAMAGED},
        {"out of range", outOfRange, game::LOAD_DAMAGED},
        {"a card twice", twice, game::LOAD_DAMAGED},
    };
    for (const Case& c : cases) {
        std::filesystem::remove("save.txt");
        if (!c.text.empty()) std::ofstream("save.txt", std::ios::binary) << c.text;
        CardAr sentinel{};
        for (std::uint32_t i = 0; i < 52; ++i)
            sentinel[i] = {i % 13 + 1, static_cast<game::colorEN>(i / 13), 3 - i % 4, i % 2 == 0,
                           false};
        game::playCards = sentinel;
        game::playedCards = sentinel;
        bool said = false;
        screentest::Script script;
        std::uint32_t w = 0, h = 0;
        platform::measureText(1, c.message, w, h);
        script.then([&] {
            said = textShown(c.message, (650 - static_cast<std::int32_t>(w)) / 2, 325, 0, GREEN);
        });
        const std::uint64_t start = platform::nowMs();
        game::load();
        EXPECT_TRUE(said) << c.what;
        EXPECT_GE(platform::nowMs() - start, 3000u) << c.what;
        EXPECT_TRUE(samePack(game::playCards, sentinel)) << c.what;
        EXPECT_TRUE(samePack(game::playedCards, sentinel)) << c.what;
        EXPECT_EQ(game::gMode.load(), 0) << c.what;
    }
}

} // namespace

namespace {

// A resumed deal has its dealer line as a dealt one has: a continued game counts it as dealt by
// seat 0, so the line names the human.
TEST_F(Play, LoadedTableShowsTheDealerLine) {
    Player player;
    bool saidSaved = false;
    playAndSave(player, 4, saidSaved);
    ASSERT_TRUE(saidSaved);

    bool dealerShown = false;
    Player again;
    bool asked = false;
    again.before = [&] {
        if (!asked && onTheTable()) {
            dealerShown = textShown("dealer:", 30, 609, WHITE, GREEN) &&
                          textShown("YOU   ", 100, 609, WHITE, GREEN);
            asked = true;
            hl::click(60, 75);
            return true;
        }
        return false;
    };
    {
        Seat seat(again);
        game::load();
    }
    EXPECT_TRUE(asked);
    EXPECT_TRUE(dealerShown);
}

// Without an earlier save there is nothing to keep, and the failure says only that.
TEST_F(Play, FailedFirstSaveDoesNotSpeakOfAnEarlierOne) {
    testsupport::FullDisk full;
    Player player;
    bool saidFirst = false, saidKept = false, asked = false;
    player.before = [&] {
        for (const char* text : {game::SAVE_FAILED_FIRST, game::SAVE_FAILED}) {
            std::uint32_t w = 0, h = 0;
            platform::measureText(1, text, w, h);
            const bool shown =
                textShown(text, (650 - static_cast<std::int32_t>(w)) / 2, 325, 0, GREEN);
            (text == game::SAVE_FAILED ? saidKept : saidFirst) |= shown;
        }
        if (!asked && player.tricks.size() == 1 && onTheTable()) {
            asked = true;
            hl::click(60, 30);
            return true;
        }
        return false;
    };
    {
        Seat seat(player);
        newGame();
    }
    EXPECT_TRUE(saidFirst);
    EXPECT_FALSE(saidKept);
    EXPECT_FALSE(std::filesystem::exists("save.txt"));
}

} // namespace

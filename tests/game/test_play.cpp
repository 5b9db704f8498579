#include "game/play.h"

#include "game/StandardLib.h"
#include "persistence/fileSystem.h"
#include "persistence/savefile.h"
#include "tests/game/play_fixture.h"
#include "tests/game/play_player.h"
#include "tests/screens/screen_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

using namespace playtest;
using game::card;
using game::CardAr;

// Installs the player as the sleep hook for as long as it lives.
struct Seat {
    explicit Seat(Player& p) {
        hl::setSleepHook([&p](std::uint64_t) { p.onSleep(); });
        hl::setTimeLimit(platform::nowMs() + 6ull * 3600 * 1000);
    }
    ~Seat() {
        hl::setSleepHook({});
        hl::setTimeLimit(0);
    }
};

class Play : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = enterGameDir("vorlan_play");
        StandardLib::Start();
        StandardLib::SeedPlatformRandom(70);
        game::gMode = 0;
        game::playCards = {};
        game::playedCards = {};
        openWindow();
    }
    void TearDown() override {
        Wimdows::KillWindow();
        std::filesystem::current_path("/");
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

void newGame() {
    game::play('S', {}, 0, {}, {}, {}, {});
}

bool samePack(const CardAr& a, const CardAr& b) {
    return std::equal(a.begin(), a.end(), b.begin(), [](const card& x, const card& y) {
        return x.number == y.number && x.color == y.color && x.dealed == y.dealed &&
               x.played == y.played && x.throwed == y.throwed;
    });
}

// The same hands: every card with the same owner and gone or not gone alike (cards lying on
// the table are still in their hands).
bool sameHands(const CardAr& a, const CardAr& b) {
    return std::equal(a.begin(), a.end(), b.begin(), [](const card& x, const card& y) {
        return x.number == y.number && x.color == y.color && x.dealed == y.dealed &&
               x.played == y.played;
    });
}

// The pile holds each card of the pack once.
bool pileIsWholePack() {
    std::set<std::pair<std::uint32_t, int>> seen;
    for (const card& c : game::playedCards)
        seen.insert({c.number, c.color});
    return seen.size() == 52;
}

std::string fileText(const char* path = "save.txt") {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A deck file: a fresh pack in which `owner` places some cards; the others go round the
// computer seats, each seat filled up to 13.
template <typename Owner> void writeDeck(const char* file, Owner owner) {
    CardAr pack{};
    std::array<int, 4> held{};
    for (std::uint32_t i = 0; i < 52; ++i) {
        pack[i] = {i % 13 + 1, static_cast<game::colorEN>(i / 13), 4, false, false};
        const int o = owner(pack[i]);
        if (o >= 0) {
            pack[i].dealed = static_cast<std::uint32_t>(o);
            ++held[o];
        }
    }
    std::uint32_t next = 1;
    for (card& c : pack) {
        if (c.dealed != 4) continue;
        while (held[next] >= 13)
            next = next % 3 + 1;
        c.dealed = next;
        ++held[next];
        next = next % 3 + 1;
    }
    std::string text;
    fileSystem::saveCards(pack, text);
    std::ofstream(file, std::ios::binary) << text;
}

// The human holds every two, three and four and the five of clubs: a misery hand, while the
// computers share the high cards and have no misery or abondance of their own.
void writeMiseryDeck() {
    writeDeck("test.txt", [](const card& c) {
        return c.number <= 3 || (c.number == 4 && c.color == game::KLAV) ? 0 : -1;
    });
}

// The human holds three aces with low clubs and diamonds; DESCAN holds the ace of hearts.
void writeTroelDeck() {
    writeDeck("troel.txt", [](const card& c) {
        if (c.number == 13) return c.color == game::HART ? 2 : 0;
        if ((c.color == game::KLAV || c.color == game::KOEK) && c.number <= 5) return 0;
        return -1;
    });
}

// A deal resumed with one trick to play: VRAGEN asked alone by FINRO, who took no trick yet.
void resumeLastTrick(game::puntenAr totals) {
    CardAr pack{};
    std::array<int, 4> given{};
    std::size_t j = 0;
    for (std::uint32_t i = 0; i < 52; ++i) {
        pack[i] = {i % 13 + 1, static_cast<game::colorEN>(i / 13), i % 4, false, false};
        if (given[i % 4]++ < 12) {
            pack[i].played = true;
            game::playedCards[j++] = pack[i];
        }
    }
    game::playCards = pack;
    game::choice gaan{};
    gaan.mode = game::VRAGEN;
    gaan.kind = game::HART;
    gaan.player = {1, 4, 4, 4};
    gaan.special = 8;
    game::play('L', {4, 0, 4, 4}, 0, gaan, {'Z', 'O', 'E'}, totals, {});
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
        player.before = [&] {
            for (const char* picture : {"winner.bmp", "loser.bmp"})
                if (showsPicture(picture, 400, 100, 125, 275)) shown = picture;
            return false;
        };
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
    player.before = [&] {
        for (const char* picture : {"winner.bmp", "loser.bmp"})
            if (showsPicture(picture, 400, 100, 125, 275)) shown = picture;
        return false;
    };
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

// Whether the deal of a trick held a troel: one seat with three or four aces.
bool troelIn(const CardAr& pack) {
    std::array<int, 4> aces{};
    for (const card& c : pack)
        aces[c.dealed] += c.number == 13 ? 1 : 0;
    return std::any_of(aces.begin(), aces.end(), [](int n) { return n >= 3; });
}

TEST_F(Play, DealerAndLeaderTurnAfterEachDeal) {
    Player player;
    std::vector<CardAr> packs;
    player.before = [&] {
        // Record each deal's pack at its first trick; quit once the third deal is on the table.
        if (Player::countOnTable() > 0 && Player::countPlayed() == 0 &&
            (packs.empty() || !samePack(packs.back(), game::playCards)))
            packs.push_back(game::playCards);
        if (player.sheets.size() == 2 && hl::shownPixel(60, 30) != GREEN_PIXEL &&
            hl::shownPixel(105, 130) != SHEET_PIXEL) {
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
        if (hl::shownPixel(105, 130) == SHEET_PIXEL && !pileChecked) {
            pileChecked = true;
            EXPECT_TRUE(pileIsWholePack());
            EXPECT_EQ(Player::countPlayed(), 52u);
        }
        if (player.sheets.size() == 1 && hl::shownPixel(60, 30) != GREEN_PIXEL &&
            hl::shownPixel(105, 130) != SHEET_PIXEL) {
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
    EXPECT_FALSE(std::filesystem::exists(fileSystem::SAVE_TEMP_FILE));
    EXPECT_EQ(game::gMode.load(), 0);
}

// Plays a new game (or, with a deck name, its prearranged first deal) up to `playedAtSave`
// cards gone and presses save there. Returns the pack as it was saved.
CardAr playAndSave(Player& player, std::uint32_t playedAtSave, bool& saidSaved) {
    bool asked = false;
    CardAr atSave{};
    player.before = [&] {
        if (textShown(game::SAVE_DONE, 275, 325, 0, GREEN_PIXEL)) {
            saidSaved = true;
            atSave = game::playCards;
        }
        if (!asked && Player::countPlayed() == playedAtSave &&
            hl::shownPixel(60, 30) != GREEN_PIXEL) {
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
        if (!started && hl::shownPixel(60, 30) != GREEN_PIXEL) {
            started = true;
            r.packAtStart = game::playCards;
            const std::int32_t at[4][2] = {{348, 530}, {83, 474}, {348, 104}, {603, 474}};
            for (int s = 0; s < 4; ++s)
                r.countsShown[s] = numberShown(at[s][0], at[s][1], 0, GREEN_PIXEL, 0, 13, -1);
        }
        if (!asked && Player::countPlayed() == playedAtSave + 4) {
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
    EXPECT_FALSE(r.player.sawThrowAway);
    EXPECT_TRUE(sameHands(r.packAtStart, atSave)) << "the same hands";
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(r.countsShown[s], slagen[s]) << "seat " << s;
    // The interrupted trick is played again from its leader, and gathered at 8..11.
    std::vector<TrickSeen> resumed;
    for (const TrickSeen& t : r.player.tricks)
        if (t.playedBefore == 8) resumed.push_back(t);
    ASSERT_EQ(resumed.size(), 1u);
    EXPECT_EQ(resumed[0].leader, first);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(r.pileAfterFirst[8 + k].number, resumed[0].cards[k].number);
        EXPECT_EQ(r.pileAfterFirst[8 + k].color, resumed[0].cards[k].color);
    }
    for (std::size_t k = 0; k < 8; ++k)
        EXPECT_EQ(r.pileAfterFirst[k].number, pile[k].number);
    // Loading does not remove the save.
    EXPECT_TRUE(std::filesystem::exists("save.txt"));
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
    EXPECT_FALSE(r.player.sawThrowAway) << "no second throw-away";
    EXPECT_TRUE(sameHands(r.packAtStart, atSave));
    std::vector<TrickSeen> resumed;
    for (const TrickSeen& t : r.player.tricks)
        if (t.playedBefore == 8) resumed.push_back(t);
    ASSERT_EQ(resumed.size(), 1u);
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_EQ(r.pileAfterFirst[8 + k].number, resumed[0].cards[k].number);
}

TEST_F(Play, FailedSaveKeepsTheOldFileAndSaysSo) {
    const std::string old = "an older save\r\n";
    std::ofstream("save.txt", std::ios::binary) << old;
    // The new file cannot be made: its name is taken by a directory that is not empty.
    std::filesystem::create_directory(fileSystem::SAVE_TEMP_FILE);
    std::ofstream(std::string(fileSystem::SAVE_TEMP_FILE) + "/keep") << "x";

    Player player;
    bool saidFailed = false, saidSaved = false;
    std::uint64_t shownFrom = 0, shownUntil = 0;
    bool asked = false;
    player.before = [&] {
        std::uint32_t w = 0, h = 0;
        platform::measureText(1, game::SAVE_FAILED, w, h);
        if (textShown(game::SAVE_FAILED, (650 - static_cast<std::int32_t>(w)) / 2, 325, 0,
                      GREEN_PIXEL)) {
            saidFailed = true;
            shownFrom = shownFrom ? shownFrom : platform::nowMs();
            shownUntil = platform::nowMs();
        }
        saidSaved = saidSaved || textShown(game::SAVE_DONE, 275, 325, 0, GREEN_PIXEL);
        if (!asked && player.tricks.size() == 1 && hl::shownPixel(60, 30) != GREEN_PIXEL) {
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
            said =
                textShown(c.message, (650 - static_cast<std::int32_t>(w)) / 2, 325, 0, GREEN_PIXEL);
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/StandardLib.h"
#include "game/dealing.h"
#include "persistence/fileSystem.h"
#include "tests/persistence/workdir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::card;
using game::CardAr;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// The seat of each position of the cut pile: packets 4,4,4,4 / 5,5,5,5 / 4,4,4,4 to seats
// 1, 2, 3, 0 in turn.
std::uint32_t plannedSeat(std::uint32_t j) {
    struct Packet {
        std::uint32_t first, last, seat;
    };
    static constexpr Packet plan[] = {{0, 3, 1},   {4, 7, 2},   {8, 11, 3},  {12, 15, 0},
                                      {16, 20, 1}, {21, 25, 2}, {26, 30, 3}, {31, 35, 0},
                                      {36, 39, 1}, {40, 43, 2}, {44, 47, 3}, {48, 51, 0}};
    for (const Packet& p : plan)
        if (j >= p.first && j <= p.last) return p.seat;
    return 99;
}

// 52 different cards, 13 to each seat, none played or on the table.
void expectFreshDeal(const CardAr& pack) {
    std::string fault;
    EXPECT_TRUE(fileSystem::checkDeal(pack, fault)) << fault;
}

bool sameCards(const CardAr& a, const CardAr& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].number != b[i].number || a[i].color != b[i].color || a[i].dealed != b[i].dealed ||
            a[i].played != b[i].played || a[i].throwed != b[i].throwed)
            return false;
    return true;
}

// The pack in reversed order, dealt 13 cards each in runs of 13.
CardAr prearranged() {
    CardAr pack = game::freshPack();
    CardAr out{};
    for (std::uint32_t i = 0; i < 52; ++i) {
        out[i] = pack[51 - i];
        out[i].dealed = i / 13;
    }
    return out;
}

std::uint32_t indexOf(const CardAr& pack, const card& c) {
    for (std::uint32_t i = 0; i < 52; ++i)
        if (pack[i].number == c.number && pack[i].color == c.color) return i;
    return 52;
}

void writeDeck(const char* name, const CardAr& deck) {
    std::string text;
    fileSystem::saveCards(deck, text);
    ASSERT_TRUE(fileSystem::storeText(name, text));
}

TEST(RandomFirstDeal, GivesThirteenCardsToEachSeatOfAFreshPack) {
    for (std::uint32_t seed : {1u, 2u, 94u, 12345u}) {
        StandardLib::Start();
        StandardLib::SeedPlatformRandom(seed);
        const CardAr pack = game::dealFirst("Anna");
        EXPECT_FALSE(StandardLib::gPseudoRandom);
        expectFreshDeal(pack);
        for (std::uint32_t i = 0; i < 52; ++i) {
            EXPECT_EQ(pack[i].number, i % 13 + 1);
            EXPECT_EQ(pack[i].color, static_cast<game::colorEN>(i / 13));
        }
        StandardLib::SeedPlatformRandom(seed);
        EXPECT_TRUE(sameCards(game::dealFirst("Anna"), pack));
    }
    StandardLib::Start();
}

TEST(Deal, CutZeroDealsThePileInGatheringOrder) {
    StandardLib::Start();
    // The twentieth output from seed 94 (14) is the first cut of 0.
    for (int i = 0; i < 19; ++i)
        StandardLib::PseudoRandomCardGenerator();
    game::playCards = prearranged();
    game::playCards[3].played = true;
    game::playCards[40].throwed = true;
    // A pile in an order of its own: every seventh card of the pack.
    for (std::uint32_t j = 0; j < 52; ++j)
        game::playedCards[j] = game::playCards[(j * 7) % 52];
    const CardAr order = game::playCards;
    game::deal();
    expectFreshDeal(game::playCards);
    for (std::uint32_t j = 0; j < 52; ++j) {
        const std::uint32_t i = indexOf(game::playCards, game::playedCards[j]);
        EXPECT_EQ(game::playCards[i].dealed, plannedSeat(j)) << "pile position " << j;
    }
    // Dealing changes owners and flags only, never the order of the pack.
    for (std::uint32_t i = 0; i < 52; ++i) {
        EXPECT_EQ(game::playCards[i].number, order[i].number);
        EXPECT_EQ(game::playCards[i].color, order[i].color);
    }
}

TEST(Deal, NonZeroCutTurnsThePileFirst) {
    StandardLib::Start(); // first cut 36, then 11
    game::playCards = game::freshPack();
    for (std::uint32_t j = 0; j < 52; ++j)
        game::playedCards[j] = game::playCards[51 - j];
    for (std::uint32_t cut : {36u, 11u}) {
        game::deal();
        expectFreshDeal(game::playCards);
        for (std::uint32_t j = 0; j < 52; ++j) {
            const card& c = game::playedCards[(cut + j) % 52];
            EXPECT_EQ(game::playCards[indexOf(game::playCards, c)].dealed, plannedSeat(j))
                << "cut " << cut << " position " << j;
        }
    }
}

TEST(Deal, PileThatIsNotTheWholePackStillGivesThirteenEach) {
    StandardLib::Start();
    game::playCards = prearranged();
    game::playedCards = CardAr{}; // nothing gathered yet
    game::playedCards[0] = game::playCards[5];
    game::deal();
    expectFreshDeal(game::playCards);
    game::playedCards = game::playCards;
    game::playedCards[10] = game::playedCards[11]; // one card twice
    game::deal();
    expectFreshDeal(game::playCards);
}

using DeckFiles = vorlan_test::WorkDir;

TEST_F(DeckFiles, EachHiddenNameTakesItsOwnFileExactly) {
    const std::pair<const char*, const char*> names[] = {{"SOVIK", "soloslim.txt"},
                                                         {"TULPA", "solo.txt"},
                                                         {"MADRIGO", "troel.txt"},
                                                         {"VUXO", "test.txt"}};
    CardAr decks[4];
    for (std::uint32_t k = 0; k < 4; ++k) {
        decks[k] = prearranged();
        for (card& c : decks[k])
            c.dealed = (c.dealed + k) % 4;
        writeDeck(names[k].second, decks[k]);
    }
    for (int k = 0; k < 4; ++k) {
        StandardLib::Start();
        CaptureStderr();
        const CardAr pack = game::dealFirst(names[k].first);
        EXPECT_EQ(GetCapturedStderr(), "");
        EXPECT_TRUE(sameCards(pack, decks[k])) << names[k].first;
        EXPECT_TRUE(StandardLib::gPseudoRandom);
    }
    // The names are compared exactly.
    for (const char* other : {"vuxo", "VUXO ", "VUX", "SOVIKS", ""}) {
        StandardLib::Start();
        const CardAr pack = game::dealFirst(other);
        EXPECT_FALSE(StandardLib::gPseudoRandom) << other;
        expectFreshDeal(pack);
    }
}

TEST_F(DeckFiles, DeckGameCutsFromTheRepeatingSequence) {
    writeDeck("test.txt", prearranged());
    StandardLib::Start();
    game::playCards = game::dealFirst("VUXO");
    game::playedCards = game::playCards; // as if gathered in pack order
    game::deal();
    for (std::uint32_t j = 0; j < 52; ++j)
        EXPECT_EQ(game::playCards[(36 + j) % 52].dealed, plannedSeat(j));
}

// A deck file that cannot be used is named on one line, with its fault, and the deal is random.
TEST_F(DeckFiles, BadDeckFileIsReportedAndDealtAtRandom) {
    std::string good;
    fileSystem::saveCards(prearranged(), good);
    const auto withEntry = [&](int i, const std::string& line) {
        std::string text = good;
        text.replace(static_cast<std::size_t>(i) * 16, 16, line + "\r\n");
        return text;
    };
    struct Case {
        std::string text;
        std::string fault;
    } cases[] = {
        {good.substr(0, 30 * 16 + 8), "it ends at entry 30, after 183 of its 312 numbers"},
        {"", "it ends at entry 0, after 0 of its 312 numbers"},
        {withEntry(7, " 7  x 3 2 0 0 "), "entry 7 holds \"x\" where a number belongs"},
        {withEntry(7, " 7 14 3 2 0 0 "), "entry 7 has rank 14, outside 1..13"},
        {withEntry(7, " 7  0 3 2 0 0 "), "entry 7 has rank 0, outside 1..13"},
        {withEntry(7, " 7  3 3 9 0 0 "), "entry 7 has owner 9, outside 0..4"},
        {withEntry(20, "20 13 0 1 0 0 "), "entries 0 and 20 are both the ace of hearts"},
        {withEntry(20, "20  6 2 4 0 0 "), "entry 20 is not dealt to any seat"},
        {withEntry(20, "20  6 2 0 0 0 "), "seat 0 gets 14 cards instead of 13"},
        {withEntry(51, "51  1 3 3 1 0 "), "entry 51 is marked as played or on the table"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(fileSystem::storeText("troel.txt", c.text));
        StandardLib::Start();
        CaptureStderr();
        const CardAr pack = game::dealFirst("MADRIGO");
        EXPECT_EQ(GetCapturedStderr(),
                  "Deck file \"troel.txt\" not used: " + c.fault + ". Dealing at random.\n");
        EXPECT_FALSE(StandardLib::gPseudoRandom);
        expectFreshDeal(pack);
    }
}

TEST_F(DeckFiles, MissingOrUnreadableDeckFileIsReportedAndDealtAtRandom) {
    std::filesystem::create_directory("solo.txt");
    const std::pair<const char*, std::string> cases[] = {
        {"SOVIK", "Deck file \"soloslim.txt\" not used: the file does not exist."},
        {"TULPA", "Deck file \"solo.txt\" not used: the file cannot be read."},
    };
    for (const auto& [naam, line] : cases) {
        StandardLib::Start();
        CaptureStderr();
        const CardAr pack = game::dealFirst(naam);
        EXPECT_EQ(GetCapturedStderr(), line + " Dealing at random.\n");
        expectFreshDeal(pack);
    }
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/cardplay.h"
#include "tests/game/pack_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace game;
using packfixture::cardAt;
using packfixture::nameOf;
using packfixture::tableFrom;

TEST(Position, CountsFromTheLeader) {
    EXPECT_EQ(position(0, 3), 1u);
    EXPECT_EQ(position(3, 3), 0u);
    EXPECT_EQ(position(2, 3), 3u);
    EXPECT_EQ(position(1, 3), 2u);
    EXPECT_EQ(position(0, 0), 0u);
    EXPECT_EQ(position(3, 0), 3u);
}

// Feeds the cards in the given order and returns "high/low".
std::string volgen(const std::vector<const char*>& cards) {
    std::uint32_t high = NOCARD;
    std::uint32_t low = NOCARD;
    for (const char* c : cards) {
        checkVolgen(cardAt(c), high, low);
    }
    return nameOf(high) + "/" + nameOf(low);
}

TEST(CheckVolgen, KeepsHighestAndLowestFirstAmongEquals) {
    playCards = packfixture::freshPack();
    EXPECT_EQ(volgen({"2c", "5c", "Kc"}), "Kc/2c");
    EXPECT_EQ(volgen({"5c"}), "5c/5c");
    EXPECT_EQ(volgen({"5c", "5d", "5h"}), "5c/5c");
    EXPECT_EQ(volgen({"5c", "Kd", "Kh", "2s", "2h"}), "Kd/2s");
}

TEST(CheckHoger, CheapestAboveOrBestBelowWhateverTheSuit) {
    struct Case {
        const char* hand;
        std::uint32_t table;
        modesEN mode;
        colorEN suit;
        const char* expected;
    };
    const Case cases[] = {
        {"1: 4d 9d Qd", 7, SOLO, KOEK, "9d"},
        {"1: 4d 9d Qd", 7, MISERIE, KOEK, "4d"},
        {"1: 4d 9d Qd", 7, GRMISERIE, KOEK, "4d"},
        {"1: 4d 9d Qd", 7, BLMISERIE, KOEK, "4d"},
        {"1: 4d 9d Qd", 1, MISERIE, KOEK, "none"},
        {"1: 4d 9d Qd", 11, SOLO, KOEK, "none"},
        {"1: 4c 9c Qc", 7, SOLO, KLAV, "9c"},
        {"1: 4h 9h Qh", 7, MISERIE, HART, "4h"},
        {"1: 4h 9h Qh", 12, MISERIE, HART, "Qh"},
        // Cards gone, cards of another seat and cards of another suit are never candidates.
        {"1: 4d -9d Qd; 2: Td", 7, SOLO, KOEK, "Qd"},
        {"1: 4d 9d Qd Ts", 8, VRAGEN, KOEK, "Qd"},
    };
    for (const Case& c : cases) {
        playCards = tableFrom(c.hand).pack;
        EXPECT_EQ(nameOf(checkHoger(1, c.table, c.mode, c.suit)), c.expected)
            << c.hand << " table " << c.table << " mode " << int(c.mode);
    }
}

TEST(IsTopCard, JudgedByThePlacesAboveWhoeverHeldThem) {
    struct Case {
        const char* pack;
        const char* cardName;
        bool top;
    };
    const Case cases[] = {
        {"0: Ac", "Ac", true},
        {"0: Kc Ac", "Kc", false}, // its ace is still in a hand, even the same hand
        {"0: Kc; gone: Ac", "Kc", true},
        {"0: Qc; gone: Ac", "Qc", false},
        {"0: Qc; gone: Ac Kc", "Qc", true},
        {"0: Jc; gone: Ac Kc Qc", "Jc", false}, // no further than the queen
        {"0: Kh; 2: *Ah", "Kh", false},         // an ace on the table is not gone yet
    };
    for (const Case& c : cases) {
        playCards = tableFrom(c.pack).pack;
        const std::uint32_t i = cardAt(c.cardName);
        EXPECT_EQ(isTopCard(i, playCards[i].color), c.top) << c.pack;
    }
}

TEST(IsTopCard, AppliesToWhateverCardLiesAtThePlaces) {
    // A deck file may keep another order: the place of the clubs ace decides, not the card.
    playCards = packfixture::freshPack();
    playCards[12] = {1, HART, 0, false, false};
    EXPECT_TRUE(isTopCard(12, KLAV));
    EXPECT_FALSE(isTopCard(12, HART));
}

struct Fed {
    std::uint32_t high = NOCARD;
    std::uint32_t low = NOCARD;
    std::string str() const { return nameOf(high) + "/" + nameOf(low); }
};

std::string uitkomen(const char* pack, std::vector<const char*> cards, std::uint32_t spelersgaan,
                     bool jagen, colorEN special, Fed start = {}) {
    playCards = tableFrom(pack).pack;
    Fed f = start;
    for (const char* c : cards) {
        checkUitkomen(cardAt(c), spelersgaan, f.high, f.low, jagen, special);
    }
    return f.str();
}

TEST(CheckUitkomen, ClassifiesLeadCandidates) {
    const char* hand = "0: 2c 5c Kc Ac 5d As 5h Qh Ah";
    // A king under its own ace is no top card: with one or two declarers it is the low one.
    EXPECT_EQ(uitkomen(hand, {"Kc"}, 1, false, KLAV), "none/Kc");
    EXPECT_EQ(uitkomen(hand, {"Kc"}, 2, false, KLAV), "none/Kc");
    EXPECT_EQ(uitkomen(hand, {"Kc", "Ac"}, 1, false, KLAV), "Ac/Kc");
    // The last top card fed in stays; ties of the low candidate keep the first.
    EXPECT_EQ(uitkomen(hand, {"Ac", "5c", "5d", "As"}, 1, false, KLAV), "As/5c");
    // Hunting hearts: a spade ace is no candidate at all.
    EXPECT_EQ(uitkomen(hand, {"As"}, 1, true, HART), "none/none");
    EXPECT_EQ(uitkomen(hand, {"As"}, 2, true, HART), "none/none");
    // Three or four declarers record top cards only.
    EXPECT_EQ(uitkomen(hand, {"2c", "Kc", "Ac", "5h"}, 3, false, KLAV), "Ac/none");
    EXPECT_EQ(uitkomen(hand, {"2c", "5d", "5h"}, 4, false, KLAV), "none/none");
    // A lone hunter keeps its highest trump; a top card yields only to a strictly higher one.
    EXPECT_EQ(uitkomen(hand, {"Qh", "Ah"}, 1, true, HART), "Ah/none");
    EXPECT_EQ(uitkomen(hand, {"Ah", "Qh"}, 1, true, HART), "Ah/none");
    EXPECT_EQ(uitkomen(hand, {"5h", "Qh"}, 1, true, HART), "Qh/none");
    EXPECT_EQ(uitkomen(hand, {"2c", "5h"}, 1, true, HART), "5h/none");
    // Two declarers hunting a suit: its low card is the low candidate, other suits are skipped.
    EXPECT_EQ(uitkomen(hand, {"2c", "Qh", "5h"}, 2, true, HART), "none/5h");
}

TEST(CheckUitkomen, TopTestFollowsTheHuntedSuit) {
    // While hunting hearts the king of hearts is a top card once the ace of hearts is gone.
    EXPECT_EQ(uitkomen("0: Kh 2h; gone: Ah", {"2h", "Kh"}, 2, true, HART), "Kh/2h");
    EXPECT_EQ(uitkomen("0: Kh 2h", {"2h", "Kh"}, 2, true, HART), "none/2h");
}

} // namespace

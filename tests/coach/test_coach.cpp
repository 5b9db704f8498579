// SPDX-License-Identifier: GPL-3.0-or-later
// The coach: positions whose best card or bid is known by hand, advice that hidden cards do not
// change, and the expected loss of a choice against the coach's own.
#include "coach/coach.h"
#include "game/modes.h"
#include "sterk/sterk.h"
#include "tests/game/pack_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>

namespace {

using namespace game;
using coach::Decision;

// Few layouts and two threads: the rules are the same, the tests stay quick.
struct Coach : ::testing::Test {
    sterk::Settings saved = sterk::settings;
    void SetUp() override { sterk::settings.threads = 2; }
    void TearDown() override { sterk::settings = saved; }
};

// A position late in a deal: every card the text leaves out has gone in earlier tricks.
packfixture::Table lateIn(const std::string& text) {
    packfixture::Table t = packfixture::tableFrom(text);
    for (card& c : t.pack)
        if (c.dealed == NOPLAYER) c.played = true;
    return t;
}

struct CardCase {
    const char* label;
    const char* table;
    coach::Contract contract;
    std::uint32_t firstPlayer;
    std::array<std::int32_t, 4> slagen;
    const char* best;   // the card that must be advised
    const char* spoken; // how its line names it
};

// Two tricks left in each; only the advised card reaches the contract's goal for seat 0.
const CardCase cardCases[] = {
    {"misery: duck under the trick, the ace is discarded later",
     "0: Ac 2c; 1: *Kc 5d; 2: *Qc 6d; 3: *Jc 7d",
     {MISERIE, KLAV, {1, 0, 0, 0}, 1, 0},
     1,
     {0, 4, 4, 3},
     "2c",
     "klaveren twee"},
    {"lone ask: the ace makes the fifth trick and the two the sixth",
     "0: As 2s; 1: *Ks 5d; 2: *Qs 6d; 3: *Js 7d",
     {VRAGEN, HART, {1, 0, 0, 0}, 1, 5},
     1,
     {4, 3, 2, 2},
     "As",
     "schoppen aas"},
    {"solo slim: win the trick with the eight, then lead the two",
     "0: 8d 2d; 1: *5d 3c; 2: *6d 4c; 3: *7d 5c",
     {SOLOSLIM, KLAV, {1, 0, 0, 0}, 1, 13},
     1,
     {11, 0, 0, 0},
     "8d",
     "koeken acht"},
    {"open misery: the eight forces the declarer's nine to win",
     "0: 8s Ts; 1: 9s 2d; 2: 4c 5c; 3: 6c 7c",
     {BLMISERIE, KLAV, {0, 1, 0, 0}, 1, 0},
     0,
     {4, 0, 4, 3},
     "8s",
     "schoppen acht"},
    {"troel: over-ruff with the king, then the two of trumps is the last trick",
     "0: Ks 2s; 1: *Ah 5h; 2: *4h 6h; 3: *Qs 7c; void: 3h",
     {TROEL, SCHO, {1, 0, 1, 0}, 2, 9},
     1,
     {4, 2, 3, 2},
     "Ks",
     "schoppen heer"},
};

coach::Question cardQuestion(const CardCase& c) {
    const packfixture::Table t = lateIn(c.table);
    coach::Question q = coach::question(Decision::CARD, t.pack);
    q.kleurvolgen = t.kleurvolgen;
    q.contract = c.contract;
    q.firstPlayer = c.firstPlayer;
    q.slagen = c.slagen;
    q.samples = 8;
    return q;
}

TEST_F(Coach, FindsTheCardKnownByHandAndNamesIt) {
    for (const CardCase& c : cardCases) {
        const coach::Advice a = coach::advise(cardQuestion(c));
        ASSERT_EQ(a.options.size(), 2u) << c.label;
        EXPECT_EQ(packfixture::nameOf(a.best().value), c.best) << c.label;
        EXPECT_GT(a.best().points, a.options[1].points) << c.label;
        EXPECT_EQ(a.line.rfind(std::string("Tip: ") + c.spoken + " \x97 gemiddeld", 0), 0u)
            << c.label << ": " << a.line;
        EXPECT_EQ(a.lossOf(a.best().value), 0.0) << c.label;
        EXPECT_GT(a.lossOf(a.options[1].value), 0.0) << c.label;
    }
}

// Seat 0's hand of 13, the other 39 cards dealt round the three other seats.
CardAr handOfSeat0(const std::string& hand) {
    CardAr pack = packfixture::freshPack();
    std::istringstream words(hand);
    std::string w;
    while (words >> w)
        pack[packfixture::cardAt(w)].dealed = 0;
    std::uint32_t next = 1;
    for (card& c : pack)
        if (c.dealed == NOPLAYER) {
            c.dealed = next;
            next = next % 3 + 1;
        }
    return pack;
}

constexpr std::uint32_t EVERY_BID = 0x7FF & ~(1u << TROEL);

struct BidCase {
    const char* label;
    const char* hand;
    std::uint32_t modes;
    std::array<bool, 4> suits;
    std::array<std::uint32_t, 4> askers;
    modesEN best;
    colorEN suit;
    const char* spoken;
};

constexpr std::array<std::uint32_t, 4> NO_ASKERS{NOPLAYER, NOPLAYER, NOPLAYER, NOPLAYER};
constexpr std::array<bool, 4> ALL_SUITS{true, true, true, true};

const BidCase bidCases[] = {
    {"thirteen hearts make every trick with hearts as trump",
     "2h 3h 4h 5h 6h 7h 8h 9h Th Jh Qh Kh Ah", EVERY_BID, ALL_SUITS, NO_ASKERS, SOLO, HART,
     "Tip: solo in harten \x97 gehaald in 16 van 16 verdelingen"},
    {"the lowest cards of every suit never take a trick, face up or not",
     "2c 3c 4c 5c 2d 3d 4d 2s 3s 4s 2h 3h 4h", EVERY_BID, ALL_SUITS, NO_ASKERS, BLMISERIE, KLAV,
     "Tip: blote miserie \x97 geen slag in 16 van 16 verdelingen"},
    {"joining DESCAN's hearts with the top hearts",
     "Ah Kh Qh Jh Th 9h Ac Kc 2d 3d 4d 2s 3s",
     (1u << PAS) | (1u << VRAGEN),
     {false, false, false, true},
     {NOPLAYER, NOPLAYER, NOPLAYER, 2},
     VRAGEN,
     HART,
     "Tip: vragen in harten \x97 gehaald in 16 van 16 verdelingen"},
    {"nothing to join with: a pass",
     "2c 3c 4c 5c 6c 2d 3d 4d 5d 2s 3s 4s 5s",
     (1u << PAS) | (1u << VRAGEN),
     {false, false, false, true},
     {NOPLAYER, NOPLAYER, NOPLAYER, 2},
     PAS,
     KLAV,
     "Tip: pas \x97 vragen in harten: gehaald in maar 1 van 16 verdelingen"},
};

TEST_F(Coach, FindsTheBidKnownByHandAndNamesIt) {
    for (const BidCase& c : bidCases) {
        coach::Question q = coach::question(Decision::BID, handOfSeat0(c.hand));
        q.modes = c.modes;
        q.suits = c.suits;
        q.askers = c.askers;
        q.samples = 16;
        const coach::Advice a = coach::advise(q);
        ASSERT_FALSE(a.options.empty()) << c.label;
        EXPECT_EQ(a.best().value, c.best) << c.label << ": " << a.line;
        if (bidsSuit(c.best)) {
            EXPECT_EQ(a.best().suit, c.suit) << c.label;
        }
        EXPECT_EQ(a.line, c.spoken) << c.label;
        for (const coach::Option& o : a.options)
            EXPECT_GE(a.lossOf(o.value, o.suit), 0.0) << c.label;
        EXPECT_EQ(a.lossOf(a.best().value, a.best().suit), 0.0) << c.label;
    }
}

// The troel's partner names trump: hearts, the suit of the ace that made him the partner,
// needs one trick fewer and is where his tricks are.
TEST_F(Coach, TheTroelPartnerNamesTheSuitOfHisTricks) {
    CardAr pack = handOfSeat0("Ah Kh Qh Jh Th 9h 8h 2c 3c 4c 2d 3d 4d");
    // The holder's three aces: swap them into seat 2's hand.
    for (const char* ace : {"Ac", "Ad", "As"}) {
        card& a = pack[packfixture::cardAt(ace)];
        for (card& c : pack)
            if (c.dealed == 2 && c.number != ACE) {
                c.dealed = a.dealed;
                break;
            }
        a.dealed = 2;
    }
    coach::Question q = coach::question(Decision::TROEL_TRUMP, pack);
    q.troelHolder = 2;
    q.troelPartner = 0;
    q.troelSuit = HART;
    q.samples = 16;
    const coach::Advice a = coach::advise(q);
    ASSERT_EQ(a.options.size(), 4u);
    EXPECT_EQ(a.best().suit, HART);
    EXPECT_EQ(a.line.rfind("Tip: troef harten \x97 gehaald in ", 0), 0u) << a.line;
}

TEST_F(Coach, TheAuctionGoesOnWhileTheTricksAreThere) {
    const CardAr pack = handOfSeat0("Ah Kh Qh Jh Th 9h 8h Ac Kc Ad Kd 2s 3s");
    struct Level {
        std::uint32_t tricks;
        std::uint32_t advice; // 1 go on, 0 stop
        const char* start;
    } levels[] = {{6, 1, "Tip: verder tot 6 slagen \x97 gehaald in 16 van 16"},
                  {13, 0, "Tip: stoppen \x97 13 slagen gehaald in maar "}};
    for (const Level& l : levels) {
        coach::Question q = coach::question(Decision::GO_ON, pack);
        q.suit = HART;
        q.tricks = l.tricks;
        q.samples = 16;
        const coach::Advice a = coach::advise(q);
        EXPECT_EQ(a.best().value, l.advice) << l.tricks;
        EXPECT_EQ(a.line.rfind(l.start, 0), 0u) << a.line;
    }
}

// The same hand, table and history with the unseen cards dealt otherwise (as far as the voids
// shown allow): the same advice, numbers and all.
TEST_F(Coach, HiddenCardsDoNotChangeTheAdvice) {
    const char* const packs[] = {
        "0: Ad 4c 5c Qs; 1: Kd 2c 9h Jh; 2: 3d 6c Ks 2s; 3: 7d 8c Th 3s; gone: Ac Kc",
        "0: Ad 4c 5c Qs; 1: 7d 8c Th 3s; 2: Kd 2c 9h Jh; 3: 3d 6c Ks 2s; gone: Ac Kc",
        "0: Ad 4c 5c Qs; 1: 3d 8c Ks 3s; 2: 7d 6c Th 2s; 3: Kd 2c 9h Jh; gone: Ac Kc",
    };
    std::string first;
    for (const char* text : packs) {
        const packfixture::Table t = lateIn(text);
        coach::Question q = coach::question(Decision::CARD, t.pack);
        q.contract = {VRAGEN, SCHO, {1, 0, 0, 0}, 1, 5};
        q.firstPlayer = 0;
        q.slagen = {3, 4, 1, 1};
        q.samples = 12;
        const coach::Advice a = coach::advise(q);
        std::string seen = a.line;
        for (const coach::Option& o : a.options)
            seen += " " + packfixture::nameOf(o.value) + "=" + std::to_string(o.points);
        if (first.empty()) first = seen;
        EXPECT_EQ(seen, first) << text;
    }
}

// Before a misery: throwing away the ace that would win a trick is worth more than the two.
TEST_F(Coach, TheThrowAwayOfAMiseryGoesForTheDangerousCard) {
    const CardAr pack = handOfSeat0("2c 3c 4c 2d 3d 4d 2s 3s 4s 2h 3h 4h Ah");
    coach::Question q = coach::question(Decision::THROW_AWAY, pack);
    q.contract = {MISERIE, KLAV, {1, 0, 0, 0}, 1, 0};
    q.firstPlayer = 1;
    q.samples = 8;
    const coach::Advice a = coach::advise(q);
    EXPECT_EQ(packfixture::nameOf(a.best().value), "Ah") << a.line;
    EXPECT_EQ(a.line.rfind("Tip: gooi harten aas weg \x97 gemiddeld ", 0), 0u) << a.line;
    EXPECT_EQ(a.options.size(), 13u);
}

// A stop set while the coach weighs ends the advice within the layout it is at, in each of the
// three ways it weighs (the bidding, a card, a throw-away): at their numbers of layouts the
// advice would take minutes, and it comes back at once without options.
TEST_F(Coach, AStopEndsTheAdviceItInterrupts) {
    const CardAr hand = handOfSeat0("Ah Kh Qh Jh Th 9h Ac Kc 2d 3d 4d 2s 3s");
    coach::Question bid = coach::question(Decision::BID, hand);
    bid.modes = EVERY_BID;
    coach::Question card = coach::question(Decision::CARD, hand);
    card.contract = {VRAGEN, HART, {1, 0, 0, 0}, 1, 5};
    card.firstPlayer = 0;
    coach::Question throwAway = coach::question(Decision::THROW_AWAY, hand);
    throwAway.contract = {MISERIE, KLAV, {0, 1, 0, 0}, 1, 0};
    for (coach::Question q : {bid, card, throwAway}) {
        q.samples = 1u << 18;
        std::atomic<bool> stop{false};
        coach::Advice a;
        std::thread weighing([&] { a = coach::advise(q, &stop); });
        // A moment for the weighing to be under way; the test asks nothing of its length.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        stop = true;
        weighing.join();
        EXPECT_EQ(a.decision, q.decision);
        EXPECT_TRUE(a.options.empty()) << a.line;
    }
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The computer players' bids from chosen hands, and the ranking of four bids.
#include "bidding/selectcomputer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using game::choice;
using game::colorEN;
using game::modesEN;

std::uint32_t numberOf(char r) {
    return static_cast<std::uint32_t>(std::string("23456789TJQKA").find(r)) + 1;
}

colorEN suitOf(char s) {
    return static_cast<colorEN>(std::string("cdsh").find(s));
}

game::CardAr freshPack() {
    game::CardAr pack{};
    for (std::uint32_t i = 0; i < pack.size(); ++i) {
        pack[i] = {i % 13 + 1, static_cast<colorEN>(i / 13), game::NOPLAYER, false, false};
    }
    return pack;
}

// Gives the named cards ("Ah Kh 2c") to seat, and every other card of the pack to the other
// seats in turn, so the hand is exactly the thirteen cards named.
game::CardAr dealHand(game::CardAr pack, std::uint32_t seat, const std::string& cards) {
    std::istringstream in(cards);
    std::string name;
    std::uint32_t given = 0;
    while (in >> name) {
        auto it = std::find_if(pack.begin(), pack.end(), [&](const game::card& c) {
            return c.number == numberOf(name[0]) && c.color == suitOf(name[1]);
        });
        EXPECT_NE(it, pack.end()) << name;
        EXPECT_EQ(it->dealed, game::NOPLAYER) << name << " named twice";
        it->dealed = seat;
        ++given;
    }
    EXPECT_EQ(given, 13u) << cards;
    std::uint32_t other = (seat + 1) % 4;
    for (game::card& c : pack) {
        if (c.dealed != game::NOPLAYER) continue;
        c.dealed = other;
        other = (other + 1) % 4 == seat ? (other + 2) % 4 : (other + 1) % 4;
    }
    return pack;
}

struct BidCase {
    const char* what;
    const char* hand;
    modesEN mode;
    colorEN kind;
    std::int32_t special;
    colorEN specialtroel;
    game::mis throwAway;
};

void PrintTo(const BidCase& c, std::ostream* os) {
    *os << c.what;
}

class SelectComputer : public testing::TestWithParam<BidCase> {};

TEST_P(SelectComputer, BidsAsTheHandEstimates) {
    const BidCase& c = GetParam();
    for (std::uint32_t seat = 1; seat <= 3; ++seat) {
        const choice bid = Ask::selectcomputer(dealHand(freshPack(), seat, c.hand), seat);
        EXPECT_EQ(bid.mode, c.mode) << "seat " << seat;
        EXPECT_EQ(bid.kind, c.kind);
        EXPECT_EQ(bid.special, c.special);
        EXPECT_EQ(bid.specialtroel, c.specialtroel);
        EXPECT_EQ(bid.specialmis[seat].kind, c.throwAway.kind);
        EXPECT_EQ(bid.specialmis[seat].high, c.throwAway.high);
        EXPECT_EQ(bid.player[0], seat);
        for (std::size_t k = 1; k < 4; ++k)
            EXPECT_EQ(bid.player[k], game::NOPLAYER);
    }
}

using game::ABONDANCE;
using game::ABONDANCE12;
using game::BLMISERIE;
using game::GRMISERIE;
using game::HART;
using game::KLAV;
using game::KOEK;
using game::MISERIE;
using game::PAS;
using game::SCHO;
using game::SOLO;
using game::VRAGEN;

// Numbers: 1 = two ... 7 = eight, 8 = nine, 9 = ten, 10 = jack, 11 = queen, 12 = king, 13 = ace.
INSTANTIATE_TEST_SUITE_P(
    Hands, SelectComputer,
    testing::Values(
        // AKQJ of hearts average 11.5, which goes to 12: four tricks, one more for the sixth heart,
        // three in spades.
        BidCase{"T8", "Ah Kh Qh Jh 2h 3h As Ks Qs 2c 3c 2d 3d", VRAGEN, HART, 8, HART, {SCHO, 13}},
        BidCase{
            "T9", "Ah Kh Qh Jh 2h 3h As Ks Qs 2c 3c Ad 3d", ABONDANCE, HART, 0, HART, {KOEK, 13}},
        // Nine, ten and jack of spades average 9: three of them make one trick.
        BidCase{"nineTenJack",
                "Ah Kh Qh Jh 2h 3h Ac Kc 9s Ts Js Ad 2d",
                ABONDANCE,
                HART,
                0,
                HART,
                {KOEK, 13}},
        // All six high hearts average 10.5, which goes to 10: five tricks, plus all seven low ones.
        BidCase{"T12",
                "Ah Kh Qh Jh Th 9h 8h 7h 6h 5h 4h 3h 2h",
                ABONDANCE12,
                HART,
                0,
                HART,
                {HART, 13}},
        BidCase{"T13", "Ah Kh Qh Jh Th 8h 7h 6h 5h 4h 3h 2h As", SOLO, HART, 0, HART, {SCHO, 13}},
        // Equal estimates and equal averages go to the lower suit.
        BidCase{"tie", "Ad Kd Qd Jd Ah Kh Qh Jh 2c 3c 4c 2s 3s", VRAGEN, KOEK, 8, KOEK, {KOEK, 13}},
        // Q K of clubs average 11.5 -> 12 and tie with the king of diamonds, so the king of clubs
        // is the card given up, and without it the hand is a misery.
        BidCase{
            "halfUp", "Qc Kc Kd 2c 3c 2d 3d 2s 3s 4s 2h 3h 4h", MISERIE, KLAV, 0, KLAV, {KLAV, 12}},
        // Q J of spades average 10.5 -> 10 and lose to the queen of hearts.
        BidCase{
            "halfDown", "Qs Js Qh 2c 3c 4c 2d 3d 4d 2s 3s 2h 3h", PAS, KLAV, 0, SCHO, {HART, 11}},
        // No high card, every suit passes the strict test: open misery.
        BidCase{
            "open", "2c 3c 4c 5c 2d 3d 4d 2s 3s 4s 2h 3h 4h", BLMISERIE, KLAV, 0, KLAV, {KLAV, 4}},
        // 5 6 7 of clubs average 5: three low cards pass at 4.0 (2 needed), fail at 3.0 (4).
        BidCase{
            "grand", "5c 6c 7c 2d 3d 4d 2s 3s 4s 2h 3h 4h 5h", GRMISERIE, KLAV, 0, KLAV, {KLAV, 6}},
        // A lone eight needs 8 low cards with it; no high card to give up, nothing to ask: pass.
        BidCase{"lone8", "8c 2d 3d 4d 2s 3s 4s 5s 2h 3h 4h 5h 6h", PAS, KLAV, 0, KLAV, {KLAV, 7}},
        // One low and one high club fail; without the ace they pass: a misery throwing the ace.
        BidCase{
            "second", "2c Ac 2d 3d 4d 2s 3s 4s 2h 3h 4h 5h 6h", MISERIE, KLAV, 0, KLAV, {KLAV, 13}},
        // Both nines are worth nothing and only the club nine can be given up: pass.
        BidCase{"nines", "9c 2c 9d 2d 2s 3s 4s 5s 2h 3h 4h 5h 6h", PAS, KLAV, 0, KLAV, {KLAV, 8}},
        // A K of spades fail every misery; at threshold 2 they ask, still counting the king as
        // thrown away: one trick.
        BidCase{"threshold2",
                "As Ks 2c 3c 4c 5c 2d 3d 4d 5d 2h 3h 4h",
                VRAGEN,
                SCHO,
                1,
                SCHO,
                {SCHO, 13}},
        // No high card and no club: the seat's highest card is thrown away instead of a card
        // that does not exist; the eight of diamonds comes before the eight of spades.
        BidCase{"noClub",
                "2d 3d 4d 5d 6d 7d 8d 3s 4s 5s 6s 7s 8s",
                BLMISERIE,
                KLAV,
                0,
                KLAV,
                {KOEK, 7}}),
    [](const testing::TestParamInfo<BidCase>& p) { return std::string(p.param.what); });

TEST(SelectComputerThrowAway, AmongEqualNumbersTakesTheFirstInPackOrder) {
    // The same hand in a pack whose spades lie before its diamonds names the eight of spades.
    game::CardAr pack = freshPack();
    std::rotate(pack.begin() + 13, pack.begin() + 26, pack.begin() + 39);
    const std::string hand = "2d 3d 4d 5d 6d 7d 8d 3s 4s 5s 6s 7s 8s";
    const choice bid = Ask::selectcomputer(dealHand(pack, 2, hand), 2);
    EXPECT_EQ(bid.specialmis[2].kind, SCHO);
    EXPECT_EQ(bid.specialmis[2].high, 7u);
}

bool holds(const game::CardAr& pack, std::uint32_t seat, game::mis m) {
    return std::any_of(pack.begin(), pack.end(), [&](const game::card& c) {
        return c.dealed == seat && c.color == m.kind && c.number == m.high;
    });
}

TEST(SelectComputerProperty, EveryRandomHandGivesALawfulBid) {
    std::mt19937 rng(20240611);
    std::array<std::uint32_t, 52> owners{};
    for (std::uint32_t i = 0; i < owners.size(); ++i)
        owners[i] = i % 4;
    const std::vector<modesEN> allowed{PAS,       VRAGEN,      MISERIE,   ABONDANCE,
                                       GRMISERIE, ABONDANCE12, BLMISERIE, SOLO};
    for (int deal = 0; deal < 20000; ++deal) {
        std::shuffle(owners.begin(), owners.end(), rng);
        game::CardAr pack = freshPack();
        for (std::uint32_t i = 0; i < pack.size(); ++i)
            pack[i].dealed = owners[i];
        for (std::uint32_t seat = 1; seat <= 3; ++seat) {
            const choice bid = Ask::selectcomputer(pack, seat);
            ASSERT_NE(std::find(allowed.begin(), allowed.end(), bid.mode), allowed.end());
            ASSERT_EQ(bid.player[0], seat);
            ASSERT_EQ(bid.player[1], game::NOPLAYER);
            ASSERT_EQ(bid.player[2], game::NOPLAYER);
            ASSERT_EQ(bid.player[3], game::NOPLAYER);
            if (bid.mode == VRAGEN) {
                ASSERT_GE(bid.special, 1);
                ASSERT_LE(bid.special, 8);
            } else {
                ASSERT_EQ(bid.special, 0);
            }
            const bool trump = bid.mode == VRAGEN || bid.mode == ABONDANCE ||
                               bid.mode == ABONDANCE12 || bid.mode == SOLO;
            ASSERT_EQ(bid.kind, trump ? bid.specialtroel : KLAV);
            ASSERT_TRUE(holds(pack, seat, bid.specialmis[seat])) << "deal " << deal;
        }
    }
}

TEST(SelectComputerProperty, OnlyTheSeatsOwnCardsCount) {
    std::mt19937 rng(7);
    std::array<std::uint32_t, 52> owners{};
    for (std::uint32_t i = 0; i < owners.size(); ++i)
        owners[i] = i % 4;
    for (int deal = 0; deal < 2000; ++deal) {
        std::shuffle(owners.begin(), owners.end(), rng);
        game::CardAr pack = freshPack();
        for (std::uint32_t i = 0; i < pack.size(); ++i)
            pack[i].dealed = owners[i];
        const choice before = Ask::selectcomputer(pack, 1);
        // Mix the other seats' cards among them; seat 1 keeps its hand.
        std::vector<std::uint32_t> others;
        for (const game::card& c : pack)
            if (c.dealed != 1) others.push_back(c.dealed);
        std::shuffle(others.begin(), others.end(), rng);
        auto next = others.begin();
        for (game::card& c : pack)
            if (c.dealed != 1) c.dealed = *next++;
        const choice after = Ask::selectcomputer(pack, 1);
        ASSERT_EQ(after.mode, before.mode);
        ASSERT_EQ(after.kind, before.kind);
        ASSERT_EQ(after.special, before.special);
        ASSERT_EQ(after.specialtroel, before.specialtroel);
        ASSERT_EQ(after.specialmis[1].kind, before.specialmis[1].kind);
        ASSERT_EQ(after.specialmis[1].high, before.specialmis[1].high);
    }
}

// ---- ranking of the four bids ----

choice bid(modesEN mode, colorEN kind, std::uint32_t seat) {
    choice c{};
    c.mode = mode;
    c.kind = kind;
    c.player = {seat, game::NOPLAYER, game::NOPLAYER, game::NOPLAYER};
    return c;
}

struct SortCase {
    const char* what;
    std::array<choice, 4> in;
    std::array<std::uint32_t, 4> seatsAfter; // player[0] of each entry after sorting
};

void PrintTo(const SortCase& c, std::ostream* os) {
    *os << c.what;
}

class SelectionSort : public testing::TestWithParam<SortCase> {};

TEST_P(SelectionSort, OrdersAsTheScanAndExchangesLeaveThem) {
    std::array<choice, 4> a = GetParam().in;
    Ask::selectionsort(a);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(a[k].player[0], GetParam().seatsAfter[k]) << "entry " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bids, SelectionSort,
    testing::Values(
        SortCase{
            "asksByLowerSuit",
            {bid(PAS, KLAV, 0), bid(VRAGEN, HART, 1), bid(VRAGEN, KLAV, 2), bid(MISERIE, KLAV, 3)},
            {3, 2, 1, 0}},
        SortCase{"abondanceByHigherSuit",
                 {bid(ABONDANCE, KOEK, 0), bid(ABONDANCE, SCHO, 1), bid(PAS, KLAV, 2),
                  bid(VRAGEN, HART, 3)},
                 {1, 0, 3, 2}},
        SortCase{"soloByHigherSuit",
                 {bid(SOLO, KLAV, 0), bid(ABONDANCE12, HART, 1), bid(SOLO, HART, 2),
                  bid(ABONDANCE12, KOEK, 3)},
                 {2, 0, 1, 3}},
        // A misery found later is exchanged with the first ask, which jumps behind the second.
        SortCase{
            "equalAsksAsTheExchangesLeaveThem",
            {bid(VRAGEN, HART, 2), bid(VRAGEN, HART, 3), bid(MISERIE, KLAV, 1), bid(PAS, KLAV, 0)},
            {1, 3, 2, 0}},
        SortCase{
            "equalPassesAsTheExchangesLeaveThem",
            {bid(MISERIE, KLAV, 1), bid(PAS, KLAV, 0), bid(PAS, KLAV, 2), bid(MISERIE, KLAV, 3)},
            {1, 3, 2, 0}},
        SortCase{"equalMiseriesIgnoreTheSuit",
                 {bid(GRMISERIE, HART, 0), bid(GRMISERIE, KLAV, 1), bid(BLMISERIE, KOEK, 2),
                  bid(PAS, KLAV, 3)},
                 {2, 1, 0, 3}}),
    [](const testing::TestParamInfo<SortCase>& p) { return std::string(p.param.what); });

TEST(SelectionSortProperty, RanksAnyFourBids) {
    std::mt19937 rng(99);
    for (int round = 0; round < 20000; ++round) {
        std::array<choice, 4> a{};
        for (std::uint32_t seat = 0; seat < 4; ++seat) {
            a[seat] =
                bid(static_cast<modesEN>(std::uniform_int_distribution<int>(0, 10)(rng)),
                    static_cast<colorEN>(std::uniform_int_distribution<int>(0, 3)(rng)), seat);
        }
        const std::array<choice, 4> in = a;
        Ask::selectionsort(a);
        for (std::uint32_t seat = 0; seat < 4; ++seat) {
            // Whole records move: each seat's bid is still its own.
            const auto it = std::find_if(a.begin(), a.end(),
                                         [&](const choice& c) { return c.player[0] == seat; });
            ASSERT_NE(it, a.end());
            ASSERT_EQ(it->mode, in[seat].mode);
            ASSERT_EQ(it->kind, in[seat].kind);
        }
        for (std::size_t k = 0; k + 1 < 4; ++k) {
            ASSERT_GE(a[k].mode, a[k + 1].mode);
            if (a[k].mode != a[k + 1].mode) continue;
            if (a[k].mode == VRAGEN) {
                ASSERT_LE(a[k].kind, a[k + 1].kind);
            }
            const bool byHigherSuit = a[k].mode == ABONDANCE || a[k].mode == ABONDANCE12 ||
                                      a[k].mode == SOLO || a[k].mode == game::SOLOSLIM;
            if (byHigherSuit) {
                ASSERT_GE(a[k].kind, a[k + 1].kind);
            }
        }
    }
}

} // namespace

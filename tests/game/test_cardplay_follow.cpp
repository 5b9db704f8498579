// SPDX-License-Identifier: GPL-3.0-or-later
// Following to a trick. Each row is a small position; "*" marks the cards on the table.
#include "tests/game/test_cardplay_positions.h"

#include <gtest/gtest.h>

namespace {

using namespace game;
using packfixture::expectPositions;
using packfixture::Position;

// Seats 1 and 3 declare together; hearts are trump.
constexpr std::array<std::uint32_t, 4> pair13{0, 1, 0, 1};
// Seat 2 alone declares.
constexpr std::array<std::uint32_t, 4> alone2{0, 0, 1, 0};
constexpr std::array<std::uint32_t, 4> alone1{0, 1, 0, 0};

TEST(FollowTwoDeclarers, RowsOfA4InOrder) {
    const Position cases[] = {
        {"A4-4", "3: *Qc; 0: *5c; 1: 3c Kc 7d", 1, 3, VRAGEN, HART, pair13, 8, "3c"},
        {"A4-5", "3: *Qc; 0: *5c; 1: 3c Ac 7d", 1, 3, VRAGEN, HART, pair13, 8, "Ac"},
        {"A4-3 before A4-5", "3: *Qc; 0: *5c; 1: 3c Jc 7d", 1, 3, VRAGEN, HART, pair13, 8, "3c"},
        {"A4-2 before A4-5", "2: *5c; 3: *Qc; 0: *7c; 1: 3c Ac", 1, 2, VRAGEN, HART, pair13, 8,
         "3c"},
        {"A4-1 before A4-6", "2: *Tc; 3: *4c; 0: *2h; 1: 3c Jc Ac", 1, 2, VRAGEN, HART, pair13, 8,
         "3c"},
        {"A4-6 before A4-7", "2: *Tc; 3: *4c; 0: *7c; 1: 3c Jc Ac", 1, 2, VRAGEN, HART, pair13, 8,
         "Jc"},
        // A discarded ace makes the table's high card 13: only the top-card row plays the ace.
        {"A4-7", "0: *5c; 1: *As; 2: 3c Ac", 2, 0, VRAGEN, HART, pair13, 8, "Ac"},
        {"A4-8", "0: *5c; 1: *8c; 2: 3c Jc", 2, 0, VRAGEN, HART, pair13, 8, "Jc"},
        // The discarded king counts: the jack no longer beats the table.
        {"A4-9 after a discard", "0: *5c; 1: *Ks; 2: 3c Jc", 2, 0, VRAGEN, HART, pair13, 8, "3c"},
    };
    expectPositions(cases);
}

TEST(FollowOneDeclarer, RowsOfA2InOrder) {
    const Position cases[] = {
        {"A2-1 before A2-2", "3: *5c; 0: *9c; 1: *7c; 2: 3c Tc Ac", 2, 3, SOLO, HART, alone2, 0,
         "Tc"},
        {"A2-2", "1: *9c; 2: 3c Tc Ac", 2, 1, SOLO, HART, alone2, 0, "Ac"},
        {"A2-3", "1: *Kc; 2: 3c Tc Qc", 2, 1, SOLO, HART, alone2, 0, "3c"},
        {"A2-4", "2: *9c; 3: 3c Tc Ac", 3, 2, SOLO, HART, alone2, 0, "Tc"},
        {"A2-5 before A2-6", "2: *9c; 3: *Jc; 0: 3c Ac", 0, 2, SOLO, HART, alone2, 0, "3c"},
        {"A2-6", "3: *5c; 0: 3c Ac", 0, 3, SOLO, HART, alone2, 0, "Ac"},
        {"A2-7", "3: *Tc; 0: 3c Kc", 0, 3, SOLO, HART, alone2, 0, "Kc"},
        {"A2-8", "3: *Qc; 0: 3c Kc", 0, 3, SOLO, HART, alone2, 0, "3c"},
        // A trumped side suit gets the low card, except in a solo slam where trumps do not count.
        {"A2 trumped", "3: *5c; 0: *2h; 1: 3c Ac", 1, 3, SOLO, HART, alone2, 0, "3c"},
        {"A2 trumped, solo slam", "3: *5c; 0: *2h; 1: 3c Ac", 1, 3, SOLOSLIM, HART, alone2, 0,
         "Ac"},
        {"A2 trumped, trump led", "3: *5h; 0: *9h; 1: 3h Ah", 1, 3, SOLO, HART, alone2, 0, "Ah"},
    };
    expectPositions(cases);
}

TEST(FollowMiserie, RowsOfA1InOrder) {
    const Position cases[] = {
        {"A1-3", "0: *Jc; 1: 4c 9c Kc", 1, 0, MISERIE, KLAV, alone1, 0, "9c"},
        {"A1-1 before A1-3", "0: *Jc; 1: *3c; 2: 4c 9c Kc", 2, 0, MISERIE, KLAV, alone1, 0, "Kc"},
        {"A1-2 before A1-4", "1: *3c; 2: 5c Kc", 2, 1, MISERIE, KLAV, alone1, 0, "Kc"},
        {"A1-4 for the declarer", "2: *5c; 3: *7c; 0: *2c; 1: 8c Kc", 1, 2, MISERIE, KLAV, alone1,
         0, "8c"},
        {"A1-3 for the declarer", "2: *5c; 3: *7c; 0: *2c; 1: 3c 6c Kc", 1, 2, GRMISERIE, KLAV,
         alone1, 0, "6c"},
        // Three misery players: a defender watches the one with the highest seat.
        {"A1-2, three declarers", "3: *3c; 0: 5c Kc", 0, 3, MISERIE, KLAV, {0, 1, 1, 1}, 0, "Kc"},
        {"A1-4, three declarers", "1: *3c; 0: 5c Kc", 0, 1, MISERIE, KLAV, {0, 1, 1, 1}, 0, "5c"},
    };
    expectPositions(cases);
}

TEST(FollowMiserie, RowsOfA3WithTwoMiseryPlayers) {
    const Position cases[] = {
        {"A3-1", "3: *5c; 0: *Jc; 1: *2c; 2: 3c Kc", 2, 3, MISERIE, KLAV, pair13, 0, "Kc"},
        {"A3-2", "1: *5c; 2: *2c; 3: *7c; 0: 9c Kc", 0, 1, MISERIE, KLAV, pair13, 0, "Kc"},
        {"A3-3, one declarer still to play", "1: *5c; 2: 3c 7c", 2, 1, MISERIE, KLAV, pair13, 0,
         "3c"},
        // A misery player never takes over a trick that the other misery player holds.
        {"A3-3 for a declarer", "0: *5c; 1: *Jc; 2: *3c; 3: 9c Kc", 3, 0, MISERIE, KLAV, pair13, 0,
         "9c"},
        {"A3-4 for a declarer", "0: *5c; 1: *Jc; 2: *3c; 3: Qc Kc", 3, 0, MISERIE, KLAV, pair13, 0,
         "Qc"},
    };
    expectPositions(cases);
}

TEST(CannotFollow, RowsOfBInOrder) {
    const Position cases[] = {
        {"B-1 first among equals", "0: *5c; 1: Kd Kh 2s", 1, 0, MISERIE, KLAV, alone1, 0, "Kd"},
        {"B-2", "2: *Ah; 3: 5c Kd", 3, 2, SOLO, HART, alone2, 0, "5c"},
        {"B-3", "2: *5c; 3: 7d Kd", 3, 2, SOLO, HART, alone2, 0, "7d"},
        {"B-4", "2: *5c; 3: *Jc; 0: *7c; 1: 4h 9h 3d", 1, 2, VRAGEN, HART, pair13, 8, "3d"},
        {"B-5", "3: *Qc; 0: *5c; 1: 4h 9h 3d", 1, 3, VRAGEN, HART, pair13, 8, "3d"},
        {"B-6", "3: *Jc; 0: *5c; 1: 4h 9h 3d", 1, 3, VRAGEN, HART, pair13, 8, "4h"},
        {"B-7", "3: *5c; 0: *Kc; 1: *7c; 2: 4h 9h 3d", 2, 3, SOLO, HART, alone2, 0, "4h"},
        {"B-8", "2: *Kc; 3: 4h 9h 3d", 3, 2, SOLO, HART, alone2, 0, "4h"},
        {"B-9", "2: *5c; 3: *Kc; 0: 4h 9h 3d", 0, 2, SOLO, HART, alone2, 0, "3d"},
        {"B-10", "3: *Ac; 0: 4h 9h 3d", 0, 3, SOLO, HART, alone2, 0, "3d"},
        {"B-12", "3: *9c; 0: 4h 9h 3d", 0, 3, SOLO, HART, alone2, 0, "4h"},
        {"B-13", "0: *5c; 1: *9h; 2: Th Qh 3d", 2, 0, VRAGEN, HART, pair13, 8, "Th"},
        {"B-15, too low to overtrump", "0: *5c; 1: *9h; 2: 7h 3d", 2, 0, VRAGEN, HART, pair13, 8,
         "3d"},
        {"B-15, partner trumped", "0: *5c; 1: *9h; 2: *2c; 3: Th Qh 3d", 3, 0, VRAGEN, HART, pair13,
         8, "3d"},
        {"B-14", "1: *5c; 2: *9h; 3: Th Qh 3d", 3, 1, SOLO, HART, alone2, 0, "Th"},
        // The lone declarer never overtrumps a defender.
        {"B-15, lone declarer", "3: *5c; 0: *9h; 1: *6c; 2: Th Qh 3d", 2, 3, SOLO, HART, alone2, 0,
         "3d"},
    };
    expectPositions(cases);
}

TEST(CannotFollow, RowB11LeavesABestCardStandingAndTrumpsOtherwise) {
    const Position cases[] = {
        {"king, its ace gone", "3: *Kc; 0: 4h 9h 3d; gone: Ac", 0, 3, SOLO, HART, alone2, 0, "3d"},
        {"king, its ace out", "3: *Kc; 0: 4h 9h 3d", 0, 3, SOLO, HART, alone2, 0, "4h"},
        {"queen, ace and king gone", "3: *Qc; 0: 4h 9h 3d; gone: Ac Kc", 0, 3, SOLO, HART, alone2,
         0, "3d"},
        {"queen, king out", "3: *Qc; 0: 4h 9h 3d; gone: Ac", 0, 3, SOLO, HART, alone2, 0, "4h"},
        // A top king discarded from another suit does not win the trick.
        {"discarded king", "3: *5c; 0: *Ks; 1: 4h 9h 3d; gone: As", 1, 3, ABONDANCE, HART, alone2,
         0, "4h"},
    };
    expectPositions(cases);
}

TEST(FollowTroel, FirstTrickFollowerOfTheDeclaringSideFollowsSuit) {
    const std::array<std::uint32_t, 4> troel{0, 1, 0, 1};
    const Position cases[] = {
        // Seat 1 holds the troel, seat 3 opens with the fourth ace.
        {"holds the suit, 8 tricks", "3: *Ad; 0: *5d; 1: 2c 3d Kd Ac As Ah", 1, 3, TROEL, KOEK,
         troel, 8, "3d"},
        {"holds the suit, 9 tricks", "3: *Ad; 0: *5d; 1: 2c 3d Kd Ac As Ah", 1, 3, TROEL, HART,
         troel, 9, "3d"},
        {"void, 8 tricks", "3: *Ad; 0: *5d; 1: 2c 9h Ac As Ah", 1, 3, TROEL, KOEK, troel, 8, "2c"},
        {"defender, 8 tricks", "3: *Ad; 0: 5d Kd 2c", 0, 3, TROEL, KOEK, troel, 8, "5d"},
    };
    expectPositions(cases);
}

TEST(WhichCard, ChangesNothing) {
    const packfixture::Table t = packfixture::tableFrom("3: *Qc; 0: *5c; 1: 3c Kc 7d; gone: Ah");
    playCards = t.pack;
    const CardAr before = playCards;
    whichCard(1, 3, {13, HART, 4, false, false}, VRAGEN, pair13, t.kleurvolgen, 2, 8);
    for (std::uint32_t i = 0; i < NOCARD; ++i) {
        EXPECT_EQ(playCards[i].dealed, before[i].dealed);
        EXPECT_EQ(playCards[i].played, before[i].played);
        EXPECT_EQ(playCards[i].throwed, before[i].throwed);
    }
}

} // namespace

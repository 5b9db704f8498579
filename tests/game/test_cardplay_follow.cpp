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
// The entries are flags indexed by seat, not seat numbers: the 1 at index 1 makes seat 1 the sole
// declarer. A game::choice names its players the other way, as in {1, 4, 4, 4}.
constexpr std::array<std::uint32_t, 4> alone1{0, 1, 0, 0};

// The hand varies while the table stays nearly the same, so that each row turns on one condition.
// With the partner's queen (rank 11) on the table, the king (12) is only one rank higher and stays
// in the hand, while the ace (13) is two higher and is played.
TEST(FollowTwoDeclarers, FirstSituationThatHoldsGivesTheCard) {
    // After the position come the seat to play and the seat that led. The order matters: with Qc
    // from the partner and 3c Ac in the hand, the ace is played while seat 2 is still to come, but
    // 3c once both opponents have played.
    const Position cases[] = {
        {"partner wins, our cards touch", "3: *Qc; 0: *5c; 1: 3c Kc 7d", 1, 3, VRAGEN, HART, pair13,
         8, "3c"},
        {"partner wins below our high card", "3: *Qc; 0: *5c; 1: 3c Ac 7d", 1, 3, VRAGEN, HART,
         pair13, 8, "Ac"},
        {"partner wins above our cards", "3: *Qc; 0: *5c; 1: 3c Jc 7d", 1, 3, VRAGEN, HART, pair13,
         8, "3c"},
        {"partner wins after both opponents", "2: *5c; 3: *Qc; 0: *7c; 1: 3c Ac", 1, 2, VRAGEN,
         HART, pair13, 8, "3c"},
        {"side suit trumped", "2: *Tc; 3: *4c; 0: *2h; 1: 3c Jc Ac", 1, 2, VRAGEN, HART, pair13, 8,
         "3c"},
        {"last to play, opponents beatable: cheapest winner", "2: *Tc; 3: *4c; 0: *7c; 1: 3c Jc Ac",
         1, 2, VRAGEN, HART, pair13, 8, "Jc"},
        // A discarded ace makes the table's high card 13: only the top-card rule plays the ace.
        {"top card of the suit", "0: *5c; 1: *As; 2: 3c Ac", 2, 0, VRAGEN, HART, pair13, 8, "Ac"},
        {"beats the table", "0: *5c; 1: *8c; 2: 3c Jc", 2, 0, VRAGEN, HART, pair13, 8, "Jc"},
        // The discarded king counts: the jack no longer beats the table.
        {"cannot beat the table after a discard", "0: *5c; 1: *Ks; 2: 3c Jc", 2, 0, VRAGEN, HART,
         pair13, 8, "3c"},
    };
    expectPositions(cases);
}

// Seat 2 plays alone against the other three, so the same hand is tried on both sides. Holding 3c
// Tc Ac against a nine, the declarer plays the ace with two seats still to come, but the ten when
// last; a defender directly after the declarer's nine also takes the ten.
TEST(FollowOneDeclarer, FirstSituationThatHoldsGivesTheCard) {
    // A defender behind another defender's card needs a clear gap before playing high: the king
    // (12) goes on a ten (9) but not on a queen (11). In the last row hearts are the suit led, so
    // 9h is an ordinary follow and the ace may still be played.
    const Position cases[] = {
        {"declarer last to play: cheapest winner", "3: *5c; 0: *9c; 1: *7c; 2: 3c Tc Ac", 2, 3,
         SOLO, HART, alone2, 0, "Tc"},
        {"declarer beats the table", "1: *9c; 2: 3c Tc Ac", 2, 1, SOLO, HART, alone2, 0, "Ac"},
        {"declarer cannot beat the table", "1: *Kc; 2: 3c Tc Qc", 2, 1, SOLO, HART, alone2, 0,
         "3c"},
        {"declarer winning: beat it cheaply", "2: *9c; 3: 3c Tc Ac", 3, 2, SOLO, HART, alone2, 0,
         "Tc"},
        {"declarer beaten by a defender", "2: *9c; 3: *Jc; 0: 3c Ac", 0, 2, SOLO, HART, alone2, 0,
         "3c"},
        {"declarer still to play: top card", "3: *5c; 0: 3c Ac", 0, 3, SOLO, HART, alone2, 0, "Ac"},
        {"two ranks above the table", "3: *Tc; 0: 3c Kc", 0, 3, SOLO, HART, alone2, 0, "Kc"},
        {"one rank above the table", "3: *Qc; 0: 3c Kc", 0, 3, SOLO, HART, alone2, 0, "3c"},
        // A trumped side suit gets the low card, except in a solo slam where trumps do not count.
        {"side suit trumped", "3: *5c; 0: *2h; 1: 3c Ac", 1, 3, SOLO, HART, alone2, 0, "3c"},
        {"side suit trumped, solo slam", "3: *5c; 0: *2h; 1: 3c Ac", 1, 3, SOLOSLIM, HART, alone2,
         0, "Ac"},
        {"trump led and trumped", "3: *5h; 0: *9h; 1: 3h Ah", 1, 3, SOLO, HART, alone2, 0, "Ah"},
    };
    expectPositions(cases);
}

// Here the goal is reversed: the misery player must stay under the table's high card and gets rid
// of the highest card that still does, so under a jack 4c 9c Kc gives 9c. A defender plays low
// only while that can still leave the misery player with the trick.
TEST(FollowMiserie, OneWatchedMiseryPlayer) {
    // Holding 5c Kc over the misery player's 3c, a defender takes the lead with either card, so
    // the king is shed. In the last two rows seat 3 is the one watched: with its 3c on the table
    // the king goes, without it the 5c is kept low.
    const Position cases[] = {
        {"declarer ducks under the table", "0: *Jc; 1: 4c 9c Kc", 1, 0, MISERIE, KLAV, alone1, 0,
         "9c"},
        {"declarer safe under another card: shed the highest", "0: *Jc; 1: *3c; 2: 4c 9c Kc", 2, 0,
         MISERIE, KLAV, alone1, 0, "Kc"},
        {"the trick ours whatever we play: shed the highest", "1: *3c; 2: 5c Kc", 2, 1, MISERIE,
         KLAV, alone1, 0, "Kc"},
        {"declarer cannot duck: lowest card", "2: *5c; 3: *7c; 0: *2c; 1: 8c Kc", 1, 2, MISERIE,
         KLAV, alone1, 0, "8c"},
        {"declarer ducks under the table, grand misery", "2: *5c; 3: *7c; 0: *2c; 1: 3c 6c Kc", 1,
         2, GRMISERIE, KLAV, alone1, 0, "6c"},
        // Three misery players: a defender watches the one with the highest seat.
        {"three misery players, the trick ours whatever we play",
         "3: *3c; 0: 5c Kc",
         0,
         3,
         MISERIE,
         KLAV,
         {0, 1, 1, 1},
         0,
         "Kc"},
        {"three misery players, the watched one still to play",
         "1: *3c; 0: 5c Kc",
         0,
         1,
         MISERIE,
         KLAV,
         {0, 1, 1, 1},
         0,
         "5c"},
    };
    expectPositions(cases);
}

// Seats 1 and 3 both play misery, so a defender may shed a high card only when neither can be
// caught by a lower one. With 5c from seat 1 and seat 3 still to play, 3c 7c gives 3c, which stays
// under the five.
TEST(FollowMiserie, TwoMiseryPlayersBothWatched) {
    const Position cases[] = {
        {"both misery players safe: shed the highest", "3: *5c; 0: *Jc; 1: *2c; 2: 3c Kc", 2, 3,
         MISERIE, KLAV, pair13, 0, "Kc"},
        {"both played, the trick ours whatever we play", "1: *5c; 2: *2c; 3: *7c; 0: 9c Kc", 0, 1,
         MISERIE, KLAV, pair13, 0, "Kc"},
        {"one misery player still to play: duck under", "1: *5c; 2: 3c 7c", 2, 1, MISERIE, KLAV,
         pair13, 0, "3c"},
        // A misery player never takes over a trick that the other misery player holds.
        {"a misery player ducks under the other", "0: *5c; 1: *Jc; 2: *3c; 3: 9c Kc", 3, 0, MISERIE,
         KLAV, pair13, 0, "9c"},
        {"a misery player that cannot duck: lowest card", "0: *5c; 1: *Jc; 2: *3c; 3: Qc Kc", 3, 0,
         MISERIE, KLAV, pair13, 0, "Qc"},
    };
    expectPositions(cases);
}

// None of these hands holds the suit led. In most of them the lowest card of all is 3d and the
// lowest trump is 4h or higher, so the expected card shows at once whether the rule discarded or
// trumped.
TEST(CannotFollow, FirstSituationThatHoldsGivesTheCard) {
    // Kd comes before Kh because the fresh order runs clubs, diamonds, spades, hearts. Against 9h
    // on the table, Th Qh gives Th, the cheapest trump above it, while 7h cannot win and is saved
    // by discarding 3d.
    const Position cases[] = {
        {"misery: highest card, first among equals", "0: *5c; 1: Kd Kh 2s", 1, 0, MISERIE, KLAV,
         alone1, 0, "Kd"},
        {"trump led: lowest card", "2: *Ah; 3: 5c Kd", 3, 2, SOLO, HART, alone2, 0, "5c"},
        {"no trumps: lowest card", "2: *5c; 3: 7d Kd", 3, 2, SOLO, HART, alone2, 0, "7d"},
        {"partner wins after both opponents: discard", "2: *5c; 3: *Jc; 0: *7c; 1: 4h 9h 3d", 1, 2,
         VRAGEN, HART, pair13, 8, "3d"},
        {"partner wins with a queen: discard", "3: *Qc; 0: *5c; 1: 4h 9h 3d", 1, 3, VRAGEN, HART,
         pair13, 8, "3d"},
        {"partner wins with a jack: low trump", "3: *Jc; 0: *5c; 1: 4h 9h 3d", 1, 3, VRAGEN, HART,
         pair13, 8, "4h"},
        {"lone declarer: low trump", "3: *5c; 0: *Kc; 1: *7c; 2: 4h 9h 3d", 2, 3, SOLO, HART,
         alone2, 0, "4h"},
        {"declarer winning: low trump", "2: *Kc; 3: 4h 9h 3d", 3, 2, SOLO, HART, alone2, 0, "4h"},
        {"declarer beaten by a defender: discard", "2: *5c; 3: *Kc; 0: 4h 9h 3d", 0, 2, SOLO, HART,
         alone2, 0, "3d"},
        {"a defender's ace: discard", "3: *Ac; 0: 4h 9h 3d", 0, 3, SOLO, HART, alone2, 0, "3d"},
        {"a defender's low card: low trump", "3: *9c; 0: 4h 9h 3d", 0, 3, SOLO, HART, alone2, 0,
         "4h"},
        {"overtrumps an opponent with the lowest trump above", "0: *5c; 1: *9h; 2: Th Qh 3d", 2, 0,
         VRAGEN, HART, pair13, 8, "Th"},
        {"too low to overtrump: discard", "0: *5c; 1: *9h; 2: 7h 3d", 2, 0, VRAGEN, HART, pair13, 8,
         "3d"},
        {"partner trumped: discard", "0: *5c; 1: *9h; 2: *2c; 3: Th Qh 3d", 3, 0, VRAGEN, HART,
         pair13, 8, "3d"},
        {"defender overtrumps the declarer", "1: *5c; 2: *9h; 3: Th Qh 3d", 3, 1, SOLO, HART,
         alone2, 0, "Th"},
        // The lone declarer never overtrumps a defender.
        {"lone declarer never overtrumps a defender", "3: *5c; 0: *9h; 1: *6c; 2: Th Qh 3d", 2, 3,
         SOLO, HART, alone2, 0, "3d"},
    };
    expectPositions(cases);
}

// A defender's king counts as good as an ace once the ace is gone, and a queen once both ace and
// king are gone. Each such row is paired with one where a higher card is still out, and there the
// low trump 4h is played.
TEST(CannotFollow, ADefendersStandingKingOrQueenIsNotTrumped) {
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

// The partner's ace already holds the trick, so seat 1 gives its lowest diamond, 3d, and keeps Kd.
// The two contracts, with different trumps and trick counts, must lead to the same card.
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

// Choosing a card must leave the pack as it was; only side effects are tested here, so the
// returned card is ignored.
TEST(WhichCard, ChangesNothing) {
    // This position holds hand cards, table cards and a gone card, so dealed, throwed and played
    // each have a value other than the fresh pack's somewhere.
    const packfixture::Table t = packfixture::tableFrom("3: *Qc; 0: *5c; 1: 3c Kc 7d; gone: Ah");
    // The pack is not an argument of whichCard, so the position has to be placed in the global
    // playCards before the call.
    playCards = t.pack;
    const CardAr before = playCards;
    whichCard(1, 3, {13, HART, 4, false, false}, VRAGEN, pair13, t.kleurvolgen, 2, 8);
    // The comparison covers the three fields that addCards sets to describe a position.
    for (std::uint32_t i = 0; i < NOCARD; ++i) {
        EXPECT_EQ(playCards[i].dealed, before[i].dealed);
        EXPECT_EQ(playCards[i].played, before[i].played);
        EXPECT_EQ(playCards[i].throwed, before[i].throwed);
    }
}

} // namespace

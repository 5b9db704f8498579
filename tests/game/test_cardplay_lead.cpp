// SPDX-License-Identifier: GPL-3.0-or-later
// Leading a trick. Each row is a small position with an empty table.
#include "tests/game/test_cardplay_positions.h"

#include <gtest/gtest.h>

namespace {

using namespace game;
using packfixture::expectPositions;
using packfixture::Position;

constexpr std::array<std::uint32_t, 4> pair13{0, 1, 0, 1};
constexpr std::array<std::uint32_t, 4> alone1{0, 1, 0, 0};
constexpr std::array<std::uint32_t, 4> alone2{0, 0, 1, 0};

// Every diamond but the ace (or the three honours) is gone, so few trumps are elsewhere.
#define ONE_TRUMP_OUT "gone: 6d 7d 8d 9d Td Jd Qd Kd"
#define THREE_TRUMPS_OUT "gone: 6d 7d 8d 9d Td Jd"

TEST(LeadOneDeclarer, TheDeclarerHuntsThenLeadsTopCardsSingletonsAndLowCards) {
    const Position cases[] = {
        {"hunts with four trumps, three out", "2: 3c 4c 2d 3d 4d 5d 5s As 6h Ah; " THREE_TRUMPS_OUT,
         2, 2, SOLO, KOEK, alone2, 0, "5d"},
        {"last top card", "2: 3c 4c 2d 3d 4d 5d 5s As 6h Ah; " ONE_TRUMP_OUT, 2, 2, SOLO, KOEK,
         alone2, 0, "Ah"},
        {"lowest card, first among equals", "2: 2c 5c 2d 3d 4d 5d 2s 7s 3h 8h; " ONE_TRUMP_OUT, 2,
         2, SOLO, KOEK, alone2, 0, "2c"},
        {"side singleton before the low card", "2: 2c 5c 2d 3d 9s 3h 8h", 2, 2, ABONDANCE, KOEK,
         alone2, 0, "9s"},
        {"one suit: its highest card", "2: 3c 5c Jc", 2, 2, ABONDANCE12, KOEK, alone2, 0, "Jc"},
        {"one suit of trumps", "2: 3d 5d Jd; gone: 2d 4d 6d 7d 8d 9d Td Qd Kd", 2, 2, SOLO, KOEK,
         alone2, 0, "Jd"},
    };
    expectPositions(cases);
}

TEST(LeadOneDeclarer, ADefenderLeadsOnlySideSuitsTheDeclarerMayHold) {
    const Position cases[] = {
        {"trump ace kept", "0: 3c 9c 4d Td 2h Ah", 0, 0, SOLO, HART, alone2, 0, "3c"},
        {"declarer void in clubs", "0: 3c 9c 4d Td; void: 2c", 0, 0, SOLO, HART, alone2, 0, "4d"},
        {"top card of a void suit", "0: 3c Ac 4d Td; void: 2c", 0, 0, SOLO, HART, alone2, 0, "4d"},
        {"top card", "0: 3c 9c 4d Ad", 0, 0, SOLO, HART, alone2, 0, "Ad"},
        {"nothing eligible: lowest card", "0: 9c 4h; void: 2c", 0, 0, VRAGEN, HART, alone2, 0,
         "4h"},
        {"singleton the declarer may hold", "0: 3c 9c 8d Td Js", 0, 0, SOLO, HART, alone2, 0, "Js"},
        {"singleton of a void suit", "0: 3c 9c 8d Td Js; void: 2s", 0, 0, SOLO, HART, alone2, 0,
         "3c"},
    };
    expectPositions(cases);
}

TEST(LeadTwoDeclarers, EligibleSuitsHuntingAndRuffs) {
    const Position cases[] = {
        {"top card", "1: 3c Ac 4d", 1, 1, VRAGEN, HART, pair13, 8, "Ac"},
        {"lowest eligible", "1: 9c Jc 4d Td 2s 5s", 1, 1, VRAGEN, HART, pair13, 8, "2s"},
        // The partner ruffs diamonds: from then on only that suit and trumps are eligible.
        {"partner void in diamonds", "1: 9c Jc 4d Td 2s 5s; void: 3d", 1, 1, VRAGEN, HART, pair13,
         8, "4d"},
        {"an opponent void in clubs", "1: 3c 9c 4d Td; void: 0c", 1, 1, VRAGEN, HART, pair13, 8,
         "4d"},
        {"hunting trumps", "1: 2c 3c 5h 7h 9h", 1, 1, VRAGEN, HART, pair13, 8, "5h"},
        {"no hunt when an opponent is void in trumps", "1: 2c 3c 5h 7h 9h; void: 2h", 1, 1, VRAGEN,
         HART, pair13, 8, "2c"},
        {"nothing eligible: lowest card", "1: 9c 4d; void: 0c 2d", 1, 1, VRAGEN, HART, pair13, 8,
         "4d"},
        {"one suit: its highest card", "1: 3c 9c Jc", 1, 1, VRAGEN, HART, pair13, 8, "Jc"},
    };
    expectPositions(cases);
}

TEST(LeadTroel, FirstTrickOfTheTroelPartner) {
    const Position cases[] = {
        {"8 tricks: the fourth ace", "3: 2c 5c Ad 7d 9s; 1: Ac As Ah", 3, 3, TROEL, KOEK, pair13, 8,
         "Ad"},
        {"9 tricks: the lowest trump", "3: 2c 5c Ad 7h 9h 9s", 3, 3, TROEL, HART, pair13, 9, "7h"},
        // The open cases: the lead falls back on the other candidate, then the lowest card.
        {"9 tricks, no trump", "3: 2c 5c 4d Ad 9s Ts", 3, 3, TROEL, HART, pair13, 9, "2c"},
        {"9 tricks, only a top trump", "3: 2c 5c Ah 9s", 3, 3, TROEL, HART, pair13, 9, "Ah"},
        {"8 tricks, no top card", "3: 2c 5c 7d 9s", 3, 3, TROEL, KOEK, pair13, 8, "2c"},
        {"after the first trick", "3: 2c 5c 7d 9s Ad; gone: 3c 4c 6c 8c", 3, 3, TROEL, KOEK, pair13,
         8, "Ad"},
    };
    expectPositions(cases);
}

TEST(LeadMiserie, LowCardsAndLowSingletons) {
    const Position cases[] = {
        {"declarer: lowest card that is no top card", "1: 3c 8c 5d 9d Ah Kh", 1, 1, MISERIE, KLAV,
         alone1, 0, "3c"},
        {"defender: suits the declarer may hold", "0: 3c 8c 5d 9d; void: 1c", 0, 0, MISERIE, KLAV,
         alone1, 0, "5d"},
        {"singleton of a seven or lower", "1: 5c 8c 9c 7d", 1, 1, MISERIE, KLAV, alone1, 0, "7d"},
        {"singleton far above the low card", "1: 5c 8c 9c 9d", 1, 1, MISERIE, KLAV, alone1, 0,
         "5c"},
        {"singleton close to the low card", "1: 7c 8c Tc 8d", 1, 1, BLMISERIE, KLAV, alone1, 0,
         "8d"},
        {"low card a queen: no singleton", "1: Kd Qc Kc Ac", 1, 1, GRMISERIE, KLAV, alone1, 0,
         "Qc"},
        // Two misery players record no low candidate: the lowest card is measured instead.
        {"two: singleton of a seven", "1: 5c 8c 9c 7d", 1, 1, MISERIE, KLAV, pair13, 0, "7d"},
        {"two: singleton close", "1: 7c 8c Tc 8d", 1, 1, MISERIE, KLAV, pair13, 0, "8d"},
        {"two: singleton far", "1: 2c 8c Tc Jd", 1, 1, MISERIE, KLAV, pair13, 0, "2c"},
        {"four: the lowest card",
         "1: 9c Tc 4d 6d 4h 8h",
         1,
         1,
         MISERIE,
         KLAV,
         {1, 1, 1, 1},
         0,
         "4d"},
    };
    expectPositions(cases);
}

} // namespace

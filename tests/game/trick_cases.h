// SPDX-License-Identifier: GPL-3.0-or-later
// The table of finished tricks and their winners, shared by the pure trick-winner test and the
// trick loop's test of whoWins: each case lies on a pack whose other cards are dealt round.
#pragma once

#include "game/records.h"
#include "tests/game/pack_fixture.h"

#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

namespace trickcases {

struct Played {
    game::colorEN suit;
    std::uint32_t number;
    std::uint32_t owner;
};

struct WinCase {
    const char* name;
    game::colorEN trump;
    std::vector<game::modesEN> modes;
    std::uint32_t leader;
    std::array<Played, 4> trick;
    std::uint32_t winner;
};

inline void PrintTo(const WinCase& c, std::ostream* os) {
    *os << c.name;
}

// The pack with the case's four cards on the table and every other card in a hand.
inline game::CardAr packOf(const WinCase& wc) {
    game::CardAr pack = packfixture::freshPack();
    for (std::uint32_t i = 0; i < 52; ++i) {
        pack[i].dealed = i % 4;
    }
    for (const Played& p : wc.trick) {
        game::card& c = pack[static_cast<std::uint32_t>(p.suit) * 13 + p.number - 1];
        c.dealed = p.owner;
        c.throwed = true;
    }
    return pack;
}

inline std::vector<WinCase> winCases() {
    const std::vector<game::modesEN> trumps{game::VRAGEN, game::ABONDANCE, game::ABONDANCE12,
                                            game::TROEL, game::SOLO};
    const std::vector<game::modesEN> noTrumps{game::SOLOSLIM, game::MISERIE, game::GRMISERIE,
                                              game::BLMISERIE};
    const std::array<Played, 4> heartsLedTwoOfTrumps{
        {{game::HART, 4, 1}, {game::SCHO, 1, 2}, {game::HART, 13, 3}, {game::HART, 2, 0}}};
    // clang-format off
    return {
        {"twoOfTrumpsBeatsAce", game::SCHO, trumps, 1, heartsLedTwoOfTrumps, 2},
        {"noTrumpAceOfLedSuit", game::SCHO, noTrumps, 1, heartsLedTwoOfTrumps, 3},
        {"trumpLedNobodyElseTrumps", game::SCHO, trumps, 0,
         {{{game::SCHO, 2, 0}, {game::KLAV, 13, 1}, {game::KOEK, 13, 2}, {game::HART, 12, 3}}}, 0},
        {"higherTrumpOverLedTrump", game::KOEK, trumps, 3,
         {{{game::KOEK, 5, 3}, {game::KOEK, 9, 0}, {game::KLAV, 13, 1}, {game::KOEK, 1, 2}}}, 0},
        {"highestOfTwoTrumps", game::KLAV, trumps, 2,
         {{{game::HART, 13, 2}, {game::KLAV, 9, 3}, {game::KLAV, 11, 0}, {game::HART, 12, 1}}}, 0},
        {"offSuitAcesNeverWin", game::HART, noTrumps, 2,
         {{{game::KLAV, 1, 2}, {game::KOEK, 13, 3}, {game::SCHO, 13, 0}, {game::HART, 13, 1}}}, 2},
        {"ledSuitBeatsLeaderWhenHigher", game::HART, trumps, 1,
         {{{game::SCHO, 7, 1}, {game::SCHO, 12, 2}, {game::SCHO, 3, 3}, {game::KOEK, 13, 0}}}, 2},
    };
    // clang-format on
}

} // namespace trickcases

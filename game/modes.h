// SPDX-License-Identifier: GPL-3.0-or-later
// The rules' shared words: which contracts are miseries, which play with a trump, the tricks a
// contract needs and its points, the auction's levels, the names of the high ranks, the seats
// that go and the contract that follows the bidding.
#pragma once

#include "game/records.h"

#include <array>
#include <cstdint>

namespace game {

// The high ranks by name; a card's number runs from 1 (the two) to 13 (the ace).
inline constexpr std::uint32_t JACK = 10;
inline constexpr std::uint32_t QUEEN = 11;
inline constexpr std::uint32_t KING = 12;
inline constexpr std::uint32_t ACE = 13;

// Misery contracts: the declarers try to take no trick.
constexpr bool isMiserie(modesEN mode) {
    return mode == MISERIE || mode == GRMISERIE || mode == BLMISERIE;
}

// A trump counts in a trick except in the miseries and the solo slam.
constexpr bool playsWithTrump(modesEN mode) {
    return mode != SOLOSLIM && !isMiserie(mode);
}

// A contract someone plays: every mode but waiting and passing.
constexpr bool isContract(modesEN mode) {
    return mode != WACHT && mode != PAS;
}

// A contract that takes tricks rather than avoiding them.
constexpr bool takesTricks(modesEN mode) {
    return isContract(mode) && !isMiserie(mode);
}

// The contracts in which a lone declarer plays with a trump he named.
constexpr bool aloneWithTrump(modesEN mode) {
    return mode == VRAGEN || mode == ABONDANCE || mode == ABONDANCE12 || mode == SOLO;
}

// The contracts whose score counts each trick over (or under) the tricks bid.
constexpr bool countsOvertricks(modesEN mode) {
    return mode == VRAGEN || mode == ABONDANCE;
}

// A contract whose trump suit the bidder names.
constexpr bool bidsSuit(modesEN mode) {
    return mode == VRAGEN || mode == ABONDANCE || mode == ABONDANCE12 || mode == SOLO ||
           mode == TROEL;
}

// The tricks a one-player contract must take; the miseries count failed tricks, not these.
constexpr std::int32_t tricksToMake(modesEN mode) {
    switch (mode) {
    case ABONDANCE:
        return 9;
    case ABONDANCE12:
        return 12;
    case SOLO:
    case SOLOSLIM:
        return 13;
    default:
        return 0;
    }
}

// The base points of a contract on the score sheet.
constexpr std::int32_t punt(modesEN mode) {
    switch (mode) {
    case VRAGEN:
    case TROEL:
        return 2;
    case MISERIE:
        return 3;
    case ABONDANCE:
    case GRMISERIE:
        return 5;
    case ABONDANCE12:
        return 8;
    case BLMISERIE:
    case SOLO:
        return 10;
    case SOLOSLIM:
        return 15;
    default:
        return 0; // WACHT and PAS are never scored
    }
}

// A lone declarer wins or loses this many times the points, one share from each opponent.
inline constexpr std::int32_t LONE_DECLARER_FACTOR = 3;

// The ask's auction starts at five tricks for a lone asker; a pair of askers bids three more.
inline constexpr std::int32_t FIRST_ASK_LEVEL = 5;
inline constexpr std::int32_t PAIR_EXTRA_TRICKS = 3;

// A troel's pair must take nine tricks, or eight when the trump is the suit of the fourth ace.
inline constexpr std::int32_t TROEL_TRICKS = 9;
inline constexpr std::int32_t TROEL_TRICKS_FOURTH_ACE = 8;
constexpr std::int32_t troelTricks(bool trumpOfFourthAce) {
    return trumpOfFourthAce ? TROEL_TRICKS_FOURTH_ACE : TROEL_TRICKS;
}

// 1 for each seat named among the contract's players, 0 for the others.
constexpr std::array<std::uint32_t, 4> whoGoes(const std::array<std::uint32_t, 4>& players) {
    std::array<std::uint32_t, 4> wie{0, 0, 0, 0};
    for (std::uint32_t seat : players) {
        if (seat < NOPLAYER) {
            wie[seat] = 1;
        }
    }
    return wie;
}

// The contract as the trick loop plays it, set up once the bidding has given its choice.
struct Contract {
    card troef;                       // the trump, as an ace of its suit
    std::array<std::uint32_t, 4> wie; // 1 for each seat that plays the contract
    std::uint32_t firstPlayer;        // the seat that leads the first trick
    std::uint32_t spelersgaan;        // how many seats play it
    std::uint32_t slagenhalen;        // the tricks bid; 0 where the contract names none
};

// The left of the dealer leads, except in a troel, whose partner leads the first trick.
constexpr Contract contractOf(const choice& gaan, std::uint32_t dealerSeat) {
    Contract k{{ACE, gaan.kind, 0, false, false},
               whoGoes(gaan.player),
               (dealerSeat + 1) % 4,
               0,
               static_cast<std::uint32_t>(gaan.special > 0 ? gaan.special : 0)};
    if (gaan.mode == TROEL && gaan.player[1] < NOPLAYER) k.firstPlayer = gaan.player[1];
    for (std::uint32_t w : k.wie)
        k.spelersgaan += w;
    return k;
}

} // namespace game

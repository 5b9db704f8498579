// SPDX-License-Identifier: GPL-3.0-or-later
// The rules' shared words: which contracts are miseries, which play with a trump, the tricks a
// contract needs, the names of the high ranks and the seats that go.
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

} // namespace game

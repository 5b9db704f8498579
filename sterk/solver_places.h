// SPDX-License-Identifier: GPL-3.0-or-later
// The places of a suit's cards in play, counted from its top, as the solver's table keeps them:
// four bits a suit for how many places.
#pragma once

#include "sterk/solver.h"

namespace sterk::places {

// Every place of every suit.
inline constexpr std::uint16_t ALL_PLACES = 0xDDDD;

std::uint16_t placesOf(Mask cards, Mask live);

// The places counted by placesOf as relative cards: each suit's top ones.
inline constexpr std::array<Mask, 14> topPlaces = [] {
    std::array<Mask, 14> out{};
    for (std::uint32_t k = 0; k < 14; ++k)
        out[k] = Mask{0x1FFF} & ~((Mask{1} << (13 - k)) - 1);
    return out;
}();

inline Mask placeMask(std::uint16_t places) {
    return topPlaces[places & 15u] | topPlaces[places >> 4 & 15u] << 13 |
           topPlaces[places >> 8 & 15u] << 26 | topPlaces[places >> 12 & 15u] << 39;
}

// The cards at a set of places, which is what cardCount(placeMask(places)) counts: one a place.
inline std::uint32_t placeCount(std::uint16_t places) {
    return (places & 15u) + (places >> 4 & 15u) + (places >> 8 & 15u) + (places >> 12 & 15u);
}

} // namespace sterk::places

// SPDX-License-Identifier: GPL-3.0-or-later
#include "records.h"

#include "game/pertable.h"

namespace game {

VORLAN_PER_TABLE CardAr playCards{};
VORLAN_PER_TABLE CardAr playedCards{};
VORLAN_PER_TABLE std::atomic<bool> mouse{false};
VORLAN_PER_TABLE std::atomic<char> gMode{0};
VORLAN_PER_TABLE std::uint32_t dealer = 0;

bitmapNaam chooseCard(card Kaart) {
    static constexpr char ranks[] = "23456789TJQK";
    static constexpr char suits[] = "cdsh";
    bitmapNaam name{};
    name[0] = (Kaart.number >= 1 && Kaart.number <= 12) ? ranks[Kaart.number - 1] : 'A';
    name[1] = (Kaart.color <= HART) ? suits[Kaart.color] : 'c';
    const char ext[] = ".bmp";
    for (std::size_t i = 0; i < 4; ++i)
        name[2 + i] = ext[i];
    name[6] = '\0';
    return name;
}

} // namespace game

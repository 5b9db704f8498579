// SPDX-License-Identifier: GPL-3.0-or-later
// The records the whole game exchanges, the seat/rank/suit conventions and the game's
// module variables.
#pragma once

#include "game/pertable.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace game {

// Seats: 0 is the human (bottom), 1 FINRO (left), 2 DESCAN (top), 3 HOLMAR (right).
// Play passes from seat p to (p + 1) % 4; the value 4 in a seat field means no player.
constexpr std::uint32_t NOPLAYER = 4;
// A card variable holds an index 0..51 into the pack; 52 means no card.
constexpr std::uint32_t NOCARD = 52;

enum colorEN : std::uint8_t { KLAV = 0, KOEK = 1, SCHO = 2, HART = 3 };

enum modesEN : std::uint8_t {
    WACHT = 0,
    PAS = 1,
    VRAGEN = 2,
    MISERIE = 3,
    ABONDANCE = 4,
    GRMISERIE = 5,
    ABONDANCE12 = 6,
    TROEL = 7,
    BLMISERIE = 8,
    SOLO = 9,
    SOLOSLIM = 10,
};

// Rank 1..13 is the two up to the ace; a higher number always beats a lower one of its suit.
struct card {
    std::uint32_t number;
    colorEN color;
    std::uint32_t dealed; // owner seat 0..3; 4 = not dealt yet
    bool played;          // gone for good: taken in a trick or thrown away
    bool throwed;         // on the table in the current trick (or marked for throwing away)
};

using CardAr = std::array<card, 52>;

struct mis {
    colorEN kind;
    std::uint32_t high;
};

struct choice {
    modesEN mode;
    colorEN kind;
    std::array<std::uint32_t, 4> player;
    std::int32_t special;
    colorEN specialtroel;
    std::array<mis, 4> specialmis;
};

using puntenAr = std::array<std::int32_t, 4>;
using bijhoudenpuntenAR = std::array<puntenAr, 15>;
using bitmapNaam = std::array<char, 20>;
using checkColor = std::array<std::array<bool, 4>, 4>;

// The pack in play; its order never changes during a game.
extern VORLAN_PER_TABLE CardAr playCards;
// The pile: copies of the cards in the order they were gathered during the last deal.
extern VORLAN_PER_TABLE CardAr playedCards;
// Set by the table's click handler (window thread) when it acted on a click.
extern VORLAN_PER_TABLE std::atomic<bool> mouse;
// The table's request state: 0 normal play, 'M' misery throw-away, 'S' save, 'Q' quit.
extern VORLAN_PER_TABLE std::atomic<char> gMode;
// The seat from which the packet deal counts; it stays 0.
extern VORLAN_PER_TABLE std::uint32_t dealer;

// The file name of a card's picture, for instance "Td.bmp".
bitmapNaam chooseCard(card Kaart);

// A card is in its owner's hand exactly when neither flag is set.
inline bool inHand(const card& c) {
    return !c.played && !c.throwed;
}

} // namespace game

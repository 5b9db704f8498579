// SPDX-License-Identifier: GPL-3.0-or-later
// Internal to the computer card play: what one call of whichCard has learned from the table, the
// roles and the hand before it applies the following or the leading rules.
#pragma once

#include "game/records.h"

#include <array>
#include <cstdint>

namespace game::cardplay {

struct Turn {
    // The call's arguments.
    std::uint32_t player;
    std::uint32_t firstPlayer;
    colorEN trump;
    modesEN gameMode;
    std::array<std::uint32_t, 4> wiedoetwat;
    checkColor kleurvolgen;
    std::uint32_t spelersgaan;
    std::uint32_t slagenhalen;

    // Table survey.
    std::uint32_t countPlayed;
    std::array<std::uint32_t, 4> cardsOnTable; // in card order
    std::uint32_t j;                           // how many cards lie on the table

    // Roles; NOPLAYER where a role is not filled.
    std::uint32_t teammate;
    std::uint32_t opponent1;
    std::uint32_t opponent2;
    std::uint32_t opponent;

    // Hand survey.
    std::array<std::uint32_t, 4> count; // cards per suit in the hand
    std::uint32_t totaaltroef;          // trumps not yet played, anywhere
    std::uint32_t counttroef;           // trumps in the hand
    std::uint32_t highTroef;            // card index or NOCARD
    std::uint32_t lowTroef;             // card index or NOCARD
};

inline std::uint32_t numberOf(std::uint32_t i) {
    return playCards[i].number;
}

inline bool inHandOf(std::uint32_t i, std::uint32_t player) {
    return playCards[i].dealed == player && inHand(playCards[i]);
}

// A seat has played to the trick when its place in the trick comes before the cards still to
// be laid; a seat that is not there never has.
bool hasPlayed(const Turn& t, std::uint32_t p);

// A seat may still hold a suit until it failed to follow it; a seat that is not there holds
// nothing.
bool mayHold(const Turn& t, std::uint32_t p, colorEN s);

bool isDeclarer(const Turn& t, std::uint32_t p);

// The card of a follower (the led card lies on the table).
std::uint32_t followCard(const Turn& t);

// The card of the leader (the table is empty).
std::uint32_t leadCard(const Turn& t);

} // namespace game::cardplay

// SPDX-License-Identifier: GPL-3.0-or-later
// The computer players' card play: the card a computer seat puts on the table, and the small
// helpers that classify the cards of a hand while it is scanned. Everything here is a pure rule
// over playCards and the arguments: nothing is changed, drawn or waited for.
#pragma once

#include "game/modes.h"
#include "game/records.h"

#include <array>
#include <cstdint>

namespace game {

// The card that computer seat `player` plays now: the index in playCards of a card of its hand
// (owner = player, neither flag set). When the seat follows and holds the led suit, the card is
// of the led suit. `firstPlayer` leads the current trick (equal to `player` when it leads);
// `troef.color` is the trump suit; `wiedoetwat` holds 1 for each seat of the declaring side;
// `kleurvolgen[p][s]` is false once seat p failed to follow suit s; `spelersgaan` counts the
// declarers and `slagenhalen` is the number of tricks the contract needs. Returns NOCARD only
// when the seat holds no card at all. A pick of the rules that the seat may not play is reported
// by checkedCard (game/trickrules.h), which stops a strict build.
std::uint32_t whichCard(std::uint32_t player, std::uint32_t firstPlayer, card troef,
                        modesEN gameMode, std::array<std::uint32_t, 4> wiedoetwat,
                        const checkColor& kleurvolgen, std::uint32_t spelersgaan,
                        std::uint32_t slagenhalen);

// The card a computer seat throws away: the one it named while bidding, or, when it does not
// hold that card, its highest card (the first in pack order among equal ranks).
std::uint32_t computerThrowAway(std::uint32_t seat, mis named);

// Classifies card i of a hand about to lead: a top card of the suit under test (specialcolor
// while hunting, else the card's own suit) becomes highCardColor; otherwise, with one or two
// declarers, the card may become the low candidate (or, for a lone hunter, the high trump). Feed
// the hand in ascending index order: the tie rules rely on it.
void checkUitkomen(std::uint32_t i, std::uint32_t spelersgaan, std::uint32_t& highCardColor,
                   std::uint32_t& lowCardColor, bool jagen, colorEN specialcolor);

// Keeps the highest and the lowest of the cards fed in; among equal numbers the first one stays.
void checkVolgen(std::uint32_t i, std::uint32_t& highCardColor, std::uint32_t& lowCardColor);

// The card of suit colorcheck in player's hand that just beats highCardTable, or in a misery
// contract the one that stays just under it; NOCARD when there is none.
std::uint32_t checkHoger(std::uint32_t player, std::uint32_t highCardTable, modesEN mode,
                         colorEN colorcheck);

// A seat's place in the order of the current trick: 0 for the leader, 3 for the last to play.
std::uint32_t position(std::uint32_t playerCardinal, std::uint32_t firstPlayer);

// Card i is a top card of suit s, judged by places in the pack: the last place of the suit's
// block, or the place below it once the higher places have been played.
bool isTopCard(std::uint32_t i, colorEN s);

} // namespace game

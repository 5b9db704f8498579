// SPDX-License-Identifier: GPL-3.0-or-later
// The trick phase of a deal: the four seats play a card each, trick after trick, each asked
// through its seat; the human's card at this window comes from a click on the hand.
#pragma once

#include "coach/coach.h"
#include "game/records.h"

#include <array>
#include <cstdint>

namespace game {

// Plays the tricks of a deal from the current state of playCards. nextPlayer leads the first
// trick; on return it holds the leader of the next (or the interrupted) trick. slagen counts the
// tricks per seat; the gathered cards fill playedCards from position j on. gMode tells how the
// phase ended: 0 after the last trick, 'S' for a save request, 'Q' for a quit request.
void startGame(std::uint32_t& nextPlayer, card troef, modesEN gameMode,
               std::array<std::int32_t, 4>& slagen, std::uint32_t j,
               std::array<std::uint32_t, 4> wie, std::uint32_t spelersgaan,
               std::uint32_t slagenhalen);

// Gives the complete trick on the table to its winner: the cards go out, slagen counts it, the
// trick slots are emptied. Returns the winning seat.
std::uint32_t whoWins(card troef, modesEN gameMode, std::uint32_t playerFirstCard,
                      std::array<std::int32_t, 4>& slagen);

// The card table's left-press handler (window thread): the human's hand and the save and quit
// buttons.
void mouseLeftClick(std::int32_t x, std::int32_t y);

// Whether the last trick phase was played to its end with a save request pressed too late to be
// granted: during the pause after the last trick, or while the computers finished it.
bool saveCameTooLate();

// Shows a card on the table at its owner's trick slot.
void drawCardToPlay(std::uint32_t cardToPlay);

// Registers mouseLeftClick and waits, polling every 500 ms, until the human has chosen one card
// of the hand (it is then the only card of seat 0 marked throwed) or, during the trick phase, has
// pressed save or quit. Only the first accepted click of the wait marks a card; clicks on the hand
// at any other time mark nothing. With gMode 'M' (the misery throw-away) the click marks the card
// without any suit rule and draws nothing, and only a card ends the wait.
void waitForHumanCard();
// The same wait with the coach at hand: its advice on the question when the player asks.
void waitForHumanCard(const coach::Question& q);

} // namespace game

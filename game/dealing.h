// SPDX-License-Identifier: GPL-3.0-or-later
// The two ways a pack is dealt: the first deal of a game (from a deck file chosen by a hidden
// player name, or at random) and every later deal (the previous deal's pile, cut and handed out
// in packets of four, five and four).
#pragma once

#include "game/records.h"

namespace game {

// The first deal of a game. The names "SOVIK", "TULPA", "MADRIGO" and "VUXO" take the pack from
// "soloslim.txt", "solo.txt", "troel.txt" and "test.txt", found where the game's files are found,
// exactly as the file holds it. Any other name, or a deck file that is missing or not a proper
// deal (a line naming the file and the fault then goes to standard error), deals a fresh pack at
// random and switches the card generator to the platform generator for the rest of the run.
CardAr dealFirst(const char* naam);

// Cuts the pile playedCards at a random place and gives the cards of playCards their new owners
// in packets of 4, 5 and 4 to seats dealer+1, dealer+2, dealer+3 and dealer; clears the flags.
void deal();

// The pack in its fixed order (clubs, diamonds, spades, hearts, each from two to ace), not dealt.
CardAr freshPack();

// A source of whole numbers below a bound, every one as likely.
using RandomBelow = std::uint32_t (*)(std::uint32_t bound);
// The whole pack dealt afresh from such a source: thirteen cards a seat, every layout as
// likely. A table over the network deals every deal so, from the system's secure source: a
// pile cut at one of 52 places would let a player who knows the pile (it is gathered in the
// open) work out every hand from their own.
CardAr dealFresh(RandomBelow below);

} // namespace game

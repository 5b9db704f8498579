// SPDX-License-Identifier: GPL-3.0-or-later
// The driver of a game from deal to deal: a new game from the menu or a saved one resumed at its
// interrupted trick, the misery throw-away, and saving from the table.
#pragma once

#include "game/dealing.h"
#include "game/records.h"
#include "persistence/history.h"
#include "seats/events.h"

#include <array>
#include <cstdint>

namespace game {

// What the save and load steps tell the player, each shown on an empty table.
inline constexpr const char* SAVE_DONE = "Save Successfull!";
inline constexpr const char* SAVE_FAILED =
    "Opslaan mislukt! De vorige opgeslagen partij blijft bewaard.";
inline constexpr const char* SAVE_FAILED_FIRST = "Opslaan mislukt! De partij is niet opgeslagen.";
inline constexpr const char* LOAD_MISSING = "Er is geen opgeslagen partij om te laden.";
inline constexpr const char* LOAD_DAMAGED =
    "De opgeslagen partij is beschadigd en kan niet geladen worden.";
// After a save pressed in a practice deal, which ends it.
inline constexpr const char* PRACTICE_NOT_SAVED = "Een oefenronde wordt niet opgeslagen.";
// On the score sheet, after a save pressed once the last trick was under way.
inline constexpr const char* SAVE_TOO_LATE = "Niet opgeslagen: de ronde was al uitgespeeld.";
inline constexpr std::uint32_t SAVE_MESSAGE_MS = 5000;
inline constexpr std::uint32_t LOAD_MESSAGE_MS = 3000;

// mode 'S' starts a new game (the other arguments are not read, the name is asked); mode 'L'
// continues the saved deal with the tricks taken, the leader of the interrupted trick, the
// contract, the name, the totals and the score sheet given. Returns when the game ends.
void play(char mode, puntenAr slagen, std::uint32_t firstplayer, choice gaan, bitmapNaam naam,
          puntenAr behaaldepunten, bijhoudenpuntenAR bijhoudenPunten);

// A one-deal practice game with the four hands and the dealer of a recorded deal, against the
// kind of computer players of then. Its deal and result go to the history marked as practice;
// the pack, the pile and the player's choice of computer players are as before afterwards.
void playPractice(const fileSystem::DealRecord& deal);

// A new game's name field starts with the name of the last game begun at this window; a tool
// that plays many programs' runs in one process forgets it between them, as a new program has
// none.
void forgetLastName();

// A game at a table over the network, on the calling thread: every seat is seated by the
// caller, every deal is dealt afresh from `below`, and nothing is drawn to wait for, recorded or
// saved; the seats hear what happens. Returns when a total reaches 50, or once a seat set the
// table's request to quit (gMode 'Q').
void playAtTable(RandomBelow below);

// Reads "save.txt" and continues its deal; a missing or damaged file shows a message and
// returns to the menu with nothing changed.
void load();
// The same for the game kept after its last trick; false (nothing shown) when it cannot be read.
bool continueKept();

// A deal begins: everybody is told its number and dealer, each seat its own hand, and the
// history the whole pack of game::playCards (for a resumed deal also what the save held).
void tellDeal(std::uint32_t number, std::uint32_t dealerSeat,
              const events::Resumed* saved = nullptr);

// Every player throws away one card before the first trick of a misery deal: the human by
// clicking, each computer seat the card it named during the bidding; each seat is asked.
void throwAwayCard(choice gaan, std::array<std::uint32_t, 4> wie);

// Writes the game to "save.txt" and shows the outcome for five seconds. Returns whether the
// game was stored (the game kept after its last trick is then forgotten); after a failure the
// previous save is still there as it was.
bool save(puntenAr slagen, std::uint32_t first, choice gaan, bitmapNaam naam, puntenAr punten,
          bijhoudenpuntenAR puntenTabel);

} // namespace game

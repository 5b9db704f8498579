// SPDX-License-Identifier: GPL-3.0-or-later
// The save file "save.txt", in the working directory or in a folder chosen at start: one saved
// game, a deal in progress, kept as text (two card blocks, the tricks, the leader, the contract,
// the totals, the score sheet and the player's name on 136 lines).
#pragma once

#include "game/records.h"

#include <cstdint>
#include <string>

namespace fileSystem {

// The file the game is saved in. A new save is written under a name of its own beside it,
// "save.txt." and six more characters, and replaces the previous save only once it is complete.
inline constexpr const char* SAVE_FILE = "save.txt";

// The folder "save.txt" lives in, chosen once at start, before the first save or load; empty
// (as at start) is the working directory. A folder that does not exist yet is made, with mode
// 0700, by the first save.
void useSaveFolder(std::string folder);
// No folder may be used (an installed game that finds no absolute folder of the player's):
// every save fails and there is nothing to load.
void useNoSaveFolder();
// Where "save.txt" is read and written now; empty when no folder may be used.
std::string savePath();

// What "save.txt" holds: the pack and the pile, the tricks taken, the leader of the
// interrupted trick, the contract, the name, the totals and the score sheet.
struct SavedGame {
    game::CardAr deck{};
    game::CardAr pile{};
    game::puntenAr slagen{};
    std::uint32_t first = 0;
    game::choice gaan{};
    game::bitmapNaam name{};
    game::puntenAr punten{};
    game::bijhoudenpuntenAR tabel{};
};

// The 136 lines of s as writeSavedGame writes them, whether the reader would take them or not.
std::string savedText(const SavedGame& s);

// Gets the save folder ready for the next save: makes it when missing and removes what saves
// killed long ago left behind. False when there is no folder to save in. The previous save is
// not touched.
bool prepareSave();

// Writes s as the 136 lines (the name up to its first NUL) to a temporary file of its own,
// flushes it to disk and only then puts it in the place of "save.txt", so that copies of the
// game saving at once each leave a whole file. A game the reader would refuse (a total beyond
// its range, say) is not written. Returns false when any step failed; "save.txt" is then as
// it was.
bool writeSavedGame(const SavedGame& s);

// Reads "save.txt" into s. Everything is checked before anything is given back: when the file
// is missing, unreadable, short, holds a token that is not a number, a value out of range, a
// pack that is not 52 distinct cards dealt 13 to each seat with none on the table, or a pile
// and trick counts that do not fit the pack, the result is false, s is left as it was and
// fault says what was wrong. The fields specialtroel and specialmis of gaan are not stored;
// they come back cleared.
bool readSavedGame(SavedGame& s, std::string& fault);

// writeSavedGame for the game's own variables; a null name is written as an empty one.
bool writeInFile(game::CardAr deck, game::CardAr deckPlayed, game::puntenAr slagen,
                 std::uint32_t first, game::choice gaan, const char* name, game::puntenAr punten,
                 game::bijhoudenpuntenAR puntenTabel);

// readSavedGame into the game's own variables, without the fault; on false every argument is
// left as it was.
bool readFromFile(game::CardAr& deck, game::CardAr& savedDeck, game::puntenAr& slagen,
                  std::uint32_t& first, game::choice& gaan, game::bitmapNaam& name,
                  game::puntenAr& punten, game::bijhoudenpuntenAR& puntenTabel);

// Whether there is a saved game to load at all.
bool saveExists();

// The game in progress kept after every trick, in a file of its own beside "save.txt" (never
// "save.txt" itself) and in its layout, so that the next start can offer to continue it when
// the program was closed or a game ended without a save. It is written, read and removed as
// the save is written and read; "save.txt" and the deck files are never touched by it.
inline constexpr const char* KEPT_FILE = "autosave.txt";
std::string keptPath();
bool writeKeptGame(const SavedGame& s);
bool readKeptGame(SavedGame& s, std::string& fault);
bool keptExists();
void dropKeptGame();

} // namespace fileSystem

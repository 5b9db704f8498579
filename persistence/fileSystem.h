// SPDX-License-Identifier: GPL-3.0-or-later
// The game's text files. The card block is the text layout of a pack:
// 52 lines, one per entry in pack order, each holding index, rank, suit code, owner, played flag
// and on-table flag, every field right-aligned and followed by one blank, lines ending in CR LF.
// The deck files "test.txt", "troel.txt", "solo.txt" and "soloslim.txt" hold one card block each.
#pragma once

#include "game/records.h"
#include "persistence/textio.h"

#include <string>

namespace fileSystem {

// Appends one card block of deck to the text f.
void saveCards(game::CardAr deck, std::string& f);

// Reads one card block from the current position of f into all 52 entries of deck. The numbers
// may be split by any blanks and line breaks; the index field is read and ignored, a suit code
// other than 0, 1 or 2 reads as clubs and a flag other than 1 as not set. False when the text
// ends early, holds a token that is not a number, or a rank outside 1..13 or an owner outside
// 0..4; deck is then left as it was and fault says where and what.
bool readDeck(game::CardAr& deck, TextFile& f, std::string& fault);

// Whether deck holds the 52 different cards of the pack, each owned by a seat and 13 by every
// seat. Otherwise false, and fault names the first thing wrong. The played and on-table marks
// are not looked at.
bool packFits(const game::CardAr& deck, std::string& fault);

// Whether deck is a fresh deal: the pack fits and no card is played or on the table. Otherwise
// false, and fault names the first thing wrong.
bool checkDeal(const game::CardAr& deck, std::string& fault);

// How a deck file's bare name becomes the path it is read at. The program hands down its finder
// of the game's files once, at start, so that the deck files are found where the pictures are;
// until then (and for none) a name is read as given, in the working directory.
using FileFinder = std::string (*)(const char* name);
void useFileFinder(FileFinder find);

// Reads the deck file of that name, through the finder in use: one card block that must be a fresh
// deal. On failure deck is left as it was and fault says why.
bool readDeckFile(const char* name, game::CardAr& deck, std::string& fault);

} // namespace fileSystem

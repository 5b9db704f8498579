// SPDX-License-Identifier: GPL-3.0-or-later
// What the parts of the card table share inside the driver: the hand's wait, the table's
// requests (save, stop) and the trick loop.
#pragma once

#include "game/pertable.h"
#include "game/records.h"
#include "screens/layout.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace game::table {

inline constexpr const char* SAVE_PICTURE = "save.bmp";
inline constexpr const char* QUIT_PICTURE = "quit2.bmp";

// Open only while the trick loop (or the throw-away step) waits for the human's card; the first
// accepted click closes it, so exactly one card of the human is marked per wait.
extern VORLAN_PER_TABLE std::atomic<bool> handOpen;
// True while startGame runs: only then are the save and quit buttons on the table.
extern VORLAN_PER_TABLE std::atomic<bool> tableActive;
// A save or quit press that came while a computer seat was still to play; it takes effect at the
// next moment when the trick on the table can be taken back correctly.
extern VORLAN_PER_TABLE std::atomic<char> pendingRequest;

// A save or quit was granted (gMode 'S' or 'Q').
bool requestMade();
// A quit asked for, granted just now: the player says whether to save first, to stop, or to
// play on.
void settleQuit(bool saveOffered);
// The cards on the table in the trick under way.
std::uint32_t cardsOnTable();
// The keys of the table: Ctrl+S, Escape and Ctrl+Q at any moment; while the human's card is
// awaited also the walk over the cards that may be chosen, Return, H and F1. `at` is the card in
// focus.
void readTableKeys(bool awaitingCard, std::size_t& at);
void readTableKeys();
// A click (or Return) on the hand at x, while the hand is open.
void clickOnHand(std::int32_t x);
// The places of the cards the human may choose now, in the order of the hand.
std::vector<layout::Zone> choosableCards();
// The human's card lying on the table in the trick under way, or NOCARD.
std::uint32_t humanCardOnTable();

} // namespace game::table

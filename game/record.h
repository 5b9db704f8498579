// SPDX-License-Identifier: GPL-3.0-or-later
// What the driver keeps of a game for the history: it gathers each deal as it is played and
// hands the finished record to the history file.
#pragma once

#include "game/records.h"
#include "persistence/history.h"

#include <cstdint>
#include <string>

namespace game {

// Shown on the score sheet the first time in a run that the history could not be added to.
inline constexpr const char* HISTORY_FAILED = "De geschiedenis kon niet bijgewerkt worden.";

struct GameRecorder {
    std::string id = fileSystem::newGameId();
    bool practice = false;
    std::uint32_t deals = 0;     // deals written for this game
    fileSystem::DealRecord deal; // the deal under way
};

// Whether the records go to the history file (as at start). A tool that plays thousands of games
// turns it off: every record is still made, only the disk is spared.
void keepHistory(bool on);

// A game resumed from the save goes on under its own id when the history knows it: the last deal
// of that name that ended on these totals.
void continueGame(GameRecorder& r, const bitmapNaam& naam, const puntenAr& totals);

// A new deal starts from the pack as it was dealt (a resumed deal from the pack as saved).
void beginDeal(GameRecorder& r, const CardAr& pack, std::uint32_t number, std::uint32_t dealerSeat,
               const bitmapNaam& naam, bool resumed);

// The deal is over: its contract, the tricks, the totals before and after it; the block is on
// disk when this returns. Returns the note to show for a failed write, or nullptr.
const char* finishDeal(GameRecorder& r, const choice& gaan, const CardAr& pile,
                       const puntenAr& slagen, const puntenAr& before, const puntenAr& after);

// The game ended with these totals: its result goes after its last deal.
void finishGame(GameRecorder& r, const puntenAr& totals, bool won);

// Hands each finished deal's record, once it is on disk, to hook (nullptr for none); it must
// return at once. The screens start the coach's marks of the deal with it.
void onDealKept(void (*hook)(const fileSystem::DealRecord&));

// The record of the last deal finished in this run, for the score sheet's review.
const fileSystem::DealRecord& lastDeal();

} // namespace game

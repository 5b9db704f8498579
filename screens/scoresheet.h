// SPDX-License-Identifier: GPL-3.0-or-later
// Module design, second half: the name entry at the start of a game, the score sheet after
// every finished deal and the end picture of a game.
#pragma once

#include "game/pertable.h"
#include "game/records.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace design {

// The score sheet's continue picture was clicked (set by exitGamepoints, reset by drawPoints).
extern VORLAN_PER_TABLE std::atomic<bool> exitgamepoints;
// The name dialog's continue picture was clicked (set by quitgiveName, reset by giveName).
extern VORLAN_PER_TABLE std::atomic<bool> namegiven;
// The player left the name dialog with Escape: no game is to start (reset by giveName).
extern VORLAN_PER_TABLE std::atomic<bool> namecancelled;

// Scores the deal just played (gameNumber counts from 1), updates the totals in place, shows the
// sheet of the last 15 deals newest on top and waits for the continue click; returns the sheet.
// A note, if given, stands at the foot of the sheet, under the summary line that says what the
// deal was (when given). The table's buttons are shown unavailable.
// With a review, the sheet offers "Bekijk het spel", which runs it and then shows the sheet again.
game::bijhoudenpuntenAR drawPoints(std::uint32_t gameNumber, game::puntenAr& behaaldepunten,
                                   game::bijhoudenpuntenAR keeppointsAR, game::puntenAr slagen,
                                   game::modesEN mode, std::array<std::uint32_t, 4> wiegaat,
                                   game::bitmapNaam naam, std::int32_t slagennodig,
                                   std::uint32_t spelersgaan, const char* note = nullptr,
                                   void (*review)() = nullptr, const char* summary = nullptr);
// The same sheet for a deal scored elsewhere (a table over the network scores on its server):
// the totals after the deal are given, not worked out here, and the table has no buttons to
// show unavailable.
game::bijhoudenpuntenAR drawScored(std::uint32_t gameNumber, const game::puntenAr& totals,
                                   game::bijhoudenpuntenAR keeppointsAR, game::bitmapNaam naam,
                                   const char* note = nullptr, void (*review)() = nullptr,
                                   const char* summary = nullptr);
// Left-click callback of the score sheet.
void exitGamepoints(std::int32_t x, std::int32_t y);

// Shows the name dialog and returns the typed name (at most 18 characters, NUL-terminated); the
// field starts with the name given (the last one used), which the player may keep or change.
game::bitmapNaam giveName(const char* start = "");
// Reads a name from the key queue, echoing it at (x, y) with a text cursor after it; each
// character takes spatie_x pixels on a line spatie_y high that is erased with color. Return (or
// the continue picture) takes the name only once it holds a character.
game::bitmapNaam readname(std::uint32_t x, std::uint32_t spatie_x, std::uint32_t y,
                          std::uint32_t spatie_y, std::uint32_t color, const char* start = "");
// Left-click callback of the name dialog.
void quitgiveName(std::int32_t x, std::int32_t y);

// Shows the end picture naam over the place of the top hand, clear of the final scores, with
// the winner under the sheet's rows; the sheet's own pictures, which do nothing any more, go.
// After a pause, in which keys and clicks are dropped, it waits for a key or a click of its
// own: true when it was the "Nieuwe partij" button (a new game with the same name and
// opponents), false for any other key or click (the main menu).
bool drawFinalMap(const char* naam, const game::puntenAr& totals);

} // namespace design

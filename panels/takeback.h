// SPDX-License-Identifier: GPL-3.0-or-later
// The take-back at the table: while a deal is played, Ctrl+Z or a press on the "Terug" button
// takes back the player's last card or bid and everything the computer players did after it.
// The driver says when there is something to take back; the waits of the bidding and of the
// table show the button and throw Asked when the player takes back, which the driver catches
// to play the deal again up to that decision.
#pragma once

#include "screens/focus.h"

#include <cstdint>

namespace takeback {

constexpr std::uint32_t KEY = 'Z';

// Thrown on the main thread from a wait of the player's once a take-back is asked.
struct Asked {};

// Main thread, the driver: whether the player has a choice of this deal to take back (and the
// setting allows it). Nothing is offered until it is said.
void offer(bool possible);
bool offered();

// Main thread: a decision of the player begins; the button shows while something can be taken
// back. end() takes it away, putting back what it covered.
void begin();
void end();
// Whether a key stroke asks for the take-back: Ctrl+Z while one is offered.
bool asks(const focus::Stroke& stroke);
// Window thread: whether a press at (x, y) lies on the button shown; it asks for the take-back,
// which the main thread takes up at its next look.
bool pressAt(std::int32_t x, std::int32_t y);
// Main thread: throws Asked when the button was pressed since begin().
void check();
// Main thread: the button's press or the key, wherever it came from: ends the decision and
// throws Asked.
[[noreturn]] void takeBack();

} // namespace takeback

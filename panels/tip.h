// SPDX-License-Identifier: GPL-3.0-or-later
// The coach beside the table. At every decision of the human a small "Tip" picture waits; the
// key H or a press on it asks the coach, which works on a thread of its own so that the screen
// keeps answering, and once the advice has come the advised button, ace or card is outlined in
// the coach's colour with one line of text. With the tips setting off nothing of it is drawn
// and H does nothing.
#pragma once

#include "coach/coach.h"
#include "screens/focus.h"
#include "screens/layout.h"

#include <cstdint>
#include <vector>

namespace tip {

constexpr const char* PICTURE = "Tip.bmp";
constexpr std::uint32_t KEY = 'H';
// The colour of the coach's line of text.
constexpr std::uint32_t LINE_COLOR = 255 + 256 * 255 + 65536 * 255;

// A place the human may choose, and the coach's option it stands for (a mode, a suit, a card).
struct Place {
    std::uint32_t value;
    layout::Zone zone;
};

// Main thread: a decision of the human begins. Shows the picture and keeps the question for
// when the player asks.
void begin(const coach::Question& q, const std::vector<Place>& places);
// Main thread: the player asked; the coach starts unless it already has.
void ask();
// Whether a key stroke asks for the advice.
bool asks(const focus::Stroke& stroke);
// Window thread: whether a press at (x, y) lies on the picture; it asks for the advice, which
// the main thread takes up at its next update.
bool pressAt(std::int32_t x, std::int32_t y);
// Main thread, in the wait loops: takes up a press from the window thread and shows the advice
// once it has come. True while the advice is still being worked out, so that the wait looks
// again soon.
bool update();
// Main thread: the decision is taken; the picture, the mark and the line go. An advice still
// being worked out is stopped, and its thread is joined before this returns.
void end();

// For tests: whether the advice of the open decision has been shown, and its text.
bool shown();
const coach::Advice& lastAdvice();
// For tests: waits (really) until the advice asked for has been worked out.
void awaitAdvice();
// For tests: whether a thread of the coach is running or not yet joined.
bool working();

} // namespace tip

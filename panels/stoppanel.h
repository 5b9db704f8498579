// SPDX-License-Identifier: GPL-3.0-or-later
// The interruptions of a game in progress: the panel that asks before a game is stopped, the
// wish to end the program once it has stopped, and the rules pages opened from the table.
#pragma once

#include <cstdint>

namespace stoppanel {

enum class Answer : std::uint8_t { SAVE_AND_STOP, STOP, PLAY_ON };

// Shows the panel over the table and waits for an answer, by mouse or by keys (Up, Down and Tab
// walk the answers, Return or Space takes one, Escape plays on). Without saveOffered the first
// answer is not offered. What the panel covered, and the click handler, are put back.
Answer ask(bool saveOffered);

// Ctrl+Q: once the game has stopped, the program ends instead of showing the main menu. A
// game played on forgets the wish.
void endProgramAfterStop(bool wanted);
bool programEnds();

// F1 during a game: the rules pages, which live in a higher layer and are handed down at start;
// the screen is put back as it was when they close. Nothing happens before they are handed down.
void useRulesPages(void (*pages)());
void showRulesPages();

} // namespace stoppanel

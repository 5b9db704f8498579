// SPDX-License-Identifier: GPL-3.0-or-later
// The trick loop's automatic plays, each switched on from the settings page: the human's only
// playable card played for them, and a decided deal played out quickly.
#pragma once

#include "game/pace.h"
#include "game/records.h"
#include "sterk/decided.h"

#include <array>
#include <cstdint>

namespace game::autoplay {

// The line shown on the table once a deal is decided.
inline constexpr const char* DECIDED_NOTE = "De rest van het spel ligt vast";
// How long the line of a decided deal stands before the rest plays itself, at the normal pace:
// long enough to read it, however few tricks are left.
inline constexpr std::uint32_t DECIDED_NOTE_MS = 1500;
// How long the human's only card waits before it is played, at the normal pace.
inline constexpr std::uint32_t SINGLE_CARD_MS = 400;

// The human's cards that may be played now in the trick on the table: how many, and the first
// in pack order (NOCARD when there is none).
struct Playable {
    std::uint32_t count = 0;
    std::uint32_t first = NOCARD;
};
Playable humanPlayable(const CardAr& pack);

// A new trick phase begins: no deal is decided yet.
void beginPhase();
// At the start of a trick, with the switch on: proves, if it can, that the deal is decided,
// and shows the line once it is.
void checkDecided(const DealInPlay& deal);
// The deal is decided: its remaining tricks go at the quick pace and play themselves.
bool decided();
// The pace of the shown pauses now: the quick one once the deal is decided.
Pace paceNow();

// The card played for the human without a click, after its pause, or NOCARD when the human is to
// choose: every card of a decided deal, and with the switch on the only card that may be played.
std::uint32_t cardForHuman();

} // namespace game::autoplay

// SPDX-License-Identifier: GPL-3.0-or-later
// Which screen the shown frame is, read two ways: at a glance from a few pixels, cheap enough for
// every sleep of a long soak, and by a closer look that compares the pictures the game loads.
#pragma once

#include <cstdint>

namespace scripted {

enum class Screen : std::uint8_t {
    Unknown, // a message on an empty table (to a closer look), or something no player could name
    Intro,
    Menu,
    NameEntry,
    Bidding, // to a glance, the card table before its trick phase: bidding, throw-away, resumed
    ThrowAway,
    Trick,
    ScoreSheet, // to a glance, also the end picture drawn over it
    Winner,
    Loser,
    Rules,
    Message,   // to a glance, an empty green table with a message (saving, loading)
    Settings,  // to a glance, the rules pages (they share the green)
    StopPanel, // the panel over the table that asks before a game is stopped
    Statistics,
    Review, // the review of a recorded deal
};

const char* nameOf(Screen s);

// From a few pixels; it tells neither the intro (Unknown), the throw-away nor the end pictures.
Screen glance();

// From the pictures; it tells everything but a message, which is Unknown.
Screen look();

// Whether the stop panel is over the table (both readings check it first).
bool stopPanelShown();

// The rules page shown (1..5), read from its picture, or 0.
int rulesPage();

} // namespace scripted

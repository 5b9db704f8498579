// What the soak player reads from the shown frame, as a person reads the table: which screen is
// up at a glance of a few pixels, and through the shared screen reader the contract box, the
// numbers and the texts at the places the screens write them.
#pragma once

#include "tools/scripted/contract.h"
#include "tools/scripted/reader.h"

#include <cstdint>

namespace soak {

using scripted::BLACK;
using scripted::Contract;
using scripted::describe;
using scripted::GREEN;
using scripted::isGreen;
using scripted::isRed;
using scripted::readContract;
using scripted::SHEET;
using scripted::textShown;
using scripted::tricksShown;

enum class Screen : std::uint8_t {
    Other,  // the intro, or anything not recognised
    Menu,   // the main menu
    Name,   // the name dialog
    Table,  // the card table before the trick phase: bidding, throw-away, a resumed deal
    Tricks, // the card table with its save and quit buttons
    Sheet,  // the score sheet (and the end picture drawn over it)
    Rules,  // a rules page
    Message // an empty green screen with a message (saving, loading)
};

Screen readScreen();
const char* screenName(Screen s);

} // namespace soak

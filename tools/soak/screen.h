// What the soak player reads from the shown frame, as a person reads the table: which screen is
// up, the contract in the contract box, numbers and texts at the places the screens write them.
#pragma once

#include "game/records.h"

#include <cstdint>
#include <string>

namespace soak {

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

// Pixels of the shown frame, 0x00RRGGBB.
constexpr std::uint32_t GREEN = 0x00B000;
constexpr std::uint32_t RED = 0xB00000;
bool isGreen(std::int32_t x, std::int32_t y);
bool isRed(std::int32_t x, std::int32_t y);

// Whether text in style 1 and a colour of module Wimdows stands at (x, y) on plain background
// bg (0x00RRGGBB), with nothing else in the margin of pixels right after it. The first skip
// columns are not compared (the contract box starts on the top hand zone's right edge), nor
// anything from x = limit on.
bool textShown(const std::string& text, std::int32_t x, std::int32_t y, std::uint32_t color,
               std::uint32_t bg = GREEN, std::uint32_t margin = 10, std::uint32_t skip = 0,
               std::int32_t limit = 1 << 20);

// The contract as the contract box shows it. kind is known only for contracts with a trump.
struct Contract {
    game::modesEN mode = game::PAS;
    game::colorEN kind = game::KLAV;
    bool kindShown = false;
    std::array<std::uint32_t, 4> player{4, 4, 4, 4};
    std::int32_t special = 0;
};

// Reads the contract box; false (and why) when it does not show a contract.
bool readContract(Contract& c, std::string& why);
std::string describe(const Contract& c);

// The trick count the table shows for a seat, tried against one expected value.
bool tricksShown(std::uint32_t seat, std::int32_t count);

// The mode's text in a bid area or the contract box.
const char* modeText(game::modesEN m);

} // namespace soak

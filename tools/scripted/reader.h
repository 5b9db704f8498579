// SPDX-License-Identifier: GPL-3.0-or-later
// The screen reader of the scripted players (the tests' players and the soak player): what the
// shown frame of the headless window says, read from its pixels as a person reads the table.
// Call it where the window thread is idle: in a sleep hook, or after the window is gone.
#pragma once

#include "platform/headless.h"
#include "platform/platform.h"
#include "screens/layout.h"
#include "wimdows/Wimdows.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace scripted {

// The screens' palette as pixels of the shown frame, 0x00RRGGBB.
constexpr std::uint32_t GREEN = platform::headless::toPixel(Wimdows::TABLE_GREEN);
constexpr std::uint32_t RED = platform::headless::toPixel(Wimdows::TABLE_RED);
constexpr std::uint32_t SHEET = platform::headless::toPixel(Wimdows::SHEET_GREY);
constexpr std::uint32_t DIALOG = platform::headless::toPixel(Wimdows::DIALOG_GREY);
constexpr std::uint32_t BLACK = platform::headless::toPixel(Wimdows::BLACK);
constexpr std::uint32_t WHITE = platform::headless::toPixel(Wimdows::DEALER_WHITE);
constexpr std::uint32_t BLUE = platform::headless::toPixel(Wimdows::BID_BLUE);
constexpr std::uint32_t RULES_GREEN = platform::headless::toPixel(Wimdows::RULES_GREEN);
constexpr std::uint32_t INTRO_GREY = platform::headless::toPixel(Wimdows::INTRO_GREY);
static_assert(GREEN == 0x00B000 && BLUE == 0x0000B0, "pixels are 0x00RRGGBB");

// A pixel of the shown frame; 0 outside it.
std::uint32_t pixel(std::int32_t x, std::int32_t y);
inline bool isGreen(std::int32_t x, std::int32_t y) {
    return pixel(x, y) == GREEN;
}
inline bool isRed(std::int32_t x, std::int32_t y) {
    return pixel(x, y) == RED;
}

// How a text is compared: its box as the font draws it on the background, followed by margin
// columns of background. The first skip columns are not compared (where the text starts on a
// line of something else), nor anything from x = limit on. With inkOnly, the background inside
// the text does not count either, so that a frame line close to the text does not matter.
struct TextLook {
    std::uint32_t margin = 10;
    std::uint32_t skip = 0;
    std::int32_t limit = 1 << 20;
    bool inkOnly = false;
};

// Whether text in style 1 and colour rgb (0x00RRGGBB) stands at (x, y) on a plain background
// bg; false when its box leaves the frame.
bool textShown(const std::string& text, std::int32_t x, std::int32_t y, std::uint32_t rgb,
               std::uint32_t bg, TextLook look = {});

// The number written at (x, y), tried against every value in lo..hi.
std::optional<std::int32_t> numberShown(std::int32_t x, std::int32_t y, std::uint32_t rgb,
                                        std::uint32_t bg, std::int32_t lo, std::int32_t hi,
                                        TextLook look = {});

// A picture as the game loads it, scaled to the size it is drawn at; empty when it is missing.
const platform::Image& picture(const std::string& file, std::uint32_t w, std::uint32_t h);

// Whether the frame shows (most of) a picture drawn at (x, y): at least share of a sample of its
// pixels (every stride-th column and row, inside the frame) are equal. With rows set, only the
// picture's first rows count, for pictures partly covered or still being revealed.
bool pictureShown(const std::string& file, std::int32_t x, std::int32_t y, std::uint32_t w,
                  std::uint32_t h, double share = 0.9, std::uint32_t stride = 3,
                  std::uint32_t rows = 0);

// The pixels of a rectangle (both corners included) that pass a test, and a copy of them.
int pixelsWhere(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                bool (*test)(std::uint32_t pixel));
std::vector<std::uint32_t> block(std::int32_t x0, std::int32_t y0, std::int32_t x1,
                                 std::int32_t y1);
// Text ink: close to black, or the bidding's blue (blue well above red and green).
bool dark(std::uint32_t pixel);
bool bluish(std::uint32_t pixel);

// The x a player clicks to take the k-th card (0-based, played ones counted) of his hand: the
// middle of the part of the card that shows.
constexpr std::int32_t handColumnX(std::uint32_t k) {
    return layout::handCard(k).middle().x;
}

} // namespace scripted

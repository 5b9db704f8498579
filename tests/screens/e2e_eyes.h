// SPDX-License-Identifier: GPL-3.0-or-later
// The eyes of the end-to-end player: what the shown frame says, read from its pixels only, as a
// person at the table would read it. Pictures are compared with the same files the game loads.
#pragma once

#include "platform/headless.h"
#include "tools/scripted/reader.h"
#include "tools/scripted/screens.h"

#include <cstdint>

namespace e2e {

namespace hl = platform::headless;
using scripted::BLACK;
using scripted::BLUE;
using scripted::DIALOG;
using scripted::GREEN;
using scripted::INTRO_GREY;
using scripted::pictureShown;
using scripted::pixel;
using scripted::RED;
using scripted::SHEET;
using scripted::textShown;

// Text as the end-to-end player reads it: the ink of the letters, then 8 columns of background.
constexpr scripted::TextLook INK{8, 0, 1 << 20, true};

using scripted::look;
using scripted::nameOf;
using scripted::rulesPage;
using scripted::Screen;

// Pixels close to black in a rectangle (both corners included): text written in black.
inline int darkPixels(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    return scripted::pixelsWhere(x0, y0, x1, y1, scripted::dark);
}

// --- The places of the screens ---

struct Point {
    std::int32_t x;
    std::int32_t y;
};

struct Button {
    const char* file;
    Point at;
};

// The menu buttons, 120 x 50: play, rules, load, quit.
constexpr Button menuButtons[4] = {{"play.bmp", {130, 250}},
                                   {"rules.bmp", {400, 250}},
                                   {"load.bmp", {130, 400}},
                                   {"quit.bmp", {400, 400}}};

// The bidding's mode buttons, 100 x 30, in the order of the game's modes (no button for a troel).
constexpr Button modeButtons[11] = {{"Wacht.bmp", {121, 180}},       {"Pas.bmp", {419, 440}},
                                    {"Vragen.bmp", {121, 245}},      {"Miserie.bmp", {121, 310}},
                                    {"Abondance.bmp", {121, 375}},   {"GRMiserie.bmp", {121, 440}},
                                    {"Abondance12.bmp", {419, 180}}, {nullptr, {0, 0}},
                                    {"BLMiserie.bmp", {419, 245}},   {"Solo.bmp", {419, 310}},
                                    {"SoloSlim.bmp", {419, 375}}};

// The aces of the suit choice, 50 x 70, by suit: clubs, diamonds, spades, hearts.
constexpr Button aces[4] = {
    {"Ac.bmp", {298, 223}}, {"Ad.bmp", {357, 288}}, {"As.bmp", {298, 357}}, {"Ah.bmp", {243, 288}}};

constexpr Button arrow{"Pijl.bmp", {400, 499}};  // go on in the auction
constexpr Button cross{"Kruis.bmp", {460, 499}}; // drop out

inline Point centre(const Button& b, std::int32_t w, std::int32_t h) {
    return {b.at.x + w / 2, b.at.y + h / 2};
}

using scripted::handColumnX;
constexpr std::int32_t HAND_Y = 590;

// The trick slots' top-left corners by seat; a card covers all but the slot's last column and row.
constexpr Point slots[4] = {{300, 355}, {245, 290}, {300, 225}, {355, 290}};

// A slot is empty when its red shows where a card would lie.
inline bool slotEmpty(std::uint32_t seat) {
    const Point s = slots[seat];
    return pixel(s.x + 5, s.y + 5) == RED && pixel(s.x + 25, s.y + 35) == RED &&
           pixel(s.x + 44, s.y + 64) == RED;
}

inline int cardsOnTable() {
    int n = 0;
    for (std::uint32_t s = 0; s < 4; ++s)
        n += slotEmpty(s) ? 0 : 1;
    return n;
}

} // namespace e2e

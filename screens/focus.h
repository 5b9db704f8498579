// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard's side of the screens: the key codes they answer to, and the focus, a 2-pixel
// outline around the place that Return would press. The focus is drawn only once the player has
// used a key that moves it, so that a mouse player sees every screen as it always was.
#pragma once

#include "screens/layout.h"

#include <cstddef>
#include <cstdint>

namespace focus {

// Virtual-key codes, as the key queue delivers them.
constexpr std::uint32_t BACKSPACE = 8;
constexpr std::uint32_t TAB = 9;
constexpr std::uint32_t RETURN = 13;
constexpr std::uint32_t SHIFT = 16;
constexpr std::uint32_t ESCAPE = 27;
constexpr std::uint32_t SPACE = 32;
constexpr std::uint32_t LEFT = 37;
constexpr std::uint32_t UP = 38;
constexpr std::uint32_t RIGHT = 39;
constexpr std::uint32_t DOWN = 40;
constexpr std::uint32_t F1 = 112;
constexpr std::uint32_t LAST_TRICK = 'L';

// A key press as the queue gives it: the code and the modifiers held with it.
struct Stroke {
    std::uint32_t key = 0;
    bool shift = false;
    bool ctrl = false;
    bool is(std::uint32_t k) const { return key == k && !ctrl; }
    bool ctrlAnd(std::uint32_t k) const { return key == k && ctrl; }
};

// The oldest key pressed since the screen began to wait; false when there is none.
bool next(Stroke& stroke);
// A screen begins to wait: keys pressed while none waited are dropped.
void beginWait();

// The step a key makes through a row of places: -1 (Left, Up, Shift+Tab), +1 (Right, Down,
// Tab) or 0; the first such key makes the focus visible from then on.
int stepOf(const Stroke& stroke);
// The place `steps` on from `at` in a row of `count`, round at the ends.
std::size_t moved(std::size_t at, std::size_t count, int steps);

// The outline's colour (red + 256 * green + 65536 * blue): bright yellow, clear on the table
// green, on the buttons and on the cards.
constexpr std::uint32_t OUTLINE_COLOR = 255 + 256 * 240;

// Draws the focus around a zone (once it is visible), erasing the previous outline first.
void show(const layout::Zone& zone);
// The same, drawn just inside the zone: for the seen part of a card that others overlap, where
// an outline around it would reach over its neighbours.
void showInside(const layout::Zone& zone);
// Erases the outline, putting back exactly what it covered.
void hide();
// Whether the focus is drawn now.
bool drawn();

} // namespace focus

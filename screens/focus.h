// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard's side of the screens: the key codes they answer to, and the focus, a 2-pixel
// outline around the place that Return would press. The focus is drawn only once the player has
// used a key that moves it, so that a mouse player sees every screen as it always was.
#pragma once

#include "platform/keys.h"
#include "screens/layout.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace focus {

// The key codes the screens answer to, as the key queue delivers them.
using platform::keys::BACKSPACE;
using platform::keys::DOWN;
using platform::keys::ESCAPE;
using platform::keys::F1;
using platform::keys::LEFT;
using platform::keys::RETURN;
using platform::keys::RIGHT;
using platform::keys::SHIFT;
using platform::keys::SPACE;
using platform::keys::TAB;
using platform::keys::UP;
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
// A screen begins to wait for the player, once it shows: the keys pressed and the presses made
// before it showed belonged to the screen before, and are dropped. A screen that took the mouse
// from another (the stop question, the rules pages) calls it again as it hands back, so that
// the presses it consumed reach nobody else.
void beginWait();

// The step a key makes through a row of places: -1 (Left, Up, Shift+Tab), +1 (Right, Down,
// Tab) or 0; the first such key makes the focus visible from then on.
int stepOf(const Stroke& stroke);
// The place `steps` on from `at` in a row of `count`, round at the ends.
std::size_t moved(std::size_t at, std::size_t count, int steps);

// The outline's colour (red + 256 * green + 65536 * blue): bright yellow, clear on the table
// green, on the buttons and on the cards.
constexpr std::uint32_t OUTLINE_COLOR = 255 + 256 * 240;

// An outline two pixels thick whose outer edge is the box (both corners included): its four
// sides, which share no pixel, and the outline drawn in OUTLINE_COLOR unless told another. The
// focus, the last trick's winner and the coach's mark are outlined with it.
std::array<layout::Box, 4> outlineSides(const layout::Box& outer);
void drawOutline(const layout::Box& outer, std::uint32_t color = OUTLINE_COLOR);

// Draws the focus around a zone (once it is visible), erasing the previous outline first.
void show(const layout::Zone& zone);
// The same, drawn just inside the zone: for the seen part of a card that others overlap, where
// an outline around it would reach over its neighbours.
void showInside(const layout::Zone& zone);
// Erases the outline, putting back exactly what it covered.
void hide();
// Whether the focus is drawn now.
bool drawn();

// The coach's mark: the same outline in the coach's own colour, just outside where the focus
// runs, so that both can stand around one place; the focus stays drawn over it.
constexpr std::uint32_t COACH_COLOR = 255 + 256 * 64 + 65536 * 255;
// Draws the mark around a zone, erasing the previous mark first.
void mark(const layout::Zone& zone);
// Erases the mark, putting back exactly what it covered.
void unmark();

} // namespace focus

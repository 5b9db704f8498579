// SPDX-License-Identifier: GPL-3.0-or-later
// How the SDL backend places its window: the device scale and the client size it opens with.
#pragma once

#include <cstdint>

namespace platform::sdl {

struct Placement {
    std::uint32_t scale = 1; // device pixels per logical pixel, each way
    int width = 0;           // the client size the window opens with
    int height = 0;
};

// The scale the environment and the desktop ask for, capped so that the window fits the usable
// area of the first display; on a display too small even at scale 1, a smaller window that
// fits, showing the picture scaled down. Needs SDL's video subsystem.
Placement placeWindow(std::uint32_t logicalWidth, std::uint32_t logicalHeight);

} // namespace platform::sdl

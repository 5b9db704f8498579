// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL backend's translation of keys to the platform's virtual-key codes.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace platform::sdl {

// The virtual-key code of a key, or 0 for a key the game has no code for.
std::uint32_t virtualKey(SDL_Keycode key);

} // namespace platform::sdl

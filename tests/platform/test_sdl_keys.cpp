// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl_keys.h"

#include <gtest/gtest.h>

// Checks key translation by running a table of SDL keycodes through virtualKey and comparing each
// result with its Windows virtual-key code.
TEST(SdlKeys, VirtualKeyCodes) {
    // SDL numbers letters by their lower-case character, so SDLK_a (97) must come out as 65; both
    // Enter keys share 13, both Shifts 16, and the volume key, like SDLK_UNKNOWN, gives 0.
    const std::vector<std::pair<SDL_Keycode, std::uint32_t>> cases{
        {SDLK_a, 65},      {SDLK_z, 90},        {SDLK_0, 48},        {SDLK_9, 57},
        {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_BACKSPACE, 8}, {SDLK_LSHIFT, 16},
        {SDLK_RSHIFT, 16}, {SDLK_SPACE, 32},    {SDLK_ESCAPE, 27},   {SDLK_LEFT, 37},
        {SDLK_UP, 38},     {SDLK_RIGHT, 39},    {SDLK_DOWN, 40},     {SDLK_F1, 112},
        {SDLK_F12, 123},   {SDLK_KP_0, 96},     {SDLK_KP_5, 101},    {SDLK_KP_9, 105},
        {SDLK_COMMA, 188}, {SDLK_PERIOD, 190},  {SDLK_MINUS, 189},   {SDLK_DELETE, 46},
        {SDLK_UNKNOWN, 0}, {SDLK_VOLUMEUP, 0},
    };
    for (const auto& [sym, code] : cases) {
        EXPECT_EQ(platform::sdl::virtualKey(sym), code) << SDL_GetKeyName(sym);
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl_keys.h"

#include <array>
#include <utility>

namespace platform::sdl {

namespace {

// Keys whose code is neither a letter's, a digit's nor a function key's.
constexpr std::pair<SDL_Keycode, std::uint32_t> named[] = {
    {SDLK_BACKSPACE, 8},      {SDLK_TAB, 9},           {SDLK_RETURN, 13},
    {SDLK_KP_ENTER, 13},      {SDLK_LSHIFT, 16},       {SDLK_RSHIFT, 16},
    {SDLK_LCTRL, 17},         {SDLK_RCTRL, 17},        {SDLK_LALT, 18},
    {SDLK_RALT, 18},          {SDLK_PAUSE, 19},        {SDLK_CAPSLOCK, 20},
    {SDLK_ESCAPE, 27},        {SDLK_SPACE, 32},        {SDLK_PAGEUP, 33},
    {SDLK_PAGEDOWN, 34},      {SDLK_END, 35},          {SDLK_HOME, 36},
    {SDLK_LEFT, 37},          {SDLK_UP, 38},           {SDLK_RIGHT, 39},
    {SDLK_DOWN, 40},          {SDLK_PRINTSCREEN, 44},  {SDLK_INSERT, 45},
    {SDLK_DELETE, 46},        {SDLK_LGUI, 91},         {SDLK_RGUI, 92},
    {SDLK_APPLICATION, 93},   {SDLK_KP_MULTIPLY, 106}, {SDLK_KP_PLUS, 107},
    {SDLK_KP_MINUS, 109},     {SDLK_KP_PERIOD, 110},   {SDLK_KP_DIVIDE, 111},
    {SDLK_NUMLOCKCLEAR, 144}, {SDLK_SCROLLLOCK, 145},  {SDLK_SEMICOLON, 186},
    {SDLK_EQUALS, 187},       {SDLK_COMMA, 188},       {SDLK_MINUS, 189},
    {SDLK_PERIOD, 190},       {SDLK_SLASH, 191},       {SDLK_BACKQUOTE, 192},
    {SDLK_LEFTBRACKET, 219},  {SDLK_BACKSLASH, 220},   {SDLK_RIGHTBRACKET, 221},
    {SDLK_QUOTE, 222},        {SDLK_LESS, 226},        {SDLK_KP_0, 96},
    {SDLK_KP_1, 97},          {SDLK_KP_2, 98},         {SDLK_KP_3, 99},
};

constexpr std::array<SDL_Keycode, 6> keypadRest{SDLK_KP_4, SDLK_KP_5, SDLK_KP_6,
                                                SDLK_KP_7, SDLK_KP_8, SDLK_KP_9}; // 100..105

} // namespace

std::uint32_t virtualKey(SDL_Keycode key) {
    // Letters come as capitals whatever the shift state; digits as themselves.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<std::uint32_t>(key - SDLK_a + 'A');
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<std::uint32_t>(key - SDLK_0 + '0');
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<std::uint32_t>(key - SDLK_F1 + 112);
    for (std::size_t i = 0; i < keypadRest.size(); ++i) {
        if (key == keypadRest[i]) return static_cast<std::uint32_t>(100 + i);
    }
    for (const auto& [sym, code] : named) {
        if (sym == key) return code;
    }
    return 0;
}

} // namespace platform::sdl

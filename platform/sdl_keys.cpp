// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl_keys.h"

#include "platform/keys.h"

#include <array>
#include <utility>

namespace platform::sdl {

namespace {

// Keys whose code is neither a letter's, a digit's, a function key's nor a keypad digit's.
// clang-format off
constexpr std::pair<SDL_Keycode, std::uint32_t> named[] = {
    {SDLK_BACKSPACE, keys::BACKSPACE},     {SDLK_TAB, keys::TAB},
    {SDLK_RETURN, keys::RETURN},           {SDLK_KP_ENTER, keys::RETURN},
    {SDLK_LSHIFT, keys::SHIFT},            {SDLK_RSHIFT, keys::SHIFT},
    {SDLK_LCTRL, keys::CTRL},              {SDLK_RCTRL, keys::CTRL},
    {SDLK_LALT, keys::ALT},                {SDLK_RALT, keys::ALT},
    {SDLK_PAUSE, keys::PAUSE},             {SDLK_CAPSLOCK, keys::CAPS_LOCK},
    {SDLK_ESCAPE, keys::ESCAPE},           {SDLK_SPACE, keys::SPACE},
    {SDLK_PAGEUP, keys::PAGE_UP},          {SDLK_PAGEDOWN, keys::PAGE_DOWN},
    {SDLK_END, keys::END},                 {SDLK_HOME, keys::HOME},
    {SDLK_LEFT, keys::LEFT},               {SDLK_UP, keys::UP},
    {SDLK_RIGHT, keys::RIGHT},             {SDLK_DOWN, keys::DOWN},
    {SDLK_PRINTSCREEN, keys::PRINT_SCREEN}, {SDLK_INSERT, keys::INSERT},
    {SDLK_DELETE, keys::DELETE},           {SDLK_LGUI, keys::LEFT_SYSTEM},
    {SDLK_RGUI, keys::RIGHT_SYSTEM},       {SDLK_APPLICATION, keys::APPLICATION},
    {SDLK_KP_MULTIPLY, keys::KEYPAD_MULTIPLY}, {SDLK_KP_PLUS, keys::KEYPAD_PLUS},
    {SDLK_KP_MINUS, keys::KEYPAD_MINUS},   {SDLK_KP_PERIOD, keys::KEYPAD_PERIOD},
    {SDLK_KP_DIVIDE, keys::KEYPAD_DIVIDE}, {SDLK_NUMLOCKCLEAR, keys::NUM_LOCK},
    {SDLK_SCROLLLOCK, keys::SCROLL_LOCK},  {SDLK_SEMICOLON, keys::SEMICOLON},
    {SDLK_EQUALS, keys::EQUALS},           {SDLK_COMMA, keys::COMMA},
    {SDLK_MINUS, keys::MINUS},             {SDLK_PERIOD, keys::PERIOD},
    {SDLK_SLASH, keys::SLASH},             {SDLK_BACKQUOTE, keys::BACKQUOTE},
    {SDLK_LEFTBRACKET, keys::LEFT_BRACKET}, {SDLK_BACKSLASH, keys::BACKSLASH},
    {SDLK_RIGHTBRACKET, keys::RIGHT_BRACKET}, {SDLK_QUOTE, keys::QUOTE},
    {SDLK_LESS, keys::LESS},
};
// clang-format on

// SDL numbers the keypad's digits 1..9 then 0; the codes run 0..9.
constexpr std::array<SDL_Keycode, 10> keypadDigits{SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3,
                                                   SDLK_KP_4, SDLK_KP_5, SDLK_KP_6, SDLK_KP_7,
                                                   SDLK_KP_8, SDLK_KP_9};

} // namespace

// Contiguous ranges are settled by arithmetic first and the irregular keys by table afterwards.
// Only the keycode is looked at, so modifiers held down change nothing. Several keys share one
// code (both shifts, both controls, return and keypad enter), so a result cannot be turned back
// into a single key.
std::uint32_t virtualKey(SDL_Keycode key) {
    // Letters come as capitals whatever the shift state; digits as themselves.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<std::uint32_t>(key - SDLK_a + 'A');
    // Only the main row lands here; the keypad's digits have keycodes of their own and are matched
    // further down.
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<std::uint32_t>(key - SDLK_0 + '0');
    // SDL numbers F1 to F12 in one run, so F5 gives keys::F1 + 4. F13 and above lie outside that
    // run and are in no table, so they end as 0.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<std::uint32_t>(key - SDLK_F1) + keys::F1;
    for (std::size_t i = 0; i < keypadDigits.size(); ++i) {
        // The index is the digit: keypad 7 sits at index 7 and gives KEYPAD_0 + 7. Subtracting
        // SDLK_KP_0 would fail, as SDL places it after SDLK_KP_9.
        if (key == keypadDigits[i]) return static_cast<std::uint32_t>(i) + keys::KEYPAD_0;
    }
    // A linear search, so the order of the entries does not matter as long as no keycode is listed
    // twice; the first match would win.
    for (const auto& [sym, code] : named) {
        if (sym == key) return code;
    }
    // Callers read 0 as no code, so no entry of the tables may use 0 as its code.
    return 0;
}

} // namespace platform::sdl

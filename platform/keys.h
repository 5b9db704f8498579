// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual-key codes of the key queue: what a backend turns each key into and what the
// screens answer to. Letters are their capitals ('A'..'Z') and digits themselves ('0'..'9').
#pragma once

#include <cstdint>

namespace platform::keys {

constexpr std::uint32_t BACKSPACE = 8;
constexpr std::uint32_t TAB = 9;
constexpr std::uint32_t RETURN = 13;
constexpr std::uint32_t SHIFT = 16;
constexpr std::uint32_t CTRL = 17;
constexpr std::uint32_t ALT = 18;
constexpr std::uint32_t PAUSE = 19;
constexpr std::uint32_t CAPS_LOCK = 20;
constexpr std::uint32_t ESCAPE = 27;
constexpr std::uint32_t SPACE = 32;
constexpr std::uint32_t PAGE_UP = 33;
constexpr std::uint32_t PAGE_DOWN = 34;
constexpr std::uint32_t END = 35;
constexpr std::uint32_t HOME = 36;
constexpr std::uint32_t LEFT = 37;
constexpr std::uint32_t UP = 38;
constexpr std::uint32_t RIGHT = 39;
constexpr std::uint32_t DOWN = 40;
constexpr std::uint32_t PRINT_SCREEN = 44;
constexpr std::uint32_t INSERT = 45;
constexpr std::uint32_t DELETE = 46;
constexpr std::uint32_t LEFT_SYSTEM = 91;
constexpr std::uint32_t RIGHT_SYSTEM = 92;
constexpr std::uint32_t APPLICATION = 93;
constexpr std::uint32_t KEYPAD_0 = 96; // the keypad's digits follow up to KEYPAD_0 + 9
constexpr std::uint32_t KEYPAD_MULTIPLY = 106;
constexpr std::uint32_t KEYPAD_PLUS = 107;
constexpr std::uint32_t KEYPAD_MINUS = 109;
constexpr std::uint32_t KEYPAD_PERIOD = 110;
constexpr std::uint32_t KEYPAD_DIVIDE = 111;
constexpr std::uint32_t F1 = 112; // the function keys follow up to F1 + 11
constexpr std::uint32_t NUM_LOCK = 144;
constexpr std::uint32_t SCROLL_LOCK = 145;
constexpr std::uint32_t SEMICOLON = 186;
constexpr std::uint32_t EQUALS = 187;
constexpr std::uint32_t COMMA = 188;
constexpr std::uint32_t MINUS = 189;
constexpr std::uint32_t PERIOD = 190;
constexpr std::uint32_t SLASH = 191;
constexpr std::uint32_t BACKQUOTE = 192;
constexpr std::uint32_t LEFT_BRACKET = 219;
constexpr std::uint32_t BACKSLASH = 220;
constexpr std::uint32_t RIGHT_BRACKET = 221;
constexpr std::uint32_t QUOTE = 222;
constexpr std::uint32_t LESS = 226;

} // namespace platform::keys

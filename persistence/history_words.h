// SPDX-License-Identifier: GPL-3.0-or-later
// The words of the history's text shared by its writer and its reader.
#pragma once

#include "game/records.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace fileSystem {

inline constexpr std::array<const char*, 11> MODE_WORDS{
    "wacht",       "pas",   "vragen",    "miserie", "abondance", "grmiserie",
    "abondance12", "troel", "blmiserie", "solo",    "soloslim"};
inline constexpr std::string_view SUIT_LETTERS = "cdsh";
inline constexpr std::string_view RANK_LETTERS = "23456789TJQKA";

inline char suitLetter(game::colorEN suit) {
    return suit <= game::HART ? SUIT_LETTERS[suit] : 'c';
}

// A name or an extra line stays on its own line whatever was typed.
inline std::string oneLine(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    return s;
}

} // namespace fileSystem

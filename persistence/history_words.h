// SPDX-License-Identifier: GPL-3.0-or-later
// The words of the history's text shared by its writer and its reader, and the reading of a
// file of blocks that the coach's marks share with it.
#pragma once

#include "game/records.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

struct Split {
    bool headerSeen = false;
    bool foreign = false;      // the first line is not the header with a version
    std::uint32_t skipped = 0; // blocks cut off, or that take could not use
};

// Reads a file of blocks: after its first line (header, a blank and a version number), blank
// lines apart, each block runs to a line "end" and goes to take, which says whether it could use
// it. A block cut off by the start of the next (a line startsBlock knows) or by the end of the
// text, and an "end" with no block, are skipped and counted; reading never stops at one.
Split splitBlocks(std::string_view text, std::string_view header,
                  bool (*startsBlock)(std::string_view),
                  const std::function<bool(const std::vector<std::string_view>&)>& take);

} // namespace fileSystem

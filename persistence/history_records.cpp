// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/history_records.h"

#include "persistence/history_words.h"

namespace fileSystem {

std::string cardName(const game::card& c) {
    const std::uint32_t rank = c.number >= 1 && c.number <= 13 ? c.number - 1 : 12;
    return {RANK_LETTERS[rank], suitLetter(c.color)};
}

const char* modeWord(game::modesEN mode) {
    return mode < MODE_WORDS.size() ? MODE_WORDS[mode] : "pas";
}

} // namespace fileSystem

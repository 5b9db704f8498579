// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/history_records.h"

#include "persistence/history_words.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace fileSystem {

std::string cardName(const game::card& c) {
    const std::uint32_t rank = c.number >= 1 && c.number <= 13 ? c.number - 1 : 12;
    return {RANK_LETTERS[rank], suitLetter(c.color)};
}

const char* modeWord(game::modesEN mode) {
    return mode < MODE_WORDS.size() ? MODE_WORDS[mode] : "pas";
}

namespace {

// The count of a "terug N" line, or nothing for another line.
std::optional<std::uint32_t> takeBackCount(std::string_view line) {
    const std::string_view key = TAKE_BACK_KEY;
    if (line.size() <= key.size() + 1 || line.substr(0, key.size()) != key ||
        line[key.size()] != ' ')
        return std::nullopt;
    std::uint32_t n = 0;
    const std::string_view rest = line.substr(key.size() + 1);
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
    if (ec != std::errc{} || end != rest.data() + rest.size() || n == 0) return std::nullopt;
    return n;
}

} // namespace

std::uint32_t takeBacks(const DealRecord& deal) {
    for (const std::string& line : deal.extra)
        if (const auto n = takeBackCount(line)) return *n;
    return 0;
}

void markTakeBacks(DealRecord& deal, std::uint32_t count) {
    std::erase_if(deal.extra, [](const std::string& line) { return takeBackCount(line); });
    if (count > 0) deal.extra.push_back(std::string(TAKE_BACK_KEY) + ' ' + std::to_string(count));
}

} // namespace fileSystem

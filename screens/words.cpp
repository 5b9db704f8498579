// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/words.h"

#include "game/modes.h"

namespace words {

const char* contractName(game::modesEN mode) {
    constexpr std::array<const char*, 11> names{
        "wacht",        "pas",   "vragen",        "miserie", "abondance", "grote miserie",
        "abondance 12", "troel", "blote miserie", "solo",    "solo slim"};
    return mode < names.size() ? names[mode] : names[game::PAS];
}

const char* suitName(game::colorEN suit) {
    constexpr std::array<const char*, 4> names{"klaveren", "koeken", "schoppen", "harten"};
    return suit < names.size() ? names[suit] : names[0];
}

const char* seatName(std::uint32_t seat) {
    constexpr std::array<const char*, 4> names{"jij", "FINRO", "DESCAN", "HOLMAR"};
    return seat < names.size() ? names[seat] : "";
}

std::string contractText(game::modesEN mode, game::colorEN suit) {
    std::string text = contractName(mode);
    if (game::bidsSuit(mode)) text += std::string(" in ") + suitName(suit);
    return text;
}

std::string seatList(const std::array<std::uint32_t, 4>& seats) {
    std::size_t n = 0;
    while (n < seats.size() && seats[n] < 4)
        ++n;
    std::string text;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) text += i + 1 == n ? " en " : ", ";
        text += seatName(seats[i]);
    }
    return text;
}

} // namespace words

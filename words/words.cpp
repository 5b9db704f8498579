// SPDX-License-Identifier: GPL-3.0-or-later
#include "words/words.h"

#include "game/modes.h"
#include "game/pertable.h"

#include <algorithm>
#include <cctype>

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

namespace {

VORLAN_PER_TABLE std::array<std::string, 4> tableNames;

} // namespace

void nameSeats(const std::array<std::string, 4>& names) {
    tableNames = names;
}

const char* playerAt(std::uint32_t seat) {
    if (seat == 0 || seat >= 4 || tableNames[seat].empty()) return nullptr;
    return tableNames[seat].c_str();
}

const char* seatName(std::uint32_t seat) {
    constexpr std::array<const char*, 4> names{"jij", "FINRO", "DESCAN", "HOLMAR"};
    if (const char* player = playerAt(seat)) return player;
    return seat < names.size() ? names[seat] : "";
}

std::string turnLine(std::uint32_t seat) {
    if (seat == 0) return "Jij bent aan de beurt";
    return seat < 4 ? std::string(seatName(seat)) + " denkt na\x85" : std::string();
}

std::string mustFollow(game::colorEN suit) {
    return std::string("Kleur bekennen: je hebt nog ") + suitName(suit) + ", speel er een";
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

namespace {

std::string tricks(std::int32_t n) {
    return std::to_string(n) + (n == 1 ? " slag" : " slagen");
}

// The seats marked in `marked`, the computer players first and the human last.
std::array<std::uint32_t, 4> listed(const std::array<std::uint32_t, 4>& marked) {
    std::array<std::uint32_t, 4> seats{4, 4, 4, 4};
    std::size_t n = 0;
    for (std::uint32_t s : {1U, 2U, 3U, 0U}) {
        if (marked[s] == 1) seats[n++] = s;
    }
    return seats;
}

// Each misery player's own outcome: "FINRO gehaald, jij niet".
std::string miseryOutcome(const std::array<std::uint32_t, 4>& players,
                          const game::puntenAr& slagen) {
    if (players[1] == 4) {
        const std::int32_t taken = slagen[players[0]];
        return taken == 0 ? "geen slag, gehaald" : tricks(taken) + ", niet gehaald";
    }
    std::string text;
    for (std::size_t i = 0; i < players.size() && players[i] < 4; ++i) {
        if (i > 0) text += ", ";
        text += seatName(players[i]);
        text += slagen[players[i]] == 0 ? " gehaald" : " niet";
    }
    return text;
}

} // namespace

std::string dealSummary(game::modesEN mode, game::colorEN trump,
                        const std::array<std::uint32_t, 4>& wiegaat, const game::puntenAr& slagen,
                        std::int32_t slagennodig) {
    const std::array<std::uint32_t, 4> players = listed(wiegaat);
    if (mode == game::PAS || mode == game::WACHT || players[0] == 4) return "";
    std::string text = contractText(mode, trump);
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
    text += " \x97 " + seatList(players) + ": ";
    if (game::isMiserie(mode)) return text + miseryOutcome(players, slagen);
    std::int32_t made = 0;
    for (std::uint32_t s : players) {
        if (s < 4) made += slagen[s];
    }
    return text + std::to_string(made) + " van " + tricks(slagennodig) +
           (made >= slagennodig ? ", gehaald" : ", niet gehaald");
}

std::string winnerLine(const game::puntenAr& totals) {
    constexpr std::int32_t WINNING_TOTAL = 50;
    std::array<std::uint32_t, 4> winners{4, 4, 4, 4};
    if (totals[0] >= WINNING_TOTAL) {
        winners[0] = 0;
    } else {
        std::int32_t best = totals[1];
        for (std::uint32_t s = 2; s < 4; ++s)
            best = std::max(best, totals[s]);
        std::size_t n = 0;
        for (std::uint32_t s = 1; s < 4; ++s) {
            if (totals[s] == best) winners[n++] = s;
        }
    }
    std::string who = seatList(winners);
    who[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(who[0])));
    const bool several = winners[1] < 4;
    return who + (several ? " winnen met " : " wint met ") + std::to_string(totals[winners[0]]) +
           " punten";
}

} // namespace words

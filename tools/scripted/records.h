// SPDX-License-Identifier: GPL-3.0-or-later
// Recorded deals that keep the game's rules, for the tests and the benchmark of the history: the
// reader passes over a deal that breaks them. Header only; the user links game_rules.
#pragma once

#include "game/modes.h"
#include "game/trickrules.h"
#include "persistence/history.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>

namespace recorded {

// The contract of a recorded deal, its declarers first.
struct Contract {
    game::modesEN mode = game::VRAGEN;
    game::colorEN trump = game::HART;
    std::array<std::uint32_t, 4> declarers{0, game::NOPLAYER, game::NOPLAYER, game::NOPLAYER};
    std::int32_t tricksNeeded = 8;
};

// Plays the deal of pack out by the rules: before a misery every seat throws its first card
// away, then the seat after the dealer (a troel's partner) leads and every seat plays its first
// card in pack order that it may play; each trick goes to its winner. The points go to the
// declarers when they made their tricks (a rough sum: the reader only bounds them).
inline fileSystem::DealRecord played(const game::CardAr& pack, const Contract& k,
                                     std::uint32_t dealer) {
    fileSystem::DealRecord d{.game = "g-1",
                             .number = 1,
                             .time = "2026-12-18 23:10:04",
                             .name = "Tester",
                             .dealer = dealer,
                             .pack = pack,
                             .mode = k.mode,
                             .trump = k.trump,
                             .declarers = k.declarers,
                             .tricksNeeded = k.tricksNeeded};
    game::CardAr table = pack;
    if (k.mode == game::MISERIE) {
        for (std::uint32_t seat = 0; seat < 4; ++seat) {
            for (std::uint32_t i = 0; i < 52; ++i) {
                if (table[i].dealed == seat) {
                    d.thrown[seat] = i;
                    table[i].played = true;
                    break;
                }
            }
        }
    }
    std::uint32_t leader = (dealer + 1) % 4;
    if (k.mode == game::TROEL && k.declarers[1] < game::NOPLAYER) leader = k.declarers[1];
    while (4 * d.tricks.size() + (k.mode == game::MISERIE ? 4 : 0) < 52) {
        fileSystem::HistoryTrick t;
        t.leader = leader;
        for (std::uint32_t n = 0; n < 4; ++n) {
            const std::uint32_t seat = (leader + n) % 4;
            std::uint32_t c = 0;
            while (!game::mayPlay(table, seat, c, leader))
                ++c;
            table[c].throwed = true;
            t.cards[n] = c;
        }
        t.winner = game::trickWinner(table, k.trump, k.mode, leader);
        for (std::uint32_t c : t.cards) {
            table[c].throwed = false;
            table[c].played = true;
        }
        ++d.taken[t.winner];
        leader = t.winner;
        d.tricks.push_back(t);
    }
    for (std::uint32_t seat = 0; seat < 4; ++seat) {
        const bool declares =
            std::find(k.declarers.begin(), k.declarers.end(), seat) != k.declarers.end();
        d.points[seat] = declares ? 2 : -1;
    }
    d.totals = d.points;
    return d;
}

// A pack shuffled by rng and dealt thirteen cards a seat, in a random order.
inline game::CardAr shuffled(std::mt19937& rng) {
    std::array<std::uint32_t, 52> order{};
    std::iota(order.begin(), order.end(), 0u);
    std::shuffle(order.begin(), order.end(), rng);
    std::array<std::uint32_t, 52> seats{};
    for (std::uint32_t i = 0; i < 52; ++i)
        seats[i] = i % 4;
    std::shuffle(seats.begin(), seats.end(), rng);
    game::CardAr pack{};
    for (std::uint32_t i = 0; i < 52; ++i)
        pack[i] = {order[i] % 13 + 1, static_cast<game::colorEN>(order[i] / 13), seats[i], false,
                   false};
    return pack;
}

// The pack dealt round the table in order: seat s holds places s, s + 4, ...
inline game::CardAr roundTheTable() {
    game::CardAr pack{};
    for (std::uint32_t i = 0; i < 52; ++i)
        pack[i] = {(i * 7) % 13 + 1, static_cast<game::colorEN>((i * 7) / 13 % 4), i % 4, false,
                   false};
    return pack;
}

// The bids of a first round in which the seat after the dealer asks and the others pass.
inline std::vector<fileSystem::HistoryBid> oneAsks(std::uint32_t dealer, game::colorEN suit) {
    std::vector<fileSystem::HistoryBid> bids;
    for (std::uint32_t s = 0; s < 4; ++s)
        bids.push_back({(dealer + 1 + s) % 4, s == 0 ? game::VRAGEN : game::PAS, suit, 0});
    return bids;
}

} // namespace recorded

// SPDX-License-Identifier: GPL-3.0-or-later
// Small games in progress, made by hand rather than played: a pack dealt 13 to each seat, some
// tricks taken (one card from each seat per trick, gathered in pack order), and a contract. The
// seed corpus of the save-file fuzzer and the kill test save these.
#pragma once

#include "game/records.h"
#include "persistence/savefile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <random>

namespace samples {

using Game = fileSystem::SavedGame;

// A deal in progress: a random deal from seed, tricks tricks taken (all by their leader, seat
// first), the thrown-away cards of a misery deal, and some totals on the sheet.
inline Game make(std::uint32_t seed, std::uint32_t tricks, game::modesEN mode, const char* name) {
    std::mt19937 rng(seed);
    Game g;
    std::array<std::uint32_t, 52> owner{};
    for (std::uint32_t i = 0; i < 52; ++i)
        owner[i] = i % 4;
    std::shuffle(owner.begin(), owner.end(), rng);
    for (std::uint32_t i = 0; i < 52; ++i)
        g.deck[i] =
            game::card{i % 13 + 1, static_cast<game::colorEN>(i / 13), owner[i], false, false};
    for (game::card& c : g.pile)
        c = game::card{1, game::HART, 0, false, false};

    const bool misery = mode == game::MISERIE;
    std::uint32_t j = 0;
    // Each round takes the first card left in every hand; the cards go to the pile in pack order.
    const std::uint32_t rounds = tricks + (misery ? 1 : 0);
    for (std::uint32_t r = 0; r < rounds; ++r) {
        std::array<bool, 4> taken{};
        std::array<bool, 52> now{};
        for (std::uint32_t i = 0; i < 52; ++i) {
            game::card& c = g.deck[i];
            if (!c.played && !taken[c.dealed]) {
                taken[c.dealed] = true;
                now[i] = true;
            }
        }
        for (std::uint32_t i = 0; i < 52; ++i)
            if (now[i]) {
                g.deck[i].played = true;
                g.pile[j++] = g.deck[i];
            }
    }
    g.first = seed % 4;
    g.slagen[g.first] = static_cast<std::int32_t>(tricks);
    g.gaan.mode = mode;
    g.gaan.kind = static_cast<game::colorEN>(seed % 4);
    g.gaan.player = {(seed + 1) % 4, game::NOPLAYER, game::NOPLAYER, game::NOPLAYER};
    g.gaan.special = mode == game::VRAGEN ? 8 : 0;
    std::strncpy(g.name.data(), name, g.name.size() - 1);
    for (std::uint32_t row = 0; row < 3; ++row)
        for (std::uint32_t s = 0; s < 4; ++s)
            g.tabel[row][s] = static_cast<std::int32_t>(rng() % 61) - 30;
    g.punten = g.tabel[0];
    return g;
}

inline bool samePack(const game::CardAr& a, const game::CardAr& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        const game::card& x = a[i];
        const game::card& y = b[i];
        if (x.number != y.number || x.color != y.color || x.dealed != y.dealed ||
            x.played != y.played || x.throwed != y.throwed)
            return false;
    }
    return true;
}

inline bool same(const Game& a, const Game& b) {
    return samePack(a.deck, b.deck) && samePack(a.pile, b.pile) && a.slagen == b.slagen &&
           a.first == b.first && a.gaan.mode == b.gaan.mode && a.gaan.kind == b.gaan.kind &&
           a.gaan.player == b.gaan.player && a.gaan.special == b.gaan.special &&
           std::strncmp(a.name.data(), b.name.data(), a.name.size()) == 0 && a.punten == b.punten &&
           a.tabel == b.tabel;
}

} // namespace samples

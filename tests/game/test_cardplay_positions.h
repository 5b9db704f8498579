// SPDX-License-Identifier: GPL-3.0-or-later
// A card-play position as one row of a table: the pack, who is to play, the contract, and the
// card the computer seat must choose.
#pragma once

#include "game/cardplay.h"
#include "tests/game/pack_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace packfixture {

struct Position {
    const char* rule; // the situation the position is about, for the failure message
    const char* pack;
    std::uint32_t player;
    std::uint32_t firstPlayer;
    game::modesEN mode;
    game::colorEN trump;
    std::array<std::uint32_t, 4> wie;
    std::uint32_t slagenhalen;
    const char* expected;
};

inline std::uint32_t declarers(const std::array<std::uint32_t, 4>& wie) {
    return wie[0] + wie[1] + wie[2] + wie[3];
}

// Sets up the pack and plays the position; returns the chosen card's name.
inline std::string choose(const Position& p) {
    const Table t = tableFrom(p.pack);
    game::playCards = t.pack;
    game::card troef{13, p.trump, game::NOPLAYER, false, false};
    return nameOf(game::whichCard(p.player, p.firstPlayer, troef, p.mode, p.wie, t.kleurvolgen,
                                  declarers(p.wie), p.slagenhalen));
}

inline void expectPositions(const Position* first, const Position* last) {
    for (const Position* p = first; p != last; ++p) {
        EXPECT_EQ(choose(*p), p->expected) << p->rule << ": " << p->pack;
    }
}

template <std::size_t N> void expectPositions(const Position (&cases)[N]) {
    expectPositions(cases, cases + N);
}

} // namespace packfixture

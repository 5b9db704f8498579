// SPDX-License-Identifier: GPL-3.0-or-later
// The four deck files behind the hidden names must show off their contract with the real
// computer bidding, not only with the picture generator's model of it.
#include "bidding/Ask.h"
#include "persistence/fileSystem.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

game::CardAr readAsset(const char* name) {
    EXPECT_EQ(chdir(VORLAN_ASSETS_DIR), 0);
    game::CardAr deck{};
    std::string fault;
    EXPECT_TRUE(fileSystem::readDeckFile(name, deck, fault)) << name << ": " << fault;
    return deck;
}

// What a computer seat must bid on a deck: exactly a mode (and, for an ask, its suit), or any bid
// below a mode.
struct Bid {
    bool below;
    game::modesEN mode;
    std::optional<game::colorEN> suit = std::nullopt;
};
constexpr Bid exactly(game::modesEN mode) {
    return {false, mode};
}
constexpr Bid below(game::modesEN mode) {
    return {true, mode};
}

struct DeckCase {
    const char* file;
    std::uint32_t troelHolder; // NOPLAYER: nobody holds three aces
    std::uint32_t troelPartner;
    std::array<Bid, 3> bids; // of FINRO, DESCAN and HOLMAR
};

TEST(DeckFiles, EachDeckShowsOffItsContract) {
    using namespace game;
    const DeckCase cases[] = {
        // FINRO holds the troel with the human as partner, and nobody outbids it.
        {"troel.txt", 1, 0, {below(BLMISERIE), below(BLMISERIE), below(BLMISERIE)}},
        // The human is left alone with his solo.
        {"solo.txt", NOPLAYER, NOPLAYER, {exactly(PAS), exactly(PAS), exactly(PAS)}},
        // Only the human can bid the solo slam.
        {"soloslim.txt", NOPLAYER, NOPLAYER, {below(SOLOSLIM), below(SOLOSLIM), below(SOLOSLIM)}},
        // DESCAN asks in hearts, the others pass.
        {"test.txt", NOPLAYER, NOPLAYER, {exactly(PAS), Bid{false, VRAGEN, HART}, exactly(PAS)}},
    };
    for (const DeckCase& c : cases) {
        const CardAr deck = readAsset(c.file);
        const Ask::TroelCheck troel = Ask::CheckTroel(deck);
        EXPECT_EQ(troel[0], c.troelHolder) << c.file;
        if (c.troelHolder != NOPLAYER) {
            EXPECT_EQ(troel[1], c.troelPartner) << c.file;
        }
        for (std::uint32_t seat = 1; seat <= 3; ++seat) {
            const Bid& want = c.bids[seat - 1];
            const choice got = Ask::selectcomputer(deck, seat);
            if (want.below)
                EXPECT_LT(got.mode, want.mode) << c.file << ", seat " << seat;
            else
                EXPECT_EQ(got.mode, want.mode) << c.file << ", seat " << seat;
            if (want.suit) {
                EXPECT_EQ(got.kind, *want.suit) << c.file << ", seat " << seat;
            }
        }
    }
}

} // namespace

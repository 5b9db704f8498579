// SPDX-License-Identifier: GPL-3.0-or-later
// The four deck files behind the hidden names must show off their contract with the real
// computer bidding, not only with the picture generator's model of it.
#include "bidding/Ask.h"
#include "persistence/fileSystem.h"

#include <gtest/gtest.h>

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

game::modesEN bidOf(const game::CardAr& deck, std::uint32_t seat) {
    return Ask::selectcomputer(deck, seat).mode;
}

TEST(DeckFiles, TroelMakesTheHumanThePartner) {
    const game::CardAr deck = readAsset("troel.txt");
    const Ask::TroelCheck troel = Ask::CheckTroel(deck);
    EXPECT_EQ(troel[0], 1u) << "FINRO holds the troel";
    EXPECT_EQ(troel[1], 0u) << "the human is the partner";
    for (std::uint32_t seat = 1; seat <= 3; ++seat)
        EXPECT_LT(bidOf(deck, seat), game::BLMISERIE) << "nobody outbids the troel, seat " << seat;
}

TEST(DeckFiles, SoloLeavesTheHumanAlone) {
    const game::CardAr deck = readAsset("solo.txt");
    EXPECT_EQ(Ask::CheckTroel(deck)[0], game::NOPLAYER);
    for (std::uint32_t seat = 1; seat <= 3; ++seat)
        EXPECT_EQ(bidOf(deck, seat), game::PAS) << "seat " << seat;
}

TEST(DeckFiles, SoloSlimIsOnlyOutbidByTheHuman) {
    const game::CardAr deck = readAsset("soloslim.txt");
    EXPECT_EQ(Ask::CheckTroel(deck)[0], game::NOPLAYER);
    for (std::uint32_t seat = 1; seat <= 3; ++seat)
        EXPECT_LT(bidOf(deck, seat), game::SOLOSLIM) << "seat " << seat;
}

TEST(DeckFiles, TestDealHasDescanAskHearts) {
    const game::CardAr deck = readAsset("test.txt");
    EXPECT_EQ(Ask::CheckTroel(deck)[0], game::NOPLAYER);
    const game::choice descan = Ask::selectcomputer(deck, 2);
    EXPECT_EQ(descan.mode, game::VRAGEN);
    EXPECT_EQ(descan.kind, game::HART);
    EXPECT_EQ(bidOf(deck, 1), game::PAS);
    EXPECT_EQ(bidOf(deck, 3), game::PAS);
}

} // namespace

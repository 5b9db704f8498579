// SPDX-License-Identifier: GPL-3.0-or-later
// Over many complete random deals, with every seat played by the computer, each card chosen is a
// card of the seat's hand and follows the led suit whenever the hand holds it.
#include "game/cardplay.h"
#include "tools/scripted/deals.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace game;

struct Tally {
    std::uint32_t calls = 0;
    std::uint32_t faults = 0;
};

bool samePack(const CardAr& a, const CardAr& b) {
    for (std::uint32_t i = 0; i < NOCARD; ++i) {
        if (a[i].number != b[i].number || a[i].color != b[i].color || a[i].dealed != b[i].dealed ||
            a[i].played != b[i].played || a[i].throwed != b[i].throwed) {
            return false;
        }
    }
    return true;
}

// Checks one choice; returns a legal card so that the deal can go on after a fault.
std::uint32_t chooseAndCheck(const randomdeal::Contract& k, const randomdeal::Turn& t, Tally& tally,
                             const std::string& what) {
    colorEN led = KLAV;
    bool leading = true;
    for (const card& c : playCards) {
        if (c.throwed && c.dealed == t.firstPlayer && t.player != t.firstPlayer) {
            led = c.color;
            leading = false;
        }
    }
    std::uint32_t legal = NOCARD;
    bool holdsLed = false;
    for (std::uint32_t i = 0; i < NOCARD; ++i) {
        if (playCards[i].dealed == t.player && inHand(playCards[i])) {
            const bool ledSuit = !leading && playCards[i].color == led;
            if (legal == NOCARD || (ledSuit && !holdsLed)) {
                legal = i;
            }
            holdsLed = holdsLed || ledSuit;
        }
    }
    const CardAr before = playCards;
    const std::uint32_t c = whichCard(t.player, t.firstPlayer, {13, k.trump, 4, false, false},
                                      k.mode, k.wie, t.kleurvolgen, k.spelersgaan, k.slagenhalen);
    ++tally.calls;
    bool ok = samePack(before, playCards);
    ok = ok && c < NOCARD && playCards[c].dealed == t.player && inHand(playCards[c]);
    ok = ok && (!holdsLed || playCards[c].color == led);
    if (!ok) {
        if (++tally.faults <= 5) {
            ADD_FAILURE() << what << ": seat " << t.player << " leader " << t.firstPlayer
                          << " chose " << c;
        }
        return legal;
    }
    return c;
}

Tally playDeals(modesEN mode, std::uint32_t declarers, std::uint32_t deals, std::uint32_t seed) {
    std::mt19937 rng(seed);
    Tally tally;
    for (std::uint32_t d = 0; d < deals; ++d) {
        randomdeal::deal(rng, d % 2 == 1);
        const randomdeal::Contract k = randomdeal::contractFor(rng, mode, declarers);
        if (mode == MISERIE) {
            randomdeal::throwAway(rng);
        }
        const std::string what = "mode " + std::to_string(mode) + ", " + std::to_string(declarers) +
                                 " declarers, seed " + std::to_string(seed) + ", deal " +
                                 std::to_string(d);
        randomdeal::playDeal(
            k, [&](const randomdeal::Turn& t) { return chooseAndCheck(k, t, tally, what); });
        // Every card of the deal must have been played.
        for (const card& c : playCards) {
            EXPECT_TRUE(c.played) << what;
        }
    }
    return tally;
}

struct Played {
    modesEN mode;
    std::vector<std::uint32_t> declarers;
};

// The contracts as bidding can make them: asks alone or in pairs, a troel always with its
// partner, misery with any number of players, every other contract alone.
const Played contracts[] = {
    {VRAGEN, {1, 2}},   {MISERIE, {1, 2, 3, 4}},
    {ABONDANCE, {1}},   {GRMISERIE, {1}},
    {ABONDANCE12, {1}}, {TROEL, {2}},
    {BLMISERIE, {1}},   {SOLO, {1}},
    {SOLOSLIM, {1}},
};

TEST(WhichCardProperty, EveryChoiceIsAHandCardThatFollowsSuit) {
    std::uint32_t seed = 1;
    for (const Played& p : contracts) {
        for (std::uint32_t n : p.declarers) {
            const Tally t = playDeals(p.mode, n, 400, seed++);
            EXPECT_EQ(t.faults, 0u) << "mode " << int(p.mode) << ", " << n << " declarers";
            // 13 tricks of four cards, 12 after a misery throw-away.
            EXPECT_EQ(t.calls, 400u * (p.mode == MISERIE ? 48u : 52u));
        }
    }
}

TEST(WhichCardProperty, HoldsForEveryNumberOfDeclarersInEveryContract) {
    const modesEN modes[] = {VRAGEN, MISERIE,   ABONDANCE, GRMISERIE, ABONDANCE12,
                             TROEL,  BLMISERIE, SOLO,      SOLOSLIM};
    std::uint32_t seed = 1000;
    for (modesEN mode : modes) {
        for (std::uint32_t n = 1; n <= 4; ++n) {
            const Tally t = playDeals(mode, n, 60, seed++);
            EXPECT_EQ(t.faults, 0u) << "mode " << int(mode) << ", " << n << " declarers";
        }
    }
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The strong player's card play over whole random deals: every card legal, the sampler true to
// what the seat has seen, and a choice that depends on nothing the seat cannot see.
#include "game/trickrules.h"
#include "sterk/sterk.h"
#include "sterk/view.h"
#include "tests/game/auction_fixture.h"
#include "tests/game/pack_fixture.h"
#include "tools/scripted/deals.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using namespace game;

// Few samples and two threads: the rules are the same, the tests stay quick.
struct QuickSettings : ::testing::Test {
    sterk::Settings saved = sterk::settings;
    void SetUp() override {
        sterk::settings.playSamples = 4;
        sterk::settings.threads = 2;
    }
    void TearDown() override {
        sterk::settings = saved;
        sterk::newAuction();
    }
};

using SterkPlayProperty = QuickSettings;
using SterkKnowledge = QuickSettings;

std::uint32_t strongCard(const randomdeal::Contract& k, const randomdeal::Turn& t,
                         const std::array<std::int32_t, 4>& slagen) {
    return sterk::whichCard(t.player, t.firstPlayer, {13, k.trump, 4, false, false}, k.mode, k.wie,
                            t.kleurvolgen, k.spelersgaan, k.slagenhalen, slagen);
}

// The seat's first card in pack order that it may play. (Asking checkedCard for it with no
// choice would report a broken choice, which stops a strict build.)
std::uint32_t firstPlayable(const randomdeal::Turn& t) {
    std::uint32_t c = 0;
    while (c < playCards.size() && !mayPlay(playCards, t.player, c, t.firstPlayer))
        ++c;
    return c;
}

TEST_F(SterkPlayProperty, EveryCardIsLegalInEveryContract) {
    struct Played {
        modesEN mode;
        std::uint32_t declarers;
    };
    const Played contracts[] = {{VRAGEN, 1},  {VRAGEN, 2},    {MISERIE, 1},   {MISERIE, 2},
                                {MISERIE, 3}, {ABONDANCE, 1}, {GRMISERIE, 1}, {ABONDANCE12, 1},
                                {TROEL, 2},   {BLMISERIE, 1}, {SOLO, 1},      {SOLOSLIM, 1}};
    std::mt19937 rng(21);
    for (const Played& p : contracts) {
        for (std::uint32_t d = 0; d < 3; ++d) {
            randomdeal::deal(rng, d == 1);
            const randomdeal::Contract k = randomdeal::contractFor(rng, p.mode, p.declarers);
            if (p.mode == MISERIE) randomdeal::throwAway(rng);
            std::array<std::int32_t, 4> slagen{};
            std::uint32_t calls = 0;
            std::uint32_t cardsSeen = 0;
            randomdeal::playDeal(k, [&](const randomdeal::Turn& t) {
                const CardAr before = playCards;
                if (++cardsSeen % 4 == 1 && calls > 0) ++slagen[t.firstPlayer];
                const std::uint32_t c = strongCard(k, t, slagen);
                ++calls;
                EXPECT_TRUE(mayPlay(playCards, t.player, c, t.firstPlayer))
                    << "mode " << int(p.mode) << " deal " << d << " seat " << t.player;
                for (std::uint32_t i = 0; i < 52; ++i)
                    EXPECT_EQ(before[i].played, playCards[i].played) << "the pack was changed";
                return mayPlay(playCards, t.player, c, t.firstPlayer)
                           ? c
                           : checkedCard(playCards, t.player, c, t.firstPlayer);
            });
            EXPECT_EQ(calls, p.mode == MISERIE ? 48u : 52u);
        }
    }
}

// Clubs were shown void by seat 2 and hearts by seat 3: no layout gives them such a card, and
// every seat gets as many cards as it holds.
TEST_F(SterkKnowledge, SamplesNeverDealACardToASeatShownVoidInItsSuit) {
    const packfixture::Table t = packfixture::tableFrom(
        "0: 2c 3c 4c 5c Ad Kd Qd; 1: 6c 7c 8c 2h 3h 4h 5s; 2: 9c Tc 2d 3d 4d 5d 6s 7s; "
        "3: Jc Qc Kc 6h 7h 8h 9h; gone: Ac 7d 8d 9d; void: 2c 3h");
    playCards = t.pack;
    sterk::Contract k;
    k.mode = SOLO;
    k.trump = HART;
    k.wie = {0, 1, 0, 0};
    const sterk::Seen seen = sterk::lookAt(0, 0, k, t.kleurvolgen);
    std::mt19937_64 rng(3);
    for (int i = 0; i < 500; ++i) {
        const sterk::Position p = sterk::sampleLayout(seen, rng);
        EXPECT_EQ(p.hand[2] & sterk::suitMask(KLAV), 0u);
        EXPECT_EQ(p.hand[3] & sterk::suitMask(HART), 0u);
        for (std::uint32_t s = 1; s < 4; ++s)
            EXPECT_EQ(sterk::cardCount(p.hand[s]), seen.handSize[s]) << "seat " << s;
        EXPECT_EQ(p.hand[0], seen.known[0]);
    }
}

// The same seat, hand, table, history and auction, with the other seats' unseen cards dealt
// otherwise (as far as their shown voids allow): the same card. The second auction has every
// seat pass, which the rule seats 2 and 3 read.
TEST_F(SterkKnowledge, UnseenCardsDoNotChangeTheChoice) {
    const char* const packs[] = {
        "0: Kd 2c 9h Jh; 1: Ad 4c 5c Qs; 2: 3d 6c Ks 2s; 3: 7d 8c Th 3s; gone: Ac Kc",
        "0: 7d 8c Th 3s; 1: Ad 4c 5c Qs; 2: Kd 2c 9h Jh; 3: 3d 6c Ks 2s; gone: Ac Kc",
        "0: 3d 8c Ks 3s; 1: Ad 4c 5c Qs; 2: 7d 6c Th 2s; 3: Kd 2c 9h Jh; gone: Ac Kc",
    };
    for (const bool passes : {false, true}) {
        sterk::newAuction();
        if (passes)
            for (std::uint32_t s = 0; s < 4; ++s)
                sterk::hear(auctionfixture::bid(s, PAS));
        std::string first;
        for (const char* text : packs) {
            const packfixture::Table t = packfixture::tableFrom(text);
            playCards = t.pack;
            const std::uint32_t c =
                sterk::whichCard(1, 1, {13, SCHO, 4, false, false}, VRAGEN, {0, 1, 0, 0},
                                 t.kleurvolgen, 1, 5, {3, 4, 1, 1});
            const std::string name = packfixture::nameOf(c);
            if (first.empty()) first = name;
            EXPECT_EQ(name, first) << text << (passes ? " after four passes" : "");
        }
    }
}

// The first layouts the strong player draws for the seat to play, reading the auction heard.
std::vector<std::array<sterk::Mask, 4>> layoutsSeen(const randomdeal::Contract& k,
                                                    const randomdeal::Turn& t) {
    const sterk::HeardSampler sampler(
        sterk::lookAt(t.player, t.firstPlayer, auctionfixture::contractOf(k), t.kleurvolgen), 7);
    std::mt19937_64 rng(7);
    std::vector<std::array<sterk::Mask, 4>> out;
    for (int i = 0; i < 20; ++i)
        out.push_back(sampler.draw(rng).hand);
    return out;
}

// Mid-deal after a real auction, which the rule seats' bids are read from: two cards of a suit
// trade places between two other seats that both still hold that suit, so the auction heard
// stays the same and nothing the seat to play can see changes: neither do the layouts it draws
// nor its card.
TEST_F(SterkKnowledge, HiddenCardsDoNotLeakThroughTheAuction) {
    std::mt19937 rng(12);
    std::uint32_t compared = 0;
    for (std::uint32_t d = 0; d < 12; ++d) {
        randomdeal::deal(rng, false);
        sterk::newAuction();
        for (const sterk::Heard& h :
             auctionfixture::firstRound(auctionfixture::dealtHands(), d % 4))
            sterk::hear(h);
        const randomdeal::Contract k = randomdeal::contractFor(rng, VRAGEN, 1);
        const std::uint32_t stop = 8 + randomdeal::below(rng, 24);
        std::array<std::int32_t, 4> slagen{};
        std::uint32_t turn = 0;
        randomdeal::playDeal(k, [&](const randomdeal::Turn& t) {
            if (turn++ == stop) {
                const std::uint32_t mine = strongCard(k, t, slagen);
                const std::vector<std::array<sterk::Mask, 4>> drawn = layoutsSeen(k, t);
                std::vector<std::pair<std::uint32_t, std::uint32_t>> trades;
                for (std::uint32_t a = 0; a < 52; ++a)
                    for (std::uint32_t b = a + 1; b < 52; ++b) {
                        const card& x = playCards[a];
                        const card& y = playCards[b];
                        if (inHand(x) && inHand(y) && x.color == y.color && x.dealed != y.dealed &&
                            x.dealed != t.player && y.dealed != t.player)
                            trades.emplace_back(a, b);
                    }
                std::shuffle(trades.begin(), trades.end(), rng);
                if (trades.size() > 6) trades.resize(6);
                for (const auto& [a, b] : trades) {
                    std::swap(playCards[a].dealed, playCards[b].dealed);
                    EXPECT_EQ(strongCard(k, t, slagen), mine) << "deal " << d;
                    EXPECT_EQ(layoutsSeen(k, t), drawn) << "deal " << d;
                    std::swap(playCards[a].dealed, playCards[b].dealed);
                    ++compared;
                }
            }
            return firstPlayable(t);
        });
    }
    EXPECT_GT(compared, 40u);
}

// A given seed repeats its choice, whatever the number of threads and whatever the kept solvers
// searched before: with a budget in nodes the samples run are the same too.
TEST_F(SterkKnowledge, ChoicesRepeatForAGivenSeed) {
    sterk::settings.playSamples = 0;
    sterk::settings.nodes = 60000;
    sterk::settings.threadsAfterMs = 0; // the threads join after the first batch
    std::mt19937 rng(8);
    for (int d = 0; d < 10; ++d) {
        randomdeal::deal(rng, false);
        // Every other deal the rule seats 1 and 3 bid as their hands make them.
        sterk::newAuction();
        if (d % 2 == 1)
            for (const sterk::Heard& h :
                 auctionfixture::firstRound(auctionfixture::dealtHands(), 1))
                sterk::hear(h);
        checkColor open{};
        for (auto& seat : open)
            seat.fill(true);
        std::array<std::uint32_t, 3> cards{};
        std::array<choice, 3> bids{};
        const std::uint32_t threads[] = {1, 3, 8};
        for (std::size_t i = 0; i < 3; ++i) {
            sterk::settings.threads = threads[i];
            cards[i] = sterk::whichCard(2, 2, {13, KOEK, 4, false, false}, ABONDANCE, {1, 0, 0, 0},
                                        open, 1, 9, {0, 0, 0, 0});
            bids[i] = sterk::selectcomputer(playCards, 3);
        }
        for (std::size_t i = 1; i < 3; ++i) {
            EXPECT_EQ(cards[0], cards[i]) << threads[i] << " threads";
            EXPECT_EQ(bids[0].mode, bids[i].mode) << threads[i] << " threads";
            EXPECT_EQ(bids[0].kind, bids[i].kind) << threads[i] << " threads";
            EXPECT_EQ(bids[0].special, bids[i].special) << threads[i] << " threads";
        }
    }
}

} // namespace

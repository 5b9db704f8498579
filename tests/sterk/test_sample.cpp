// SPDX-License-Identifier: GPL-3.0-or-later
// The strong player's sampler: every layout it draws agrees with what the seat knows, even where
// the voids leave few layouts, and the layouts that agree are equally likely.
#include "sterk/view.h"
#include "tests/game/pack_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>

namespace {

using sterk::Mask;

sterk::Seen seenFrom(const char* pack, game::modesEN mode, std::array<std::uint32_t, 4> wie) {
    const packfixture::Table t = packfixture::tableFrom(pack);
    game::playCards = t.pack;
    sterk::Contract k;
    k.mode = mode;
    k.wie = wie;
    return sterk::lookAt(0, 0, k, t.kleurvolgen);
}

// Whether a layout keeps every seat's known cards and hand size and gives no seat a card it
// cannot hold.
::testing::AssertionResult agrees(const sterk::Seen& seen, const sterk::Position& p) {
    Mask dealt = 0;
    for (std::uint32_t s = 0; s < 4; ++s) {
        if ((p.hand[s] & seen.barred[s]) != 0)
            return ::testing::AssertionFailure() << "seat " << s << " holds a barred card";
        if ((p.hand[s] & seen.known[s]) != seen.known[s])
            return ::testing::AssertionFailure() << "seat " << s << " lost a known card";
        if (sterk::cardCount(p.hand[s]) != seen.handSize[s])
            return ::testing::AssertionFailure() << "seat " << s << " has a wrong hand size";
        if ((dealt & p.hand[s]) != 0) return ::testing::AssertionFailure() << "a card twice";
        dealt |= p.hand[s];
    }
    if ((dealt & ~(seen.unseen | seen.known[0] | seen.known[1] | seen.known[2] | seen.known[3])) !=
        0)
        return ::testing::AssertionFailure() << "a card that is not unseen was dealt";
    return ::testing::AssertionSuccess();
}

// Voids that leave few layouts, where dealing card by card at random runs into dead ends: seat 1
// holds no spade or heart, seat 2 no club, seat 3 neither clubs nor diamonds. Only a handful of
// layouts fit, and every draw must be one of them.
TEST(SterkSampler, TightVoidsAreNeverBroken) {
    const sterk::Seen seen = seenFrom("0: 2c 3c 4c; 1: 5c 6c 7d; 2: 8d 9d 2s; 3: Ts Js 2h; "
                                      "void: 1s 1h 2c 3c 3d",
                                      game::SOLO, {0, 1, 0, 0});
    const sterk::Sampler sampler(seen);
    EXPECT_GT(sampler.layouts(), 0.0);
    std::mt19937_64 rng(5);
    std::map<std::array<Mask, 4>, int> drawn;
    for (int i = 0; i < 2000; ++i) {
        const sterk::Position p = sampler.draw(rng);
        ASSERT_TRUE(agrees(seen, p)) << "draw " << i;
        ++drawn[p.hand];
    }
    EXPECT_EQ(static_cast<double>(drawn.size()), sampler.layouts());
}

// Every layout that fits, found by trying every place for every unseen card.
void allLayouts(const sterk::Seen& seen, std::vector<std::uint32_t>& cards, std::size_t i,
                sterk::Position& p, std::vector<std::array<Mask, 4>>& out) {
    if (i == cards.size()) {
        if (agrees(seen, p)) out.push_back(p.hand);
        return;
    }
    for (std::uint32_t s = 1; s < 5; ++s) {
        if (s < 4) p.hand[s] |= Mask{1} << cards[i];
        allLayouts(seen, cards, i + 1, p, out);
        if (s < 4) p.hand[s] &= ~(Mask{1} << cards[i]);
        if (s == 4 && seen.hiddenGone == 0) break;
    }
}

struct SmallPosition {
    const char* name;
    const char* pack;
    game::modesEN mode;
    std::array<std::uint32_t, 4> wie;
};

// The draws of a small position against the exact list of layouts that fit: a chi-square test
// that each is equally likely (the bound is far in the tail of the distribution).
TEST(SterkSampler, LayoutsThatFitAreEquallyLikely) {
    const SmallPosition positions[] = {
        {"a void", "0: 2c 3c; 1: 4c 5d; 2: 6d 7h; 3: 8h 9c; void: 2c", game::SOLO, {0, 1, 0, 0}},
        {"the troel's aces",
         "0: 2c 3c; 1: Ac Ad; 2: 6d 7h; 3: Ah 9c; void: 3d",
         game::TROEL,
         {0, 1, 0, 1}},
        {"a card thrown away face down",
         "0: 2c 3c 4c; 1: 5c 6d -Ad; 2: 7d 8h 9h; 3: Th Js Qs; void: 1h",
         game::MISERIE,
         {0, 1, 0, 0}},
    };
    for (const SmallPosition& pos : positions) {
        game::playedCards = {};
        sterk::Seen seen = seenFrom(pos.pack, pos.mode, pos.wie);
        if (pos.mode == game::MISERIE) {
            // The ace of diamonds lies face down on the pile, thrown away by seat 1.
            const std::uint32_t ad = packfixture::cardAt("Ad");
            game::playedCards[1] = game::playCards[ad];
            seen = sterk::lookAt(0, 0, seen.contract, packfixture::tableFrom(pos.pack).kleurvolgen);
            ASSERT_EQ(seen.hiddenGone, 1u) << pos.name;
        }
        std::vector<std::uint32_t> cards;
        for (Mask m = seen.unseen; m != 0; m &= m - 1)
            cards.push_back(static_cast<std::uint32_t>(__builtin_ctzll(m)));
        sterk::Position p = seen.now;
        for (std::uint32_t s = 0; s < 4; ++s)
            p.hand[s] |= seen.known[s];
        std::vector<std::array<Mask, 4>> layouts;
        allLayouts(seen, cards, 0, p, layouts);
        const sterk::Sampler sampler(seen);
        ASSERT_EQ(static_cast<double>(layouts.size()), sampler.layouts()) << pos.name;
        ASSERT_GT(layouts.size(), 4u) << pos.name;
        std::map<std::array<Mask, 4>, int> drawn;
        const int perLayout = 200;
        const int draws = perLayout * static_cast<int>(layouts.size());
        std::mt19937_64 rng(17);
        for (int i = 0; i < draws; ++i)
            ++drawn[sampler.draw(rng).hand];
        double chi = 0;
        for (const auto& l : layouts) {
            const double d = drawn[l] - perLayout;
            chi += d * d / perLayout;
        }
        EXPECT_EQ(drawn.size(), layouts.size()) << pos.name << ": a draw that does not fit";
        const double freedom = static_cast<double>(layouts.size() - 1);
        EXPECT_LT(chi, freedom + 6 * std::sqrt(2 * freedom)) << pos.name;
    }
    game::playedCards = {};
}

} // namespace

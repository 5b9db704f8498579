// SPDX-License-Identifier: GPL-3.0-or-later
// The coach's review of recorded deals: a game whose human plays every card the coach advises
// leaves records whose review finds no loss at any card, every decision of the human marked.
#include "coach/review.h"
#include "game/trick.h"
#include "persistence/history.h"
#include "sterk/sterk.h"
#include "tests/game/play_helpers.h"

#include <gtest/gtest.h>

namespace {

using namespace playtest;

// The human's card as the coach advises it, asked as the table asks it.
std::uint32_t coachesCard(std::uint32_t firstPlayer, game::card troef, game::modesEN mode,
                          std::array<std::uint32_t, 4> wie, const game::checkColor& kleurvolgen,
                          std::uint32_t spelersgaan, std::uint32_t slagenhalen,
                          std::array<std::int32_t, 4> slagen) {
    coach::Question q = coach::question(coach::Decision::CARD, game::playCards);
    q.pile = game::playedCards;
    q.firstPlayer = firstPlayer;
    q.contract = {mode, troef.color, wie, spelersgaan, slagenhalen};
    q.kleurvolgen = kleurvolgen;
    q.slagen = slagen;
    return coach::advise(q).best().value;
}

class CoachReview : public Play {
  protected:
    void SetUp() override {
        Play::SetUp();
        coach::settings = {8, 6};
        sterk::settings.threads = 2;
        game::humanCardStandIn = coachesCard;
    }
    void TearDown() override {
        game::humanCardStandIn = nullptr;
        coach::settings = {};
        sterk::settings = {};
        Play::TearDown();
    }
};

TEST_F(CoachReview, PlayingTheCoachsCardsCostsNothingAndEveryDecisionIsMarked) {
    Player player;
    player.bid = Player::Bid::Misery;
    {
        Seat seat(player);
        newGame();
    }
    const fileSystem::History h = fileSystem::readHistory(fileSystem::historyPath());
    std::size_t reviewed = 0;
    for (const fileSystem::DealRecord& d : h.deals) {
        if (d.tricks.empty() || reviewed == 3) continue;
        ++reviewed;
        std::atomic<std::size_t> done{0};
        const coach::DealReview r = coach::reviewDeal(d, &done);
        EXPECT_EQ(done.load(), coach::decisionsOf(d));
        EXPECT_EQ(r.marks.size(), coach::decisionsOf(d)) << "deal " << d.number;
        const std::size_t firstCard =
            d.bids.size() +
            static_cast<std::size_t>(std::count_if(d.thrown.begin(), d.thrown.end(),
                                                   [](std::uint32_t c) { return c < 52; }));
        std::size_t cards = 0;
        double total = 0;
        for (const coach::Mark& m : r.marks) {
            EXPECT_GE(m.loss, 0.0);
            total += m.loss;
            if (m.step < firstCard) continue;
            ++cards;
            EXPECT_EQ(m.loss, 0.0) << "deal " << d.number << " step " << m.step << ": " << m.advice;
            EXPECT_TRUE(m.same);
        }
        EXPECT_EQ(cards, d.tricks.size()) << "one card of the human in every trick";
        EXPECT_DOUBLE_EQ(r.totalLoss, total);
        EXPECT_LE(std::count_if(r.marks.begin(), r.marks.end(),
                                [](const coach::Mark& m) { return m.biggest; }),
                  1);
    }
    EXPECT_GT(reviewed, 0u);
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The coach's review of recorded deals: a game whose human plays every card the coach advises
// leaves records whose review finds no loss at any card, every decision of the human marked.
#include "coach/review.h"
#include "game/human_seat.h"
#include "game/trick.h"
#include "persistence/history.h"
#include "sterk/sterk.h"
#include "tests/game/play_helpers.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace playtest;

// The human at the window, whose every card is the one the coach advises, asked as the table
// asks it.
class CoachesCards : public game::HumanSeat {
  public:
    std::uint32_t card(const seats::CardQuestion& c) override {
        coach::Question q = coach::question(coach::Decision::CARD, game::playCards);
        q.pile = game::playedCards;
        q.firstPlayer = c.firstPlayer;
        q.contract = {c.mode, c.troef.color, c.wie, c.spelersgaan, c.slagenhalen};
        q.kleurvolgen = c.kleurvolgen;
        q.slagen = c.slagen;
        return coach::advise(q).best().value;
    }
};

class CoachReview : public Play {
  protected:
    void SetUp() override {
        Play::SetUp();
        coach::settings = {8, 6};
        sterk::settings.threads = 2;
        sitting = std::make_unique<seats::Sitting>(
            seats::Lineup{&coachesCards, nullptr, nullptr, nullptr});
    }
    void TearDown() override {
        sitting.reset();
        coach::settings = {};
        sterk::settings = {};
        Play::TearDown();
    }
    CoachesCards coachesCards;
    std::unique_ptr<seats::Sitting> sitting;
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

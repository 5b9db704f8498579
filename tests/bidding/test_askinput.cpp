// SPDX-License-Identifier: GPL-3.0-or-later
// Whose a press is: a press belongs to the screen that showed when it was made. The stop
// question's answer is not a bid, a short press on the Tip picture asks the coach, and once the
// advice shows, Return takes what the coach advised.
#include "askplayer.h"
#include "panels/tip.h"
#include "persistence/settings.h"
#include "sterk/sterk.h"
#include "tools/scripted/screens.h"

#include <random>

namespace {

using namespace asktest;
namespace hl = platform::headless;

class AskInput : public Table {
  protected:
    void SetUp() override {
        Table::SetUp();
        coach::settings = {8, 4};
        sterk::settings.threads = 2;
        settings::change(settings::TIPS, 1);
        // The player holds every heart, the others the rest: the coach's advice is never the
        // place the focus starts on (the pass, the clubs).
        std::mt19937 rng(11);
        game::playCards = randomPack(rng);
        std::uint32_t next = 0;
        for (game::card& c : game::playCards)
            c.dealed = c.color == game::HART ? 0 : 1 + next++ % 3;
    }
    void TearDown() override {
        tip::end();
        coach::settings = {};
        sterk::settings = {};
        Table::TearDown();
    }
};

// "Verder spelen" lies over the misery button and the left ace: the press that answered the
// stop question, made in their place, must not choose them when the bidding takes the mouse
// back; the player's next press does.
TEST_F(AskInput, TheStopQuestionsAnswerIsNoChoice) {
    const layout::Zone& playOn = layout::stopAnswer[2];
    const layout::Zone& misery = layout::bidButton[game::MISERIE];
    const layout::Zone& hearts = layout::aceSlot[game::HART];
    const struct {
        std::int32_t offer;
        Point both;
        Point next;
    } cases[] = {
        {Ask::OFFER_FIRST, {playOn.x + 5, misery.y + misery.height / 2}, at::PAS},
        {Ask::OFFER_TRUMP, {hearts.x + hearts.width / 2, playOn.y + playOn.height / 2}, at::SPADES},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("offer " + std::to_string(c.offer));
        ASSERT_TRUE(playOn.holds(c.both.x, c.both.y));
        bool answered = false;
        player->onWait = [](int wait) {
            if (wait == 1) hl::key(focus::ESCAPE);
        };
        player->onSleep = [&] {
            if (!answered && scripted::stopPanelShown()) {
                hl::click(c.both.x, c.both.y);
                answered = true;
            }
        };
        player->thinkMs = 500;
        player->waits = 0;
        play({c.next});
        const game::choice bid = Ask::keuzespeler(c.offer, {});
        EXPECT_TRUE(answered);
        EXPECT_EQ(game::gMode.load(), 0);
        if (c.offer == Ask::OFFER_TRUMP) {
            EXPECT_EQ(bid.kind, game::SCHO);
        } else {
            EXPECT_EQ(bid.mode, game::PAS);
        }
    }
}

// A press and release between two looks at the mouse, on the Tip picture, asks the coach.
TEST_F(AskInput, AShortPressOnTheTipPictureAsksTheCoach) {
    const layout::Point tipAt = layout::TIP.middle();
    bool sawAdvice = false;
    player->onWait = [&](int wait) {
        if (wait == 1) hl::click(tipAt.x, tipAt.y);
    };
    player->onSleep = [&] {
        tip::awaitAdvice();
        sawAdvice = sawAdvice || tip::shown();
    };
    player->thinkMs = 2000;
    play({at::PAS});
    EXPECT_EQ(Ask::keuzespeler(Ask::OFFER_FIRST, {}).mode, game::PAS);
    EXPECT_TRUE(sawAdvice);
}

// H, then Return once the advice shows, takes what the coach advised, whatever the focus was
// on before: on the mode buttons, where it starts on the pass, and then on the aces, where it
// starts on the clubs.
TEST_F(AskInput, ReturnAfterTheAdviceTakesTheAdvisedChoice) {
    std::vector<std::uint32_t> advised;
    bool returned = false;
    player->onWait = [&](int) {
        returned = false;
        hl::key(tip::KEY);
    };
    player->onSleep = [&] {
        tip::awaitAdvice();
        if (!returned && tip::shown()) {
            advised.push_back(tip::lastAdvice().best().value);
            hl::key(focus::RETURN);
            returned = true;
        }
    };
    player->thinkMs = 100000;
    const game::choice c = Ask::keuzespeler(Ask::OFFER_FIRST, {});
    ASSERT_EQ(advised.size(), 2u) << "a bid with trump, then its suit";
    EXPECT_NE(advised[0], std::uint32_t{game::PAS});
    EXPECT_EQ(static_cast<std::uint32_t>(c.mode), advised[0]);
    EXPECT_EQ(advised[1], std::uint32_t{game::HART});
    EXPECT_EQ(c.kind, game::HART);
}

} // namespace

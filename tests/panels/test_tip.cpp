// SPDX-License-Identifier: GPL-3.0-or-later
// The coach at the table, through the program's own entry on the headless window: a whole game
// in which the player asks for a tip at every decision (H, or a press on the Tip picture) and
// then presses what the coach outlined; and a game with the tips switched off, where nothing of
// the coach shows and H does nothing.
#include "persistence/settings.h"
#include "tests/screens/e2e_eyes.h"
#include "tests/screens/screen_script.h"

#include "game/records.h"
#include "game/trickrules.h"
#include "panels/tip.h"
#include "platform/headless.h"
#include "screens/focus.h"
#include "screens/layout.h"
#include "screens/vorlan.h"
#include "sterk/sterk.h"
#include "wimdows/Wimdows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

using e2e::Screen;
namespace hl = platform::headless;

constexpr std::uint32_t MARK = hl::toPixel(focus::COACH_COLOR);
constexpr std::uint32_t CTRL = platform::KEY_CTRL_HELD;

bool tipPictureShown() {
    const layout::Zone& z = layout::TIP;
    return e2e::pictureShown(tip::PICTURE, z.x, z.y, static_cast<std::uint32_t>(z.width),
                             static_cast<std::uint32_t>(z.height));
}

// The box round the pixels in the coach's colour; empty (x0 > x1) when there are none.
layout::Box markBox() {
    layout::Box b{650, 650, -1, -1};
    for (std::int32_t y = 0; y < 650; ++y)
        for (std::int32_t x = 0; x < 650; ++x)
            if (e2e::pixel(x, y) == MARK) {
                b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
            }
    return b;
}

int linePixels() {
    const layout::Box& b = layout::TIP_LINE;
    return scripted::pixelsWhere(b.x0, b.y0, b.x1, b.y1,
                                 [](std::uint32_t p) { return p == scripted::WHITE; });
}

std::uint32_t onTable() {
    std::uint32_t t = 0;
    for (const game::card& c : game::playCards)
        t += c.throwed ? 1 : 0;
    return t;
}

// The player: at every decision it asks, waits for the advice, and presses what is outlined.
struct TipPlayer {
    std::vector<std::string> faults;
    int menus = 0, names = 0, tips = 0, cardTips = 0, bidTips = 0;
    Screen screen = Screen::Unknown;
    Screen end = Screen::Unknown;
    int step = 0, waits = 0, endSleeps = 0;
    bool ended = false;

    void onSleep() {
        const Screen s = e2e::look();
        const bool fresh = s != screen;
        menus += fresh && s == Screen::Menu ? 1 : 0;
        screen = s;
        switch (s) {
        case Screen::Intro:
            hl::key(' ');
            return;
        case Screen::Menu:
            hl::key(menus == 1 ? focus::RETURN : 'Q' | CTRL);
            return;
        case Screen::NameEntry:
            if (fresh && names++ == 0)
                for (char c : std::string("COACH\r"))
                    hl::key(static_cast<std::uint32_t>(c));
            return;
        case Screen::ScoreSheet:
            hl::key(focus::RETURN);
            return;
        case Screen::Winner:
        case Screen::Loser:
            // The end picture waits for a key of its own, once its pause has passed.
            end = s;
            if (++endSleeps == 8) hl::key(focus::RETURN);
            return;
        default:
            break;
        }
        // A press is held for one sleep: the bidding reads the button while it is down.
        if (press.release()) return;
        if (!tipPictureShown()) {
            step = 0;
            return;
        }
        decide(s);
    }

    // One step per sleep: ask (by key, or every third time by the picture), wait, follow.
    void decide(Screen s) {
        switch (step) {
        case 0: {
            // Nothing of an earlier advice is left on the screen.
            if (const layout::Box b = markBox(); b.x0 <= b.x1)
                faults.push_back("a mark left behind on " + std::string(e2e::nameOf(s)));
            const layout::Point m = layout::TIP.middle();
            if (tips % 3 == 2)
                press.press(m.x, m.y);
            else
                hl::key(tip::KEY);
            step = 1;
            waits = 0;
            return;
        }
        case 1:
            tip::awaitAdvice();
            if (tip::shown()) {
                step = 2;
            } else if (++waits > 200) {
                faults.push_back("no advice after asking, screen " + std::string(e2e::nameOf(s)));
                step = 2;
            }
            if (step == 1) return;
            [[fallthrough]];
        case 2:
            follow(s);
            step = 3;
            return;
        default:
            // The decision was taken once its advice has gone; a picture still shown is the
            // next decision's, as after the throw-away the first card.
            if (!tip::shown()) step = 0;
            return;
        }
    }

    void follow(Screen s) {
        ++tips;
        const coach::Advice& a = tip::lastAdvice();
        if (linePixels() == 0) faults.push_back("no line of text: " + a.line);
        const bool card = a.decision == coach::Decision::CARD;
        cardTips += card ? 1 : 0;
        bidTips += a.decision == coach::Decision::BID ? 1 : 0;
        if (card && !a.options.empty()) {
            const std::uint32_t t = onTable();
            if (!game::mayPlay(game::playCards, 0, a.best().value, t == 0 ? 0 : 4 - t))
                faults.push_back("the coach advised a card that may not be played: " + a.line);
        }
        const layout::Box b = markBox();
        if (b.x0 > b.x1) {
            faults.push_back("nothing outlined on " + std::string(e2e::nameOf(s)) + ": " + a.line);
            hl::key(focus::RETURN);
            return;
        }
        // The mark runs five pixels outside a place on the top and left, seven on the others.
        press.press((b.x0 + 5 + b.x1 - 7) / 2, (b.y0 + 5 + b.y1 - 7) / 2);
    }

    scripted::Press press;
};

class Tips : public ::testing::Test {
  protected:
    void SetUp() override {
        // Few layouts and two threads: the advice is as legal, the game quicker.
        coach::settings = {8, 4};
        sterk::settings.threads = 2;
        folder_ = std::make_unique<screentest::GameFolder>("vorlan_tips");
        hl::reset();
        hl::setTimeLimit(6ull * 3600 * 1000);
    }
    void TearDown() override {
        hl::setSleepHook({});
        hl::setTimeLimit(0);
        hl::reset();
        settings::change(settings::TIPS, 1);
        coach::settings = {};
        sterk::settings = {};
        folder_.reset();
    }
    std::unique_ptr<screentest::GameFolder> folder_;
};

// The way to the first deal: past the intro, a new game from the menu (and Ctrl+Q from the menu
// after it), the name typed.
struct ToTheTable {
    int menus = 0, names = 0;
    void follow(Screen s, const std::string& name) {
        if (s == Screen::Intro) hl::key(' ');
        if (s == Screen::Menu) hl::key(menus++ == 0 ? focus::RETURN : 'Q' | CTRL);
        if (s == Screen::NameEntry && names++ == 0)
            for (char c : name + "\r")
                hl::key(static_cast<std::uint32_t>(c));
    }
};

template <typename Hook> int runGame(Hook hook) {
    hl::setSleepHook([&](std::uint64_t) { hook(); });
    try {
        return vorlan::run();
    } catch (const hl::WindowClosed&) {
        Wimdows::KillWindow();
        return 0;
    } catch (const hl::TimeLimitReached&) {
        Wimdows::KillWindow();
        ADD_FAILURE() << "the game did not end";
        return -1;
    }
}

TEST_F(Tips, AWholeGameFollowingEveryTipStaysLegalAndInStep) {
    TipPlayer player;
    EXPECT_EQ(runGame([&] { player.onSleep(); }), 0);
    for (const std::string& f : player.faults)
        ADD_FAILURE() << f;
    EXPECT_TRUE(player.end == Screen::Winner || player.end == Screen::Loser);
    EXPECT_GT(player.cardTips, 12);
    EXPECT_GT(player.bidTips, 0);
    std::cout << "tips " << player.tips << " (cards " << player.cardTips << ", bids "
              << player.bidTips << ")\n";
}

// Switched off: no picture at the first decision, and H there changes nothing on the screen.
TEST_F(Tips, SwitchedOffNothingShowsAndHDoesNothing) {
    std::filesystem::create_directories(folder_->dir / "vorlan");
    std::ofstream(folder_->dir / "vorlan" / "settings.txt") << "sterkespelers 0\ntips 0\n";
    ToTheTable way;
    int bids = 0;
    bool drawn = false, pictureSeen = false;
    EXPECT_EQ(runGame([&] {
                  const Screen s = e2e::look();
                  way.follow(s, "UIT");
                  if (s != Screen::Bidding) return;
                  pictureSeen |= tipPictureShown();
                  if (bids == 0) {
                      hl::key(tip::KEY);
                  } else if (bids < 6) {
                      const layout::Box b = markBox();
                      drawn |= b.x0 <= b.x1 || linePixels() > 0;
                  } else if (bids == 6) {
                      hl::closeWindow();
                  }
                  ++bids;
              }),
              0);
    EXPECT_FALSE(pictureSeen);
    EXPECT_FALSE(drawn) << "H drew something with the tips off";
    EXPECT_GE(bids, 6);
}

// The player asks for a tip at the first bid and stops the game (Ctrl+Q, then "stop") while the
// advice is being worked out: the advice, which would take minutes at its number of layouts, is
// stopped and its thread joined before the program ends, and nothing of it is shown.
TEST_F(Tips, StoppingTheGameStopsTheAdviceBeingWorkedOut) {
    coach::settings = {1u << 20, 1u << 20};
    ToTheTable way;
    int step = 0;
    bool working = false, shown = false;
    EXPECT_EQ(runGame([&] {
                  const Screen s = e2e::look();
                  way.follow(s, "STOP");
                  shown |= tip::shown();
                  if (step == 0 && s == Screen::Bidding && tipPictureShown()) {
                      hl::key(tip::KEY);
                      step = 1;
                  } else if (step == 1) {
                      working = tip::working();
                      hl::key('Q' | CTRL);
                      step = 2;
                  } else if (step == 2 && s == Screen::StopPanel) {
                      hl::key(focus::UP); // from playing on to stopping
                      hl::key(focus::RETURN);
                      step = 3;
                  }
              }),
              0);
    EXPECT_EQ(step, 3) << "the step that did not follow";
    EXPECT_TRUE(working) << "the advice was under way when the game was stopped";
    EXPECT_FALSE(shown);
    EXPECT_FALSE(tip::working()) << "the coach's thread outlived the game";
}

} // namespace

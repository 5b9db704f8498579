// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/records.h"
#include "screen_script.h"
#include "screens/gamerules.h"
#include "screens/intro.h"
#include "screens/menu.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using screentest::Script;

class IntroAndMenu : public ::testing::Test {
  protected:
    void SetUp() override {
        screentest::openGameWindow();
        gamerules::Start();
    }
    void TearDown() override { Wimdows::KillWindow(); }
};

constexpr std::uint32_t GREY = 0x464646; // the intro's cover, (70, 70, 70)

TEST_F(IntroAndMenu, KeyDuringTheLineRevealEndsTheIntroAtOnce) {
    Script script;
    std::uint32_t coveredBefore = 0;
    for (int i = 0; i < 20; ++i)
        script.then([] {});
    script.then([&] { coveredBefore = platform::headless::shownPixel(400, 600); });
    for (int i = 0; i < 20; ++i)
        script.then([] {});
    script.then([] {
        platform::headless::key('A');
        platform::headless::key('B');
    });
    const std::uint64_t start = platform::nowMs();
    intro::playIntro();
    const std::uint64_t took = platform::nowMs() - start;
    EXPECT_EQ(coveredBefore, GREY);
    EXPECT_LT(took, 1000u);
    EXPECT_GE(took, 40u * 15u);
    std::uint32_t key = 0;
    EXPECT_FALSE(Wimdows::GetKeyPressed(key)) << "the menu starts with the key queue empty";
    // The picture stays as far as it was revealed: the lower part is still covered.
    EXPECT_EQ(platform::headless::shownPixel(400, 600), GREY);
}

TEST_F(IntroAndMenu, IntroRevealsEverythingThenWaitsForAKey) {
    // Line reveal: 8 bands of 129 steps; downward reveal: 389 rows; 15 ms each.
    const std::uint64_t revealMs = (8 * 129 + 389) * 15;
    bool keySent = false;
    std::uint64_t start = platform::nowMs();
    platform::headless::setSleepHook([&](std::uint64_t now) {
        if (!keySent && now - start > revealMs + 3000) {
            keySent = true;
            platform::headless::key(' ');
        }
    });
    intro::playIntro();
    EXPECT_TRUE(keySent);
    EXPECT_NE(platform::headless::shownPixel(400, 600), GREY) << "fully revealed";
}

TEST_F(IntroAndMenu, QuitEndsTheMenu) {
    Script script;
    script.click(251, 300); // just outside the play zone
    script.click(520, 450); // the far corner of quit
    EXPECT_FALSE(mainmenu::menu());
    EXPECT_TRUE(script.done());
}

TEST_F(IntroAndMenu, RulesReturnToTheMenuAndTheLaterOfTwoPressesCounts) {
    Script script;
    script.click(400, 250); // rules
    script.click(320, 633); // the rules' main-menu button
    EXPECT_TRUE(mainmenu::menu());
    EXPECT_TRUE(script.done());

    Script both;
    both.then([] {
        platform::headless::click(400, 250); // rules, then quit within one poll
        platform::headless::click(400, 400);
    });
    EXPECT_FALSE(mainmenu::menu());
}

TEST_F(IntroAndMenu, MenuShowsTheFourButtonsOnTheTable) {
    Script script;
    std::uint32_t green = 0, play = 0, shadow = 0;
    script.then([&] {
        green = platform::headless::shownPixel(20, 600);
        play = platform::headless::shownPixel(190, 275);
        shadow = platform::headless::shownPixel(252, 275); // right shadow of the play button
        platform::headless::click(400, 400);
    });
    EXPECT_FALSE(mainmenu::menu());
    EXPECT_EQ(green, 0x00B000u);
    EXPECT_NE(play, 0x00B000u);
    EXPECT_EQ(shadow, 0x0F2407u); // (15, 36, 7)
}

// A click ends the intro as a key does, at once and with the picture as far as it was revealed.
TEST_F(IntroAndMenu, ClickDuringTheRevealEndsTheIntro) {
    Script script;
    for (int i = 0; i < 20; ++i)
        script.then([] {});
    script.then([] { platform::headless::click(300, 300); });
    const std::uint64_t start = platform::nowMs();
    intro::playIntro();
    EXPECT_LT(platform::nowMs() - start, 40u * 15u);
    EXPECT_EQ(platform::headless::shownPixel(400, 600), GREY);
    std::uint32_t key = 0;
    EXPECT_FALSE(Wimdows::GetKeyPressed(key));
}

// Once the name dialog is up, a press where the menu's play button was draws nothing of the
// menu over the dialog.
TEST_F(IntroAndMenu, NoMenuButtonOverTheNameDialog) {
    Script script;
    std::uint32_t corner = 0;
    bool dialogUp = false;
    script.click(190, 275); // play
    script.then([&] {
        dialogUp = platform::headless::shownPixel(230, 290) == 0xDCDCDC;
        platform::headless::click(230, 290);
    });
    script.then([] {});
    script.then([&] {
        corner = platform::headless::shownPixel(230, 290);
        platform::headless::closeWindow();
    });
    EXPECT_THROW(mainmenu::menu(), platform::headless::WindowClosed);
    EXPECT_TRUE(dialogUp);
    EXPECT_EQ(corner, 0xDCDCDCu);
}

} // namespace

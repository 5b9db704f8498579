// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/records.h"
#include "persistence/settings.h"
#include "screen_script.h"
#include "screens/gamerules.h"

#include <gtest/gtest.h>

namespace {

using screentest::Script;

constexpr int LEFT_X = 300, RIGHT_X = 377, ARROW_Y = 114; // inside the arrow zones
constexpr int MENU_X = 320, MENU_Y = 633;

class RulesPages : public ::testing::Test {
  protected:
    void SetUp() override {
        screentest::openGameWindow();
        gamerules::Start();
    }
    void TearDown() override { Wimdows::KillWindow(); }

    // Presses the arrows from the script and records the page after each press.
    std::vector<std::uint32_t> leaf(const std::vector<std::pair<int, int>>& presses) {
        Script script;
        std::vector<std::uint32_t> seen;
        for (auto [x, y] : presses) {
            script.click(x, y);
            script.then([&seen] { seen.push_back(gamerules::Pagina()); });
        }
        script.click(MENU_X, MENU_Y);
        gamerules::gameRules();
        EXPECT_FALSE(script.timedOut());
        return seen;
    }
};

TEST_F(RulesPages, ArrowsLeafAndStopAtTheEnds) {
    const std::vector<std::pair<int, int>> presses = {
        {LEFT_X, ARROW_Y}, // page 1: the left arrow leads nowhere
        {RIGHT_X, ARROW_Y}, {RIGHT_X, ARROW_Y}, {RIGHT_X, ARROW_Y},
        {RIGHT_X, ARROW_Y}, {RIGHT_X, ARROW_Y}, // page 5: the right arrow leads nowhere
        {LEFT_X, ARROW_Y},  {286, 110},         // on the left arrow's edge: outside its zone
        {391, 110},                             // on the right arrow's far edge: outside too
    };
    EXPECT_EQ(leaf(presses), (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 5, 4, 4, 4}));
}

TEST_F(RulesPages, PageIsKeptBetweenVisits) {
    leaf({{RIGHT_X, ARROW_Y}, {RIGHT_X, ARROW_Y}});
    EXPECT_EQ(gamerules::Pagina(), 3u);
    EXPECT_EQ(leaf({}), std::vector<std::uint32_t>{});
    EXPECT_EQ(gamerules::Pagina(), 3u);
}

TEST_F(RulesPages, RealPointsSwitchOnlyOnTheScoringPage) {
    leaf({{RIGHT_X, ARROW_Y}, {RIGHT_X, ARROW_Y}, {RIGHT_X, ARROW_Y}, {300, 600}});
    EXPECT_FALSE(settings::on(settings::ECHTEPUNTEN)) << "page 4 has no switch";

    // The click only asks: the message is shown while the main thread waits, and the window
    // thread is never the one that waits the two seconds.
    Script script;
    std::uint64_t pressedAt = 0, handledAt = 0, redrawnAt = 0;
    std::uint32_t background = 0, during = 0;
    script.click(RIGHT_X, ARROW_Y);
    script.then([&] {
        pressedAt = platform::nowMs();
        platform::headless::click(300, 600);
        platform::headless::drain();
        handledAt = platform::nowMs();
    });
    script.then([&] { during = platform::headless::shownPixel(5, 5); });
    script.then([&] {
        redrawnAt = platform::nowMs();
        background = platform::headless::shownPixel(5, 5);
    });
    script.click(MENU_X, MENU_Y);
    gamerules::gameRules();
    EXPECT_TRUE(settings::on(settings::ECHTEPUNTEN));
    EXPECT_LT(handledAt - pressedAt, 100u) << "the click handler waited";
    EXPECT_EQ(during, 0x00B000u) << "the message on the table green";
    EXPECT_GE(redrawnAt - pressedAt, 2000u) << "the message stays two seconds";
    EXPECT_EQ(gamerules::Pagina(), 5u);
    // The screen is drawn again: the rules background, not the message's table green.
    EXPECT_EQ(background, 0x008000u);
}

TEST_F(RulesPages, ScreenShowsTheBackgroundTitleAndMenuButton) {
    Script script;
    std::uint32_t corner = 0, title = 0, button = 0;
    script.then([&] {
        corner = platform::headless::shownPixel(2, 2);
        title = platform::headless::shownPixel(300, 45);
        button = platform::headless::shownPixel(320, 633);
    });
    script.click(MENU_X, MENU_Y);
    gamerules::gameRules();
    EXPECT_EQ(corner, 0x008000u);
    EXPECT_NE(title, 0x008000u);
    EXPECT_NE(button, 0x008000u);
    // Leaving clears the screen to the table green.
    EXPECT_EQ(platform::headless::shownPixel(2, 2), 0x00B000u);
}

// The scoring page shows the switch as it stands: off at first, on once real points are on.
TEST_F(RulesPages, ScoringPageShowsTheSwitchAsItStands) {
    const auto showsOn = [] {
        platform::Image on;
        if (!platform::loadPicture("puntentelling_aan.bmp", 349, 33, on)) return false;
        for (std::uint32_t y = 0; y < on.height; y += 3)
            for (std::uint32_t x = 0; x < on.width; x += 3)
                if (platform::headless::shownPixel(281 + static_cast<std::int32_t>(x),
                                                   581 + static_cast<std::int32_t>(y)) !=
                    on.pixels[y * on.width + x])
                    return false;
        return true;
    };
    Script script;
    bool onBefore = true, onAfter = false;
    for (int i = 0; i < 4; ++i)
        script.click(RIGHT_X, ARROW_Y);
    script.then([&] {
        onBefore = showsOn();
        platform::headless::click(300, 600);
    });
    script.then([] {}); // the message's two seconds
    script.then([&] { onAfter = showsOn(); });
    script.click(MENU_X, MENU_Y);
    gamerules::gameRules();
    EXPECT_FALSE(onBefore);
    EXPECT_TRUE(onAfter);
}

} // namespace

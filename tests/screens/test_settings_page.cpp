// SPDX-License-Identifier: GPL-3.0-or-later
// The settings page by mouse and by keys: every line walks its values, each change reaches the
// game at once and is kept in the settings file, and the page leaves as the other pages do.
#include "game/pace.h"
#include "game/records.h"
#include "persistence/settings.h"
#include "screen_script.h"
#include "screens/focus.h"
#include "screens/gamerules.h"
#include "screens/settingspage.h"
#include "tools/scripted/screens.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

using screentest::Script;
namespace hl = platform::headless;

constexpr int MENU_X = 325, MENU_Y = 633;
// A folder of this test's own, since the test runs in the pictures' folder and beside others.
const std::string FOLDER = "/tmp/vorlan_settings_page_" + std::to_string(getpid());
const std::string FILE_NAME = FOLDER + "/settings.txt";

// The middle of the value box of the k-th line shown.
int valueY(int k) {
    return 125 + 46 * k;
}
constexpr int VALUE_X = 465;

class SettingsPage : public ::testing::Test {
  protected:
    void SetUp() override {
        screentest::openGameWindow();
        std::filesystem::remove_all(FOLDER);
        settings::publish(settings::defaults());
        settingspage::useSettings(FILE_NAME);
    }
    void TearDown() override {
        Wimdows::KillWindow();
        settings::publish(settings::defaults());
        settingspage::useSettings("");
        settingspage::offerTips(false);
        std::filesystem::remove_all(FOLDER);
    }
    void show(Script& script) {
        settingspage::settings();
        EXPECT_TRUE(script.done());
        EXPECT_FALSE(script.timedOut());
    }
};

// Each line in the order shown, the press that reaches it and what one press after another
// makes of the game's switch, until it comes round to the start.
struct LineCase {
    const char* name;
    int shown; // its place among the lines the page shows, the tips line hidden
    std::function<int()> value;
    std::vector<int> walk;
};

TEST_F(SettingsPage, EveryValueBoxWalksItsValuesAndKeepsThem) {
    const LineCase lines[] = {
        {"Tegenspelers", 0, [] { return int(settings::on(settings::TEGENSPELERS)); }, {1, 0}},
        {"Snelheid", 1, [] { return int(game::chosenPace()); }, {2, 0, 1}},
        {"Enige kaart vanzelf", 2, [] { return int(settings::on(settings::ENIGEKAART)); }, {1, 0}},
        {"Uitgemaakt spel afronden",
         3,
         [] { return int(settings::on(settings::AFRONDEN)); },
         {1, 0}},
        {"Echte punten", 4, [] { return int(settings::on(settings::ECHTEPUNTEN)); }, {1, 0}},
        {"Kaarten", 5, [] { return int(settings::on(settings::KAARTEN)); }, {1, 0}},
        {"Terugnemen", 6, [] { return int(settings::on(settings::TERUGNEMEN)); }, {0, 1}},
        {"Opslaan en verder spelen",
         7,
         [] { return int(settings::on(settings::DOORSPELEN)); },
         {1, 0}},
    };
    for (const LineCase& line : lines) {
        SCOPED_TRACE(line.name);
        Script script;
        std::vector<int> seen;
        int keptAsShown = 0;
        for (std::size_t i = 0; i < line.walk.size(); ++i) {
            script.click(VALUE_X, valueY(line.shown));
            script.then([&] {
                seen.push_back(line.value());
                keptAsShown += settings::read(FILE_NAME) == settings::now();
            });
        }
        script.click(MENU_X, MENU_Y);
        show(script);
        EXPECT_EQ(seen, line.walk);
        EXPECT_EQ(keptAsShown, static_cast<int>(line.walk.size()));
        EXPECT_EQ(settings::now(), settings::defaults()) << "came round to the start";
    }
}

// Whether the focus's yellow runs round the value box of the k-th line.
bool focusOn(int k) {
    const layout::Zone z = layout::settingsValue(static_cast<std::uint32_t>(k));
    return hl::shownPixel(z.x - 2, z.y + z.height / 2) == hl::toPixel(focus::OUTLINE_COLOR);
}

// Up and Down choose a line (round past the main-menu button), the first of them only showing
// where the focus is; Right and Return move its value on, Left back; Return on the main-menu
// button leaves.
TEST_F(SettingsPage, KeysChooseALineAndChangeIt) {
    Script script;
    std::vector<int> pace;
    const auto notePace = [&] { pace.push_back(int(game::chosenPace())); };
    script.then([] { EXPECT_EQ(scripted::look(), scripted::Screen::Settings); });
    script.key(focus::DOWN);
    script.then([] { EXPECT_TRUE(focusOn(0)) << "the first Down shows the focus where it is"; });
    script.key(focus::DOWN);
    script.then([] { EXPECT_TRUE(focusOn(1)); });
    script.key(focus::RIGHT);
    script.then(notePace);
    script.key(focus::RIGHT);
    script.then(notePace);
    script.key(focus::LEFT);
    script.then(notePace);
    script.key(focus::RETURN);
    script.then(notePace);
    script.key(focus::UP);
    script.key(focus::RETURN);
    script.then([] { EXPECT_TRUE(settings::on(settings::TEGENSPELERS)); });
    script.key(focus::UP); // round to the main-menu button
    script.key(focus::RETURN);
    show(script);
    EXPECT_EQ(pace, (std::vector<int>{2, 0, 2, 0}));
    EXPECT_EQ(settings::read(FILE_NAME), settings::now());
}

TEST_F(SettingsPage, EscapeAndBackspaceLeaveWithNothingChanged) {
    for (const std::uint32_t key : {focus::ESCAPE, focus::BACKSPACE}) {
        Script script;
        script.key(key);
        show(script);
        EXPECT_EQ(settings::now(), settings::defaults());
        EXPECT_FALSE(std::filesystem::exists(FILE_NAME));
    }
}

// A press on a line's value takes the focus there, once the keys have shown it.
TEST_F(SettingsPage, APressOnALineTakesTheFocusThere) {
    Script script;
    bool followed = false;
    script.key(focus::DOWN);
    script.click(VALUE_X, valueY(3));
    script.then([&] { followed = focusOn(3) && !focusOn(0); });
    script.key(focus::LEFT); // back to how it was
    script.key(focus::ESCAPE);
    show(script);
    EXPECT_TRUE(followed);
    EXPECT_EQ(settings::now(), settings::defaults());
}

// The tips line is there only once the coach is: then it stands before "Echte punten", shows
// advice on at first, and its press turns advice off.
TEST_F(SettingsPage, TheTipsLineComesWithTheCoach) {
    const auto boxShown = [](int k) { return hl::shownPixel(VALUE_X, valueY(k)) != 0x008000u; };
    for (const bool offered : {false, true}) {
        SCOPED_TRACE(offered ? "offered" : "hidden");
        settingspage::offerTips(offered);
        Script script;
        // One line more with the tips: the last stands one place further down.
        bool seventh = false;
        script.then([&] { seventh = boxShown(static_cast<int>(settings::COUNT) - 1); });
        script.click(VALUE_X, valueY(4));
        script.click(MENU_X, MENU_Y);
        show(script);
        EXPECT_EQ(seventh, offered);
        EXPECT_EQ(settings::on(settings::TIPS), !offered);
        EXPECT_EQ(settings::on(settings::ECHTEPUNTEN), !offered);
        settings::publish(settings::defaults());
    }
}

// "Echte punten" is one switch with the last rules page's: switched there, the settings file
// keeps it and the page shows it.
TEST_F(SettingsPage, TheRulesPagesRealPointsSwitchIsKeptToo) {
    gamerules::Start();
    Script rules;
    for (int page = 1; page < 5; ++page)
        rules.key(focus::RIGHT);
    rules.key(focus::SPACE);
    rules.then([] {}); // the message's pause
    rules.key(focus::ESCAPE);
    gamerules::gameRules();
    EXPECT_TRUE(settings::on(settings::ECHTEPUNTEN));
    EXPECT_TRUE((settings::read(FILE_NAME)[settings::ECHTEPUNTEN] == 1));
    Script page;
    page.click(VALUE_X, valueY(4));
    page.click(MENU_X, MENU_Y);
    show(page);
    EXPECT_FALSE(settings::on(settings::ECHTEPUNTEN));
    EXPECT_FALSE((settings::read(FILE_NAME)[settings::ECHTEPUNTEN] == 1));
    gamerules::Start();
}

// A change that cannot be kept still holds for this run; the page says so under its lines the
// first time only, not at every press nor on the next visit.
TEST_F(SettingsPage, AFailedWriteIsToldOnce) {
    std::filesystem::create_directories(FOLDER + "/settings.txt"); // a folder where the file goes
    settingspage::useSettings(FOLDER + "/settings.txt");
    const auto told = [] {
        int n = 0;
        for (int x = 90; x < 560; ++x)
            for (int y = 570; y < 600; ++y)
                n += hl::shownPixel(x, y) == 0xFFFFA0u ? 1 : 0;
        return n;
    };
    std::vector<int> seen;
    for (int visit = 0; visit < 2; ++visit) {
        Script script;
        script.then([&] { seen.push_back(told()); });
        for (int press = 0; press < 2; ++press) {
            script.click(VALUE_X, valueY(0));
            script.then([&] { seen.push_back(told()); });
        }
        script.click(MENU_X, MENU_Y);
        show(script);
    }
    EXPECT_FALSE(settings::on(settings::TEGENSPELERS)) << "pressed four times";
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0], 0) << "nothing to say before the first press";
    EXPECT_GT(seen[1], 20) << "the failed write is said on the page";
    EXPECT_EQ(seen[2], seen[1]) << "and stays while the page is up";
    EXPECT_EQ(seen[3] + seen[4] + seen[5], 0) << "but only in the first visit";
}

} // namespace

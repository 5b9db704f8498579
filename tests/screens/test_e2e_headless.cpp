// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games through the program's own entry, on the headless window in virtual time: a
// player who sees only the shown frame goes from the intro through the menu, names, deals,
// score sheets and end pictures, saves and loads, reads the rules, and quits.
#include "tests/screens/e2e_player.h"
#include "tests/screens/screen_script.h"

#include "platform/headless.h"
#include "screens/vorlan.h"
#include "wimdows/Wimdows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using e2e::Screen;

// The program runs in a folder of its own holding copies of the pictures and deck files, so
// that the save file it writes lands there.
class EndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::make_unique<screentest::GameFolder>("vorlan_e2e");
        dir_ = folder_->dir;
        old_ = folder_->old;
        platform::headless::reset();
    }
    void TearDown() override {
        platform::headless::setSleepHook({});
        platform::headless::reset();
        folder_.reset();
    }

    // Runs the program to its end; returns its status, or -1 when the window was closed.
    int runProgram(e2e::Player& player) {
        try {
            return vorlan::run();
        } catch (const platform::headless::WindowClosed&) {
            Wimdows::KillWindow(); // joins the thread of the window the player closed
            if (player.timedOut()) {
                // The last frame, for the one who looks into it.
                const fs::path shot = old_ / "e2e_timeout.png";
                platform::headless::writePng(platform::headless::shownFrame(), shot.string());
                ADD_FAILURE() << "the program did not end within the player's time; last screens: "
                              << player.lastScreens() << "; last frame in " << shot;
            }
            return -1;
        }
    }

    static std::size_t linesOf(const fs::path& file) {
        std::ifstream in(file);
        std::size_t n = 0;
        for (std::string line; std::getline(in, line);)
            ++n;
        return n;
    }

    std::unique_ptr<screentest::GameFolder> folder_;
    fs::path dir_, old_;
};

// What every game played to its end shows: one more row per sheet (at most 15), totals below
// 50 until the last sheet, and the end picture that the player's own total earns.
void expectFinishedGame(const e2e::GameLog& g) {
    SCOPED_TRACE(g.how);
    ASSERT_FALSE(g.sheets.empty());
    for (std::size_t i = 0; i < g.sheets.size(); ++i) {
        EXPECT_EQ(g.sheetRows[i], static_cast<int>(std::min<std::size_t>(i + 1, 15)));
        const auto& row = g.sheets[i];
        const bool over = *std::max_element(row.begin(), row.end()) >= 50;
        EXPECT_EQ(over, i + 1 == g.sheets.size()) << "sheet " << i + 1;
    }
    ASSERT_TRUE(g.end == Screen::Winner || g.end == Screen::Loser);
    EXPECT_EQ(g.end == Screen::Winner, g.sheets.back()[0] >= 50);
    EXPECT_GT(g.cards, 0u);
    for (bool shown : g.nameOnTable)
        EXPECT_TRUE(shown) << "the typed name labels the player's seat";
}

TEST_F(EndToEnd, WholeGamesFromTheIntroToQuit) {
    e2e::Plan plan;
    plan.menu = {"load", "play", "rules", "play", "rules", "quit"};
    plan.names = {"VUXO", "MADRIGO"};
    plan.rules = {
        {"left", "right", "right", "right", "right", "right", "left", "right", "real", "menu"},
        {"menu"}};
    plan.bids = {game::PAS,   game::MISERIE, game::PAS,       game::VRAGEN,
                 game::WACHT, game::PAS,     game::ABONDANCE, game::SOLO};
    if (const char* path = std::getenv("VORLAN_WRITE_SCREENSHOT")) plan.screenshot = path;
    e2e::Player player(plan);

    EXPECT_EQ(runProgram(player), 0);

    EXPECT_TRUE(player.faults.empty()) << player.faults.front();
    EXPECT_EQ(player.trail.front(), "intro") << player.lastScreens();
    EXPECT_EQ(player.messages, std::vector<std::string>{"no save"});
    ASSERT_EQ(player.games.size(), 3u) << player.lastScreens();
    EXPECT_TRUE(player.games[0].sheets.empty()) << "nothing to load yet";
    expectFinishedGame(player.games[1]);
    expectFinishedGame(player.games[2]);
    EXPECT_GT(player.bids, 0u);
    // With real points every deal is zero-sum.
    for (const auto& row : player.games[2].sheets)
        EXPECT_EQ(std::accumulate(row.begin(), row.end(), 0), 0);
    // The rules open on page 1, the dead arrows do nothing, and the page is kept between visits.
    EXPECT_EQ(player.rulesPagesAtAction, (std::vector<int>{1, 1, 2, 3, 4, 5, 5, 4, 5, 5, 5}));
    EXPECT_GE(player.realPointsPause, 2000u);
    if (!plan.screenshot.empty()) {
        EXPECT_TRUE(player.screenshotWritten);
    }
    std::cout << "virtual time " << player.endedAt / 1000 << " s; deals " << player.games[1].deals
              << " + " << player.games[2].deals << "; bids " << player.bids << ", suits "
              << player.suitChoices << ", auction answers " << player.auctionAnswers
              << ", throw-aways " << player.games[1].throwAways + player.games[2].throwAways
              << "\n";
}

TEST_F(EndToEnd, SaveLoadQuitAndCloseTheWindow) {
    e2e::Plan plan;
    plan.menu = {"play", "load", "play", "close"};
    plan.names = {"TULPA", "SOVIK"};
    plan.bids = {game::PAS, game::VRAGEN, game::MISERIE};
    plan.introKeyAfterMs = 300; // a key in the middle of the line reveal
    plan.requests = {{0, 6, 'S'}, {1, 3, 'Q'}, {2, 0, 'Q'}};
    e2e::Player player(plan);

    EXPECT_EQ(runProgram(player), -1) << "the window's close button ends the program";
    EXPECT_FALSE(player.timedOut());

    EXPECT_TRUE(player.faults.empty()) << player.faults.front();
    EXPECT_EQ(player.messages, std::vector<std::string>{"saved"});
    EXPECT_EQ(linesOf(dir_ / "save.txt"), 136u);
    ASSERT_EQ(player.games.size(), 3u) << player.lastScreens();
    // Saved in the middle of a deal: no score sheet for it and no end picture.
    EXPECT_EQ(player.games[0].request, 'S');
    EXPECT_EQ(player.games[0].end, Screen::Unknown);
    // The loaded table is the table as it was saved, down to the pixel.
    EXPECT_EQ(player.games[1].how, "load");
    EXPECT_EQ(player.pixelsChangedByLoad, 0);
    if (player.pixelsChangedByLoad != 0) {
        platform::headless::writePng(player.savedTable, (old_ / "e2e_saved.png").string());
        platform::headless::writePng(player.loadedTable, (old_ / "e2e_loaded.png").string());
    }
    EXPECT_EQ(player.games[1].request, 'Q');
    EXPECT_GE(player.games[1].cards, 3u);
    EXPECT_TRUE(player.games[1].sheets.empty()) << "a quit deal is not scored";
    // Quit at the first turn of a new game: straight back to the menu, nothing scored.
    EXPECT_EQ(player.games[2].request, 'Q');
    EXPECT_EQ(player.games[2].cards, 0u);
    EXPECT_EQ(player.trail.back(), "menu");
}

// More games, for a longer look: VORLAN_E2E_GAMES=n, with ordinary names (random deals) or
// the name in VORLAN_E2E_NAME.
TEST_F(EndToEnd, RandomGames) {
    const char* env = std::getenv("VORLAN_E2E_GAMES");
    if (env == nullptr) GTEST_SKIP() << "set VORLAN_E2E_GAMES to play random games";
    const int n = std::max(1, std::atoi(env));
    e2e::Plan plan;
    const char* name = std::getenv("VORLAN_E2E_NAME");
    for (int i = 0; i < n; ++i) {
        plan.menu.push_back("play");
        plan.names.push_back(name != nullptr ? name : "SPELER");
    }
    plan.menu.push_back("quit");
    plan.bids = {game::PAS,       game::MISERIE,   game::PAS,         game::VRAGEN,
                 game::WACHT,     game::PAS,       game::ABONDANCE,   game::SOLO,
                 game::GRMISERIE, game::BLMISERIE, game::ABONDANCE12, game::SOLOSLIM};
    plan.limitMs = 3600ull * 1000 * static_cast<unsigned>(n);
    plan.maxSleeps = 2'000'000ull * static_cast<unsigned>(n);
    e2e::Player player(plan);
    EXPECT_EQ(runProgram(player), 0);
    EXPECT_TRUE(player.faults.empty()) << player.faults.front();
    ASSERT_EQ(player.games.size(), static_cast<std::size_t>(n));
    for (const auto& g : player.games)
        expectFinishedGame(g);
}

} // namespace

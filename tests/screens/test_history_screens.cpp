// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics page from the menu, the review of a deal from it and from the score sheet, by
// mouse and by keys.
#include "coach/review.h"
#include "panels/review.h"
#include "panels/review_coach.h"
#include "persistence/coachmarks.h"
#include "persistence/history.h"
#include "persistence/settings.h"
#include "screen_script.h"
#include "screens/gamerules.h"
#include "screens/layout.h"
#include "screens/menu.h"
#include "screens/scoresheet.h"
#include "screens/statistics.h"
#include "screens/statistics_chart.h"
#include "screens/statistics_model.h"
#include "tests/support/full_disk.h"
#include "tools/scripted/reader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace hl = platform::headless;
using screentest::Script;

constexpr std::uint32_t LEFT = 37, UP = 38, RIGHT = 39, DOWN = 40, RETURN = 13, ESCAPE = 27;

class HistoryScreens : public ::testing::Test {
  protected:
    void SetUp() override {
        hl::reset();
        Wimdows::Window("Vorlan", 650, 650);
        Wimdows::SetBuffering(true);
        gamerules::Start();
    }
    void TearDown() override { Wimdows::KillWindow(); }
    screentest::GameFolder folder_{"vorlan_history_screens"};
};

bool shows(const char* picture, const layout::Zone& z) {
    return scripted::pictureShown(picture, z.x, z.y, static_cast<std::uint32_t>(z.width),
                                  static_cast<std::uint32_t>(z.height));
}

bool onStatistics() {
    return scripted::textShown("Statistieken", 20, 15, scripted::BLACK, scripted::GREEN);
}

// A finished deal of FINRO's solo in hearts: the pack dealt round the table, FINRO holding the
// hearts, every trick led by seat 1 and taken by it.
fileSystem::DealRecord soloDeal(std::uint32_t number) {
    fileSystem::DealRecord d;
    d.game = "g-1";
    d.number = number;
    d.time = "2026-12-18 23:10:04";
    d.name = "TESTER";
    for (std::uint32_t i = 0; i < 52; ++i)
        d.pack[i] = {i / 4 % 13 + 1, static_cast<game::colorEN>((i + 2) % 4), i % 4, false, false};
    d.bids = {{1, game::SOLO, game::HART, 0},
              {2, game::PAS, game::KLAV, 0},
              {3, game::PAS, game::KLAV, 0},
              {0, game::PAS, game::KLAV, 0}};
    d.mode = game::SOLO;
    d.trump = game::HART;
    d.declarers = {1, game::NOPLAYER, game::NOPLAYER, game::NOPLAYER};
    d.tricksNeeded = 13;
    for (std::uint32_t t = 0; t < 13; ++t)
        d.tricks.push_back({1, {4 * t + 1, 4 * t + 2, 4 * t + 3, 4 * t}, 1});
    d.taken = {0, 13, 0, 0};
    d.points = {-10, 30, -10, -10};
    d.totals = d.points;
    return d;
}

void writeHistory(std::uint32_t deals) {
    for (std::uint32_t n = 1; n <= deals; ++n)
        ASSERT_TRUE(
            fileSystem::appendBlock(fileSystem::historyPath(), fileSystem::dealBlock(soloDeal(n))));
    ASSERT_TRUE(fileSystem::appendBlock(
        fileSystem::historyPath(),
        fileSystem::resultBlock({"g-1", "t", deals, {-10, 30, -10, -10}, 1, false})));
}

TEST_F(HistoryScreens, TheMenusSixthButtonOpensAFriendlyEmptyPageByMouseAndByKeys) {
    Script script;
    bool empty = false, backInMenu = false;
    script.then([] { EXPECT_TRUE(shows("statistieken.bmp", layout::MENU_STATISTICS)); });
    script.click(layout::MENU_STATISTICS.middle().x, layout::MENU_STATISTICS.middle().y);
    script.then([&] {
        empty = onStatistics() && scripted::textShown("Er is nog geen spel bewaard.", 20, 280,
                                                      scripted::BLACK, scripted::GREEN);
    });
    script.click(layout::STATS_MENU.middle().x, layout::STATS_MENU.middle().y);
    EXPECT_TRUE(mainmenu::menu());
    EXPECT_TRUE(empty);
    // By keys: the focus walks the two rows, the switch and then the statistics (the button
    // of playing together lies below it).
    for (int k = 0; k < 3; ++k)
        script.key(DOWN);
    script.key(RETURN);
    script.then([] {}); // the press is drawn
    script.then([&] { empty = onStatistics(); });
    script.key(ESCAPE);
    script.then([&] { backInMenu = shows("play.bmp", layout::MENU_PLAY); });
    script.click(layout::MENU_QUIT.middle().x, layout::MENU_QUIT.middle().y);
    EXPECT_TRUE(mainmenu::menu());
    EXPECT_TRUE(empty);
    EXPECT_FALSE(mainmenu::menu());
    EXPECT_TRUE(backInMenu);
    EXPECT_TRUE(script.done());
}

// Where the review's back button writes its word, centred on its face.
std::int32_t backWordsX() {
    std::uint32_t w = 0, h = 0;
    platform::measureText(1, "Terug", w, h);
    const layout::Zone& z = layout::REVIEW_MENU;
    return z.x + 2 + (z.width - 4 - static_cast<std::int32_t>(w)) / 2;
}

TEST_F(HistoryScreens, ADealOfTheListOpensItsReviewWhichStepsAndGoesBack) {
    writeHistory(12);
    Script script;
    bool review = false, stepped = false, trick = false, backOnPage = false;
    // Two pages of ten; the newest deal, number 12, heads the first.
    script.key(RIGHT);
    script.key(LEFT);
    script.click(layout::statsRow(0).middle().x, layout::statsRow(0).middle().y);
    script.then([&] {
        // The review goes back where it came from: its button says so.
        review = scripted::textShown(
                     "Terug", backWordsX(), layout::REVIEW_MENU.y + 5, scripted::BLACK,
                     platform::headless::toPixel(Wimdows::NOTE_YELLOW), {2, 0, 1 << 20, true}) &&
                 shows("opnieuw.bmp", layout::REVIEW_REPLAY) &&
                 scripted::textShown("Spel 12", 480, 8, scripted::BLACK, scripted::GREEN);
    });
    script.click(layout::REVIEW_ON.middle().x, layout::REVIEW_ON.middle().y);
    script.then([&] {
        stepped = scripted::textShown("FINRO: Solo hart.", 8, 26, scripted::BLUE, scripted::GREEN);
    });
    // Down: past the bidding to the end of the first trick, FINRO's card framed as the winner.
    script.key(DOWN);
    script.then([&] {
        trick = scripted::pixel(layout::seats[1].surround.x0, layout::seats[1].surround.y0) ==
                platform::headless::toPixel(Wimdows::RgbColor(255, 230, 0));
    });
    script.key(ESCAPE);
    script.then([&] { backOnPage = onStatistics(); });
    script.key(ESCAPE);
    statistics::showStatistics();
    EXPECT_TRUE(review);
    EXPECT_TRUE(stepped);
    EXPECT_TRUE(trick);
    EXPECT_TRUE(backOnPage);
    EXPECT_TRUE(script.done());
}

bool counted(const std::string& line) {
    return scripted::textShown(line, layout::statsRow(0).x, layout::STATS_NEWER.y + 5,
                               scripted::BLACK, scripted::GREEN);
}

// The page reads the history once a visit: turning its pages reads nothing, and coming back
// from a review reads what was added meanwhile (here by another copy of the game).
TEST_F(HistoryScreens, ThePageReadsTheHistoryOnceAVisitAndWhatCameSinceAfterAReview) {
    writeHistory(12);
    Script script;
    bool first = false, turned = false, again = false;
    script.then([&] {
        first = counted("1-10 van 12");
        ASSERT_TRUE(fileSystem::appendBlock(fileSystem::historyPath(),
                                            fileSystem::dealBlock(soloDeal(13))));
    });
    script.key(RIGHT);
    script.then([&] { turned = counted("11-12 van 12"); });
    script.key(LEFT);
    script.click(layout::statsRow(0).middle().x, layout::statsRow(0).middle().y);
    script.key(ESCAPE);
    script.then([&] { again = counted("1-10 van 13"); });
    script.key(ESCAPE);
    statistics::showStatistics();
    EXPECT_TRUE(first);
    EXPECT_TRUE(turned) << "a page turn read the history again";
    EXPECT_TRUE(again) << "the deal added meanwhile is missing";
    EXPECT_TRUE(script.done());
}

// Numbers no game makes: the blocks that hold them are passed over, and the chart draws any
// total a block may hold.
TEST_F(HistoryScreens, NumbersNoGameMakesAreCountedAsDamageAndTheChartTakesAnyTotal) {
    writeHistory(2);
    std::string forged = fileSystem::dealBlock(soloDeal(3));
    forged.replace(forged.find("points "),
                   forged.find('\n', forged.find("points ")) - forged.find("points "),
                   "points -10 2147483647 -10 -10");
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(fileSystem::appendBlock(fileSystem::historyPath(), forged));
    ASSERT_TRUE(fileSystem::appendBlock(
        fileSystem::historyPath(),
        fileSystem::resultBlock({"g-2", "t", 1, {INT32_MIN, 0, 0, 0}, 1, false})));
    Script script;
    bool told = false;
    script.then([&] {
        told = scripted::textShown("3 beschadigde stukken overgeslagen", 20,
                                   layout::STATS_NEWER.y + 5, scripted::BLACK, scripted::GREEN);
    });
    script.key(ESCAPE);
    statistics::showStatistics();
    EXPECT_TRUE(told);
    EXPECT_TRUE(script.done());
    statistics::drawChart({INT32_MIN, INT32_MAX, -5, 0});
    statistics::Figures f;
    fileSystem::DealRecord big = soloDeal(1);
    big.points[0] = INT32_MAX;
    f.count(big);
    f.count(big);
    EXPECT_EQ(f.points, 2 * std::int64_t{INT32_MAX});
}

// The review opens with the sentence of fair play over the four open hands; once the coach has
// weighed the deal, the human's decisions carry its marks, and the end its total.
TEST_F(HistoryScreens, TheReviewShowsTheCoachsMarksBesideTheHumansChoices) {
    const fileSystem::DealRecord deal = soloDeal(1);
    const std::vector<review::Step> all = review::steps(deal);
    reviewcoach::install();
    Script script;
    std::vector<std::string> expected, missing;
    const auto remarkShown = [&](std::size_t shown) {
        script.then([] { reviewcoach::awaitMarks(); });
        script.then([] {}); // the review sees the marks and draws them
        script.then([&, shown] {
            const std::string line = reviewcoach::remark(deal, all, shown);
            expected.push_back(line);
            if (line.empty() ||
                !scripted::textShown(line, 112, 466, scripted::BLACK, scripted::GREEN))
                missing.push_back(line);
            if (const char* dir = std::getenv("VORLAN_SHOTS"))
                platform::headless::writePng(platform::headless::shownFrame(),
                                             std::string(dir) + "/review_" + std::to_string(shown) +
                                                 ".png");
        });
    };
    remarkShown(0);
    for (int i = 0; i < 4; ++i)
        script.key(RIGHT); // the human's pass, the last bid
    remarkShown(4);
    script.key(DOWN); // the first trick, whose last card is the human's
    remarkShown(8);
    for (int i = 0; i < 12; ++i)
        script.key(DOWN);
    remarkShown(all.size());
    script.key(ESCAPE);
    review::show(deal, false);
    review::useAnnotation(nullptr);
    EXPECT_TRUE(script.done());
    ASSERT_EQ(expected.size(), 4u);
    EXPECT_EQ(expected[0], reviewcoach::FAIR_PLAY);
    EXPECT_EQ(expected[1].rfind("Coach: ", 0), 0u) << expected[1];
    EXPECT_EQ(expected[2].rfind("Coach: ", 0), 0u) << expected[2];
    // The last card is the human's too: its mark comes before the deal's total.
    EXPECT_EQ(expected[3].rfind("Coach: ", 0), 0u) << expected[3];
    EXPECT_NE(expected[3].find("verwacht verlies: "), std::string::npos) << expected[3];
    for (const std::string& m : missing)
        ADD_FAILURE() << "not shown: " << m;
}

// Marks the coach would never give for the deal, stored: they can only come from the file.
void storeInvented(const fileSystem::DealRecord& deal) {
    const fileSystem::DealMarks invented{
        deal.game, deal.number, deal.time, {{3, 2.5, "schoppen aas", "pas"}}, 2.5, 9};
    ASSERT_TRUE(fileSystem::appendMarks(fileSystem::marksPath(), invented));
}

// Marks in the file are the deal's marks: shown at once, never worked out again; a deal just
// played is worked out behind the game and stored once, however often it is handed over.
TEST_F(HistoryScreens, StoredMarksAreShownAtOnceAndEachDealIsWorkedOutOnce) {
    const fileSystem::DealRecord deal = soloDeal(1);
    const std::vector<review::Step> all = review::steps(deal);
    storeInvented(deal);
    EXPECT_EQ(reviewcoach::remark(deal, all, 4),
              "Coach: schoppen aas \x97 kost 2,5 punten (grootste verlies)");
    EXPECT_EQ(reviewcoach::remark(deal, all, all.size()),
              "Verwacht verlies: 2,5 punten \x97 met open kaarten: 9 slagen");
    const fileSystem::DealRecord next = soloDeal(2);
    reviewcoach::markLater(deal);
    reviewcoach::markLater(next);
    reviewcoach::markLater(next);
    reviewcoach::awaitMarks();
    const fileSystem::MarksFile f = fileSystem::readMarks(fileSystem::marksPath());
    ASSERT_EQ(f.deals.size(), 2u);
    EXPECT_EQ(f.deals[0].marks[0].coach, "schoppen aas");
    EXPECT_EQ(f.deals[1].number, 2u);
    EXPECT_EQ(f.deals[1].marks.size(), coach::decisionsOf(next));
    EXPECT_EQ(reviewcoach::remark(next, review::steps(next), 4).rfind("Coach: ", 0), 0u);
}

// A deal worked out in this run is shown from then on, even when its block could not be stored
// or read back: it is never worked out again while the review is open.
TEST_F(HistoryScreens, ADealWorkedOutIsNeverQueuedAgainWhenItsMarksCannotBeReadBack) {
    struct Case {
        const char* what;
        const char* file; // what coach.txt holds first, nullptr for a full disk
    };
    const Case cases[] = {{"a version of no game", "vorlan-coach 0\n"},
                          {"a version that is no number", "vorlan-coach x\n"},
                          {"a full disk", nullptr}};
    std::uint32_t number = 20;
    for (const Case& c : cases) {
        const fileSystem::DealRecord deal = soloDeal(++number);
        const std::vector<review::Step> all = review::steps(deal);
        if (c.file != nullptr) std::ofstream(fileSystem::marksPath(), std::ios::trunc) << c.file;
        {
            std::optional<testsupport::FullDisk> full;
            if (c.file == nullptr) full.emplace();
            EXPECT_EQ(reviewcoach::remark(deal, all, 4).rfind("De coach rekent", 0), 0u) << c.what;
            reviewcoach::awaitMarks();
        }
        for (int look = 0; look < 3; ++look) {
            EXPECT_EQ(reviewcoach::remark(deal, all, 4).rfind("Coach: ", 0), 0u) << c.what;
            reviewcoach::awaitMarks();
        }
        if (c.file != nullptr) {
            std::ifstream in(fileSystem::marksPath());
            const std::string text((std::istreambuf_iterator<char>(in)), {});
            EXPECT_EQ(text, c.file) << c.what << ": a file of no game is not added to";
        }
    }
}

// A stored mark whose choice cost nothing, and the coach off.
TEST_F(HistoryScreens, AChoiceAsGoodAsTheCoachsIsCalledSoAndWithoutTipsNothingIsMarked) {
    const fileSystem::DealRecord deal = soloDeal(1);
    const std::vector<review::Step> all = review::steps(deal);
    const fileSystem::DealMarks stored{
        deal.game, deal.number, deal.time, {{3, 0.0, "schoppen aas", "pas"}}, 0.0, {}};
    ASSERT_TRUE(fileSystem::appendMarks(fileSystem::marksPath(), stored));
    EXPECT_EQ(reviewcoach::remark(deal, all, 4), "Coach: pas is ook goed, net als schoppen aas");
    settings::change(settings::TIPS, 0);
    const fileSystem::DealRecord next = soloDeal(2);
    EXPECT_EQ(reviewcoach::remark(next, review::steps(next), 0), reviewcoach::FAIR_PLAY);
    EXPECT_EQ(reviewcoach::remark(next, review::steps(next), 4), "");
    reviewcoach::markLater(next);
    reviewcoach::awaitMarks();
    settings::change(settings::TIPS, 1);
    EXPECT_EQ(fileSystem::readMarks(fileSystem::marksPath()).deals.size(), 1u)
        << "the coach switched off worked out marks";
}

// What the review is shown stays whole while the coach's thread reads the file again after each
// deal it stores (the sanitizer builds see a mark read after it was freed).
TEST_F(HistoryScreens, TheMarksShownStayWholeWhileTheFileIsReadAgain) {
    const fileSystem::DealRecord deal = soloDeal(1);
    const std::vector<review::Step> all = review::steps(deal);
    storeInvented(deal);
    for (std::uint32_t n = 2; n <= 7; ++n)
        reviewcoach::markLater(soloDeal(n));
    std::atomic<bool> idle{false};
    std::thread waiter([&] {
        reviewcoach::awaitMarks();
        idle = true;
    });
    std::size_t looks = 0;
    while (!idle || looks == 0) {
        EXPECT_EQ(reviewcoach::remark(deal, all, 4),
                  "Coach: schoppen aas \x97 kost 2,5 punten (grootste verlies)");
        ++looks;
    }
    waiter.join();
    EXPECT_EQ(fileSystem::readMarks(fileSystem::marksPath()).deals.size(), 7u);
}

// A deal no game can hold (a bidding of twenty thousand bids) would keep the coach busy for
// minutes: what a review asked for stops once the review closes.
TEST_F(HistoryScreens, MarksWorkedOutForAReviewStopWhenItCloses) {
    fileSystem::DealRecord forged = soloDeal(1);
    forged.bids.assign(20000, {0, game::VRAGEN, game::HART, 0});
    reviewcoach::install();
    Script script;
    script.then([] {});
    script.key(ESCAPE);
    review::show(forged, false);
    review::useAnnotation(nullptr);
    EXPECT_TRUE(script.done());
    std::future<void> idle = std::async(std::launch::async, reviewcoach::awaitMarks);
    const bool stopped = idle.wait_for(std::chrono::seconds(15)) == std::future_status::ready;
    EXPECT_TRUE(stopped) << "the coach went on after the review closed";
    if (!stopped) reviewcoach::stopMarks();
    EXPECT_TRUE(fileSystem::readMarks(fileSystem::marksPath()).deals.empty());
}

bool reviewRan = false;
void reviewStandIn() {
    reviewRan = true;
    Wimdows::Rectangle(0, 0, 650, 650, Wimdows::BLACK, true);
    Wimdows::UpdateWindow();
}

TEST_F(HistoryScreens, TheSheetOffersTheReviewAndComesBackAsItWas) {
    struct Case {
        const char* how;
        std::vector<std::uint32_t> focus; // keys before the review is asked for
        bool byMouse;
        std::vector<std::uint32_t> leave; // the keys that then continue
    };
    const Case cases[] = {{"mouse", {}, true, {RETURN}}, {"keys", {RIGHT}, false, {LEFT, RETURN}}};
    for (const Case& c : cases) {
        reviewRan = false;
        Script script;
        std::vector<std::uint32_t> before, after;
        for (std::uint32_t k : c.focus)
            script.key(k);
        script.then([&] { before = scripted::block(0, 0, 649, 649); });
        if (c.byMouse)
            script.click(layout::SHEET_REVIEW.middle().x, layout::SHEET_REVIEW.middle().y);
        else
            script.key(RETURN);
        script.then([] {});
        script.then([&] { after = scripted::block(0, 0, 649, 649); });
        for (std::uint32_t k : c.leave)
            script.key(k);
        game::puntenAr totals{};
        design::drawPoints(1, totals, {}, {9, 1, 2, 1}, game::VRAGEN, {1, 0, 0, 0}, {'A'}, 8, 1,
                           nullptr, reviewStandIn);
        EXPECT_TRUE(reviewRan) << c.how;
        EXPECT_TRUE(before == after) << c.how;
        EXPECT_TRUE(script.done()) << c.how;
    }
}

} // namespace

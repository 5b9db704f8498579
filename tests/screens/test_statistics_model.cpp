// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/statistics_model.h"

#include <gtest/gtest.h>

namespace {

using fileSystem::DealRecord;
using fileSystem::GameResult;

DealRecord deal(game::modesEN mode, std::array<std::uint32_t, 4> declarers, game::puntenAr points,
                std::vector<fileSystem::HistoryBid> bids, bool practice = false) {
    DealRecord d;
    d.mode = mode;
    d.declarers = declarers;
    d.points = points;
    d.bids = std::move(bids);
    d.practice = practice;
    return d;
}

GameResult result(std::int32_t total, bool won, bool strong, bool practice = false) {
    GameResult r;
    r.totals = {total, 0, 0, 0};
    r.won = won;
    r.strong = strong;
    r.practice = practice;
    return r;
}

constexpr std::uint32_t NO = game::NOPLAYER;

// A game continued from an older save plays its saved deal again and may end a second time:
// that deal and that game count once, as they first went.
TEST(StatisticsFigures, ADealOrGamePlayedAgainFromAnOlderSaveCountsOnce) {
    fileSystem::History h;
    DealRecord first = deal(game::VRAGEN, {0, 2, NO, NO}, {3, -3, 3, -3}, {});
    first.game = "g";
    first.number = 2;
    DealRecord again = first;
    again.again = true;
    again.points = {-3, 3, -3, 3};
    h.deals = {first, again};
    GameResult end = result(60, true, false);
    end.game = "g";
    GameResult secondEnd = result(-20, false, false);
    secondEnd.game = "g";
    h.results = {end, secondEnd};
    const statistics::Figures f = statistics::figures(h);
    EXPECT_EQ(f.deals, 1u);
    EXPECT_EQ(f.points, 3);
    EXPECT_EQ(f.all.played, 1u);
    EXPECT_EQ(f.all.won, 1u);
}

TEST(StatisticsFigures, GamesDealsAndContractsCountAndPracticeCountsNowhere) {
    fileSystem::History h;
    h.deals = {
        // The player asks and goes with DESCAN, both come out with points.
        deal(game::VRAGEN, {0, 2, NO, NO}, {3, -3, 3, -3},
             {{0, game::VRAGEN, game::HART, 0},
              {2, game::VRAGEN, game::HART, 0},
              {0, game::VRAGEN, game::HART, 6}}),
        // The player bids misery, FINRO's solo beats it and fails.
        deal(game::SOLO, {1, NO, NO, NO}, {10, -30, 10, 10},
             {{0, game::MISERIE, game::KLAV, 0}, {1, game::SOLO, game::SCHO, 0}}),
        deal(game::PAS, {NO, NO, NO, NO}, {0, 0, 0, 0}, {{0, game::PAS, game::KLAV, 0}}),
        deal(game::ABONDANCE, {0, NO, NO, NO}, {15, -5, -5, -5},
             {{0, game::ABONDANCE, game::HART, 0}}, true),
    };
    h.results = {result(60, true, false), result(20, false, true), result(-5, false, false),
                 result(51, true, false, true)};
    const statistics::Figures f = statistics::figures(h);
    EXPECT_EQ(f.all.played, 3u);
    EXPECT_EQ(f.all.won, 1u);
    EXPECT_EQ(f.builtIn.played, 2u);
    EXPECT_EQ(f.builtIn.won, 1u);
    EXPECT_EQ(f.strong.played, 1u);
    EXPECT_EQ(f.strong.won, 0u);
    EXPECT_EQ(f.deals, 3u);
    EXPECT_EQ(f.points, 13);
    const statistics::Tally& ask = f.own[game::VRAGEN];
    EXPECT_EQ(ask.bid, 1u) << "an answer in the auction is not another bid";
    EXPECT_EQ(ask.played, 1u);
    EXPECT_EQ(ask.made, 1u);
    EXPECT_EQ(f.own[game::MISERIE].bid, 1u);
    EXPECT_EQ(f.own[game::MISERIE].played, 0u);
    EXPECT_EQ(f.own[game::ABONDANCE].bid, 0u);
    EXPECT_EQ(f.seats[1].played, 1u);
    EXPECT_EQ(f.seats[1].made, 0u);
    EXPECT_EQ(f.seats[2].made, 1u);
    EXPECT_EQ(f.best, 60);
    EXPECT_EQ(f.worst, -5);
    EXPECT_EQ(f.run, -2);
    EXPECT_EQ(f.recent, (std::vector<std::int32_t>{60, 20, -5}));
}

TEST(StatisticsFigures, TheRunIsTheLatestGamesOfOneOutcome) {
    struct Case {
        std::vector<bool> won;
        std::int32_t run;
    };
    const Case cases[] = {{{}, 0},
                          {{true}, 1},
                          {{false, false}, -2},
                          {{false, true, true, true}, 3},
                          {{true, true, false}, -1}};
    for (const Case& c : cases) {
        fileSystem::History h;
        for (bool w : c.won)
            h.results.push_back(result(w ? 50 : 10, w, false));
        EXPECT_EQ(statistics::figures(h).run, c.run) << c.won.size();
    }
}

TEST(StatisticsFigures, TheChartKeepsTheLastTwentyGames) {
    fileSystem::History h;
    for (std::int32_t g = 0; g < 25; ++g)
        h.results.push_back(result(g, false, false));
    const statistics::Figures f = statistics::figures(h);
    ASSERT_EQ(f.recent.size(), statistics::CHART_GAMES);
    EXPECT_EQ(f.recent.front(), 5);
    EXPECT_EQ(f.recent.back(), 24);
}

// One deal of the history and what the coach's file holds of it: marks < 0 for nothing stored.
struct Coached {
    std::string game;
    double loss = 0;
    int marks = 1;
    bool practice = false;
    std::string storedTime = "t"; // the time the marks were stored under
};

statistics::Coaching coachingOf(const std::vector<Coached>& rows) {
    fileSystem::History h;
    fileSystem::MarksFile f;
    for (std::uint32_t n = 0; n < rows.size(); ++n) {
        const Coached& r = rows[n];
        fileSystem::DealRecord d;
        d.game = r.game;
        d.number = n + 1;
        d.time = "t";
        d.practice = r.practice;
        h.deals.push_back(d);
        if (r.marks < 0) continue;
        fileSystem::DealMarks m{r.game, n + 1, r.storedTime, {}, r.loss, {}};
        m.marks.resize(static_cast<std::size_t>(r.marks));
        f.deals.push_back(m);
    }
    f.deals.push_back({"elsewhere", 1, "t", {{0, 9.0, "a", "b"}}, 9.0, {}}); // of no deal here
    return statistics::coaching(h, f);
}

std::vector<Coached> gamesOfOneDeal(int games) {
    std::vector<Coached> rows;
    for (int g = 0; g < games; ++g)
        rows.push_back({"g" + std::to_string(g), static_cast<double>(g)});
    return rows;
}

TEST(StatisticsFigures, TheCoachsLossPerDealComesFromTheStoredMarksOfTheLatestGames) {
    struct Case {
        const char* what;
        std::vector<Coached> rows;
        statistics::Span latest, earlier;
    };
    const Case cases[] = {
        {"nothing stored", {{"a", 0, -1}, {"a", 0, -1}}, {}, {}},
        {"two games", {{"a", 1}, {"a", 3}, {"b", 2}}, {2, 3, 2.0}, {}},
        {"practice, unweighed, unstored and other deals count nowhere",
         {{"a", 2},
          {"a", 8, 1, true},
          {"a", 0, 0},
          {"a", 0, -1},
          {"a", 7, 1, false, "another time"}},
         {1, 1, 2.0},
         {}},
        {"twelve games: the last ten, then two", gamesOfOneDeal(12), {10, 10, 6.5}, {2, 2, 0.5}},
        {"twenty-five games: the ten before the last ten",
         gamesOfOneDeal(25),
         {10, 10, 19.5},
         {10, 10, 9.5}},
    };
    for (const Case& c : cases) {
        const statistics::Coaching got = coachingOf(c.rows);
        for (const auto& [span, want] :
             {std::pair{got.latest, c.latest}, {got.earlier, c.earlier}}) {
            EXPECT_EQ(span.games, want.games) << c.what;
            EXPECT_EQ(span.deals, want.deals) << c.what;
            EXPECT_DOUBLE_EQ(span.loss, want.loss) << c.what;
        }
    }
}

} // namespace

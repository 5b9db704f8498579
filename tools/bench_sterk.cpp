// SPDX-License-Identifier: GPL-3.0-or-later
// The strong player's perfect-information search on full random deals, one benchmark per kind of
// contract goal, and the cost of one whole strong decision (a card, a bid) on a single thread.
#include "game/sterk.h"
#include "game/sterk_solver.h"
#include "tests/game/sterk_deals.h"
#include "tests/game/test_cardplay_deals.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace {

using sterk::Goal;
using sterk::Position;

// One search per contract goal: a lone declarer's exact tricks with trumps, a pair of askers
// reaching eight, and a misery declarer taking no trick without trumps. Arguments: the goal, the
// tricks dealt, and the horizon (tricks left where the search plays the rest out; 0 = exact).
void BM_Solve(benchmark::State& state) {
    const auto kind = state.range(0);
    const auto tricks = static_cast<std::uint32_t>(state.range(1));
    std::mt19937_64 rng(11);
    const auto horizon = static_cast<std::uint32_t>(state.range(2));
    // An exact search of a whole deal visits far more trick starts than the table player's.
    sterk::Solver solver(tricks == 13 && horizon == 0 ? 20 : 16);
    solver.setHorizon(horizon);
    for (auto _ : state) {
        state.PauseTiming();
        const Position p = sterkdeals::deal(rng, tricks, kind == 2 ? sterk::NOSUIT : 0);
        state.ResumeTiming();
        if (kind == 0)
            benchmark::DoNotOptimize(solver.tricks(p, Goal{1, 1}, 0, tricks));
        else if (kind == 1)
            benchmark::DoNotOptimize(
                solver.reaches(p, Goal{5, 5}, static_cast<std::int32_t>(8 * tricks / 13)));
        else
            benchmark::DoNotOptimize(solver.reaches(p, Goal{1, 14}, 1));
    }
    state.counters["nodes"] =
        benchmark::Counter(static_cast<double>(solver.nodes()), benchmark::Counter::kIsRate);
}
// Full deals as the strong player searches them at the table, full deals searched exactly, and
// exact endings of seven tricks.
BENCHMARK(BM_Solve)
    ->Args({0, 13, 12})
    ->Args({1, 13, 12})
    ->Args({2, 13, 12})
    ->Args({0, 13, 0})
    ->Args({1, 13, 0})
    ->Args({2, 13, 0})
    ->Args({0, 7, 0})
    ->Args({1, 7, 0})
    ->Args({2, 7, 0})
    ->Unit(benchmark::kMillisecond);

// The first card of a deal (the hardest decision: thirteen tricks to solve per sample).
void BM_StrongOpeningLead(benchmark::State& state) {
    sterk::settings.threads = 1;
    std::mt19937 rng(5);
    game::checkColor open{};
    for (auto& seat : open)
        seat.fill(true);
    for (auto _ : state) {
        state.PauseTiming();
        randomdeal::deal(rng, false);
        state.ResumeTiming();
        benchmark::DoNotOptimize(sterk::whichCard(1, 1, {13, game::HART, 4, false, false},
                                                  game::VRAGEN, {0, 0, 1, 0}, open, 1, 5,
                                                  {0, 0, 0, 0}));
    }
}
BENCHMARK(BM_StrongOpeningLead)->Unit(benchmark::kMillisecond);

void BM_StrongBid(benchmark::State& state) {
    sterk::settings.threads = 1;
    std::mt19937 rng(9);
    for (auto _ : state) {
        state.PauseTiming();
        randomdeal::deal(rng, false);
        state.ResumeTiming();
        benchmark::DoNotOptimize(sterk::selectcomputer(game::playCards, 1));
    }
}
BENCHMARK(BM_StrongBid)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

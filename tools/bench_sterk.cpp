// SPDX-License-Identifier: GPL-3.0-or-later
// The strong player's perfect-information search on full random deals, one benchmark per kind of
// contract goal, and the cost of one whole strong decision (a card, a bid) on a single thread.
#include "sterk/solver.h"
#include "sterk/sterk.h"
#include "tools/scripted/dds_oracle.h"
#include "tools/scripted/deals.h"
#include "tools/scripted/open_deals.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

// The same random full deals, half with a trump, solved for the side of seats 0 and 2 by the
// bridge double-dummy solver (the whole solve: the side's tricks) and by ours (the question "can
// the side make N" for the true N, and the same for N + 1). Counters: each one's median time in
// milliseconds, the median of our time over the bridge solver's deal by deal, and the largest;
// beside them the same three for each question alone (first: at N, second: at N + 1).
void BM_AgainstBridgeSolver(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const auto deals = static_cast<std::uint32_t>(state.range(0));
    const Goal side{0b0101, 0b0101};
    std::vector<double> bridge, ours, ratio, bridgeNodes, ourNodes, first, second, firstMs,
        secondMs;
    sterk::Solver solver(21);
    for (auto _ : state) {
        std::mt19937_64 rng(31);
        for (std::uint32_t d = 0; d < deals; ++d) {
            const Position p = sterkdeals::deal(rng, 13, d % 2 == 0 ? d / 2 % 4 : sterk::NOSUIT);
            const auto t0 = Clock::now();
            int nodes = 0;
            const int n = ddsoracle::sideTricks(p, &nodes);
            const std::uint64_t before = solver.nodes();
            const auto t1 = Clock::now();
            solver.forget();
            benchmark::DoNotOptimize(solver.reaches(p, side, n));
            const auto half = Clock::now();
            benchmark::DoNotOptimize(solver.reaches(p, side, n + 1));
            const auto t2 = Clock::now();
            const double b = std::chrono::duration<double, std::milli>(t1 - t0).count();
            const double o = std::chrono::duration<double, std::milli>(t2 - t1).count();
            bridge.push_back(b);
            bridgeNodes.push_back(nodes);
            ourNodes.push_back(static_cast<double>(solver.nodes() - before));
            ours.push_back(o);
            ratio.push_back(o / b);
            firstMs.push_back(std::chrono::duration<double, std::milli>(half - t1).count());
            secondMs.push_back(std::chrono::duration<double, std::milli>(t2 - half).count());
            first.push_back(firstMs.back() / b);
            second.push_back(secondMs.back() / b);
        }
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const auto most = [](const std::vector<double>& v) {
        return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
    };
    state.counters["bridge_ms"] = median(bridge);
    state.counters["ours_ms"] = median(ours);
    state.counters["ours_first_ms"] = median(firstMs);
    state.counters["ours_second_ms"] = median(secondMs);
    state.counters["ratio_median"] = median(ratio);
    state.counters["ratio_first_median"] = median(first);
    state.counters["ratio_second_median"] = median(second);
    state.counters["ratio_first_max"] = most(first);
    state.counters["ratio_second_max"] = most(second);
    state.counters["bridge_nodes"] = median(bridgeNodes);
    state.counters["our_nodes"] = median(ourNodes);
    state.counters["ratio_max"] = most(ratio);
}
BENCHMARK(BM_AgainstBridgeSolver)->Arg(40)->Iterations(1)->Unit(benchmark::kMillisecond);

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

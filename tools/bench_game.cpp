// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of whole headless play: one deal and one game, from the main menu's play button,
// with the soak's careful player at the table, in virtual time (so only the program's own work
// is measured: dealing, bidding, card choice, drawing every screen, scoring).
#include "tools/soak/player.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#ifndef VORLAN_ASSETS_DIR
#define VORLAN_ASSETS_DIR "assets"
#endif

namespace {

// One run of the program: the intro, the menu, a game played for dealLimit deals (0: to its
// end), the menu's quit.
void playRuns(benchmark::State& state, std::uint32_t dealLimit) {
    soak::Stats stats;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        const soak::RunResult r = soak::playRun(soak::Kind::Careful, seed++, stats, dealLimit);
        if (r.violation) {
            state.SkipWithError(r.report.c_str());
            break;
        }
    }
    state.counters["deals"] =
        benchmark::Counter(static_cast<double>(stats.deals), benchmark::Counter::kAvgIterations);
    state.counters["tricks/s"] =
        benchmark::Counter(static_cast<double>(stats.tricks), benchmark::Counter::kIsRate);
}

void BM_HeadlessDeal(benchmark::State& state) {
    playRuns(state, 1);
}
BENCHMARK(BM_HeadlessDeal)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_HeadlessGame(benchmark::State& state) {
    playRuns(state, 0);
}
BENCHMARK(BM_HeadlessGame)->Unit(benchmark::kMillisecond)->MinTime(5.0);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::string work;
    if (!soak::enterWorkDir(VORLAN_ASSETS_DIR, work)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::current_path("/");
    std::filesystem::remove_all(work);
    return 0;
}

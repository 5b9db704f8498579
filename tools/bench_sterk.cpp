// The strong player's perfect-information search on full random deals, one benchmark per kind of
// contract goal, and the cost of one whole strong decision (a card, a bid) on a single thread.
#include "game/sterk.h"
#include "game/sterk_solver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace {

using sterk::Goal;
using sterk::Mask;
using sterk::Position;

Position fullDeal(std::mt19937_64& rng, std::uint32_t trump) {
    std::array<std::uint32_t, 52> cards{};
    std::iota(cards.begin(), cards.end(), 0u);
    std::shuffle(cards.begin(), cards.end(), rng);
    Position p;
    for (std::uint32_t i = 0; i < 52; ++i)
        p.hand[i / 13] |= Mask{1} << cards[i];
    p.trump = trump;
    return p;
}

// The exact tricks of seat 0 (and, with pair, seat 2 beside it) with trumps or without.
void BM_SolveFullDeal(benchmark::State& state) {
    const auto kind = state.range(0);
    std::mt19937_64 rng(11);
    sterk::Solver solver;
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const Position p = fullDeal(rng, kind == 2 ? sterk::NOSUIT : 0);
        state.ResumeTiming();
        if (kind == 0) { // a lone declarer's exact tricks
            benchmark::DoNotOptimize(solver.tricks(p, Goal{1, 1}, 0, 13));
        } else if (kind == 1) { // a pair of askers reaching eight
            benchmark::DoNotOptimize(solver.reaches(p, Goal{5, 5}, 8));
        } else { // a misery declarer taking no trick
            benchmark::DoNotOptimize(solver.reaches(p, Goal{1, 14}, 1));
        }
        nodes = solver.nodes();
    }
    state.counters["nodes"] = static_cast<double>(nodes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SolveFullDeal)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void dealPack(std::mt19937_64& rng) {
    std::array<std::uint32_t, 52> owners{};
    for (std::uint32_t i = 0; i < 52; ++i)
        owners[i] = i / 13;
    std::shuffle(owners.begin(), owners.end(), rng);
    for (std::uint32_t i = 0; i < 52; ++i)
        game::playCards[i] = {i % 13 + 1, static_cast<game::colorEN>(i / 13), owners[i], false,
                              false};
}

// The first card of a deal (the hardest decision: thirteen tricks to solve per sample).
void BM_StrongOpeningLead(benchmark::State& state) {
    sterk::settings.threads = 1;
    std::mt19937_64 rng(5);
    game::checkColor open{};
    for (auto& seat : open)
        seat.fill(true);
    for (auto _ : state) {
        state.PauseTiming();
        dealPack(rng);
        state.ResumeTiming();
        benchmark::DoNotOptimize(sterk::whichCard(1, 1, {13, game::HART, 4, false, false},
                                                  game::VRAGEN, {0, 0, 1, 0}, open, 1, 5,
                                                  {0, 0, 0, 0}));
    }
}
BENCHMARK(BM_StrongOpeningLead)->Unit(benchmark::kMillisecond);

void BM_StrongBid(benchmark::State& state) {
    sterk::settings.threads = 1;
    std::mt19937_64 rng(9);
    for (auto _ : state) {
        state.PauseTiming();
        dealPack(rng);
        state.ResumeTiming();
        benchmark::DoNotOptimize(sterk::selectcomputer(game::playCards, 1));
    }
}
BENCHMARK(BM_StrongBid)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// SPDX-License-Identifier: GPL-3.0-or-later
// The proof that a deal is decided, on random endings of a given number of tricks: an ask's pair
// (the points hang on the pair's total), a lone abondance and a misery, the position searched
// whenever the tricks taken so far do not settle it alone. The counters give the solver's nodes
// per proof, the slowest proof and the share of endings found decided.
#include "sterk/decided.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <random>
#include <vector>

namespace {

struct Contract {
    game::modesEN mode;
    std::array<std::uint32_t, 4> wie;
    std::uint32_t spelersgaan;
    std::int32_t slagennodig;
};

constexpr Contract contracts[] = {
    {game::VRAGEN, {1, 0, 1, 0}, 2, 8},
    {game::ABONDANCE, {0, 0, 1, 0}, 1, 9},
    {game::MISERIE, {0, 1, 0, 0}, 1, 0},
};

game::CardAr randomEnding(std::mt19937& rng, std::uint32_t left) {
    std::vector<std::uint32_t> cards(52);
    std::iota(cards.begin(), cards.end(), 0u);
    std::shuffle(cards.begin(), cards.end(), rng);
    game::CardAr pack{};
    for (std::uint32_t i = 0; i < 52; ++i) {
        const std::uint32_t c = cards[i];
        pack[c] = {c % 13 + 1, static_cast<game::colorEN>(c / 13), i % 4, i >= 4 * left, false};
    }
    return pack;
}

void BM_Decided(benchmark::State& state) {
    const Contract& k = contracts[state.range(0)];
    const auto left = static_cast<std::uint32_t>(state.range(1));
    std::mt19937 rng(7);
    std::uint64_t nodes = 0;
    std::uint64_t decided = 0;
    std::uint64_t proofs = 0;
    double worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const game::CardAr pack = randomEnding(rng, left);
        // The tricks taken so far leave the contract open: the misery clean, the others short.
        game::puntenAr taken{};
        for (std::uint32_t t = 0; t < 13 - left; ++t)
            ++taken[k.mode == game::MISERIE ? (t % 3 == 0 ? 0 : t % 3 + 1) : t % 4];
        const game::DealInPlay deal{&pack,         static_cast<std::uint32_t>(rng() % 4),
                                    game::HART,    k.mode,
                                    k.wie,         k.spelersgaan,
                                    k.slagennodig, taken};
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const game::Verdict v = game::restIsDecided(deal);
        worst = std::max(worst, std::chrono::duration<double, std::milli>(
                                    std::chrono::steady_clock::now() - start)
                                    .count());
        nodes += v.nodes;
        decided += v.decided ? 1 : 0;
        ++proofs;
    }
    state.counters["nodes"] =
        benchmark::Counter(static_cast<double>(nodes) / static_cast<double>(proofs));
    state.counters["worst_ms"] = worst;
    state.counters["decided"] =
        benchmark::Counter(static_cast<double>(decided) / static_cast<double>(proofs));
}
BENCHMARK(BM_Decided)->ArgsProduct({{0, 1, 2}, {4, 5, 6, 7, 8}})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

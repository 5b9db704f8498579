// SPDX-License-Identifier: GPL-3.0-or-later
// How long a computer player takes to judge its hand, and the ranking of four bids.
#include "bidding/selectcomputer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

std::vector<game::CardAr> randomDeals(std::size_t count) {
    std::mt19937 rng(42);
    std::array<std::uint32_t, 52> owners{};
    for (std::uint32_t i = 0; i < owners.size(); ++i)
        owners[i] = i % 4;
    std::vector<game::CardAr> deals(count);
    for (game::CardAr& pack : deals) {
        std::shuffle(owners.begin(), owners.end(), rng);
        for (std::uint32_t i = 0; i < pack.size(); ++i) {
            pack[i] = {i % 13 + 1, static_cast<game::colorEN>(i / 13), owners[i], false, false};
        }
    }
    return deals;
}

void BM_selectcomputer(benchmark::State& state) {
    const std::vector<game::CardAr> deals = randomDeals(1024);
    std::size_t k = 0;
    for (auto _ : state) {
        const game::CardAr& pack = deals[k++ % deals.size()];
        for (std::uint32_t seat = 1; seat <= 3; ++seat) {
            benchmark::DoNotOptimize(Ask::selectcomputer(pack, seat));
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 3);
}
BENCHMARK(BM_selectcomputer);

void BM_selectionsort(benchmark::State& state) {
    const std::vector<game::CardAr> deals = randomDeals(256);
    std::vector<std::array<game::choice, 4>> bids;
    for (const game::CardAr& pack : deals) {
        std::array<game::choice, 4> four{};
        for (std::uint32_t seat = 0; seat < 4; ++seat)
            four[seat] = Ask::selectcomputer(pack, seat);
        bids.push_back(four);
    }
    std::size_t k = 0;
    for (auto _ : state) {
        std::array<game::choice, 4> four = bids[k++ % bids.size()];
        Ask::selectionsort(four);
        benchmark::DoNotOptimize(four);
    }
}
BENCHMARK(BM_selectionsort);

} // namespace

BENCHMARK_MAIN();

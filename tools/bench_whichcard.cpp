// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of one computer card choice, over positions taken from random complete deals in every
// played contract (leading and following, early and late in the deal).
#include "game/cardplay.h"
#include "tools/scripted/deals.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

using namespace game;

struct Snapshot {
    CardAr pack;
    randomdeal::Contract contract;
    randomdeal::Turn turn;
};

std::vector<Snapshot> positions(modesEN mode, std::uint32_t declarers, std::uint32_t deals) {
    std::mt19937 rng(7 + static_cast<std::uint32_t>(mode) * 5 + declarers);
    std::vector<Snapshot> out;
    for (std::uint32_t d = 0; d < deals; ++d) {
        randomdeal::deal(rng, false);
        const randomdeal::Contract k = randomdeal::contractFor(rng, mode, declarers);
        if (mode == MISERIE) {
            randomdeal::throwAway(rng);
        }
        randomdeal::playDeal(k, [&](const randomdeal::Turn& t) {
            out.push_back({playCards, k, t});
            return whichCard(t.player, t.firstPlayer, {13, k.trump, 4, false, false}, k.mode, k.wie,
                             t.kleurvolgen, k.spelersgaan, k.slagenhalen);
        });
    }
    return out;
}

std::vector<Snapshot> allPositions() {
    struct Played {
        modesEN mode;
        std::uint32_t declarers;
    };
    const Played contracts[] = {{VRAGEN, 1},    {VRAGEN, 2},    {MISERIE, 1},     {MISERIE, 2},
                                {ABONDANCE, 1}, {GRMISERIE, 1}, {ABONDANCE12, 1}, {TROEL, 2},
                                {BLMISERIE, 1}, {SOLO, 1},      {SOLOSLIM, 1}};
    std::vector<Snapshot> all;
    for (const Played& p : contracts) {
        const auto some = positions(p.mode, p.declarers, 20);
        all.insert(all.end(), some.begin(), some.end());
    }
    std::shuffle(all.begin(), all.end(), std::mt19937(3));
    return all;
}

// Installing a position copies the pack; this measures that copy alone.
void BM_InstallPosition(benchmark::State& state) {
    const auto all = allPositions();
    std::size_t k = 0;
    for (auto _ : state) {
        playCards = all[k].pack;
        benchmark::DoNotOptimize(playCards);
        k = (k + 1) % all.size();
    }
}

void BM_WhichCard(benchmark::State& state) {
    const auto all = allPositions();
    std::size_t k = 0;
    for (auto _ : state) {
        const Snapshot& s = all[k];
        playCards = s.pack;
        benchmark::DoNotOptimize(whichCard(s.turn.player, s.turn.firstPlayer,
                                           {13, s.contract.trump, 4, false, false}, s.contract.mode,
                                           s.contract.wie, s.turn.kleurvolgen,
                                           s.contract.spelersgaan, s.contract.slagenhalen));
        k = (k + 1) % all.size();
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_InstallPosition);
BENCHMARK(BM_WhichCard);

} // namespace

BENCHMARK_MAIN();

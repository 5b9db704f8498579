// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the history: reading a file of 10,000 deals as the statistics page reads it, and
// working out the page's figures from what was read.
#include "persistence/history.h"
#include "screens/statistics_model.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

namespace {

constexpr std::uint32_t DEALS = 10000;
constexpr std::uint32_t DEALS_A_GAME = 15;

// A deal as the game writes one: a shuffled pack dealt round the table, four bids, thirteen
// tricks of cards of the four seats.
fileSystem::DealRecord randomDeal(std::mt19937& random, std::uint32_t number) {
    fileSystem::DealRecord d;
    d.game = "20261218-230512-4242-" + std::to_string(number / DEALS_A_GAME);
    d.number = number % DEALS_A_GAME + 1;
    d.time = "2026-12-18 23:10:04";
    d.name = "Tester";
    d.dealer = number % 4;
    std::array<std::uint32_t, 52> order{};
    for (std::uint32_t i = 0; i < 52; ++i)
        order[i] = i;
    std::shuffle(order.begin(), order.end(), random);
    for (std::uint32_t i = 0; i < 52; ++i)
        d.pack[i] = {order[i] % 13 + 1, static_cast<game::colorEN>(order[i] / 13), i % 4, false,
                     false};
    for (std::uint32_t s = 0; s < 4; ++s)
        d.bids.push_back(
            {(d.dealer + 1 + s) % 4, s == 0 ? game::VRAGEN : game::PAS, game::HART, 0});
    d.mode = game::VRAGEN;
    d.trump = game::HART;
    d.declarers = {(d.dealer + 1) % 4, game::NOPLAYER, game::NOPLAYER, game::NOPLAYER};
    d.tricksNeeded = 5;
    std::uint32_t leader = (d.dealer + 1) % 4;
    for (std::uint32_t t = 0; t < 13; ++t) {
        fileSystem::HistoryTrick trick;
        trick.leader = leader;
        for (std::uint32_t k = 0; k < 4; ++k)
            trick.cards[k] = 4 * t + (leader + k) % 4;
        trick.winner = static_cast<std::uint32_t>(random() % 4);
        leader = trick.winner;
        ++d.taken[trick.winner];
        d.tricks.push_back(trick);
    }
    d.points = {3, -1, -1, -1};
    d.totals = {static_cast<std::int32_t>(number % 50), 0, 0, 0};
    return d;
}

// The file, written once for all the benchmarks.
const std::string& historyFile() {
    static const std::string path = [] {
        const std::string p =
            (std::filesystem::temp_directory_path() / "vorlan_bench_history.txt").string();
        std::remove(p.c_str());
        std::mt19937 random(7);
        std::string text = std::string(fileSystem::HISTORY_HEADER) + " 1\n";
        for (std::uint32_t n = 0; n < DEALS; ++n) {
            text += '\n' + fileSystem::dealBlock(randomDeal(random, n));
            if (n % DEALS_A_GAME == DEALS_A_GAME - 1)
                text += '\n' + fileSystem::resultBlock({"g", "t", 15, {52, 0, 0, 0}, 0, true});
        }
        std::FILE* f = std::fopen(p.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        return p;
    }();
    return path;
}

void BM_ReadHistory(benchmark::State& state) {
    const std::string& path = historyFile();
    std::size_t deals = 0;
    for (auto _ : state) {
        const fileSystem::History h = fileSystem::readHistory(path);
        deals = h.deals.size();
        benchmark::DoNotOptimize(h.deals.data());
    }
    state.counters["deals"] = static_cast<double>(deals);
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}
BENCHMARK(BM_ReadHistory)->Unit(benchmark::kMillisecond);

void BM_StatisticsFigures(benchmark::State& state) {
    const fileSystem::History h = fileSystem::readHistory(historyFile());
    for (auto _ : state) {
        const statistics::Figures f = statistics::figures(h);
        benchmark::DoNotOptimize(f.deals);
    }
}
BENCHMARK(BM_StatisticsFigures)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the history: reading a file of 10,000 deals whole, working out the statistics
// page's figures from what was read, and the statistics page itself on the headless window at
// 10,000 and 100,000 deals (with the coach's marks of every other deal): the time from a press
// of its arrow to the next page shown, the time until the first page is shown, and the game's
// peak memory meanwhile, measured in a fresh copy of this program:
//   bench_history --benchmark_filter=PageTurn
#include "persistence/coachmarks.h"
#include "persistence/history.h"
#include "platform/headless.h"
#include "screens/layout.h"
#include "screens/statistics.h"
#include "screens/statistics_model.h"
#include "tools/scripted/reader.h"
#include "tools/scripted/records.h"
#include "wimdows/Wimdows.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#ifndef VORLAN_ASSETS_DIR
#define VORLAN_ASSETS_DIR "assets"
#endif

extern char** environ;

namespace {

namespace fs = std::filesystem;
namespace hl = platform::headless;

constexpr std::uint32_t DEALS_A_GAME = 15;
constexpr std::uint32_t TEMPLATES = 200;
// Page turns timed in one visit of the page.
constexpr int TURNS = 40;

// A lawful deal of a contract the seat after the dealer asks, its numbers those of deal n.
fileSystem::DealRecord dealNumber(const std::vector<fileSystem::DealRecord>& templates,
                                  std::uint32_t n) {
    fileSystem::DealRecord d = templates[n % templates.size()];
    d.game = "20261218-230512-4242-" + std::to_string(n / DEALS_A_GAME);
    d.number = n % DEALS_A_GAME + 1;
    d.totals = {static_cast<std::int32_t>(n % 50), 0, 0, 0};
    return d;
}

std::vector<fileSystem::DealRecord> templates() {
    std::mt19937 random(7);
    std::vector<fileSystem::DealRecord> all;
    for (std::uint32_t t = 0; t < TEMPLATES; ++t) {
        const std::uint32_t dealer = t % 4;
        fileSystem::DealRecord d =
            recorded::played(recorded::shuffled(random),
                             {game::VRAGEN,
                              game::HART,
                              {(dealer + 1) % 4, game::NOPLAYER, game::NOPLAYER, game::NOPLAYER},
                              8},
                             dealer);
        d.bids = recorded::oneAsks(dealer, game::HART);
        all.push_back(d);
    }
    return all;
}

fileSystem::DealMarks weighed(const fileSystem::DealRecord& d) {
    std::vector<fileSystem::StoredMark> marks;
    for (std::uint32_t k = 0; k < 20; ++k)
        marks.push_back({4 + k, 0.125 * k, "harten tien", "klaveren vrouw"});
    return fileSystem::marksOf(d, std::move(marks), 23.75, 7);
}

fs::path folderOf(std::uint32_t deals) {
    return fs::temp_directory_path() / ("vorlan_bench_history_" + std::to_string(deals));
}

// A folder with the game's pictures, its history of `deals` deals and the marks of every
// other deal, written once a run, a block at a time.
// The folders this run made, removed as it ends.
std::set<std::uint32_t> made;

void makeFolder(std::uint32_t deals) {
    if (!made.insert(deals).second) return;
    const fs::path dir = folderOf(deals);
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& e : fs::directory_iterator(VORLAN_ASSETS_DIR))
        if (e.path().extension() == ".bmp" || e.path().extension() == ".txt")
            fs::copy_file(e.path(), dir / e.path().filename());
    const std::vector<fileSystem::DealRecord> all = templates();
    std::FILE* history = std::fopen((dir / fileSystem::HISTORY.name).c_str(), "wb");
    std::FILE* marks = std::fopen((dir / fileSystem::MARKS.name).c_str(), "wb");
    std::fprintf(history, "%s %u\n", fileSystem::HISTORY.header, fileSystem::HISTORY.version);
    std::fprintf(marks, "%s %u\n", fileSystem::MARKS.header, fileSystem::MARKS.version);
    for (std::uint32_t n = 0; n < deals; ++n) {
        const fileSystem::DealRecord d = dealNumber(all, n);
        const std::string block = "\n" + fileSystem::dealBlock(d);
        std::fwrite(block.data(), 1, block.size(), history);
        if (n % DEALS_A_GAME == DEALS_A_GAME - 1) {
            const std::string result =
                "\n" + fileSystem::resultBlock({d.game, d.time, DEALS_A_GAME, d.totals, 0, true});
            std::fwrite(result.data(), 1, result.size(), history);
        }
        if (n % 2 == 0) {
            const std::string m = "\n" + fileSystem::marksBlock(weighed(d));
            std::fwrite(m.data(), 1, m.size(), marks);
        }
    }
    std::fclose(history);
    std::fclose(marks);
}

double msSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

struct Visit {
    double openMs = 0;         // from opening the page to its first page of the list
    std::vector<double> turns; // each page turn, from the press to the next page shown
};

// The statistics page as the menu opens it, in the folder of `deals` deals: it is timed until it
// shows its list, then `turns` times from a press of its arrows to the next page shown, and left.
Visit visitPage(std::uint32_t deals, int turns) {
    const fs::path old = fs::current_path();
    fs::current_path(folderOf(deals));
    hl::reset();
    Wimdows::Window("Vorlan", 650, 650);
    Wimdows::SetBuffering(true);
    Visit v;
    const auto start = std::chrono::steady_clock::now();
    auto pressed = start;
    bool listed = false;
    int done = 0;
    hl::setSleepHook([&](std::uint64_t) {
        const bool shown =
            scripted::textShown("De laatste spellen", layout::statsRow(0).x,
                                layout::statsRow(0).y - 20, scripted::BLACK, scripted::GREEN);
        if (!shown) return;
        if (!listed) {
            listed = true;
            v.openMs = msSince(start);
        } else {
            v.turns.push_back(msSince(pressed));
        }
        if (done++ == turns) {
            hl::click(layout::STATS_MENU.middle().x, layout::STATS_MENU.middle().y);
            return;
        }
        const layout::Zone arrow = done % 10 < 5 ? layout::STATS_OLDER : layout::STATS_NEWER;
        pressed = std::chrono::steady_clock::now();
        hl::click(arrow.middle().x, arrow.middle().y);
    });
    statistics::showStatistics();
    hl::setSleepHook({});
    Wimdows::KillWindow();
    fs::current_path(old);
    return v;
}

// The peak memory of a fresh copy of this program visiting the page, in megabytes.
double peakMegabytes(std::uint32_t deals) {
    const std::string count = std::to_string(deals);
    char peak[] = "--peak";
    std::vector<char*> argv{const_cast<char*>("/proc/self/exe"), peak,
                            const_cast<char*>(count.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    rusage use{};
    if (wait4(child, &status, 0, &use) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return static_cast<double>(use.ru_maxrss) / 1024.0;
}

void BM_StatisticsPageTurn(benchmark::State& state) {
    const auto deals = static_cast<std::uint32_t>(state.range(0));
    makeFolder(deals);
    Visit v;
    for (auto _ : state) {
        v = visitPage(deals, TURNS);
        std::vector<double> t = v.turns;
        std::sort(t.begin(), t.end());
        state.SetIterationTime(t.empty() ? 0 : t[t.size() / 2] / 1000.0);
    }
    const double mb =
        static_cast<double>(fs::file_size(folderOf(deals) / fileSystem::HISTORY.name)) / 1e6;
    state.counters["history_MB"] = mb;
    state.counters["open_ms"] = v.openMs;
    state.counters["turn_max_ms"] =
        v.turns.empty() ? 0 : *std::max_element(v.turns.begin(), v.turns.end());
    state.counters["peak_MB"] = peakMegabytes(deals);
}
BENCHMARK(BM_StatisticsPageTurn)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ReadHistory(benchmark::State& state) {
    makeFolder(10000);
    const std::string path = (folderOf(10000) / fileSystem::HISTORY.name).string();
    std::size_t deals = 0;
    for (auto _ : state) {
        const fileSystem::History h = fileSystem::readHistory(path);
        deals = h.deals.size();
        benchmark::DoNotOptimize(h.deals.data());
    }
    state.counters["deals"] = static_cast<double>(deals);
    state.counters["MB"] = static_cast<double>(fs::file_size(path)) / 1e6;
}
BENCHMARK(BM_ReadHistory)->Unit(benchmark::kMillisecond);

void BM_StatisticsFigures(benchmark::State& state) {
    makeFolder(10000);
    const fileSystem::History h =
        fileSystem::readHistory((folderOf(10000) / fileSystem::HISTORY.name).string());
    for (auto _ : state) {
        const statistics::Figures f = statistics::figures(h);
        benchmark::DoNotOptimize(f.deals);
    }
}
BENCHMARK(BM_StatisticsFigures)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The copy that measures the peak memory: one visit of the page, nothing else.
    if (argc == 3 && std::strcmp(argv[1], "--peak") == 0) {
        const Visit v = visitPage(static_cast<std::uint32_t>(std::stoul(argv[2])), 10);
        return v.turns.size() == 10 ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const std::uint32_t deals : made)
        fs::remove_all(folderOf(deals));
    return 0;
}

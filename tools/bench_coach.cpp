// SPDX-License-Identifier: GPL-3.0-or-later
// The coach's time to advise, as at the table (its own numbers of layouts, the machine's
// threads): every card seat 0 plays in random deals of every contract, and the opening bid of
// random hands. Each benchmark runs over its positions once and reports the median, the 99th
// percentile and the longest advice in milliseconds.
#include "coach/coach.h"
#include "coach/review.h"
#include "game/cardplay.h"
#include "tools/scripted/deals.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

namespace {

using namespace game;

struct Played {
    modesEN mode;
    std::uint32_t declarers;
};
constexpr Played contracts[] = {{VRAGEN, 1},    {VRAGEN, 2},    {MISERIE, 1},     {MISERIE, 2},
                                {ABONDANCE, 1}, {GRMISERIE, 1}, {ABONDANCE12, 1}, {TROEL, 2},
                                {BLMISERIE, 1}, {SOLO, 1},      {SOLOSLIM, 1}};

// Seat 0's card questions of random deals, played out by the built-in player at every seat.
std::vector<coach::Question> cardQuestions(std::uint32_t dealsPerContract) {
    std::mt19937 rng(17);
    std::vector<coach::Question> out;
    for (const Played& p : contracts) {
        for (std::uint32_t d = 0; d < dealsPerContract; ++d) {
            randomdeal::deal(rng, false);
            const randomdeal::Contract k = randomdeal::contractFor(rng, p.mode, p.declarers);
            if (p.mode == MISERIE) randomdeal::throwAway(rng);
            std::array<std::int32_t, 4> slagen{};
            std::uint32_t cards = 0;
            randomdeal::playDeal(k, [&](const randomdeal::Turn& t) {
                if (cards++ % 4 == 0 && cards > 1) ++slagen[t.firstPlayer];
                if (t.player == 0) {
                    coach::Question q = coach::question(coach::Decision::CARD, playCards);
                    q.firstPlayer = t.firstPlayer;
                    q.contract = {k.mode, k.trump, k.wie, k.spelersgaan, k.slagenhalen};
                    q.kleurvolgen = t.kleurvolgen;
                    q.slagen = slagen;
                    out.push_back(q);
                }
                return whichCard(t.player, t.firstPlayer, {13, k.trump, 4, false, false}, k.mode,
                                 k.wie, t.kleurvolgen, k.spelersgaan, k.slagenhalen);
            });
        }
    }
    return out;
}

// The opening bid of random hands, every mode but the troel allowed.
std::vector<coach::Question> bidQuestions(std::uint32_t n) {
    std::mt19937 rng(23);
    std::vector<coach::Question> out;
    for (std::uint32_t d = 0; d < n; ++d) {
        randomdeal::deal(rng, false);
        coach::Question q = coach::question(coach::Decision::BID, playCards);
        q.modes = 0x7FF & ~(1u << TROEL);
        out.push_back(q);
    }
    return out;
}

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Reports the median, the 99th percentile and the longest of the times in milliseconds.
void report(benchmark::State& state, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const auto at = [&ms](double share) {
        return ms[std::min(ms.size() - 1,
                           static_cast<std::size_t>(share * static_cast<double>(ms.size())))];
    };
    state.counters["count"] = static_cast<double>(ms.size());
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = ms.back();
}

// Runs work(item) once for each item and reports its times.
template <typename Item, typename Work>
void timeEach(benchmark::State& state, const std::vector<Item>& items, Work work) {
    std::vector<double> ms;
    for (auto _ : state) {
        for (const Item& item : items) {
            const auto start = std::chrono::steady_clock::now();
            work(item);
            ms.push_back(msSince(start));
        }
    }
    report(state, ms);
}

void timeAll(benchmark::State& state, const std::vector<coach::Question>& questions) {
    timeEach(state, questions,
             [](const coach::Question& q) { benchmark::DoNotOptimize(coach::advise(q)); });
}

void BM_CoachCard(benchmark::State& state) {
    timeAll(state, cardQuestions(static_cast<std::uint32_t>(state.range(0))));
}
BENCHMARK(BM_CoachCard)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CoachBid(benchmark::State& state) {
    timeAll(state, bidQuestions(static_cast<std::uint32_t>(state.range(0))));
}
BENCHMARK(BM_CoachBid)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

// How long an advice takes to end once it is told to stop, as when the decision is taken or the
// game stops while a tip is being worked out: each question is given layouts for minutes, and
// is stopped 20 ms into them.
void timeStops(benchmark::State& state, std::vector<coach::Question> questions) {
    std::vector<double> ms;
    for (auto _ : state) {
        for (coach::Question& q : questions) {
            q.samples = 1u << 18;
            std::atomic<bool> stop{false};
            std::thread weighing([&] { benchmark::DoNotOptimize(coach::advise(q, &stop)); });
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            const auto start = std::chrono::steady_clock::now();
            stop = true;
            weighing.join();
            ms.push_back(msSince(start));
        }
    }
    report(state, ms);
}

void BM_CoachCardStopped(benchmark::State& state) {
    std::vector<coach::Question> all = cardQuestions(1);
    // The first cards of each deal, where a layout's searches are the longest.
    std::vector<coach::Question> early;
    for (const coach::Question& q : all)
        if (std::count_if(q.pack.begin(), q.pack.end(), [](const card& c) { return c.played; }) < 8)
            early.push_back(q);
    timeStops(state, early);
}
BENCHMARK(BM_CoachCardStopped)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CoachBidStopped(benchmark::State& state) {
    timeStops(state, bidQuestions(20));
}
BENCHMARK(BM_CoachBidStopped)->Iterations(1)->Unit(benchmark::kMillisecond);

// Records of random deals as the history keeps them (the tricks, the contract, the throw-aways;
// no bidding), played out by the built-in player at every seat.
std::vector<fileSystem::DealRecord> records(std::uint32_t dealsPerContract) {
    std::mt19937 rng(31);
    std::vector<fileSystem::DealRecord> out;
    for (const Played& p : contracts) {
        for (std::uint32_t d = 0; d < dealsPerContract; ++d) {
            randomdeal::deal(rng, false);
            fileSystem::DealRecord r;
            r.pack = playCards;
            const randomdeal::Contract k = randomdeal::contractFor(rng, p.mode, p.declarers);
            if (p.mode == MISERIE) {
                randomdeal::throwAway(rng);
                for (std::uint32_t i = 0; i < 52; ++i)
                    if (playCards[i].played) r.thrown[playCards[i].dealed] = i;
            }
            r.mode = k.mode;
            r.trump = k.trump;
            std::uint32_t n = 0;
            for (std::uint32_t s = 0; s < 4; ++s)
                if (k.wie[s] == 1) r.declarers[n++] = s;
            r.tricksNeeded = static_cast<std::int32_t>(k.slagenhalen);
            std::uint32_t cards = 0;
            randomdeal::playDeal(k, [&](const randomdeal::Turn& t) {
                if (cards % 4 == 0) {
                    if (!r.tricks.empty()) r.tricks.back().winner = t.firstPlayer;
                    r.tricks.push_back({t.firstPlayer, {}, 0});
                }
                const std::uint32_t c =
                    whichCard(t.player, t.firstPlayer, {13, k.trump, 4, false, false}, k.mode,
                              k.wie, t.kleurvolgen, k.spelersgaan, k.slagenhalen);
                r.tricks.back().cards[cards++ % 4] = c;
                return c;
            });
            out.push_back(r);
        }
    }
    return out;
}

// The review of one deal: the coach at every one of seat 0's decisions.
void BM_CoachReviewDeal(benchmark::State& state) {
    timeEach(state, records(1), [](const fileSystem::DealRecord& r) {
        benchmark::DoNotOptimize(coach::reviewDeal(r));
    });
}
BENCHMARK(BM_CoachReviewDeal)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

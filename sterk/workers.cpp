// SPDX-License-Identifier: GPL-3.0-or-later
// The strong player's workers: solvers kept from one decision to the next, and samples searched
// batch by batch until a decision's budget is spent.
#include "sterk/sterk.h"
#include "sterk/view.h"

#include <algorithm>
#include <mutex>
#include <thread>

namespace sterk {
namespace {

// The table of one solver: room for 2^16 entries, about 3 MB.
constexpr std::uint32_t TABLE_BITS = 16;
constexpr std::uint32_t MOST_THREADS = 8;
// About how many nodes one thread searches in a millisecond, and the share of a decision's
// budget one sample may use before it is looked at less deeply.
constexpr double NODES_PER_MS = 5000;
constexpr double SAMPLE_SHARE = 4;
// At the table no sample starts after this share of the budget: the ones running still end.
constexpr double LATEST_START = 0.7;

std::mutex poolLock;
std::vector<std::unique_ptr<std::vector<Solver>>>& pool() {
    static std::vector<std::unique_ptr<std::vector<Solver>>> sets;
    return sets;
}

double since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

} // namespace

std::uint32_t workerCount(std::uint32_t n) {
    std::uint32_t t = settings.threads;
    if (t == 0) t = std::min(MOST_THREADS, std::max(1u, std::thread::hardware_concurrency()));
    return std::min(t, std::max(n, 1u));
}

Budget budgetFor(std::uint32_t samples) {
    Budget b;
    if (samples != 0) {
        b.nodes = ~std::uint64_t{0};
        b.most = samples;
        return b;
    }
    b.nodes = settings.nodes;
    b.ms = settings.ms;
    const double nodes = b.nodes != 0 ? static_cast<double>(b.nodes) : b.ms * NODES_PER_MS;
    b.sampleNodes = static_cast<std::uint64_t>(nodes / SAMPLE_SHARE);
    return b;
}

Budget truthBudget() {
    Budget b = budgetFor(0);
    b.most = 1;
    b.sampleNodes = static_cast<std::uint64_t>(static_cast<double>(b.sampleNodes) * SAMPLE_SHARE);
    return b;
}

Lease::Lease(std::uint32_t workers) {
    {
        const std::lock_guard<std::mutex> hold(poolLock);
        if (!pool().empty()) {
            set = std::move(pool().back());
            pool().pop_back();
        }
    }
    if (!set) set = std::make_unique<std::vector<Solver>>();
    set->reserve(workers);
    while (set->size() < workers)
        set->emplace_back(TABLE_BITS);
}

Lease::~Lease() {
    const std::lock_guard<std::mutex> hold(poolLock);
    pool().push_back(std::move(set));
}

std::vector<bool> runSamples(const Budget& budget,
                             const std::function<void(std::uint32_t, Solver&)>& body) {
    const auto start = std::chrono::steady_clock::now();
    const std::uint32_t threads = workerCount(BATCH);
    Lease solvers(threads);
    std::vector<bool> finished;
    std::vector<std::uint64_t> used(BATCH);
    std::uint64_t spent = 0;
    bool threaded = false;
    const std::uint64_t cap = budget.sampleNodes != 0 ? budget.sampleNodes : ~std::uint64_t{0};
    while (finished.size() < budget.most) {
        const auto first = static_cast<std::uint32_t>(finished.size());
        const std::uint32_t n = std::min(BATCH, budget.most - first);
        std::vector<char> done(n);
        const auto one = [&](std::uint32_t i, Solver& solver) {
            // By the clock, a sample not begun in time is left out (the first one never is).
            if (budget.nodes == 0 && first + i > 0 && since(start) > LATEST_START * budget.ms) {
                used[i] = 0;
                done[i] = 0;
                return;
            }
            solver.forget();
            solver.limitNodes(cap);
            const std::uint64_t before = solver.nodes();
            body(first + i, solver);
            used[i] = solver.nodes() - before;
            done[i] = !solver.aborted();
        };
        const auto batchStart = std::chrono::steady_clock::now();
        if (threaded && threads > 1) {
            std::vector<std::thread> pool;
            for (std::uint32_t w = 0; w < threads; ++w)
                pool.emplace_back([&, w] {
                    for (std::uint32_t i = w; i < n; i += threads)
                        one(i, solvers[w]);
                });
            for (std::thread& t : pool)
                t.join();
        } else {
            for (std::uint32_t i = 0; i < n; ++i)
                one(i, solvers[0]);
        }
        for (std::uint32_t i = 0; i < n; ++i) {
            spent += used[i];
            finished.push_back(done[i] != 0);
        }
        const double took = since(batchStart);
        // The next batch takes about as long, a share of it once the threads join in.
        const bool join = !threaded && threads > 1 && took > settings.threadsAfterMs;
        const double next = join ? took / threads : took;
        threaded = threaded || join;
        if (budget.nodes != 0 ? spent >= budget.nodes : since(start) + next > budget.ms) break;
    }
    return finished;
}

} // namespace sterk

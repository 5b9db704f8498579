// SPDX-License-Identifier: GPL-3.0-or-later
// Inside the strong player: what one seat knows of a deal, the layouts of the unseen cards that
// agree with it, and the goal each contract gives the perfect-information search.
#pragma once

#include "game/records.h"
#include "tools/duel/frozen/sterk_solver.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <random>
#include <thread>
#include <vector>

namespace frozen {

// The search's bit of a pack's card.
inline std::uint32_t bitOf(const game::card& c) {
    return c.color * 13u + c.number - 1;
}

// A well-stirred 64-bit number: seeds of samples from the seat's knowledge.
inline std::uint64_t mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// The contract as the trick loop hands it over.
struct Contract {
    game::modesEN mode = game::VRAGEN;
    std::uint32_t trump = 0; // the suit of the contract, read only where trumps count
    std::array<std::uint32_t, 4> wie{};
    std::uint32_t spelersgaan = 1;
    std::uint32_t slagenhalen = 0;
    std::array<std::int32_t, 4> slagen{}; // tricks taken so far
};

// Everything a seat may know when it is to play.
struct Seen {
    std::uint32_t me = 0;
    Contract contract;
    Position now;                 // the trick on the table and its leader; only my hand is filled
    std::array<Mask, 4> known{};  // cards known to be in a seat's hand (mine, a face-up hand)
    std::array<Mask, 4> barred{}; // cards a seat cannot hold (shown voids, aces of a troel)
    std::array<std::uint32_t, 4> handSize{};
    std::uint32_t hiddenGone = 0; // cards thrown away face down by other seats
    Mask unseen = 0;              // cards whose place the seat does not know
    Mask gone = 0;                // cards the seat saw leave the game
};

// What seat `me` knows, read from game::playCards (and the pile for a misery's thrown cards).
Seen lookAt(std::uint32_t me, std::uint32_t firstPlayer, const Contract& k,
            const game::checkColor& kleurvolgen);

// One layout of the unseen cards that agrees with what the seat knows.
Position sampleLayout(const Seen& seen, std::mt19937_64& rng);

// The searches that judge a result for seat `me`: each goal with the tricks its counted seats
// have taken so far.
struct Judge {
    std::array<Goal, 2> goals{};
    std::array<std::int32_t, 2> taken{};
    std::uint32_t count = 0;
    bool exact = false; // over- and undertricks change the points
};
Judge judgeFor(const Contract& k, std::uint32_t me);

// The points the deal brings seat `me` when goal g's counted seats end with total[g] tricks.
std::int32_t pointsFor(const Contract& k, const Judge& j, const std::array<std::int32_t, 2>& total,
                       std::uint32_t me);

// The value of a position for seat `me`: its points with best play from here on.
std::int32_t valueOf(Solver& solver, const Position& p, const Contract& k, const Judge& j,
                     std::uint32_t me);

// The number of worker threads a decision uses.
std::uint32_t workerCount(std::uint32_t n);

// Tells the settings' timer, when there is one, how long a decision begun at start took.
void reportTime(std::chrono::steady_clock::time_point start);

// Runs body(i, worker) for i = 0..n-1 over the strong player's threads.
template <typename Body> void forSamples(std::uint32_t n, Body body) {
    const std::uint32_t workers = workerCount(n);
    if (workers <= 1) {
        for (std::uint32_t i = 0; i < n; ++i)
            body(i, 0u);
        return;
    }
    std::vector<std::thread> pool;
    for (std::uint32_t w = 0; w < workers; ++w)
        pool.emplace_back([&, w] {
            for (std::uint32_t i = w; i < n; i += workers)
                body(i, w);
        });
    for (std::thread& t : pool)
        t.join();
}

} // namespace frozen

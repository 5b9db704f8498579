// SPDX-License-Identifier: GPL-3.0-or-later
// The soak player: plays whole runs of the program (intro, menu, games, quit) on the headless
// backend in virtual time, as a careful player or a chaotic one, and checks the game's
// invariants after every deal and every trick.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace soak {

enum class Kind : std::uint8_t { Careful, Chaos };

// Totals over many runs.
struct Stats {
    std::uint64_t runs = 0;
    std::uint64_t games = 0;         // games started from the menu's play button
    std::uint64_t gamesFinished = 0; // games played until a total reached 50
    std::uint64_t deals = 0;         // deals played to the score sheet
    std::uint64_t tricks = 0;
    std::uint64_t saves = 0;
    std::uint64_t loads = 0;
    std::uint64_t quits = 0;  // games left with the table's quit button
    std::uint64_t closes = 0; // runs ended by closing the window
    std::uint64_t rules = 0;  // visits of the rules pages
    std::uint64_t realPoints = 0;
    std::uint64_t hiddenDecks = 0; // games started with a hidden deck name
    std::uint64_t reviews = 0;     // reviews of a deal opened from the statistics page
    std::uint64_t practices = 0;   // deals played again from a review
    std::uint64_t virtualMs = 0;
    double seconds = 0;                        // real time spent in the runs
    std::array<std::uint64_t, 11> contracts{}; // by mode
    std::array<std::uint64_t, 11> made{};
    std::uint64_t violations = 0;

    void add(const Stats& o);
};

struct RunResult {
    bool violation = false;
    std::string report; // what went wrong, and how to repeat it
};

// Plays one run of the program with the player of that kind, everything random drawn from
// runSeed (the game's own random source included), in the current working directory, which
// must hold the pictures and deck files. Adds what happened to stats. With a deal limit the
// player leaves the game with the table's quit button once that many deals were played. One run
// in four (by its seed) keeps the game's history in that folder, starting without one, and the
// player visits the statistics page, a review and a deal played again from it.
RunResult playRun(Kind kind, std::uint64_t runSeed, Stats& stats, std::uint32_t dealLimit = 0);

// Makes a fresh temporary working directory holding links to the pictures and deck files of
// assets, and enters it; false (with a message on standard error) when assets lacks them.
bool enterWorkDir(const std::string& assets, std::string& dir);

} // namespace soak

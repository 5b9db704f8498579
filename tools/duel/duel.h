// SPDX-License-Identifier: GPL-3.0-or-later
// The duplicate tournament between kinds of computer players: every deal is played once with each
// seating, headless, with seat 0 answering the human's offers through the game's stand-ins. The
// kinds: B the built-in player, S the strong player, O a frozen copy of the earlier strong one.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace duel {

// One deal played with one seating.
struct Record {
    std::uint32_t deal = 0;
    std::array<char, 4> kinds{}; // the kind at each seat
    std::uint8_t mode = 0;       // the contract (PAS when all passed)
    std::array<std::uint8_t, 4> wie{};
    std::array<std::uint8_t, 4> bid{}; // the mode each seat bid
    std::int32_t special = 0;
    std::array<std::int32_t, 4> slagen{};
    std::array<std::int32_t, 4> points{};
};

struct Options {
    std::uint32_t deals = 100; // each played twice, once for each seating
    std::uint32_t jobs = 8;
    std::uint64_t seed = 1;
    bool clairvoyant = false;
    std::uint32_t threads = 1;    // of each strong decision; 0 as at the table
    std::uint64_t nodes = 150000; // a strong decision's budget; 0 thinks by the clock
    std::vector<std::string> seatings{"BSBS", "SBSB"}; // the kind at seats 0..3
};

// Whether a seating names four seats of known kinds.
bool validSeating(const std::string& s);

// Plays deals first, first + step, ... below options.deals in this process; appends the records
// and the strong decisions' times in milliseconds.
void playDeals(const Options& options, std::uint32_t first, std::uint32_t step,
               std::vector<Record>& records, std::vector<double>& times);

// Plays the tournament over options.jobs processes and prints the figures; returns false when a
// worker failed.
bool tournament(const Options& options, std::string& report);

} // namespace duel

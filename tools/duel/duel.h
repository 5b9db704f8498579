// SPDX-License-Identifier: GPL-3.0-or-later
// The duplicate tournament between the strong and the built-in computer players: every deal is
// played once with the strong player at seats 1 and 3 and once at seats 0 and 2, headless, with
// seat 0 answering the human's offers through the game's stand-ins.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace duel {

// One deal played with one seating.
struct Record {
    std::uint32_t deal = 0;
    std::uint8_t strongSeats = 0; // bit per seat
    std::uint8_t mode = 0;        // the contract (PAS when all passed)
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
    std::uint32_t threads = 1; // of each strong decision; 0 as at the table
};

// The two seatings: the strong player at these seats.
inline constexpr std::array<std::uint8_t, 2> SEATINGS{0b1010, 0b0101};

// Plays deals first, first + step, ... below options.deals in this process; appends the records
// and the strong decisions' times in milliseconds.
void playDeals(const Options& options, std::uint32_t first, std::uint32_t step,
               std::vector<Record>& records, std::vector<double>& times);

// Plays the tournament over options.jobs processes and prints the figures; returns false when a
// worker failed.
bool tournament(const Options& options, std::string& report);

} // namespace duel

// SPDX-License-Identifier: GPL-3.0-or-later
// The figures of the statistics page, worked out from the history alone. Practice deals and
// practice games count nowhere; deals with a take-back are counted apart, and nowhere else.
#pragma once

#include "persistence/coachmarks.h"
#include "persistence/history.h"

#include <array>
#include <cstdint>
#include <vector>

namespace statistics {

struct Tally {
    std::uint32_t bid = 0;    // deals in which the player bid it
    std::uint32_t played = 0; // deals in which it was played with the seat among the declarers
    std::uint32_t made = 0;   // of those, the ones the seat came out of with points
};

struct Games {
    std::uint32_t played = 0;
    std::uint32_t won = 0;
};

// How many games a recent chart shows.
inline constexpr std::size_t CHART_GAMES = 20;

struct Figures {
    Games all, builtIn, strong;   // finished games, apart for the two kinds of computer players
    std::uint32_t deals = 0;      // deals played to their end, passed ones included
    std::uint32_t takenBack = 0;  // deals with a take-back, which count in no other figure
    std::int32_t points = 0;      // the player's points over those deals
    std::array<Tally, 11> own{};  // the player's contracts, indexed like modesEN
    std::array<Tally, 4> seats{}; // every seat's contracts as declarer, all modes together
    bool anyGame = false;
    std::int32_t best = 0; // the player's highest and lowest final total
    std::int32_t worst = 0;
    std::int32_t run = 0;             // games won in a row at the end (negative: lost in a row)
    std::vector<std::int32_t> recent; // the player's final totals, oldest first, at most 20
};

Figures figures(const fileSystem::History& history);

// How many of the player's latest games the coach's figure covers; the games before them give
// the figure to compare it with.
inline constexpr std::uint32_t COACHED_GAMES = 10;

struct Span {
    std::uint32_t games = 0; // games with a deal the coach has weighed
    std::uint32_t deals = 0; // their weighed deals
    double loss = 0;         // the expected points lost by the player's choices, per deal
};

struct Coaching {
    Span latest;  // the last COACHED_GAMES games with stored marks
    Span earlier; // the COACHED_GAMES before those
};

// The coach's expected loss per deal from the stored marks, newest games first. A deal counts
// when its marks are stored and weighed at least one decision; practice deals count nowhere.
Coaching coaching(const fileSystem::History& history, const fileSystem::MarksFile& marks);

// Whether a seat that declared the deal's contract came out of it with points.
bool made(const fileSystem::DealRecord& deal, std::uint32_t seat);

// The deals the page lists, newest first, at most `most`; practice deals are among them.
std::vector<const fileSystem::DealRecord*> latest(const fileSystem::History& history,
                                                  std::size_t most);

} // namespace statistics

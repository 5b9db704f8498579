// SPDX-License-Identifier: GPL-3.0-or-later
// The figures of the statistics page, worked out from the history and the coach's marks a block
// at a time, so that a history of any length is read once and held in little memory. Practice
// deals and practice games count nowhere; deals with a take-back are counted apart, and nowhere
// else.
#pragma once

#include "persistence/coachmarks.h"
#include "persistence/history.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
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
    std::int64_t points = 0;      // the player's points over those deals
    std::array<Tally, 11> own{};  // the player's contracts, indexed like modesEN
    std::array<Tally, 4> seats{}; // every seat's contracts as declarer, all modes together
    bool anyGame = false;
    std::int32_t best = 0; // the player's highest and lowest final total
    std::int32_t worst = 0;
    std::int32_t run = 0;             // games won in a row at the end (negative: lost in a row)
    std::vector<std::int32_t> recent; // the player's final totals, oldest first, at most 20

    // Adds a deal or a finished game, in the order of the file. A deal played again from an
    // older save (marked again) and a game finished again count once, as they first went.
    void count(const fileSystem::DealRecord& deal);
    void count(const fileSystem::GameResult& result);

  private:
    std::unordered_set<std::size_t> ended_; // the games counted, by the hash of their id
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
// The deals and the marks come in the order of their files, in any mix.
class CoachTally {
  public:
    void deal(const fileSystem::DealRecord& deal);
    void marks(const fileSystem::DealMarks& marks);
    Coaching result() const;
    void forgetMarks() { loss_.clear(); }
    void forgetDeals() { deals_.clear(); }

  private:
    // A deal by the hashes of its key and of its game's id: a few bytes whatever its size.
    struct Seen {
        std::size_t key;
        std::size_t game;
    };
    std::vector<Seen> deals_;
    std::unordered_map<std::size_t, double> loss_; // the first stored block of each deal
};

Coaching coaching(const fileSystem::History& history, const fileSystem::MarksFile& marks);

// Whether a seat that declared the deal's contract came out of it with points.
bool made(const fileSystem::DealRecord& deal, std::uint32_t seat);

// How many of the latest deals the page lists.
inline constexpr std::size_t LISTED = 50;

// The deals the page lists, newest first, at most `most`; practice deals are among them.
std::vector<const fileSystem::DealRecord*> latest(const fileSystem::History& history,
                                                  std::size_t most);

// What the page shows.
struct Page {
    Figures figures;
    Coaching coaching;
    std::vector<fileSystem::DealRecord> latest; // newest first, at most LISTED
    std::uint32_t skipped = 0;                  // blocks of the history passed over
    bool foreign = false;                       // the history is not this game's file
};

// Reads the history and the marks: the whole of each at the first reading, what was appended
// since at each one after (all of it again when a file was replaced). One thread at a time.
class Reader {
  public:
    Reader(std::string historyPath, std::string marksPath);
    // A set stop ends the reading early; the page then holds what was read.
    void readOn(const std::atomic<bool>* stop = nullptr);
    Page page() const;

  private:
    void restartHistory();
    std::string historyPath_, marksPath_;
    fileSystem::Reading history_, marks_;
    Figures figures_;
    CoachTally coach_;
    std::deque<fileSystem::DealRecord> latest_; // oldest first
    std::uint32_t skipped_ = 0;                 // of the blocks read whole, counted for good
    std::uint32_t cut_ = 0; // blocks cut off at the end, read again by the next reading
    bool foreign_ = false;
};

} // namespace statistics

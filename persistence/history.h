// SPDX-License-Identifier: GPL-3.0-or-later
// The history of play, "history.txt" beside the save file: one block of text per deal played to
// its end and one per finished game, only ever appended to. The reader skips and counts a block
// it cannot use and never stops at one. The layout of the text is described in the README; the
// records themselves are in history_records.h.
#pragma once

#include "game/records.h"
#include "persistence/blocks.h"
#include "persistence/history_records.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fileSystem {

// The most of a history that readHistory reads: some 80,000 deals, the newest.
inline constexpr BlockFile HISTORY{"history.txt", "vorlan-history", 1, std::size_t{64} << 20};
// The line of a deal's block that names the table over the network it was played at.
inline constexpr const char* TABLE_KEY = "tafel";

// What a deal can hold, by the game's rules: the reader passes over a block beyond it. An
// auction asks each seat at most once a level, so no bidding comes near MOST_BIDS; no contract
// scores a seat MOST_DEAL_POINTS, and a game ends long before any total reaches MOST_TOTAL.
inline constexpr std::size_t MOST_BIDS = 64;
inline constexpr std::int32_t MOST_DEAL_POINTS = 1000;
inline constexpr std::int32_t MOST_TOTAL = 1'000'000;

struct History : Blocks {
    std::vector<DealRecord> deals; // in the order of the file
    std::vector<GameResult> results;
};

// Where "history.txt" is: in the folder of the save file.
std::string historyPath();

// The text of one block, ending in "end" and a line end.
std::string dealBlock(const DealRecord& deal);
std::string resultBlock(const GameResult& result);

// Appends one block to the history at path; see appendTo. Returns whether it is on disk.
bool appendBlock(const std::string& path, std::string_view block);

// Whether a deal could have been played so by the game's rules: the pack dealt thirteen cards a
// seat, a contract within its limits, the first trick led by the seat after the dealer (a
// troel's partner), each trick by the winner of the one before, every card played once by the
// seat in turn following suit where it can, each trick taken by its winner, the tricks and the
// points counted within what a deal can hold. A deal everybody passed has no play. Of a resumed
// deal the tricks rebuilt from its save are known by their cards alone, and the leader after the
// save and the tricks per seat are the save's.
bool followsTheRules(const DealRecord& deal);

// The whole text of a history file, parsed. A deal block that breaks the rules is skipped.
History parseHistory(std::string_view text);
// Reads and parses the file at path (of a file over HISTORY.largest its newest part, as if the
// older blocks were not there); a missing file gives an empty history marked missing.
History readHistory(const std::string& path);

// Reads the whole history at path from at on, handing each deal and each result on as it is read,
// so that what is kept of them is the reader's choice; at says where to go on later (see readOn).
Blocks readHistoryOn(const std::string& path, Reading& at,
                     const std::function<void(DealRecord&&)>& deal,
                     const std::function<void(GameResult&&)>& result,
                     const std::atomic<bool>* stop = nullptr);

// A new game's id: the local date and time with a number that keeps two games of one second
// apart.
std::string newGameId();
// The local date and time now, as a record keeps it.
std::string timeNow();

} // namespace fileSystem

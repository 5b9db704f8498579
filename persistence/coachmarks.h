// SPDX-License-Identifier: GPL-3.0-or-later
// The coach's marks of the recorded deals, "coach.txt" beside the history: one block per deal,
// worked out once after the deal and only ever appended to. A deal is known by its game's id and
// its number as the history records them, and its time guards against a deal of the same name.
#pragma once

#include "persistence/history.h"

#include <optional>

namespace fileSystem {

// The most of the marks that readMarks reads, the newest.
inline constexpr BlockFile MARKS{"coach.txt", "vorlan-coach", 1, std::size_t{32} << 20};

// One of the human's decisions: its step in the review, the coach's choice and the human's in
// words, and the expected points the human's choice cost against the coach's.
struct StoredMark {
    std::uint32_t step = 0;
    double loss = 0;
    std::string coach;
    std::string human;
};

struct DealMarks {
    std::string game;
    std::uint32_t number = 0;
    std::string time;
    std::vector<StoredMark> marks;
    double totalLoss = 0;
    // The tricks the human's side makes with every hand open; absent when not worked out.
    std::optional<std::uint32_t> openTricks;
};

struct MarksFile : Blocks {
    std::vector<DealMarks> deals; // in the order of the file
};

// Where "coach.txt" is: in the folder of the history.
std::string marksPath();

// The marks worked out for a recorded deal, under the deal's game, number and time.
DealMarks marksOf(const DealRecord& deal, std::vector<StoredMark> marks, double totalLoss,
                  std::optional<std::uint32_t> openTricks);

// The text of one deal's block, ending in "end" and a line end.
std::string marksBlock(const DealMarks& marks);
// Appends the block to the file at path, flushed to disk; see appendTo.
bool appendMarks(const std::string& path, const DealMarks& marks);

MarksFile parseMarks(std::string_view text);
// Reads and parses the file at path (of a file over MARKS.largest its newest part); a missing or
// foreign file gives no marks. With keep, only the deals it keeps are held.
MarksFile readMarks(const std::string& path,
                    const std::function<bool(const DealMarks&)>& keep = nullptr);
// Reads the whole file at path from at on, handing each deal's marks on as they are read.
Blocks readMarksOn(const std::string& path, Reading& at,
                   const std::function<void(DealMarks&&)>& deal,
                   const std::atomic<bool>* stop = nullptr);

// What a deal is known by, in the history and among the marks alike.
std::string dealKey(std::string_view game, std::uint32_t number, std::string_view time);
std::string dealKey(const DealRecord& deal);
std::string dealKey(const DealMarks& marks);

} // namespace fileSystem

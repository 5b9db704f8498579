// SPDX-License-Identifier: GPL-3.0-or-later
// A file of blocks, as the history and the coach's marks are kept: a first line of the kind's
// header and the version of its layout ("vorlan-history 1"), then blocks of lines, blank lines
// apart, each ending in a line "end". Such a file is only ever appended to, one append at a time
// under a lock, and read a piece at a time, so that neither its size nor a second copy of the
// game writing at the same moment costs what it already holds.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fileSystem {

struct BlockFile {
    const char* name;      // the file's name, in the folder of the save file
    const char* header;    // the first word of its first line
    std::uint32_t version; // of the layout this game writes
    std::size_t largest;   // the most of it read at once into memory, the newest
};

// What the start of a file says about it; the reader and the writer ask the same question.
enum class Opening : std::uint8_t {
    EMPTY,   // nothing yet: the first append writes the first line
    TORN,    // only the start of this game's first line, left by a first write that failed: the
             // game's own file holding nothing, whose line the next append completes
    OWN,     // the first line is the header, one blank and a version from 1 on
    FOREIGN, // anything else: never read and never written to
};

// The opening of a file whose text begins with start (its first line, or all it holds).
Opening openingOf(std::string_view start, const BlockFile& kind);

// What a reading found besides the blocks it handed on.
struct Blocks {
    std::uint32_t skipped = 0; // damaged, cut-off and unknown blocks passed over
    bool missing = false;      // there is no file, or it holds no whole first line yet
    bool foreign = false;      // the file is not one of this kind (or not a plain file)
};

// The lines of one block, from its first line to the line before its "end"; false when the
// block cannot be used, and it is counted as skipped.
using TakeBlock = std::function<bool(const std::vector<std::string_view>& lines)>;
// Whether a line is the first line of a block: a block it cuts off counts as skipped.
using StartsBlock = bool (*)(std::string_view line);

// The blocks of a whole text. A block cut off by the next one's start or by the end of the text,
// an "end" with no block and a block longer than any the game writes are skipped and counted;
// reading never stops at one.
Blocks splitBlocks(std::string_view text, const BlockFile& kind, StartsBlock starts,
                   const TakeBlock& take);

// The newest kind.largest bytes of the file at path (all of a smaller file), read a piece at a
// time: the block that the start of that window cuts is neither read nor counted, as if the
// older blocks were not there. A missing file is missing; a link is foreign.
Blocks readNewest(const std::string& path, const BlockFile& kind, StartsBlock starts,
                  const TakeBlock& take);

// Where a reading of a whole file stopped, so that a later one reads only what came since.
struct Reading {
    std::uint64_t file = 0; // the file's inode
    std::uint64_t from = 0; // just after the last block that ended: the next reading starts here
    std::uint32_t cut = 0;  // blocks after that, unfinished, counted as skipped by this reading
};

// Whether a reading that stopped at `at` can go on in the file at path: the same file, no
// shorter. When it cannot, start again from a fresh Reading.
bool readsOn(const std::string& path, const Reading& at);

// The whole file at path from at.from on, a piece at a time; at then says where it stopped. When
// the file is no longer the one of `at` nothing is read. A set stop ends the reading after the
// piece under way, and at says where to go on.
Blocks readOn(const std::string& path, const BlockFile& kind, StartsBlock starts,
              const TakeBlock& take, Reading& at, const std::atomic<bool>* stop = nullptr);

// Appends one block at the end of the file at path, making the file (with its first line, or the
// rest of a torn one) and its folder when needed, and flushes it to disk before returning. Another
// append to the file (by a second copy of the game) waits for this one. An append that fails takes
// back exactly what it wrote, and the blocks before it stay as they were. A foreign file, a link
// and anything but a plain file are left alone. Returns whether the block is on disk.
bool appendTo(const std::string& path, const BlockFile& kind, std::string_view block);

} // namespace fileSystem

// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the history: the text of a block and the durable append.
#include "persistence/history.h"

#include "persistence/history_words.h"
#include "persistence/savefile.h"
#include "persistence/textio.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fileSystem {
namespace {

void number(std::string& out, std::int64_t value) {
    out += ' ';
    out += std::to_string(value);
}

void four(std::string& out, std::string_view key, const game::puntenAr& values) {
    out += key;
    for (std::int32_t v : values)
        number(out, v);
    out += '\n';
}

void flag(std::string& out, std::string_view key, bool on) {
    out += key;
    out += on ? " 1\n" : " 0\n";
}

void handLines(std::string& out, const game::CardAr& pack) {
    for (std::uint32_t seat = 0; seat < 4; ++seat) {
        out += "hand ";
        out += static_cast<char>('0' + seat);
        for (const game::card& c : pack)
            if (c.dealed == seat) out += ' ' + cardName(c);
        out += '\n';
    }
    out += "order ";
    for (const game::card& c : pack)
        out += static_cast<char>('0' + (c.dealed < 4 ? c.dealed : 4));
    out += '\n';
}

void contractLine(std::string& out, const DealRecord& d) {
    out += "contract ";
    out += modeWord(d.mode);
    out += ' ';
    out += suitLetter(d.trump);
    number(out, d.tricksNeeded);
    for (std::uint32_t seat : d.declarers)
        if (seat < game::NOPLAYER) number(out, seat);
    out += '\n';
}

void playLines(std::string& out, const DealRecord& d) {
    for (std::uint32_t seat = 0; seat < 4; ++seat) {
        if (d.thrown[seat] >= d.pack.size()) continue;
        out += "throw ";
        out += static_cast<char>('0' + seat);
        out += ' ' + cardName(d.pack[d.thrown[seat]]) + '\n';
    }
    for (const HistoryTrick& t : d.tricks) {
        out += "trick";
        number(out, t.leader);
        for (std::uint32_t c : t.cards)
            out += ' ' + (c < d.pack.size() ? cardName(d.pack[c]) : std::string("--"));
        number(out, t.winner);
        out += '\n';
    }
}

// A file that holds something must begin with its own first line: anything else is not ours to
// add to.
bool ownFile(int fd, off_t size, std::string_view firstWord) {
    if (size == 0) return true;
    const std::string header = std::string(firstWord) + ' ';
    std::string start(header.size(), '\0');
    return ::pread(fd, start.data(), start.size(), 0) == static_cast<ssize_t>(start.size()) &&
           start == header;
}

bool makeFolderOf(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (folder.empty() || std::filesystem::is_directory(folder, error)) return true;
    std::filesystem::create_directories(folder, error);
    if (error) return false;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    return true;
}

} // namespace

std::string historyPath() {
    return (std::filesystem::path(savePath()).parent_path() / HISTORY_FILE).string();
}

std::string dealBlock(const DealRecord& d) {
    std::string out = "deal " + oneLine(d.game);
    number(out, d.number);
    out += "\ntime " + oneLine(d.time) + "\nname " + oneLine(d.name) + "\ndealer";
    number(out, d.dealer);
    out += '\n';
    flag(out, "strong", d.strong);
    flag(out, "realpoints", d.realPoints);
    flag(out, "practice", d.practice);
    if (d.again) flag(out, "again", true);
    if (d.resumed) {
        out += "resumed";
        number(out, d.resumedTricks);
        out += '\n';
    }
    handLines(out, d.pack);
    for (const HistoryBid& b : d.bids) {
        out += "bid";
        number(out, b.seat);
        out += ' ';
        out += modeWord(b.mode);
        out += ' ';
        out += suitLetter(b.suit);
        number(out, b.level);
        out += '\n';
    }
    contractLine(out, d);
    playLines(out, d);
    four(out, "tricks", d.taken);
    four(out, "points", d.points);
    four(out, "totals", d.totals);
    for (const std::string& e : d.extra)
        out += oneLine(e) + '\n';
    out += "end\n";
    return out;
}

std::string resultBlock(const GameResult& r) {
    std::string out = "result " + oneLine(r.game) + "\ntime " + oneLine(r.time) + "\ndeals";
    number(out, r.deals);
    out += '\n';
    four(out, "totals", r.totals);
    out += "winner";
    number(out, r.winner);
    out += '\n';
    flag(out, "won", r.won);
    flag(out, "strong", r.strong);
    flag(out, "practice", r.practice);
    out += "end\n";
    return out;
}

bool appendBlock(const std::string& path, std::string_view block) {
    return appendBlockTo(path, HISTORY_HEADER, HISTORY_VERSION, block);
}

bool appendBlockTo(const std::string& path, std::string_view header, std::uint32_t version,
                   std::string_view block) {
    if (!makeFolderOf(path)) return false;
    const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ownFile(fd, st.st_size, header);
    if (ok) {
        // A blank line first: a block cut short by an earlier failure then ends where the next
        // block begins, and only that block is lost.
        std::string text = st.st_size == 0
                               ? std::string(header) + ' ' + std::to_string(version) + '\n'
                               : std::string();
        text += '\n';
        text += block;
        ok = writeAll(fd, text);
        if (!ok && ::ftruncate(fd, st.st_size) != 0) {
            // What was written stays as a cut block, which the reader passes over.
        }
        ok = ok && ::fsync(fd) == 0;
    }
    return ::close(fd) == 0 && ok;
}

std::string cardName(const game::card& c) {
    const std::uint32_t rank = c.number >= 1 && c.number <= 13 ? c.number - 1 : 12;
    return {RANK_LETTERS[rank], suitLetter(c.color)};
}

const char* modeWord(game::modesEN mode) {
    return mode < MODE_WORDS.size() ? MODE_WORDS[mode] : "pas";
}

std::string timeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

std::string newGameId() {
    static std::atomic<std::uint32_t> counter{0};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return std::string(text) + '-' + std::to_string(::getpid()) + '-' + std::to_string(++counter);
}

} // namespace fileSystem

// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the history: the text of a block and the durable append.
#include "persistence/history.h"

#include "persistence/codepage.h"
#include "persistence/history_words.h"
#include "persistence/savefile.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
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

} // namespace

std::string historyPath() {
    return (std::filesystem::path(savePath()).parent_path() / HISTORY.name).string();
}

std::string dealBlock(const DealRecord& d) {
    std::string out = "deal " + oneLine(d.game);
    number(out, d.number);
    out += "\ntime " + oneLine(d.time) + "\nname " + oneLine(codepage::toUtf8(d.name)) + "\ndealer";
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
    return appendTo(path, HISTORY, block);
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/coachmarks.h"

#include "persistence/codepage.h"
#include "persistence/history_words.h"
#include "persistence/textio.h"

#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>

namespace fileSystem {
namespace {

// A loss as the file keeps it: the decimal point whatever the locale, three places.
std::string lossText(double loss) {
    std::array<char, 32> text{};
    const double rounded = std::round(loss * 1000) / 1000;
    const auto r =
        std::to_chars(text.data(), text.data() + text.size(), rounded, std::chars_format::fixed, 3);
    return std::string(text.data(), r.ptr);
}

bool readLoss(std::string_view s, double& loss) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), loss);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(loss);
}

bool readCount(std::string_view s, std::uint32_t& value) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
}

// The rest of a line after its key and one blank, or false when the key is another.
bool keyed(std::string_view line, std::string_view key, std::string_view& rest) {
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ' ')
        return false;
    rest = line.substr(key.size() + 1);
    return true;
}

// Splits "left right" at its last blank.
bool lastWord(std::string_view s, std::string_view& left, std::string_view& right) {
    const std::size_t blank = s.rfind(' ');
    if (blank == std::string_view::npos || blank == 0) return false;
    left = s.substr(0, blank);
    right = s.substr(blank + 1);
    return true;
}

// One block's lines, from its "marks" line to before its "end"; false for a damaged block.
bool readBlock(const std::vector<std::string_view>& lines, DealMarks& d) {
    std::string_view rest;
    std::string_view left;
    std::string_view right;
    if (lines.empty() || !keyed(lines[0], "marks", rest) || !lastWord(rest, left, right) ||
        !readCount(right, d.number))
        return false;
    d.game = left;
    bool total = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (total) return false; // nothing follows the total
        if (keyed(lines[i], "time", rest)) {
            d.time = rest;
        } else if (keyed(lines[i], "mark", rest)) {
            StoredMark m;
            std::string_view coach;
            std::string_view human;
            if (!lastWord(rest, left, right) || !readCount(left, m.step) ||
                !readLoss(right, m.loss) || i + 2 >= lines.size() ||
                !keyed(lines[i + 1], "coach", coach) || !keyed(lines[i + 2], "human", human))
                return false;
            m.coach = codepage::fromFile(coach);
            m.human = codepage::fromFile(human);
            d.marks.push_back(std::move(m));
            i += 2;
        } else if (keyed(lines[i], "open", rest)) {
            std::uint32_t tricks = 0;
            if (!readCount(rest, tricks) || tricks > 13) return false;
            d.openTricks = tricks;
        } else if (keyed(lines[i], "total", rest)) {
            std::uint32_t count = 0;
            if (!lastWord(rest, left, right) || !readLoss(left, d.totalLoss) ||
                !readCount(right, count) || count != d.marks.size())
                return false;
            total = true;
        } else if (keyed(lines[i], "coach", rest) || keyed(lines[i], "human", rest)) {
            return false; // a choice without its mark
        }
        // Another line is a later version's addition, passed over.
    }
    return total;
}

bool startsBlock(std::string_view line) {
    std::string_view rest;
    return keyed(line, "marks", rest);
}

bool takeBlock(const std::vector<std::string_view>& lines,
               const std::function<void(DealMarks&&)>& deal) {
    DealMarks d;
    if (!readBlock(lines, d)) return false;
    deal(std::move(d));
    return true;
}

} // namespace

std::string marksPath() {
    return (std::filesystem::path(historyPath()).parent_path() / MARKS.name).string();
}

std::string marksBlock(const DealMarks& d) {
    std::string out = "marks " + oneLine(d.game) + ' ' + std::to_string(d.number) + '\n';
    out += "time " + oneLine(d.time) + '\n';
    for (const StoredMark& m : d.marks) {
        out += "mark " + std::to_string(m.step) + ' ' + lossText(m.loss) + '\n';
        out += "coach " + oneLine(codepage::toUtf8(m.coach)) + '\n';
        out += "human " + oneLine(codepage::toUtf8(m.human)) + '\n';
    }
    if (d.openTricks) out += "open " + std::to_string(*d.openTricks) + '\n';
    out += "total " + lossText(d.totalLoss) + ' ' + std::to_string(d.marks.size()) + '\n';
    out += "end\n";
    return out;
}

bool appendMarks(const std::string& path, const DealMarks& marks) {
    return appendTo(path, MARKS, marksBlock(marks));
}

MarksFile parseMarks(std::string_view text) {
    MarksFile f;
    static_cast<Blocks&>(f) = splitBlocks(text, MARKS, startsBlock, [&](const auto& lines) {
        return takeBlock(lines, [&](DealMarks&& d) { f.deals.push_back(std::move(d)); });
    });
    return f;
}

MarksFile readMarks(const std::string& path, const std::function<bool(const DealMarks&)>& keep) {
    MarksFile f;
    static_cast<Blocks&>(f) = readNewest(path, MARKS, startsBlock, [&](const auto& lines) {
        return takeBlock(lines, [&](DealMarks&& d) {
            if (!keep || keep(d)) f.deals.push_back(std::move(d));
        });
    });
    return f;
}

Blocks readMarksOn(const std::string& path, Reading& at,
                   const std::function<void(DealMarks&&)>& deal, const std::atomic<bool>* stop) {
    return readOn(
        path, MARKS, startsBlock, [&](const auto& lines) { return takeBlock(lines, deal); }, at,
        stop);
}

DealMarks marksOf(const DealRecord& deal, std::vector<StoredMark> marks, double totalLoss,
                  std::optional<std::uint32_t> openTricks) {
    return {deal.game, deal.number, deal.time, std::move(marks), totalLoss, openTricks};
}

std::string dealKey(std::string_view game, std::uint32_t number, std::string_view time) {
    return std::string(game) + '#' + std::to_string(number) + '#' + std::string(time);
}

std::string dealKey(const DealRecord& deal) {
    return dealKey(deal.game, deal.number, deal.time);
}

std::string dealKey(const DealMarks& marks) {
    return dealKey(marks.game, marks.number, marks.time);
}

} // namespace fileSystem

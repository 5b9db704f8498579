// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the history: blocks that cannot be used are counted and passed over.
#include "persistence/history.h"

#include "game/modes.h"
#include "persistence/codepage.h"
#include "persistence/history_words.h"

#include <algorithm>
#include <charconv>
#include <functional>

namespace fileSystem {
namespace {

// The words of one line, split at blanks. No line of a block has more than 15; a line with more
// counts as none, so that every check of its words fails.
struct Words {
    std::array<std::string_view, 16> w;
    std::size_t n = 0;
    std::string_view rest; // everything after the first word
};

Words split(std::string_view line) {
    Words words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        if (i == line.size()) break;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ')
            ++i;
        if (words.n == words.w.size()) {
            words.n = 0;
            return words;
        }
        if (words.n == 0 && i < line.size()) words.rest = line.substr(i + 1);
        words.w[words.n++] = line.substr(start, i - start);
    }
    return words;
}

template <typename T> bool toNumber(std::string_view s, T& value) {
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    return error == std::errc{} && end == s.data() + s.size();
}

bool toSeat(std::string_view s, std::uint32_t& seat) {
    return toNumber(s, seat) && seat < 4;
}

bool toFlag(const Words& words, bool& on) {
    std::uint32_t v = 0;
    if (words.n != 2 || !toNumber(words.w[1], v) || v > 1) return false;
    on = v == 1;
    return true;
}

// Four numbers, each at most most either way.
bool toFour(const Words& words, game::puntenAr& values, std::int32_t most) {
    if (words.n != 5) return false;
    for (std::size_t k = 0; k < 4; ++k)
        if (!toNumber(words.w[k + 1], values[k]) || values[k] > most || values[k] < -most)
            return false;
    return true;
}

bool toMode(std::string_view s, game::modesEN& mode) {
    for (std::size_t m = 0; m < MODE_WORDS.size(); ++m) {
        if (s == MODE_WORDS[m]) {
            mode = static_cast<game::modesEN>(m);
            return true;
        }
    }
    return false;
}

bool toSuit(std::string_view s, game::colorEN& suit) {
    const std::size_t at = s.size() == 1 ? SUIT_LETTERS.find(s[0]) : std::string_view::npos;
    if (at == std::string_view::npos) return false;
    suit = static_cast<game::colorEN>(at);
    return true;
}

// A card's place in a table of the 52 cards: suit by suit, two to ace.
bool toCardKey(std::string_view s, std::uint32_t& key) {
    if (s.size() != 2) return false;
    const std::size_t rank = RANK_LETTERS.find(s[0]);
    const std::size_t suit = SUIT_LETTERS.find(s[1]);
    if (rank == std::string_view::npos || suit == std::string_view::npos) return false;
    key = static_cast<std::uint32_t>(suit * 13 + rank);
    return true;
}

std::uint32_t keyOf(const game::card& c) {
    return static_cast<std::uint32_t>(c.color) * 13 + c.number - 1;
}

// The lines of a deal block as they come, before the pack is known.
struct DealText {
    std::array<std::array<std::uint32_t, 13>, 4> hands{}; // card keys per seat, in pack order
    std::array<bool, 4> handRead{};
    std::string_view order;
    std::vector<std::string_view> cardLines; // throw and trick lines, read once the pack stands
    bool head = false, contract = false, totals = false;
};

bool buildPack(DealText& t, DealRecord& d) {
    if (t.order.size() != 52) return false;
    std::array<std::size_t, 4> next{};
    std::array<bool, 52> seen{};
    for (std::size_t i = 0; i < 52; ++i) {
        const auto seat = static_cast<std::uint32_t>(t.order[i] - '0');
        if (seat > 3 || !t.handRead[seat] || next[seat] >= t.hands[seat].size()) return false;
        const std::uint32_t key = t.hands[seat][next[seat]++];
        if (seen[key]) return false;
        seen[key] = true;
        d.pack[i] = {key % 13 + 1, static_cast<game::colorEN>(key / 13), seat, false, false};
    }
    return std::all_of(next.begin(), next.end(), [](std::size_t n) { return n == 13; });
}

bool cardIndex(const std::array<std::uint32_t, 52>& where, std::string_view s,
               std::uint32_t& index) {
    std::uint32_t key = 0;
    if (!toCardKey(s, key)) return false;
    index = where[key];
    return true;
}

// The throw-aways and tricks, each card held by the seat that plays it.
bool readCards(const DealText& t, DealRecord& d) {
    std::array<std::uint32_t, 52> where{};
    for (std::uint32_t i = 0; i < 52; ++i)
        where[keyOf(d.pack[i])] = i;
    for (std::string_view line : t.cardLines) {
        const Words w = split(line);
        if (w.w[0] == "throw") {
            std::uint32_t seat = 0;
            std::uint32_t c = 0;
            if (w.n != 3 || !toSeat(w.w[1], seat) || !cardIndex(where, w.w[2], c) ||
                d.pack[c].dealed != seat)
                return false;
            d.thrown[seat] = c;
            continue;
        }
        HistoryTrick trick;
        if (w.n != 7 || !toSeat(w.w[1], trick.leader) || !toSeat(w.w[6], trick.winner))
            return false;
        for (std::uint32_t k = 0; k < 4; ++k) {
            if (!cardIndex(where, w.w[k + 2], trick.cards[k]) ||
                d.pack[trick.cards[k]].dealed != (trick.leader + k) % 4)
                return false;
        }
        d.tricks.push_back(trick);
    }
    return d.tricks.size() <= 13;
}

bool readBid(const Words& w, DealRecord& d) {
    HistoryBid b;
    if (w.n != 5 || !toSeat(w.w[1], b.seat) || !toMode(w.w[2], b.mode) || !toSuit(w.w[3], b.suit) ||
        !toNumber(w.w[4], b.level) || b.level > 13 + game::PAIR_EXTRA_TRICKS ||
        d.bids.size() == MOST_BIDS)
        return false;
    d.bids.push_back(b);
    return true;
}

bool readContract(const Words& w, DealRecord& d) {
    if (w.n < 4 || w.n > 8 || !toMode(w.w[1], d.mode) || !toSuit(w.w[2], d.trump) ||
        !toNumber(w.w[3], d.tricksNeeded))
        return false;
    for (std::size_t k = 4; k < w.n; ++k)
        if (!toSeat(w.w[k], d.declarers[k - 4])) return false;
    return true;
}

bool readHand(const Words& w, DealText& t) {
    std::uint32_t seat = 0;
    if (w.n != 15 || !toSeat(w.w[1], seat)) return false;
    for (std::size_t k = 2; k < w.n; ++k)
        if (!toCardKey(w.w[k], t.hands[seat][k - 2])) return false;
    t.handRead[seat] = true;
    return true;
}

bool readDealLine(std::string_view line, DealText& t, DealRecord& d) {
    // The cards of the play are read once the pack is known.
    const std::string_view first = line.substr(0, line.find(' '));
    if (first == "trick" || first == "throw") {
        t.cardLines.push_back(line);
        return true;
    }
    const Words w = split(line);
    const std::string_view key = w.w[0];
    if (key == "deal") {
        t.head = w.n == 3 && toNumber(w.w[2], d.number);
        d.game = std::string(w.w[1]);
        return t.head;
    }
    if (key == "time")
        d.time = std::string(w.rest);
    else if (key == "name")
        d.name = codepage::fromFile(w.rest);
    else if (key == "dealer")
        return w.n == 2 && toSeat(w.w[1], d.dealer);
    else if (key == "strong")
        return toFlag(w, d.strong);
    else if (key == "realpoints")
        return toFlag(w, d.realPoints);
    else if (key == "practice")
        return toFlag(w, d.practice);
    else if (key == "again")
        return toFlag(w, d.again);
    else if (key == "resumed")
        return (d.resumed = w.n == 2 && toNumber(w.w[1], d.resumedTricks));
    else if (key == "hand")
        return readHand(w, t);
    else if (key == "order")
        t.order = w.n == 2 ? w.w[1] : std::string_view();
    else if (key == "bid")
        return readBid(w, d);
    else if (key == "contract")
        return (t.contract = readContract(w, d));
    else if (key == "tricks")
        return toFour(w, d.taken, 13);
    else if (key == "points")
        return toFour(w, d.points, MOST_DEAL_POINTS);
    else if (key == "totals")
        return (t.totals = toFour(w, d.totals, MOST_TOTAL));
    else
        d.extra.emplace_back(line);
    return true;
}

bool readDeal(const std::vector<std::string_view>& lines, DealRecord& d) {
    DealText t;
    for (std::string_view line : lines)
        if (!readDealLine(line, t, d)) return false;
    return t.head && t.contract && t.totals && buildPack(t, d) && readCards(t, d);
}

bool readResult(const std::vector<std::string_view>& lines, GameResult& r) {
    bool head = false, totals = false;
    for (std::string_view line : lines) {
        const Words w = split(line);
        const std::string_view key = w.w[0];
        bool ok = true;
        if (key == "result")
            ok = head = w.n == 2, r.game = std::string(w.w[1]);
        else if (key == "time")
            r.time = std::string(w.rest);
        else if (key == "deals")
            ok = w.n == 2 && toNumber(w.w[1], r.deals);
        else if (key == "totals")
            ok = totals = toFour(w, r.totals, MOST_TOTAL);
        else if (key == "winner")
            ok = w.n == 2 && toSeat(w.w[1], r.winner);
        else if (key == "won")
            ok = toFlag(w, r.won);
        else if (key == "strong")
            ok = toFlag(w, r.strong);
        else if (key == "practice")
            ok = toFlag(w, r.practice);
        if (!ok) return false;
    }
    return head && totals;
}

std::string_view firstWord(std::string_view line) {
    return line.substr(0, line.find(' '));
}

bool startsBlock(std::string_view line) {
    const std::string_view w = firstWord(line);
    return w == "deal" || w == "result";
}

// One finished block, handed on; false when it cannot be used.
bool takeBlock(const std::vector<std::string_view>& lines,
               const std::function<void(DealRecord&&)>& deal,
               const std::function<void(GameResult&&)>& result) {
    const std::string_view kind = firstWord(lines.front());
    if (kind == "deal") {
        DealRecord d;
        if (!readDeal(lines, d) || !followsTheRules(d)) return false;
        deal(std::move(d));
        return true;
    }
    GameResult r;
    if (kind != "result" || !readResult(lines, r)) return false;
    result(std::move(r));
    return true;
}

bool takeBlock(const std::vector<std::string_view>& lines, History& h) {
    return takeBlock(
        lines, [&](DealRecord&& d) { h.deals.push_back(std::move(d)); },
        [&](GameResult&& r) { h.results.push_back(std::move(r)); });
}

} // namespace

History parseHistory(std::string_view text) {
    History h;
    static_cast<Blocks&>(h) = splitBlocks(text, HISTORY, startsBlock,
                                          [&](const auto& lines) { return takeBlock(lines, h); });
    return h;
}

History readHistory(const std::string& path) {
    History h;
    static_cast<Blocks&>(h) = readNewest(path, HISTORY, startsBlock,
                                         [&](const auto& lines) { return takeBlock(lines, h); });
    return h;
}

Blocks readHistoryOn(const std::string& path, Reading& at,
                     const std::function<void(DealRecord&&)>& deal,
                     const std::function<void(GameResult&&)>& result,
                     const std::atomic<bool>* stop) {
    return readOn(
        path, HISTORY, startsBlock,
        [&](const auto& lines) { return takeBlock(lines, deal, result); }, at, stop);
}

} // namespace fileSystem

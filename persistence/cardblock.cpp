// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/fileSystem.h"

#include <array>
#include <atomic>
#include <cstddef>

namespace fileSystem {
namespace {

std::string asGiven(const char* name) {
    return name;
}

std::atomic<FileFinder>& finderInUse() {
    static std::atomic<FileFinder> finder{asGiven};
    return finder;
}

FileFinder deckFinder() {
    return finderInUse().load();
}

using game::card;
using game::CardAr;

constexpr std::size_t FIELDS = 6;
constexpr std::size_t FIELD_WIDTHS[FIELDS] = {2, 2, 1, 1, 1, 1};
constexpr std::size_t CARDS_PER_SEAT = 13;
// A bad token is quoted in the fault text only up to this length.
constexpr std::size_t QUOTED_TOKEN = 16;

// The card block codes the suits hearts 0, diamonds 1, spades 2, clubs 3.
std::int64_t suitCode(game::colorEN color) {
    switch (color) {
    case game::HART:
        return 0;
    case game::KOEK:
        return 1;
    case game::SCHO:
        return 2;
    default:
        return 3;
    }
}

game::colorEN colorOfCode(std::int64_t code) {
    switch (code) {
    case 0:
        return game::HART;
    case 1:
        return game::KOEK;
    case 2:
        return game::SCHO;
    default:
        return game::KLAV;
    }
}

std::string entryName(std::size_t i) {
    return "entry " + std::to_string(i);
}

std::string cardName(const card& c) {
    static constexpr const char* ranks[] = {"two",   "three", "four", "five", "six",
                                            "seven", "eight", "nine", "ten",  "jack",
                                            "queen", "king",  "ace"};
    static constexpr const char* suits[] = {"clubs", "diamonds", "spades", "hearts"};
    return std::string(ranks[c.number - 1]) + " of " + suits[c.color];
}

// The token as it can be shown on one console line.
std::string quoted(std::string_view token) {
    std::string shown;
    for (char c : token.substr(0, QUOTED_TOKEN))
        shown += (c >= ' ' && c <= '~') ? c : '?';
    if (token.size() > QUOTED_TOKEN) shown += "...";
    return "\"" + shown + "\"";
}

// The six numbers of entry i.
bool readFields(TextFile& f, std::size_t i, std::array<std::int64_t, FIELDS>& fields,
                std::string& fault) {
    for (std::size_t k = 0; k < FIELDS; ++k) {
        if (readNumber(f, fields[k])) continue;
        if (skipSeparators(f))
            fault = "it ends at " + entryName(i) + ", after " + std::to_string(i * FIELDS + k) +
                    " of its " + std::to_string(FIELDS * 52) + " numbers";
        else
            fault = entryName(i) + " holds " + quoted(peekToken(f)) + " where a number belongs";
        return false;
    }
    return true;
}

bool inRange(std::int64_t value, std::int64_t lo, std::int64_t hi) {
    return value >= lo && value <= hi;
}

} // namespace

void saveCards(game::CardAr deck, std::string& f) {
    for (std::size_t i = 0; i < deck.size(); ++i) {
        const card& c = deck[i];
        const std::int64_t fields[FIELDS] = {static_cast<std::int64_t>(i),
                                             c.number,
                                             suitCode(c.color),
                                             c.dealed,
                                             c.played ? 1 : 0,
                                             c.throwed ? 1 : 0};
        for (std::size_t k = 0; k < FIELDS; ++k) {
            writeNumber(f, fields[k], FIELD_WIDTHS[k]);
            f += ' ';
        }
        writeLineEnd(f);
    }
}

bool readDeck(game::CardAr& deck, TextFile& f, std::string& fault) {
    CardAr read{};
    for (std::size_t i = 0; i < read.size(); ++i) {
        std::array<std::int64_t, FIELDS> v{};
        if (!readFields(f, i, v, fault)) return false;
        if (!inRange(v[1], 1, 13)) {
            fault = entryName(i) + " has rank " + std::to_string(v[1]) + ", outside 1..13";
            return false;
        }
        if (!inRange(v[3], 0, game::NOPLAYER)) {
            fault = entryName(i) + " has owner " + std::to_string(v[3]) + ", outside 0..4";
            return false;
        }
        read[i] = card{static_cast<std::uint32_t>(v[1]), colorOfCode(v[2]),
                       static_cast<std::uint32_t>(v[3]), v[4] == 1, v[5] == 1};
    }
    deck = read;
    return true;
}

bool packFits(const game::CardAr& deck, std::string& fault) {
    // Where each card (by suit and rank) was first seen, 52 when not yet.
    std::array<std::array<std::size_t, 14>, 4> seenAt{};
    for (auto& suit : seenAt)
        suit.fill(game::NOCARD);
    std::array<std::size_t, 4> perSeat{};
    for (std::size_t i = 0; i < deck.size(); ++i) {
        const card& c = deck[i];
        if (c.number < 1 || c.number > 13 || c.color > game::HART) {
            fault = entryName(i) + " is not a card of the pack";
            return false;
        }
        std::size_t& first = seenAt[c.color][c.number];
        if (first != game::NOCARD) {
            fault = "entries " + std::to_string(first) + " and " + std::to_string(i) +
                    " are both the " + cardName(c);
            return false;
        }
        first = i;
        if (c.dealed >= game::NOPLAYER) {
            fault = entryName(i) + " is not dealt to any seat";
            return false;
        }
        ++perSeat[c.dealed];
    }
    for (std::size_t seat = 0; seat < perSeat.size(); ++seat) {
        if (perSeat[seat] != CARDS_PER_SEAT) {
            fault = "seat " + std::to_string(seat) + " gets " + std::to_string(perSeat[seat]) +
                    " cards instead of 13";
            return false;
        }
    }
    return true;
}

bool checkDeal(const game::CardAr& deck, std::string& fault) {
    if (!packFits(deck, fault)) return false;
    for (std::size_t i = 0; i < deck.size(); ++i) {
        if (deck[i].played || deck[i].throwed) {
            fault = entryName(i) + " is marked as played or on the table";
            return false;
        }
    }
    return true;
}

void useFileFinder(FileFinder find) {
    finderInUse().store(find != nullptr ? find : asGiven);
}

bool readDeckFile(const char* name, game::CardAr& deck, std::string& fault) {
    TextFile f;
    CardAr read{};
    if (!loadText(deckFinder()(name).c_str(), f, fault) || !readDeck(read, f, fault) ||
        !checkDeal(read, fault))
        return false;
    deck = read;
    return true;
}

} // namespace fileSystem

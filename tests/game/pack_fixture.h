// SPDX-License-Identifier: GPL-3.0-or-later
// Builds a pack in the fresh order from a line of text, so that card-play positions read
// like a table diagram:
//
//   "0: 2c 9c Kc; 1: *5c Ad -Ah; gone: Kh Qh; void: 1h 3c"
//
// A seat's list gives the cards it owns: a plain card is in the hand, "*" marks a card lying on
// the table in the current trick, "-" a card of that seat already gone in a finished trick.
// "gone:" lists cards gone without an owner of interest; "void:" lists seat-and-suit pairs that
// the follow table marks as void. Every card not mentioned lies in no hand and is not played.
#pragma once

#include "game/records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

namespace packfixture {

struct Table {
    game::CardAr pack;
    game::checkColor kleurvolgen;
};

inline int rankOf(char r) {
    const std::string ranks = "23456789TJQKA";
    const auto at = ranks.find(r);
    return at == std::string::npos ? -1 : static_cast<int>(at) + 1;
}

inline int suitOf(char s) {
    const std::string suits = "cdsh";
    const auto at = suits.find(s);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

// The index of a card such as "Kc" in a pack in the fresh order.
inline std::uint32_t cardAt(const std::string& name) {
    const int rank = name.size() == 2 ? rankOf(name[0]) : -1;
    const int suit = name.size() == 2 ? suitOf(name[1]) : -1;
    if (rank < 0 || suit < 0) {
        ADD_FAILURE() << "not a card: '" << name << "'";
        return game::NOCARD;
    }
    return static_cast<std::uint32_t>(suit * 13 + rank - 1);
}

// "Kc" for a card index (of a pack in the fresh order), "none" for NOCARD.
inline std::string nameOf(std::uint32_t i) {
    if (i >= game::NOCARD) {
        return "none";
    }
    return std::string{"23456789TJQKA"[i % 13], "cdsh"[i / 13]};
}

inline game::CardAr freshPack() {
    game::CardAr pack{};
    for (std::uint32_t i = 0; i < game::NOCARD; ++i) {
        pack[i] = {i % 13 + 1, static_cast<game::colorEN>(i / 13), game::NOPLAYER, false, false};
    }
    return pack;
}

inline void addCards(Table& t, const std::string& owner, std::istringstream& words) {
    std::string w;
    while (words >> w) {
        if (owner == "void") {
            const int seat = w.size() == 2 ? w[0] - '0' : -1;
            const int suit = w.size() == 2 ? suitOf(w[1]) : -1;
            if (seat < 0 || seat > 3 || suit < 0) {
                ADD_FAILURE() << "not a seat and suit: '" << w << "'";
                continue;
            }
            t.kleurvolgen[static_cast<std::size_t>(seat)][static_cast<std::size_t>(suit)] = false;
            continue;
        }
        const bool onTable = w[0] == '*';
        const bool gone = w[0] == '-' || owner == "gone";
        const std::uint32_t i = cardAt((onTable || w[0] == '-') ? w.substr(1) : w);
        if (i >= game::NOCARD) {
            continue;
        }
        game::card& c = t.pack[i];
        c.dealed = owner == "gone" ? game::NOPLAYER : static_cast<std::uint32_t>(owner[0] - '0');
        c.throwed = onTable;
        c.played = gone;
    }
}

inline Table tableFrom(const std::string& text) {
    Table t{freshPack(), {}};
    for (auto& seat : t.kleurvolgen) {
        seat.fill(true);
    }
    std::istringstream sections(text);
    std::string section;
    while (std::getline(sections, section, ';')) {
        const auto colon = section.find(':');
        if (colon == std::string::npos) {
            ADD_FAILURE() << "section without ':' in '" << section << "'";
            continue;
        }
        std::string owner;
        std::istringstream head(section.substr(0, colon));
        head >> owner;
        const bool known = owner == "gone" || owner == "void" ||
                           (owner.size() == 1 && owner[0] >= '0' && owner[0] <= '3');
        if (!known) {
            ADD_FAILURE() << "unknown section '" << owner << "'";
            continue;
        }
        std::istringstream words(section.substr(colon + 1));
        addCards(t, owner, words);
    }
    return t;
}

} // namespace packfixture

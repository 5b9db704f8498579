// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/trickrules.h"

#include "game/modes.h"
#include "game/pertable.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace game {

namespace {

VORLAN_PER_TABLE std::atomic<IllegalCardHook> illegalCardHook{nullptr};
VORLAN_PER_TABLE std::atomic<std::uint32_t> illegalCards{0};

// The leader's card on the table, or nullptr.
const card* leaderCardOnTable(const CardAr& pack, std::uint32_t leader) {
    for (const card& c : pack) {
        if (c.throwed && c.dealed == leader) {
            return &c;
        }
    }
    return nullptr;
}

bool holdsSuit(const CardAr& pack, std::uint32_t seat, colorEN suit) {
    for (const card& c : pack) {
        if (c.dealed == seat && inHand(c) && c.color == suit) {
            return true;
        }
    }
    return false;
}

std::uint32_t firstPlayable(const CardAr& pack, std::uint32_t seat, std::uint32_t leader) {
    for (std::uint32_t i = 0; i < pack.size(); ++i) {
        if (mayPlay(pack, seat, i, leader)) {
            return i;
        }
    }
    return NOCARD;
}

std::string cardName(const CardAr& pack, std::uint32_t idx) {
    if (idx >= pack.size()) {
        return "none";
    }
    const bitmapNaam name = chooseCard(pack[idx]);
    return std::string(name.data(), 2);
}

std::string positionText(const CardAr& pack, std::uint32_t seat, std::uint32_t chosen,
                         std::uint32_t leader) {
    std::string table;
    std::string hand;
    for (std::uint32_t i = 0; i < pack.size(); ++i) {
        const card& c = pack[i];
        if (c.throwed && !c.played) {
            table += " " + cardName(pack, i) + "@" + std::to_string(c.dealed);
        } else if (c.dealed == seat && inHand(c)) {
            hand += " " + cardName(pack, i);
        }
    }
    return "seat " + std::to_string(seat) + " led by " + std::to_string(leader) + " chose " +
           cardName(pack, chosen) + " (" + std::to_string(chosen) + "); table:" + table +
           "; hand:" + hand;
}

void reportIllegalCard(const std::string& position) {
    ++illegalCards;
    if (const IllegalCardHook hook = illegalCardHook.load()) {
        hook(position);
        return;
    }
#ifdef VORLAN_STRICT
    stopOnIllegalCard(position);
#endif
}

} // namespace

bool mayPlay(const CardAr& pack, std::uint32_t seat, std::uint32_t idx, std::uint32_t leader) {
    if (idx >= pack.size() || pack[idx].dealed != seat || !inHand(pack[idx])) {
        return false;
    }
    const card* led = seat == leader ? nullptr : leaderCardOnTable(pack, leader);
    return led == nullptr || pack[idx].color == led->color || !holdsSuit(pack, seat, led->color);
}

std::uint32_t trickWinner(const CardAr& pack, colorEN trump, modesEN mode, std::uint32_t leader) {
    const card* leaderCard = nullptr;
    const card* firstOnTable = nullptr;
    bool trumped = false;
    for (const card& c : pack) {
        if (!c.throwed) {
            continue;
        }
        firstOnTable = firstOnTable != nullptr ? firstOnTable : &c;
        leaderCard = c.dealed == leader ? &c : leaderCard;
        trumped = trumped || (c.color == trump && c.dealed != leader);
    }
    if (firstOnTable == nullptr) {
        return leader;
    }
    const colorEN led = leaderCard != nullptr ? leaderCard->color : firstOnTable->color;
    const colorEN winningSuit = trumped && playsWithTrump(mode) ? trump : led;
    const card* best = nullptr;
    for (const card& c : pack) {
        if (c.throwed && c.color == winningSuit && (best == nullptr || c.number > best->number)) {
            best = &c;
        }
    }
    return best->dealed < NOPLAYER ? best->dealed : leader;
}

std::uint32_t checkedCard(const CardAr& pack, std::uint32_t seat, std::uint32_t chosen,
                          std::uint32_t leader) {
    if (mayPlay(pack, seat, chosen, leader)) {
        return chosen;
    }
    const std::uint32_t fallback = firstPlayable(pack, seat, leader);
    if (fallback != NOCARD || chosen != NOCARD) {
        reportIllegalCard(positionText(pack, seat, chosen, leader));
    }
    return fallback;
}

void setIllegalCardHook(IllegalCardHook hook) {
    illegalCardHook = hook;
}

void stopOnIllegalCard(const std::string& position) {
    std::fprintf(stderr, "A computer seat chose a card the rules forbid: %s\n", position.c_str());
    std::fflush(stderr);
    std::abort();
}

std::uint32_t illegalCardsSeen() {
    return illegalCards.load();
}

} // namespace game

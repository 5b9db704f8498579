// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/cardplay.h"

#include "game/cardplay_turn.h"
#include "game/trickrules.h"

namespace game {
namespace cardplay {

bool hasPlayed(const Turn& t, std::uint32_t p) {
    return p < NOPLAYER && position(p, t.firstPlayer) < t.j;
}

bool mayHold(const Turn& t, std::uint32_t p, colorEN s) {
    return p < NOPLAYER && t.kleurvolgen[p][s];
}

bool isDeclarer(const Turn& t, std::uint32_t p) {
    return p < NOPLAYER && t.wiedoetwat[p] == 1;
}

namespace {

// The first two seats of the given side (declarers or defenders) other than `except`, lower
// index first.
void othersOnSide(const Turn& t, bool declaring, std::uint32_t except, std::uint32_t& first,
                  std::uint32_t& second) {
    first = NOPLAYER;
    second = NOPLAYER;
    for (std::uint32_t p = 0; p < NOPLAYER; ++p) {
        if (p == except || isDeclarer(t, p) != declaring) {
            continue;
        }
        if (first == NOPLAYER) {
            first = p;
        } else if (second == NOPLAYER) {
            second = p;
        }
    }
}

void assignRoles(Turn& t) {
    t.teammate = NOPLAYER;
    t.opponent1 = NOPLAYER;
    t.opponent2 = NOPLAYER;
    t.opponent = NOPLAYER;
    const bool declarer = isDeclarer(t, t.player);
    if (t.spelersgaan == 2) {
        if (isMiserie(t.gameMode) && declarer) {
            // Two misery players do not share tricks. A declarer watches both declarers, itself
            // included, as a lone misery player watches itself: at its turn the two have never
            // both played, so it never sheds a high card on a trick the other one holds.
            othersOnSide(t, true, NOPLAYER, t.opponent1, t.opponent2);
            return;
        }
        std::uint32_t unused = NOPLAYER;
        othersOnSide(t, declarer, t.player, t.teammate, unused);
        othersOnSide(t, !declarer, NOPLAYER, t.opponent1, t.opponent2);
        return;
    }
    if (declarer) {
        t.opponent = t.player;
        return;
    }
    for (std::uint32_t p = 0; p < NOPLAYER; ++p) {
        if (isDeclarer(t, p)) {
            t.opponent = p; // with several declarers the highest seat is watched
        }
    }
}

// One walk over the pack does the table survey and the hand survey together.
void survey(Turn& t) {
    t.countPlayed = 0;
    t.j = 0;
    t.cardsOnTable.fill(NOCARD);
    t.count.fill(0);
    t.totaaltroef = 0;
    t.counttroef = 0;
    t.highTroef = NOCARD;
    t.lowTroef = NOCARD;
    for (std::uint32_t i = 0; i < NOCARD; ++i) {
        const card& c = playCards[i];
        if (c.played) {
            ++t.countPlayed;
            continue;
        }
        if (c.throwed && t.j < t.cardsOnTable.size()) {
            t.cardsOnTable[t.j++] = i;
        }
        const bool mine = c.dealed == t.player && !c.throwed;
        if (mine && c.color <= HART) {
            ++t.count[c.color];
        }
        if (c.color != t.trump) {
            continue;
        }
        ++t.totaaltroef; // trumps not yet played, in the hands and on the table
        if (!mine) {
            continue;
        }
        ++t.counttroef;
        if (t.highTroef == NOCARD || c.number > numberOf(t.highTroef)) {
            t.highTroef = i;
        }
        if (t.lowTroef == NOCARD || c.number < numberOf(t.lowTroef)) {
            t.lowTroef = i;
        }
    }
}

bool ledCardOnTable(const Turn& t) {
    for (std::uint32_t k = 0; k < t.j; ++k) {
        if (playCards[t.cardsOnTable[k]].dealed == t.firstPlayer) {
            return true;
        }
    }
    return false;
}

std::uint32_t firstCardOfHand(std::uint32_t player) {
    for (std::uint32_t i = 0; i < NOCARD; ++i) {
        if (inHandOf(i, player)) {
            return i;
        }
    }
    return NOCARD;
}

} // namespace
} // namespace cardplay

std::uint32_t whichCard(std::uint32_t player, std::uint32_t firstPlayer, card troef,
                        modesEN gameMode, std::array<std::uint32_t, 4> wiedoetwat,
                        const checkColor& kleurvolgen, std::uint32_t spelersgaan,
                        std::uint32_t slagenhalen) {
    using namespace cardplay;
    if (player >= NOPLAYER || firstCardOfHand(player) == NOCARD) {
        return NOCARD;
    }
    Turn t{};
    t.player = player;
    t.firstPlayer = firstPlayer < NOPLAYER ? firstPlayer : player;
    t.trump = troef.color <= HART ? troef.color : KLAV;
    t.gameMode = gameMode;
    t.wiedoetwat = wiedoetwat;
    t.kleurvolgen = kleurvolgen;
    t.spelersgaan = spelersgaan;
    t.slagenhalen = slagenhalen;
    survey(t);
    assignRoles(t);

    // Without the leader's card on the table there is no suit to follow: the seat leads.
    const bool leads = t.firstPlayer == player || !ledCardOnTable(t);
    if (leads) {
        t.firstPlayer = player;
    }
    const std::uint32_t chosen = leads ? leadCard(t) : followCard(t);
    // Every rule picks a card the seat may play; a pick that breaks the rules is reported.
    return checkedCard(playCards, player, chosen, t.firstPlayer);
}

std::uint32_t computerThrowAway(std::uint32_t seat, mis named) {
    std::uint32_t highest = NOCARD;
    for (std::uint32_t i = 0; i < playCards.size(); ++i) {
        const card& c = playCards[i];
        if (c.dealed != seat || !inHand(c)) continue;
        if (c.color == named.kind && c.number == named.high) return i;
        if (highest == NOCARD || c.number > playCards[highest].number) highest = i;
    }
    return highest;
}

} // namespace game

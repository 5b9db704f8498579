// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/human_seat.h"

#include "game/autoplay.h"
#include "game/table_inside.h"
#include "game/trick.h"

#include <algorithm>

namespace game {
namespace {

// The human's card marked for throwing away: exactly one card in seat 0's hand stays marked.
std::uint32_t markedThrowAway() {
    std::uint32_t chosen = NOCARD;
    for (std::uint32_t i = 0; i < playCards.size(); ++i) {
        card& c = playCards[i];
        if (c.dealed != 0 || c.played || !c.throwed) continue;
        if (chosen == NOCARD)
            chosen = i;
        else
            c.throwed = false;
    }
    return chosen;
}

} // namespace

// Only a card ends the wait: the table's buttons are not on the screen before the trick phase,
// so no save or quit can come from here.
std::uint32_t HumanSeat::throwAway(const seats::ThrowQuestion& q) {
    coach::Question cq = coach::question(coach::Decision::THROW_AWAY, playCards);
    const auto players = static_cast<std::uint32_t>(std::count(q.wie.begin(), q.wie.end(), 1U));
    cq.contract = {MISERIE, q.contract.kind, q.wie, players, 0};
    cq.firstPlayer = q.firstLeader;
    for (;;) {
        gMode = 'M';
        waitForHumanCard(cq);
        const std::uint32_t chosen = markedThrowAway();
        if (chosen != NOCARD) return chosen;
    }
}

std::uint32_t HumanSeat::card(const seats::CardQuestion& q) {
    if (const std::uint32_t given = autoplay::cardForHuman(); given != NOCARD) return given;
    coach::Question cq = coach::question(coach::Decision::CARD, playCards);
    cq.pile = playedCards;
    cq.firstPlayer = q.firstPlayer;
    cq.contract = {q.mode, q.troef.color, q.wie, q.spelersgaan, q.slagenhalen};
    cq.kleurvolgen = q.kleurvolgen;
    cq.slagen = q.slagen;
    for (;;) {
        waitForHumanCard(cq);
        table::settleQuit(true);
        if (table::requestMade()) return NOCARD;
        if (const std::uint32_t c = table::humanCardOnTable(); c != NOCARD) return c;
    }
}

} // namespace game

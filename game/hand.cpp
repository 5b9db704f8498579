// SPDX-License-Identifier: GPL-3.0-or-later
// The human's hand on the table: which card a click falls on, the veils over the cards the rules
// refuse, and the wait for the human's card.
#include "game/table_inside.h"

#include "game/pertable.h"
#include "game/trick.h"

#include "game/lasttrick.h"
#include "game/trickrules.h"
#include "panels/takeback.h"
#include "panels/tip.h"
#include "screens/design.h"
#include "screens/focus.h"
#include "screens/layout.h"
#include "wimdows/Wimdows.h"
#include "words/words.h"

#include <algorithm>
#include <vector>

namespace game {

namespace table {
VORLAN_PER_TABLE std::atomic<bool> handOpen{false};
} // namespace table

namespace {
// A press on a card of the hand that may not be played now, made on the window thread.
VORLAN_PER_TABLE std::atomic<std::uint32_t> refused{NOCARD};
} // namespace

namespace {

constexpr std::uint32_t POLL_MS = 500;
// While the coach works out its advice the wait looks again this soon.
constexpr std::uint32_t TIP_POLL_MS = 20;

// The hand is cut into columns of one card step each, a column's left edge excluded and its
// right edge included; the last column is the rightmost card, seen whole.
std::uint32_t columnAt(std::int32_t x) {
    constexpr std::int32_t left = layout::HAND.x + 1;
    constexpr std::int32_t lastColumn =
        left + layout::CARD_STEP * static_cast<std::int32_t>(layout::HAND_SIZE - 1);
    if (x >= lastColumn) {
        return layout::HAND_SIZE;
    }
    return static_cast<std::uint32_t>((x - left) / layout::CARD_STEP) + 1;
}

// The index of the z-th card (1-based) the human received, in pack order, or NOCARD.
std::uint32_t humanCardNumber(std::uint32_t z) {
    std::uint32_t seen = 0;
    for (std::uint32_t i = 0; i < playCards.size(); ++i) {
        if (playCards[i].dealed == 0 && ++seen == z) {
            return i;
        }
    }
    return NOCARD;
}

// A card is 50 pixels wide, so a click on an empty place can still fall on the visible part of
// one of the two cards to its left.
std::uint32_t cardUnder(std::int32_t x) {
    const std::uint32_t column = columnAt(x);
    std::uint32_t z = column;
    while (true) {
        const std::uint32_t idx = humanCardNumber(z);
        if (idx == NOCARD) {
            return NOCARD;
        }
        if (!playCards[idx].played) {
            return idx;
        }
        if (z == 1 || z + 2 == column) {
            return NOCARD;
        }
        --z;
    }
}

// The human plays after t cards of the trick, so the leader is seat 4 - t (the human itself when
// the table is empty).
bool humanMayPlay(std::uint32_t idx) {
    const std::uint32_t t = table::cardsOnTable();
    return mayPlay(playCards, 0, idx, t == 0 ? 0 : 4 - t);
}

// A card the human may choose now: any card of the hand when throwing one away, else one that
// follows suit when it can.
bool humanMayChoose(std::uint32_t idx) {
    return gMode.load() == 'M' ? inHand(playCards[idx]) : humanMayPlay(idx);
}

bool inHandAt(std::uint32_t k) {
    const std::uint32_t idx = humanCardNumber(k + 1);
    return idx != NOCARD && inHand(playCards[idx]);
}

// The part of the k-th card of the hand that is seen: up to the next card still in the hand, or
// the whole card.
layout::Zone seenPart(std::uint32_t k) {
    std::uint32_t next = k + 1;
    while (next < layout::HAND_SIZE && !inHandAt(next))
        ++next;
    layout::Zone z = layout::handCard(k);
    z.width = std::min<std::int32_t>(layout::CARD_SHORT,
                                     layout::CARD_STEP * static_cast<std::int32_t>(next - k));
    z.height = layout::CARD_LONG;
    return z;
}

// The cards the human may choose now with the seen parts of their places, in the order of the
// hand.
std::vector<tip::Place> choosablePlaces() {
    std::vector<tip::Place> places;
    for (std::uint32_t k = 0; k < layout::HAND_SIZE; ++k) {
        const std::uint32_t idx = humanCardNumber(k + 1);
        if (inHandAt(k) && humanMayChoose(idx)) {
            places.push_back({idx, seenPart(k)});
        }
    }
    return places;
}

// While the human's card is awaited, the cards of the hand that may not be played lie under a
// dark veil over the part of each that is seen; what the veils covered comes back afterwards.
VORLAN_PER_TABLE std::vector<Wimdows::SavedArea> veiled;

void veilRefusedCards() {
    veiled.clear();
    for (std::uint32_t k = 0; k < layout::HAND_SIZE; ++k) {
        if (!inHandAt(k) || humanMayChoose(humanCardNumber(k + 1))) continue;
        const layout::Zone z = seenPart(k);
        const std::int32_t x1 = z.x + z.width - 1;
        const std::int32_t y1 = z.y + z.height - 1;
        veiled.push_back(Wimdows::SaveArea(z.x, z.y, x1, y1));
        Wimdows::Darken(z.x, z.y, x1, y1);
    }
}

void liftVeils() {
    for (auto it = veiled.rbegin(); it != veiled.rend(); ++it) {
        Wimdows::RestoreArea(*it);
    }
    veiled.clear();
}

// From the second trick on, the human's turn tells how to see the trick taken before.
constexpr const char* LAST_TRICK_HINT = "Houd L of de rechterknop ingedrukt: vorige slag";

void showHint(bool shown) {
    design::fillZone(layout::TABLE_HINT, Wimdows::TABLE_GREEN);
    if (shown) design::writeLine(LAST_TRICK_HINT, layout::TABLE_HINT, Wimdows::DEALER_WHITE);
}

// A press on a veiled card: the hint's place says which suit is to be followed.
void sayWhyRefused() {
    if (refused.exchange(NOCARD) == NOCARD) return;
    const std::uint32_t t = table::cardsOnTable();
    if (t == 0) return;
    const std::uint32_t leader = 4 - t;
    for (const card& c : playCards) {
        if (c.dealed != leader || !c.throwed || c.played) continue;
        design::fillZone(layout::TABLE_HINT, Wimdows::TABLE_GREEN);
        design::writeLine(words::mustFollow(c.color).c_str(), layout::TABLE_HINT,
                          Wimdows::NOTE_YELLOW);
        Wimdows::UpdateWindow();
        return;
    }
}

// Once the coach's advice shows, the focus moves to the card it advised.
void followAdvice(std::size_t& at) {
    std::uint32_t advised = 0;
    if (!tip::advised(advised)) return;
    const std::vector<tip::Place> places = choosablePlaces();
    for (std::size_t i = 0; i < places.size(); ++i)
        if (places[i].value == advised) at = i;
    if (at < places.size()) focus::showInside(places[at].zone);
}

} // namespace

namespace table {

std::vector<layout::Zone> choosableCards() {
    std::vector<layout::Zone> zones;
    for (const tip::Place& p : choosablePlaces())
        zones.push_back(p.zone);
    return zones;
}

// The click (or Return) that takes the human's turn; a press from the keys and one from the
// mouse may come at once, and only the first gets the card.
void clickOnHand(std::int32_t x) {
    if (!handOpen.load() || lasttrick::shown()) {
        return;
    }
    const std::uint32_t idx = cardUnder(x);
    if (idx != NOCARD && !humanMayChoose(idx)) {
        refused = idx; // the wait says why
        return;
    }
    if (idx == NOCARD || !handOpen.exchange(false)) {
        return;
    }
    playCards[idx].throwed = true;
    if (gMode.load() != 'M') {
        drawCardToPlay(idx); // a card thrown away is not shown
    }
    mouse = true;
}

std::uint32_t humanCardOnTable() {
    for (std::uint32_t i = 0; i < playCards.size(); ++i) {
        if (playCards[i].dealed == 0 && playCards[i].throwed && !playCards[i].played) {
            return i;
        }
    }
    return NOCARD;
}

} // namespace table

void waitForHumanCard() {
    Wimdows::OnMouseLeft(mouseLeftClick);
    mouse = false;
    refused = NOCARD;
    table::handOpen = true;
    focus::beginWait();
    veilRefusedCards();
    showHint(gMode.load() != 'M' && lasttrick::any());
    takeback::begin();
    Wimdows::UpdateWindow();
    std::size_t at = 0;
    if (const std::vector<layout::Zone> cards = table::choosableCards(); !cards.empty()) {
        focus::showInside(cards[0]);
    }
    const auto leave = [] {
        table::handOpen = false;
        lasttrick::end();
        focus::hide();
        takeback::end();
        // The coach's mark and line were drawn over the veils: they go before the veils lift.
        tip::end();
        liftVeils();
        showHint(false);
        Wimdows::UpdateWindow();
    };
    try {
        while (!mouse.load()) {
            takeback::check();
            sayWhyRefused();
            const bool working = tip::update();
            followAdvice(at);
            Wimdows::WaitInput(working ? TIP_POLL_MS : POLL_MS);
            lasttrick::follow();
            table::readTableKeys(true, at);
        }
    } catch (...) {
        leave();
        throw;
    }
    leave();
}

void waitForHumanCard(const coach::Question& q) {
    tip::begin(q, choosablePlaces());
    try {
        waitForHumanCard();
    } catch (...) {
        tip::end();
        throw;
    }
    tip::end();
}

} // namespace game

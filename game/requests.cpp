// SPDX-License-Identifier: GPL-3.0-or-later
// The table's requests: the save and quit buttons and their keys, granted only at a moment when
// the trick on the table can be taken back correctly, and the stop question after a quit.
#include "game/table_inside.h"

#include "game/pertable.h"
#include "game/trick.h"

#include "panels/stoppanel.h"
#include "panels/takeback.h"
#include "panels/tip.h"
#include "screens/design.h"
#include "screens/focus.h"
#include "screens/layout.h"

namespace game {

namespace table {
VORLAN_PER_TABLE std::atomic<bool> tableActive{false};
VORLAN_PER_TABLE std::atomic<char> pendingRequest{0};
} // namespace table

namespace {

constexpr std::uint32_t PRESS_MS = 100;

void requestByButton(const char* picture, const layout::Zone& zone, char request) {
    design::pressButton(picture, zone, PRESS_MS);
    if (table::handOpen.exchange(false)) {
        gMode = request;
        mouse = true;
    } else {
        table::pendingRequest = request;
    }
}

void pressAt(const layout::Zone& zone) {
    const layout::Point p = zone.middle();
    mouseLeftClick(p.x, p.y);
}

} // namespace

namespace table {

bool requestMade() {
    const char m = gMode.load();
    return m == 'S' || m == 'Q';
}

void settleQuit(bool saveOffered) {
    if (gMode.load() != 'Q') return;
    switch (stoppanel::ask(saveOffered)) {
    case stoppanel::Answer::SAVE_AND_STOP:
        gMode = 'S';
        break;
    case stoppanel::Answer::STOP:
        break;
    case stoppanel::Answer::PLAY_ON:
        gMode = 0;
        mouse = false;
        break;
    }
}

std::uint32_t cardsOnTable() {
    std::uint32_t t = 0;
    for (const card& c : playCards) {
        t += c.throwed ? 1 : 0;
    }
    return t;
}

// Ctrl+S is the save button and Escape the quit button, under the same rules as the buttons.
// While the human's card is awaited, Left and Right walk the cards that may be chosen and Return
// plays the one in focus; at other moments those keys are dropped.
void readTableKeys(bool awaitingCard, std::size_t& at) {
    focus::Stroke k;
    // Once the turn is taken or a button granted, the keys wait for the next screen.
    while (!(awaitingCard && mouse.load()) && focus::next(k)) {
        if (takeback::asks(k)) {
            // The whole deal is played again up to the player's last choice.
            takeback::takeBack();
        } else if (awaitingCard && tip::asks(k)) {
            tip::ask();
        } else if (k.ctrlAnd('S')) {
            pressAt(layout::TABLE_SAVE);
        } else if (k.is(focus::ESCAPE) || k.ctrlAnd('Q')) {
            // Ctrl+Q asks the same, and then ends the program rather than the game alone.
            if (k.ctrlAnd('Q')) stoppanel::endProgramAfterStop(true);
            pressAt(layout::TABLE_QUIT);
        } else if (!awaitingCard) {
            continue;
        } else if (k.is(focus::F1)) {
            stoppanel::showRulesPages();
            if (const std::vector<layout::Zone> cards = choosableCards(); at < cards.size())
                focus::showInside(cards[at]);
        } else if (const int step = focus::stepOf(k); step == -1 || step == 1) {
            const std::vector<layout::Zone> cards = choosableCards();
            at = focus::moved(at, cards.size(), step);
            if (!cards.empty()) focus::showInside(cards[at]);
        } else if (k.is(focus::RETURN)) {
            const std::vector<layout::Zone> cards = choosableCards();
            if (at < cards.size()) pressAt(cards[at]);
        }
    }
}

void readTableKeys() {
    std::size_t none = 0;
    readTableKeys(false, none);
}

} // namespace table

void mouseLeftClick(std::int32_t x, std::int32_t y) {
    if (tip::pressAt(x, y) || takeback::pressAt(x, y)) {
        return;
    }
    if (layout::HAND.holds(x, y)) {
        table::clickOnHand(x);
        return;
    }
    if (!table::tableActive.load()) {
        return;
    }
    if (layout::TABLE_SAVE.holds(x, y)) {
        requestByButton(table::SAVE_PICTURE, layout::TABLE_SAVE, 'S');
    } else if (layout::TABLE_QUIT.holds(x, y)) {
        requestByButton(table::QUIT_PICTURE, layout::TABLE_QUIT, 'Q');
    }
}

} // namespace game

// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/trick.h"

#include "game/autoplay.h"
#include "game/cardplay.h"
#include "game/lasttrick.h"
#include "game/trickrules.h"
#include "panels/stoppanel.h"
#include "panels/tip.h"
#include "screens/design.h"
#include "screens/focus.h"
#include "screens/layout.h"
#include "sterk/sterk.h"
#include "wimdows/Wimdows.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace game {

namespace {

// Open only while the trick loop (or the throw-away step) waits for the human's card; the first
// accepted click closes it, so exactly one card of the human is marked per wait.
std::atomic<bool> handOpen{false};
// True while startGame runs: only then are the save and quit buttons on the table.
std::atomic<bool> tableActive{false};
// A save or quit press that came while a computer seat was still to play; it takes effect at the
// next moment when the trick on the table can be taken back correctly.
std::atomic<char> pendingRequest{0};
// The last trick phase ended with a save request that came too late to be granted.
bool saveDropped = false;
// The tricks of the last trick phase, and the one on the table.
std::vector<fileSystem::HistoryTrick> trickLog;
fileSystem::HistoryTrick trickNow;

constexpr std::uint32_t POLL_MS = 500;
// While the coach works out its advice the wait looks again this soon.
constexpr std::uint32_t TIP_POLL_MS = 20;
constexpr std::uint32_t PRESS_MS = 100;
constexpr std::uint32_t TRICK_SHOWN_MS = 1000;

constexpr const char* SAVE_PICTURE = "save.bmp";
constexpr const char* QUIT_PICTURE = "quit2.bmp";

bool requestMade() {
    const char m = gMode.load();
    return m == 'S' || m == 'Q';
}

std::uint32_t cardsOnTable() {
    std::uint32_t t = 0;
    for (const card& c : playCards) {
        t += c.throwed ? 1 : 0;
    }
    return t;
}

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
    const std::uint32_t t = cardsOnTable();
    return mayPlay(playCards, 0, idx, t == 0 ? 0 : 4 - t);
}

void requestByButton(const char* picture, const layout::Zone& zone, char request) {
    design::pressButton(picture, zone, PRESS_MS);
    if (handOpen.exchange(false)) {
        gMode = request;
        mouse = true;
    } else {
        pendingRequest = request;
    }
}

// A card the human may choose now: any card of the hand when throwing one away, else one that
// follows suit when it can.
bool humanMayChoose(std::uint32_t idx) {
    return gMode.load() == 'M' ? inHand(playCards[idx]) : humanMayPlay(idx);
}

// The click (or Return) that takes the human's turn; a press from the keys and one from the
// mouse may come at once, and only the first gets the card.
void clickOnHand(std::int32_t x) {
    if (!handOpen.load() || lasttrick::shown()) {
        return;
    }
    const std::uint32_t idx = cardUnder(x);
    if (idx == NOCARD || !humanMayChoose(idx) || !handOpen.exchange(false)) {
        return;
    }
    playCards[idx].throwed = true;
    if (gMode.load() != 'M') {
        drawCardToPlay(idx); // a card thrown away is not shown
    }
    mouse = true;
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
std::vector<Wimdows::SavedArea> veiled;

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

// A quit asked for, granted just now: the player says whether to save first, to stop, or to
// play on.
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

std::vector<layout::Zone> choosableCards() {
    std::vector<layout::Zone> zones;
    for (const tip::Place& p : choosablePlaces())
        zones.push_back(p.zone);
    return zones;
}

void pressAt(const layout::Zone& zone) {
    const layout::Point p = zone.middle();
    mouseLeftClick(p.x, p.y);
}

// Ctrl+S is the save button and Escape the quit button, under the same rules as the buttons.
// While the human's card is awaited, Left and Right walk the cards that may be chosen and Return
// plays the one in focus; at other moments those keys are dropped.
void readTableKeys(bool awaitingCard, std::size_t& at) {
    focus::Stroke k;
    // Once the turn is taken or a button granted, the keys wait for the next screen.
    while (!(awaitingCard && mouse.load()) && focus::next(k)) {
        if (awaitingCard && tip::asks(k)) {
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

bool holdsAnyCard(std::uint32_t p) {
    for (const card& c : playCards) {
        if (c.dealed == p && inHand(c)) {
            return true;
        }
    }
    return false;
}

std::uint32_t humanCardOnTable() {
    for (std::uint32_t i = 0; i < playCards.size(); ++i) {
        if (playCards[i].dealed == 0 && playCards[i].throwed && !playCards[i].played) {
            return i;
        }
    }
    return NOCARD;
}

bool allPlayed() {
    for (const card& c : playCards) {
        if (!c.played) {
            return false;
        }
    }
    return true;
}

// The cards of a complete trick go to the pile in pack order, not in the order of play.
void gatherTrick(std::uint32_t& j) {
    for (const card& c : playCards) {
        if (c.throwed && j < playedCards.size()) {
            playedCards[j++] = c;
        }
    }
}

// A save takes back the cards of the interrupted trick; its leader leads it again.
void takeBackTrick(std::uint32_t& nextPlayer, std::uint32_t firstPlayer) {
    for (card& c : playCards) {
        c.throwed = false;
    }
    nextPlayer = firstPlayer;
}

} // namespace

HumanCard humanCardStandIn = nullptr;
std::uint32_t (*humanThrowStandIn)() = nullptr;

bool saveCameTooLate() {
    return saveDropped;
}

const std::vector<fileSystem::HistoryTrick>& lastTricks() {
    return trickLog;
}

void waitForHumanCard() {
    Wimdows::OnMouseLeft(mouseLeftClick);
    mouse = false;
    handOpen = true;
    focus::beginWait();
    veilRefusedCards();
    showHint(gMode.load() != 'M' && lasttrick::any());
    Wimdows::UpdateWindow();
    std::size_t at = 0;
    if (const std::vector<layout::Zone> cards = choosableCards(); !cards.empty()) {
        focus::showInside(cards[0]);
    }
    const auto leave = [] {
        handOpen = false;
        lasttrick::end();
        focus::hide();
        // The coach's mark and line were drawn over the veils: they go before the veils lift.
        tip::end();
        liftVeils();
        showHint(false);
        Wimdows::UpdateWindow();
    };
    try {
        while (!mouse.load()) {
            Wimdows::WaitInput(tip::update() ? TIP_POLL_MS : POLL_MS);
            lasttrick::follow();
            readTableKeys(true, at);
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

void mouseLeftClick(std::int32_t x, std::int32_t y) {
    if (tip::pressAt(x, y)) {
        return;
    }
    if (layout::HAND.holds(x, y)) {
        clickOnHand(x);
        return;
    }
    if (!tableActive.load()) {
        return;
    }
    if (layout::TABLE_SAVE.holds(x, y)) {
        requestByButton(SAVE_PICTURE, layout::TABLE_SAVE, 'S');
    } else if (layout::TABLE_QUIT.holds(x, y)) {
        requestByButton(QUIT_PICTURE, layout::TABLE_QUIT, 'Q');
    }
}

void drawCardToPlay(std::uint32_t cardToPlay) {
    if (cardToPlay >= playCards.size()) {
        return;
    }
    const card& c = playCards[cardToPlay];
    const layout::Zone at = layout::trickCard(c.dealed);
    design::drawCard(static_cast<std::uint32_t>(at.x), static_cast<std::uint32_t>(at.y),
                     chooseCard(c).data(), true);
}

std::uint32_t whoWins(card troef, modesEN gameMode, std::uint32_t playerFirstCard,
                      std::array<std::int32_t, 4>& slagen) {
    if (cardsOnTable() == 0) {
        return playerFirstCard;
    }
    const std::uint32_t winner = trickWinner(playCards, troef.color, gameMode, playerFirstCard);
    for (card& c : playCards) {
        if (c.throwed) {
            c.played = true;
            c.throwed = false;
        }
    }
    slagen[winner] += 1;
    design::DrawThrownRectangle();
    return winner;
}

void startGame(std::uint32_t& nextPlayer, card troef, modesEN gameMode,
               std::array<std::int32_t, 4>& slagen, std::uint32_t j,
               std::array<std::uint32_t, 4> wie, std::uint32_t spelersgaan,
               std::uint32_t slagenhalen) {
    design::drawSlagen(slagen);
    design::drawButton(SAVE_PICTURE, layout::TABLE_SAVE);
    design::drawButton(QUIT_PICTURE, layout::TABLE_QUIT);
    checkColor kleurvolgen{};
    for (auto& seat : kleurvolgen) {
        seat.fill(true);
    }
    std::uint32_t firstPlayer = nextPlayer;
    bool endOfGame = false;
    pendingRequest = 0;
    saveDropped = false;
    tableActive = true;
    // A resumed deal may have tricks behind it; the pile holds the last one.
    const std::int32_t taken = slagen[0] + slagen[1] + slagen[2] + slagen[3];
    lasttrick::forget();
    autoplay::beginPhase();
    if (taken > 0) lasttrick::remember(playedCards, j, firstPlayer);
    trickLog.clear();
    while (!endOfGame) {
        colorEN colorplayed = KLAV;
        trickNow = {firstPlayer, {NOCARD, NOCARD, NOCARD, NOCARD}, firstPlayer};
        for (std::uint32_t i = 0; i < 4; ++i) {
            readTableKeys();
            // A waiting request is granted when no card is on the table or the human is next.
            if (gMode.load() == 0 && (i == 0 || nextPlayer == 0)) {
                gMode = pendingRequest.exchange(0);
                settleQuit(true);
            }
            if (requestMade()) {
                continue;
            }
            if (i == 0) {
                autoplay::checkDecided({&playCards, nextPlayer, troef.color, gameMode, wie,
                                        spelersgaan, static_cast<std::int32_t>(slagenhalen),
                                        slagen});
            }
            std::uint32_t cardToPlay = NOCARD;
            if (nextPlayer != 0) {
                const std::uint32_t chosen =
                    sterk::speeltSterk(nextPlayer)
                        ? sterk::whichCard(nextPlayer, firstPlayer, troef, gameMode, wie,
                                           kleurvolgen, spelersgaan, slagenhalen, slagen)
                        : whichCard(nextPlayer, firstPlayer, troef, gameMode, wie, kleurvolgen,
                                    spelersgaan, slagenhalen);
                // A choice the seat may not play is reported and replaced by its first card that
                // fits, so that it can never break the trick or the void table.
                cardToPlay = checkedCard(playCards, nextPlayer, chosen, firstPlayer);
                if (cardToPlay == NOCARD) {
                    nextPlayer = (nextPlayer + 1) % 4; // an empty hand has nothing to add
                    continue;
                }
                playCards[cardToPlay].throwed = true;
                drawCardToPlay(cardToPlay);
            } else if (!holdsAnyCard(0)) {
                nextPlayer = 1;
                continue;
            } else if (humanCardStandIn != nullptr) {
                const std::uint32_t chosen =
                    humanCardStandIn(firstPlayer, troef, gameMode, wie, kleurvolgen, spelersgaan,
                                     slagenhalen, slagen);
                cardToPlay = checkedCard(playCards, 0, chosen, firstPlayer);
                playCards[cardToPlay].throwed = true;
                drawCardToPlay(cardToPlay);
            } else if (const std::uint32_t given = autoplay::cardForHuman(); given != NOCARD) {
                cardToPlay = given;
                playCards[cardToPlay].throwed = true;
                drawCardToPlay(cardToPlay);
            } else {
                coach::Question q = coach::question(coach::Decision::CARD, playCards);
                q.pile = playedCards;
                q.firstPlayer = firstPlayer;
                q.contract = {gameMode, troef.color, wie, spelersgaan, slagenhalen};
                q.kleurvolgen = kleurvolgen;
                q.slagen = slagen;
                while (cardToPlay == NOCARD) {
                    waitForHumanCard(q);
                    settleQuit(true);
                    if (requestMade()) {
                        break;
                    }
                    cardToPlay = humanCardOnTable();
                }
                if (requestMade()) {
                    continue;
                }
            }
            const colorEN suit = playCards[cardToPlay].color;
            trickNow.cards[(playCards[cardToPlay].dealed + 4 - firstPlayer) % 4] = cardToPlay;
            if (i == 0) {
                colorplayed = suit;
            } else if (suit != colorplayed) {
                kleurvolgen[(firstPlayer + i) % 4][colorplayed] = false;
            }
            nextPlayer = (nextPlayer + 1) % 4;
        }
        const char m = gMode.load();
        if (m == 'S') {
            takeBackTrick(nextPlayer, firstPlayer);
            endOfGame = true;
        } else if (m == 'Q') {
            endOfGame = true;
        } else {
            gatherTrick(j);
            design::DrawPlayRectangle();
            design::drawPlayCards(playCards, gameMode, wie);
            design::shownPause(TRICK_SHOWN_MS, autoplay::paceNow());
            readTableKeys();
            firstPlayer = whoWins(troef, gameMode, nextPlayer, slagen);
            trickNow.winner = firstPlayer;
            trickLog.push_back(trickNow);
            lasttrick::remember(playedCards, j, firstPlayer);
            nextPlayer = firstPlayer;
            design::drawSlagen(slagen);
            endOfGame = allPlayed();
        }
    }
    tableActive = false;
    lasttrick::forget();
    // A quit asked for during the last trick still ends the game; a save of a finished deal
    // would store nothing worth resuming, so it is dropped, the player is told, and the deal is
    // scored.
    const char late = gMode.load() == 0 ? pendingRequest.exchange(0) : 0;
    if (late == 'Q') {
        gMode = 'Q';
        settleQuit(false); // the deal is over: nothing is left to save
    }
    saveDropped = late == 'S';
    pendingRequest = 0;
}

} // namespace game

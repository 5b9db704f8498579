#include "game/trick.h"

#include "game/cardplay.h"
#include "game/trickrules.h"
#include "screens/design.h"
#include "screens/layout.h"
#include "wimdows/Wimdows.h"

#include <atomic>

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

constexpr std::uint32_t POLL_MS = 500;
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

void clickOnHand(std::int32_t x) {
    if (!handOpen.load()) {
        return;
    }
    const std::uint32_t idx = cardUnder(x);
    if (idx == NOCARD) {
        return;
    }
    if (gMode.load() == 'M') {
        playCards[idx].throwed = true;
        handOpen = false;
        mouse = true;
        return;
    }
    if (!humanMayPlay(idx)) {
        return;
    }
    playCards[idx].throwed = true;
    handOpen = false;
    drawCardToPlay(idx);
    mouse = true;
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

void waitForHumanCard() {
    Wimdows::OnMouseLeft(mouseLeftClick);
    mouse = false;
    handOpen = true;
    try {
        while (!mouse.load()) {
            Wimdows::Sleep(POLL_MS);
        }
    } catch (...) {
        handOpen = false;
        throw;
    }
    handOpen = false;
}

void mouseLeftClick(std::int32_t x, std::int32_t y) {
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
    tableActive = true;
    while (!endOfGame) {
        colorEN colorplayed = KLAV;
        for (std::uint32_t i = 0; i < 4; ++i) {
            // A waiting request is granted when no card is on the table or the human is next.
            if (gMode.load() == 0 && (i == 0 || nextPlayer == 0)) {
                gMode = pendingRequest.exchange(0);
            }
            if (requestMade()) {
                continue;
            }
            std::uint32_t cardToPlay = NOCARD;
            if (nextPlayer != 0) {
                const std::uint32_t chosen = whichCard(nextPlayer, firstPlayer, troef, gameMode,
                                                       wie, kleurvolgen, spelersgaan, slagenhalen);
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
            } else {
                while (cardToPlay == NOCARD) {
                    waitForHumanCard();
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
            Wimdows::Sleep(TRICK_SHOWN_MS);
            firstPlayer = whoWins(troef, gameMode, nextPlayer, slagen);
            nextPlayer = firstPlayer;
            design::drawSlagen(slagen);
            endOfGame = allPlayed();
        }
    }
    tableActive = false;
    // A quit asked for during the last trick still ends the game; a save of a finished deal
    // would store nothing worth resuming, so it is dropped and the deal is scored.
    if (gMode.load() == 0 && pendingRequest.exchange(0) == 'Q') {
        gMode = 'Q';
    }
    pendingRequest = 0;
}

} // namespace game

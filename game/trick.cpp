// SPDX-License-Identifier: GPL-3.0-or-later
// The trick loop: each trick, the four seats are asked for their cards in turn, the trick goes
// to its winner, and the table's save and quit requests end the phase at a moment when the trick
// can be taken back.
#include "game/trick.h"

#include "game/autoplay.h"
#include "game/lasttrick.h"
#include "game/pertable.h"
#include "game/table_inside.h"
#include "game/trickrules.h"
#include "persistence/settings.h"
#include "screens/design.h"
#include "screens/layout.h"
#include "seats/seats.h"
#include "wimdows/Wimdows.h"
#include "words/words.h"

#include <algorithm>

namespace game {

namespace {

// The player's seat at this window: the table's requests are granted at its turn.
constexpr std::uint32_t PLAYERS_SEAT = 0;
constexpr std::uint32_t TRICK_SHOWN_MS = 1000;

// The last trick phase ended with a save request that came too late to be granted.
VORLAN_PER_TABLE bool saveDropped = false;
VORLAN_PER_TABLE TableHooks hooks;

bool holdsAnyCard(std::uint32_t p) {
    return std::any_of(playCards.begin(), playCards.end(),
                       [p](const card& c) { return c.dealed == p && inHand(c); });
}

bool allPlayed() {
    return std::all_of(playCards.begin(), playCards.end(), [](const card& c) { return c.played; });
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

// What one trick phase plays for: the contract and what the seats have shown so far.
struct Phase {
    card troef;
    modesEN gameMode;
    std::array<std::uint32_t, 4> wie;
    std::uint32_t spelersgaan;
    std::uint32_t slagenhalen;
    checkColor kleurvolgen{};
};

// The card the seat to play puts on the table, or NOCARD when its turn ended with a granted
// request. A card of the seat that lies on the table already was played by a click on the hand
// at this window; any other answer is held to the rules (a card the seat may not play is
// replaced by its first card that may go) and shown.
std::uint32_t cardOf(std::uint32_t player, std::uint32_t firstPlayer, const Phase& ph,
                     const std::array<std::int32_t, 4>& slagen) {
    seats::CardQuestion q{player,         firstPlayer,    ph.troef,       ph.gameMode, ph.wie,
                          ph.kleurvolgen, ph.spelersgaan, ph.slagenhalen, slagen};
    const std::uint32_t chosen = seats::seat(player).card(q);
    if (table::requestMade()) return NOCARD;
    const bool clicked = chosen < playCards.size() && playCards[chosen].dealed == player &&
                         playCards[chosen].throwed && !playCards[chosen].played;
    if (clicked) return chosen;
    const std::uint32_t cardToPlay = checkedCard(playCards, player, chosen, firstPlayer);
    if (cardToPlay != NOCARD) {
        playCards[cardToPlay].throwed = true;
        drawCardToPlay(cardToPlay);
    }
    return cardToPlay;
}

// Under the hand, as in the bidding: whose turn it is (none: the line goes).
void showTurn(std::uint32_t seat) {
    design::fillZone(layout::TABLE_TURN, Wimdows::TABLE_GREEN);
    if (seat < 4)
        design::writeLine(words::turnLine(seat).c_str(), layout::TABLE_TURN, Wimdows::DEALER_WHITE);
    Wimdows::UpdateWindow();
}

void tellCard(std::uint32_t cardToPlay) {
    events::Event e;
    e.kind = events::Kind::CARD;
    e.seat = playCards[cardToPlay].dealed;
    e.card = cardToPlay;
    e.face = playCards[cardToPlay];
    events::tell(e);
}

void tellTrick(const fileSystem::HistoryTrick& t) {
    events::Event e;
    e.kind = events::Kind::TRICK;
    e.trick = t;
    events::tell(e);
}

// A trick: each seat in turn from the leader, until every seat has played or a request was
// granted. nextPlayer ends at the seat after the last that played.
void playTrick(std::uint32_t& nextPlayer, std::uint32_t firstPlayer, Phase& ph,
               const std::array<std::int32_t, 4>& slagen, fileSystem::HistoryTrick& trick) {
    colorEN colorplayed = KLAV;
    for (std::uint32_t i = 0; i < 4; ++i) {
        table::readTableKeys();
        // A waiting request is granted when no card is on the table or the player is next.
        if (gMode.load() == 0 && (i == 0 || nextPlayer == PLAYERS_SEAT)) {
            gMode = table::pendingRequest.exchange(0);
            table::settleQuit(true);
        }
        if (table::requestMade()) continue;
        if (i == 0) {
            autoplay::checkDecided({&playCards, nextPlayer, ph.troef.color, ph.gameMode, ph.wie,
                                    ph.spelersgaan, static_cast<std::int32_t>(ph.slagenhalen),
                                    slagen});
        }
        // An empty hand has nothing to add.
        const bool holds = holdsAnyCard(nextPlayer);
        if (holds) showTurn(nextPlayer);
        const std::uint32_t cardToPlay =
            holds ? cardOf(nextPlayer, firstPlayer, ph, slagen) : NOCARD;
        if (cardToPlay == NOCARD) {
            if (!table::requestMade()) nextPlayer = (nextPlayer + 1) % 4;
            continue;
        }
        tellCard(cardToPlay);
        const colorEN suit = playCards[cardToPlay].color;
        trick.cards[(playCards[cardToPlay].dealed + 4 - firstPlayer) % 4] = cardToPlay;
        if (i == 0) {
            colorplayed = suit;
        } else if (suit != colorplayed) {
            ph.kleurvolgen[(firstPlayer + i) % 4][colorplayed] = false;
        }
        nextPlayer = (nextPlayer + 1) % 4;
    }
}

// The complete trick stays on the table for a while and goes to its winner; returns the winner.
std::uint32_t takeTrick(std::uint32_t nextPlayer, std::uint32_t& j, const Phase& ph,
                        std::array<std::int32_t, 4>& slagen, fileSystem::HistoryTrick& trick) {
    showTurn(NOPLAYER); // a complete trick is nobody's turn
    gatherTrick(j);
    design::DrawPlayRectangle();
    design::drawPlayCards(playCards, ph.gameMode, ph.wie);
    design::shownPause(TRICK_SHOWN_MS, autoplay::paceNow());
    table::readTableKeys();
    const std::uint32_t winner = whoWins(ph.troef, ph.gameMode, nextPlayer, slagen);
    trick.winner = winner;
    tellTrick(trick);
    lasttrick::remember(playedCards, j, winner);
    design::drawSlagen(slagen);
    return winner;
}

void beginPhase(const std::array<std::int32_t, 4>& slagen, std::uint32_t j,
                std::uint32_t firstPlayer) {
    design::drawSlagen(slagen);
    design::drawButton(table::SAVE_PICTURE, layout::TABLE_SAVE);
    design::drawButton(table::QUIT_PICTURE, layout::TABLE_QUIT);
    table::pendingRequest = 0;
    saveDropped = false;
    table::tableActive = true;
    lasttrick::forget();
    autoplay::beginPhase();
    // A resumed deal may have tricks behind it; the pile holds the last one.
    const std::int32_t taken = slagen[0] + slagen[1] + slagen[2] + slagen[3];
    if (taken > 0) lasttrick::remember(playedCards, j, firstPlayer);
}

// A quit asked for during the last trick still ends the game; a save of a finished deal would
// store nothing worth resuming, so it is dropped, the player is told, and the deal is scored.
void endPhase() {
    showTurn(NOPLAYER);
    table::tableActive = false;
    lasttrick::forget();
    const char late = gMode.load() == 0 ? table::pendingRequest.exchange(0) : 0;
    if (late == 'Q') {
        gMode = 'Q';
        table::settleQuit(false); // the deal is over: nothing is left to save
    }
    saveDropped = late == 'S';
    table::pendingRequest = 0;
}

// With the setting to play on, a save is made where the game stands and the trick under way is
// played again from its leader on the table drawn anew; false when the phase ends for it.
bool savedInPlace(std::uint32_t leader, const std::array<std::int32_t, 4>& slagen,
                  std::uint32_t takenBack) {
    if (!settings::on(settings::DOORSPELEN) || !hooks.savedHere) return false;
    if (!hooks.savedHere(leader, slagen, takenBack)) return false;
    gMode = 0;
    table::pendingRequest = 0;
    design::drawSlagen(slagen);
    design::drawButton(table::SAVE_PICTURE, layout::TABLE_SAVE);
    design::drawButton(table::QUIT_PICTURE, layout::TABLE_QUIT);
    return true;
}

// The tricks of the phase, until the last is taken or a request is granted.
void playTricks(std::uint32_t& nextPlayer, std::uint32_t firstPlayer, Phase& ph,
                std::array<std::int32_t, 4>& slagen, std::uint32_t j) {
    for (bool endOfGame = false; !endOfGame;) {
        fileSystem::HistoryTrick trick{firstPlayer, {NOCARD, NOCARD, NOCARD, NOCARD}, firstPlayer};
        // A trick taken back for a save shows nothing of who could not follow.
        const checkColor shownBefore = ph.kleurvolgen;
        playTrick(nextPlayer, firstPlayer, ph, slagen, trick);
        const char m = gMode.load();
        if (m == 'S') {
            const std::uint32_t takenBack = table::cardsOnTable();
            takeBackTrick(nextPlayer, firstPlayer);
            ph.kleurvolgen = shownBefore;
            endOfGame = !savedInPlace(nextPlayer, slagen, takenBack);
        } else if (m == 'Q') {
            endOfGame = true;
        } else {
            firstPlayer = takeTrick(nextPlayer, j, ph, slagen, trick);
            nextPlayer = firstPlayer;
            endOfGame = allPlayed();
            if (!endOfGame && hooks.kept) hooks.kept(nextPlayer, slagen);
        }
    }
}

} // namespace

void useTableHooks(TableHooks h) {
    hooks = std::move(h);
}

bool saveCameTooLate() {
    return saveDropped;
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
    if (table::cardsOnTable() == 0) {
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
    Phase ph{troef, gameMode, wie, spelersgaan, slagenhalen, {}};
    for (auto& seat : ph.kleurvolgen) {
        seat.fill(true);
    }
    std::uint32_t firstPlayer = nextPlayer;
    beginPhase(slagen, j, firstPlayer);
    try {
        playTricks(nextPlayer, firstPlayer, ph, slagen, j);
    } catch (...) {
        // A take-back (or a window gone) leaves the table as a phase that ended.
        showTurn(NOPLAYER);
        table::tableActive = false;
        table::pendingRequest = 0;
        lasttrick::forget();
        throw;
    }
    endPhase();
}

} // namespace game

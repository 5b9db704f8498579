// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/play.h"
#include "persistence/settings.h"

#include "bidding/Ask.h"
#include "game/dealing.h"
#include "game/modes.h"
#include "game/record.h"
#include "game/scoring.h"
#include "game/trick.h"
#include "panels/review.h"
#include "persistence/savefile.h"
#include "screens/design.h"
#include "screens/layout.h"
#include "screens/scoresheet.h"
#include "sterk/sterk.h"
#include "wimdows/Wimdows.h"
#include "words/words.h"

#include <algorithm>
#include <string>

namespace game {
namespace {

using wieAr = std::array<std::uint32_t, 4>;

constexpr std::int32_t WINNING_TOTAL = 50;

bool tableRequest() {
    const char request = gMode;
    return request == 'S' || request == 'Q';
}

bool someoneWon(const puntenAr& totals) {
    return std::any_of(totals.begin(), totals.end(),
                       [](std::int32_t total) { return total >= WINNING_TOTAL; });
}

// A message on an empty table, shown for a while before the menu comes back.
void showMessage(const char* text, std::int32_t x, std::int32_t y, std::uint32_t ms) {
    design::clearScreen();
    Wimdows::SetFont(1, Wimdows::BLACK);
    Wimdows::Text(text, x, y);
    Wimdows::UpdateWindow();
    Wimdows::Sleep(ms);
}

// The same, centred across the window.
void showCentredMessage(const char* text, std::uint32_t ms) {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    Wimdows::GetTextSize(text, 1, width, height);
    constexpr auto side = static_cast<std::uint32_t>(layout::WINDOW_SIZE);
    const auto x = static_cast<std::int32_t>(side - std::min(width, side)) / 2;
    showMessage(text, x, layout::SAVE_MESSAGE.y, ms);
}

// Every position of the pile is overwritten by the deal about to be played, so the entries are
// only reset once a contract stands: until then the pile stays the complete pile of the last
// played deal, which a deal repeated after everybody passed cuts again. All 52 places are reset,
// the first too, so that a save made before the first trick holds no stale or empty entry.
void clearPile() {
    const card placeholder{1, HART, 0, false, false};
    playedCards.fill(placeholder);
}

std::uint32_t countPlayed() {
    return static_cast<std::uint32_t>(
        std::count_if(playCards.begin(), playCards.end(), [](const card& c) { return c.played; }));
}

// The deals a continued game has played, as far as its sheet tells: up to the oldest row that
// holds a value. A row of all zeros is a real standing and counts when an older row follows.
std::uint32_t dealsOnSheet(const bijhoudenpuntenAR& sheet) {
    for (std::size_t j = sheet.size(); j > 0; --j) {
        const puntenAr& row = sheet[j - 1];
        if (std::any_of(row.begin(), row.end(), [](std::int32_t v) { return v != 0; }))
            return static_cast<std::uint32_t>(j);
    }
    return 0;
}

// The human's card marked for throwing away: exactly one card in seat 0's hand stays marked.
std::uint32_t humanThrowAway() {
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

// The seat that leads the first trick of the deal being played.
std::uint32_t firstLeader = 1;

// Waits for the human to mark a card to throw away. Only a card ends the wait: the table's
// buttons are not on the screen before the trick phase, so no save or quit can come from here.
std::uint32_t waitForHumanThrowAway(const choice& gaan, const std::array<std::uint32_t, 4>& wie) {
    coach::Question q = coach::question(coach::Decision::THROW_AWAY, playCards);
    const auto players = static_cast<std::uint32_t>(std::count(wie.begin(), wie.end(), 1U));
    q.contract = {MISERIE, gaan.kind, wie, players, 0};
    q.firstPlayer = firstLeader;
    for (;;) {
        gMode = 'M';
        waitForHumanCard(q);
        const std::uint32_t chosen = humanThrowAway();
        if (chosen != NOCARD) return chosen;
    }
}

struct Deal {
    std::uint32_t number = 1;
    std::uint32_t dealerSeat = 0;
    bool testGame = false; // the deal is one resumed from the save file
    std::uint32_t j = 0;
    // A deal played again: its pack is dealt as recorded, and it is the game's only deal.
    const fileSystem::DealRecord* practice = nullptr;
};

void dealCards(char mode, const Deal& d, const bitmapNaam& naam) {
    if (d.practice != nullptr)
        playCards = d.practice->pack;
    else if (d.number == 1 && mode == 'S')
        playCards = dealFirst(naam.data());
    else if (d.number > 1 && !d.testGame)
        deal();
}

// Deals and bids until a contract stands (a continued game's first deal is resumed as saved).
// Every deal that everybody passed goes to the history before it is dealt again; a practice deal
// is not dealt again, and false says that it ended so.
bool dealAndBid(char mode, Deal& d, std::uint32_t& firstplayer, puntenAr& slagen, choice& gaan,
                const bitmapNaam& naam, const wieAr& wie, GameRecorder& rec,
                const puntenAr& totals) {
    for (;;) {
        design::clearScreen();
        dealCards(mode, d, naam);
        beginDeal(rec, playCards, d.number, d.dealerSeat, naam, d.testGame);
        if (!d.testGame) {
            firstplayer = (d.dealerSeat + 1) % 4;
            slagen = {0, 0, 0, 0};
        }
        design::DrawPlay();
        design::drawPlayCards(playCards, VRAGEN, wie);
        design::drawName(naam.data());
        if (d.testGame) {
            sterk::newAuction();
            d.j = countPlayed();
            // The resumed deal counts as dealt by seat 0; the table says so as after a deal.
            Ask::Write_dealer(d.dealerSeat);
            Ask::Write_mode(gaan, 10);
            return true;
        }
        gaan = Ask::BidAsk(playCards, d.dealerSeat);
        d.j = 0;
        if (tableRequest()) return false; // stopped from the bidding
        if (gaan.mode != PAS) {
            clearPile();
            return true;
        }
        finishDeal(rec, gaan, playedCards, {0, 0, 0, 0}, totals, totals);
        if (d.practice != nullptr) return false;
    }
}

// The totals after the deal just played, worked out as the score sheet will.
puntenAr totalsAfter(puntenAr totals, const puntenAr& slagen, const choice& gaan, const wieAr& wie,
                     std::uint32_t spelersgaan) {
    countPoints(totals, slagen, gaan.mode, wie, gaan.special, spelersgaan);
    return totals;
}

// The score sheet offers the review of the deal just played.
void reviewLastDeal() {
    review::show(lastDeal(), false);
}

} // namespace

namespace {

void playGame(char mode, puntenAr slagen, std::uint32_t firstplayer, choice gaan, bitmapNaam naam,
              puntenAr behaaldepunten, bijhoudenpuntenAR bijhoudenPunten,
              const fileSystem::DealRecord* practice) {
    if (mode != 'L' && practice == nullptr) {
        naam = design::giveName();
        if (design::namecancelled) return; // Escape: back to the main menu
    }
    naam.back() = '\0';

    Deal d;
    GameRecorder rec;
    if (mode == 'L') {
        d.number = 1 + dealsOnSheet(bijhoudenPunten);
        d.testGame = true;
        continueGame(rec, naam, behaaldepunten);
    }
    if (practice != nullptr) {
        d.practice = practice;
        d.dealerSeat = practice->dealer;
        rec.practice = true;
    }
    wieAr wie{0, 0, 0, 0};

    while (!someoneWon(behaaldepunten) && !tableRequest() &&
           (practice == nullptr || rec.deals == 0)) {
        if (!dealAndBid(mode, d, firstplayer, slagen, gaan, naam, wie, rec, behaaldepunten)) break;

        const Contract k = contractOf(gaan, d.dealerSeat);
        wie = k.wie;
        if (!d.testGame && gaan.mode == MISERIE) {
            firstLeader = k.firstPlayer;
            throwAwayCard(gaan, wie);
            d.j = 4;
        }
        // A resumed deal goes on with the leader of its interrupted trick.
        if (!d.testGame) firstplayer = k.firstPlayer;

        design::drawPlayCards(playCards, gaan.mode, wie);
        startGame(firstplayer, k.troef, gaan.mode, slagen, d.j, wie, k.spelersgaan, k.slagenhalen);
        if (!tableRequest()) {
            // The deal is on disk before its score is shown.
            const char* failed =
                finishDeal(rec, gaan, playedCards, slagen, behaaldepunten,
                           totalsAfter(behaaldepunten, slagen, gaan, wie, k.spelersgaan));
            const std::string summary =
                words::dealSummary(gaan.mode, gaan.kind, wie, slagen, gaan.special);
            bijhoudenPunten = design::drawPoints(d.number, behaaldepunten, bijhoudenPunten, slagen,
                                                 gaan.mode, wie, naam, gaan.special, k.spelersgaan,
                                                 saveCameTooLate() ? SAVE_TOO_LATE : failed,
                                                 reviewLastDeal, summary.c_str());
        }
        ++d.number;
        d.dealerSeat = (d.dealerSeat + 1) % 4;
        d.testGame = false;
    }

    const bool won = behaaldepunten[0] >= WINNING_TOTAL;
    if (practice != nullptr && rec.deals > 0) {
        finishGame(rec, behaaldepunten, behaaldepunten[0] > 0);
    } else if (someoneWon(behaaldepunten)) {
        finishGame(rec, behaaldepunten, won);
        design::drawFinalMap(won ? "winner.bmp" : "loser.bmp", behaaldepunten);
    }
    // A practice deal is no game to resume: its save ends it, and the player is told.
    if (gMode == 'S' && practice != nullptr)
        showCentredMessage(PRACTICE_NOT_SAVED, SAVE_MESSAGE_MS);
    else if (gMode == 'S')
        save(slagen, firstplayer, gaan, naam, behaaldepunten, bijhoudenPunten);
    gMode = 0;
}

} // namespace

void play(char mode, puntenAr slagen, std::uint32_t firstplayer, choice gaan, bitmapNaam naam,
          puntenAr behaaldepunten, bijhoudenpuntenAR bijhoudenPunten) {
    playGame(mode, slagen, firstplayer, gaan, naam, behaaldepunten, bijhoudenPunten, nullptr);
}

void playPractice(const fileSystem::DealRecord& deal) {
    bitmapNaam naam{};
    std::copy_n(deal.name.begin(), std::min(deal.name.size(), naam.size() - 1), naam.begin());
    // The same kind of computer players as then; the player's own choice comes back after.
    const std::uint8_t strong = settings::value(settings::TEGENSPELERS);
    settings::change(settings::TEGENSPELERS, deal.strong ? 1 : 0);
    const CardAr pack = playCards;
    const CardAr pile = playedCards;
    playGame('P', {}, 0, {}, naam, {}, {}, &deal);
    playCards = pack;
    playedCards = pile;
    settings::change(settings::TEGENSPELERS, strong);
}

void load() {
    bitmapNaam name{};
    puntenAr slagen{};
    std::uint32_t first = 0;
    choice gaan{};
    puntenAr punten{};
    bijhoudenpuntenAR puntenTabel{};
    if (!fileSystem::saveExists()) {
        showCentredMessage(LOAD_MISSING, LOAD_MESSAGE_MS);
        return;
    }
    if (!fileSystem::readFromFile(playCards, playedCards, slagen, first, gaan, name, punten,
                                  puntenTabel)) {
        showCentredMessage(LOAD_DAMAGED, LOAD_MESSAGE_MS);
        return;
    }
    play('L', slagen, first, gaan, name, punten, puntenTabel);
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

void throwAwayCard(choice gaan, std::array<std::uint32_t, 4> wie) {
    Wimdows::SetFont(1, Wimdows::BLACK);
    Wimdows::Text("Kies een kaart om weg te gooien: ", 120, 150);
    Wimdows::UpdateWindow();

    std::array<std::uint32_t, 4> thrown{};
    thrown[0] =
        humanThrowStandIn != nullptr ? humanThrowStandIn() : waitForHumanThrowAway(gaan, wie);
    for (std::uint32_t seat = 1; seat < 4; ++seat)
        thrown[seat] = computerThrowAway(seat, gaan.specialmis[seat]);

    // The four cards go to the pile in pack order, whatever seat they came from.
    std::uint32_t pile = 0;
    for (std::uint32_t i = 0; i < playCards.size(); ++i) {
        if (std::find(thrown.begin(), thrown.end(), i) == thrown.end()) continue;
        playCards[i].throwed = false;
        playCards[i].played = true;
        playedCards[pile++] = playCards[i];
    }

    Wimdows::Rectangle(100, 150, 400, 170, Wimdows::TABLE_GREEN, true);
    Wimdows::UpdateWindow();
    design::DrawPlayRectangle();
    design::drawPlayCards(playCards, MISERIE, wie);
    gMode = 0;
}

bool save(puntenAr slagen, std::uint32_t first, choice gaan, bitmapNaam naam, puntenAr punten,
          bijhoudenpuntenAR puntenTabel) {
    // Only a save that was there before the attempt can be said to be kept.
    const bool hadSave = fileSystem::saveExists();
    // A window closed meanwhile ends the program only once the save is whole.
    Wimdows::HoldExit(true);
    const bool stored = fileSystem::prepareSave() &&
                        fileSystem::writeInFile(playCards, playedCards, slagen, first, gaan,
                                                naam.data(), punten, puntenTabel);
    Wimdows::HoldExit(false);
    if (stored)
        showMessage(SAVE_DONE, layout::SAVE_MESSAGE.x, layout::SAVE_MESSAGE.y, SAVE_MESSAGE_MS);
    else
        showCentredMessage(hadSave ? SAVE_FAILED : SAVE_FAILED_FIRST, SAVE_MESSAGE_MS);
    return stored;
}

} // namespace game

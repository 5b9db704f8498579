// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/play.h"
#include "game/pertable.h"
#include "persistence/settings.h"

#include "bidding/Ask.h"
#include "game/cardplay.h"
#include "game/deal_log.h"
#include "game/dealing.h"
#include "game/human_seat.h"
#include "game/modes.h"
#include "game/record.h"
#include "game/scoring.h"
#include "game/trick.h"
#include "panels/review.h"
#include "panels/stoppanel.h"
#include "panels/takeback.h"
#include "persistence/savefile.h"
#include "screens/design.h"
#include "screens/layout.h"
#include "screens/scoresheet.h"
#include "seats/seats.h"
#include "wimdows/Wimdows.h"
#include "words/words.h"

#include <algorithm>
#include <memory>
#include <optional>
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

// The seat that leads the first trick of the deal being played.
VORLAN_PER_TABLE std::uint32_t firstLeader = 1;

struct Deal {
    std::uint32_t number = 1;
    std::uint32_t dealerSeat = 0;
    bool testGame = false; // the deal is one resumed from the save file
    std::uint32_t j = 0;
    // A deal played again: its pack is dealt as recorded, and it is the game's only deal.
    const fileSystem::DealRecord* practice = nullptr;
    // The deal as it stood before its bidding, which a take-back plays again from, and the
    // answers its seats gave.
    DealLog* log = nullptr;
    bool replay = false;
    CardAr startPack{};
    CardAr startPile{};
    puntenAr startSlagen{};
    std::uint32_t startFirst = 0;
    // A table over the network: every deal afresh from this source.
    RandomBelow fresh = nullptr;
};

void dealCards(char mode, const Deal& d, const bitmapNaam& naam) {
    if (d.fresh != nullptr)
        playCards = dealFresh(d.fresh);
    else if (d.practice != nullptr)
        playCards = d.practice->pack;
    else if (d.number == 1 && mode == 'S')
        playCards = dealFirst(naam.data());
    else if (d.number > 1 && !d.testGame)
        deal();
}

// A new pack starts the deal's log afresh; a take-back brings the deal back as it was dealt
// (a resumed deal as it was loaded).
void startDeal(char mode, Deal& d, const bitmapNaam& naam, std::uint32_t& firstplayer,
               puntenAr& slagen) {
    if (d.replay) {
        playCards = d.startPack;
        playedCards = d.startPile;
        slagen = d.startSlagen;
        firstplayer = d.startFirst;
        return;
    }
    dealCards(mode, d, naam);
    d.startPack = playCards;
    d.startPile = playedCards;
    d.startSlagen = slagen;
    d.startFirst = firstplayer;
    if (d.log != nullptr) d.log->clear(); // a table over the network keeps no log
}

void tellTakeBack(std::uint32_t count) {
    events::Event e;
    e.kind = events::Kind::TAKE_BACK;
    e.number = count;
    events::tell(e);
}

events::Contract publicContract(const choice& gaan, std::uint32_t dealerSeat) {
    events::Contract c;
    c.mode = gaan.mode;
    c.trump = gaan.kind;
    if (gaan.mode == PAS) return c;
    std::copy_if(gaan.player.begin(), gaan.player.end(), c.declarers.begin(),
                 [](std::uint32_t seat) { return seat < NOPLAYER; });
    c.tricksNeeded = gaan.special;
    c.firstLeader = contractOf(gaan, dealerSeat).firstPlayer;
    return c;
}

void tellContract(const choice& gaan, std::uint32_t dealerSeat) {
    events::Event e;
    e.kind = events::Kind::CONTRACT;
    e.contract = publicContract(gaan, dealerSeat);
    events::tell(e);
}

// The open misery's declarer lays the hand face up for everybody once the contract stands.
void tellShownHand(const choice& gaan) {
    if (gaan.mode != BLMISERIE || gaan.player[0] >= NOPLAYER) return;
    events::Event e;
    e.kind = events::Kind::SHOWN;
    e.seat = gaan.player[0];
    e.pack = events::handOf(playCards, e.seat);
    events::tell(e);
}

void tellScore(const puntenAr& slagen, const puntenAr& before, const puntenAr& after) {
    events::Event e;
    e.kind = events::Kind::SCORE;
    e.tricks = slagen;
    for (std::size_t p = 0; p < 4; ++p)
        e.points[p] = after[p] - before[p];
    e.totals = after;
    e.realPoints = settings::on(settings::ECHTEPUNTEN);
    events::tell(e);
}

// A resumed deal brings what the save held: the pile, the tricks taken and the leader of the
// interrupted trick.
events::Resumed savedOf(const puntenAr& slagen, std::uint32_t leader) {
    events::Resumed r;
    r.pile = playedCards;
    r.pileCards = countPlayed();
    r.taken = slagen;
    r.leader = leader;
    return r;
}

// Deals and bids until a contract stands (a continued game's first deal is resumed as saved).
// Every deal that everybody passed goes to the history before it is dealt again; a practice deal
// is not dealt again, and false says that it ended so.
bool dealAndBid(char mode, Deal& d, std::uint32_t& firstplayer, puntenAr& slagen, choice& gaan,
                const bitmapNaam& naam, const wieAr& wie, const puntenAr& totals) {
    for (;;) {
        design::clearScreen();
        takeback::offer(false);
        startDeal(mode, d, naam, firstplayer, slagen);
        const events::Resumed saved = savedOf(slagen, firstplayer);
        tellDeal(d.number, d.dealerSeat, d.testGame ? &saved : nullptr);
        if (d.replay) tellTakeBack(d.log->takeBacks());
        // The deal played again goes quickly up to the choice taken back.
        design::quickPauses(d.replay && d.log->replaying());
        d.replay = false;
        if (!d.testGame) {
            firstplayer = (d.dealerSeat + 1) % 4;
            slagen = {0, 0, 0, 0};
        }
        design::DrawPlay();
        design::drawPlayCards(playCards, VRAGEN, wie);
        design::drawName(naam.data());
        if (d.testGame) {
            tellContract(gaan, d.dealerSeat);
            d.j = countPlayed();
            // The resumed deal counts as dealt by seat 0; the table says so as after a deal.
            Ask::Write_dealer(d.dealerSeat);
            Ask::Write_mode(gaan, 10);
            return true;
        }
        gaan = Ask::BidAsk(playCards, d.dealerSeat);
        d.j = 0;
        if (tableRequest()) return false; // stopped from the bidding
        tellContract(gaan, d.dealerSeat);
        if (gaan.mode != PAS) {
            clearPile();
            return true;
        }
        tellScore({0, 0, 0, 0}, totals, totals);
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

// Every seat nobody took before the game is filled for it: the player at this window at seat 0,
// the computer players of the chosen kind at the others. Every seat answers through the deal's
// log, which a take-back plays the deal again from.
struct GameSeats {
    explicit GameSeats(bool strong) : computers(strong) {
        seats::Lineup lineup{};
        for (std::uint32_t s = 0; s < 4; ++s) {
            seats::Seat* inner = seats::at(s);
            if (inner == nullptr) inner = s == 0 ? &human : computers.seat[s].get();
            logged[s] =
                std::make_unique<LoggedSeat>(s, *inner, log, inner == &human ? &human : nullptr);
            lineup[s] = logged[s].get();
        }
        sitting.emplace(lineup);
    }

    HumanSeat human;
    seats::Computers computers;
    DealLog log;
    std::array<std::unique_ptr<LoggedSeat>, 4> logged;
    std::optional<seats::Sitting> sitting;
};

// A continued game brings the save's pack, totals and score sheet, by which the history finds it.
void tellGame(const bitmapNaam& naam, bool practice, bool resumed, const puntenAr& totals,
              const bijhoudenpuntenAR& sheet) {
    events::Event e;
    e.kind = events::Kind::GAME;
    e.name = naam.data();
    e.practice = practice;
    e.resumed = resumed;
    e.strong = seats::anyStrong();
    e.totals = totals;
    if (resumed) {
        e.pack = playCards;
        e.sheet = sheet;
    }
    events::tell(e);
}

void tellGameEnd(const puntenAr& totals, bool won) {
    events::Event e;
    e.kind = events::Kind::GAME_END;
    e.totals = totals;
    e.won = won;
    events::tell(e);
}

// The contract is played: the misery's throw-away first, then the tricks; a resumed deal goes on
// with the leader of its interrupted trick.
Contract playContract(Deal& d, const choice& gaan, std::uint32_t& firstplayer, puntenAr& slagen) {
    const Contract k = contractOf(gaan, d.dealerSeat);
    if (!d.testGame && gaan.mode == MISERIE) {
        firstLeader = k.firstPlayer;
        throwAwayCard(gaan, k.wie);
        d.j = 4;
    }
    if (!d.testGame) firstplayer = k.firstPlayer;
    design::drawPlayCards(playCards, gaan.mode, k.wie);
    tellShownHand(gaan);
    startGame(firstplayer, k.troef, gaan.mode, slagen, d.j, k.wie, k.spelersgaan, k.slagenhalen);
    return k;
}

// A deal from its dealing to its last trick (false: it ended without a contract to score). A
// take-back plays it again from its start up to the player's last own choice, and on from there.
bool playDeal(char mode, Deal& d, std::uint32_t& firstplayer, puntenAr& slagen, choice& gaan,
              const bitmapNaam& naam, const wieAr& wie, const puntenAr& totals, Contract& k) {
    for (;;) {
        try {
            if (!dealAndBid(mode, d, firstplayer, slagen, gaan, naam, wie, totals)) return false;
            k = playContract(d, gaan, firstplayer, slagen);
            takeback::offer(false);
            design::quickPauses(false);
            return true;
        } catch (const takeback::Asked&) {
            gMode = 0;
            d.log->takeBack();
            d.replay = true;
        }
    }
}

// The game as it stands after a trick, kept beside the save for the next start.
void keepGame(std::uint32_t leader, const puntenAr& slagen, const choice& gaan,
              const bitmapNaam& naam, const puntenAr& totals, const bijhoudenpuntenAR& sheet) {
    fileSystem::SavedGame s{playCards, playedCards, slagen, leader, gaan, naam, totals, sheet};
    Wimdows::HoldExit(true);
    fileSystem::writeKeptGame(s);
    Wimdows::HoldExit(false);
}

// The table of the deal under way, drawn anew after a save's message.
void redrawTable(const Deal& d, const choice& gaan, const bitmapNaam& naam, const wieAr& wie) {
    design::DrawPlay();
    design::drawPlayCards(playCards, gaan.mode, wie);
    design::drawName(naam.data());
    Ask::Write_dealer(d.dealerSeat);
    design::quickPauses(true);
    Ask::Write_mode(gaan, 10);
    design::quickPauses(false);
}

// While a game is played the table keeps it after every trick (a practice deal is no game to
// keep), and a save with the setting to play on goes back to the table after its message.
class TableDuty {
  public:
    TableDuty(Deal& d, const choice& gaan, const bitmapNaam& naam, const puntenAr& totals,
              const bijhoudenpuntenAR& sheet) {
        TableHooks h;
        if (d.practice == nullptr) {
            h.kept = [&](std::uint32_t leader, const puntenAr& slagen) {
                keepGame(leader, slagen, gaan, naam, totals, sheet);
            };
            h.savedHere = [&](std::uint32_t leader, const puntenAr& slagen, std::uint32_t back) {
                d.log->forget(back);
                save(slagen, leader, gaan, naam, totals, sheet);
                redrawTable(d, gaan, naam, contractOf(gaan, d.dealerSeat).wie);
                return true;
            };
        }
        useTableHooks(std::move(h));
    }
    ~TableDuty() { useTableHooks({}); }
    TableDuty(const TableDuty&) = delete;
    TableDuty& operator=(const TableDuty&) = delete;
};

// The name of the last game begun at this window: a new game's name field starts with it.
VORLAN_PER_TABLE bitmapNaam lastName{};

// A game; true when its end asked for a new one with the same name and opponents. Mode 'S'
// asks the name, 'N' is a new game under the name given.
bool playGame(char mode, puntenAr slagen, std::uint32_t firstplayer, choice gaan, bitmapNaam naam,
              puntenAr behaaldepunten, bijhoudenpuntenAR bijhoudenPunten,
              const fileSystem::DealRecord* practice) {
    if (mode == 'S') {
        naam = design::giveName(lastName.data());
        if (design::namecancelled) return false; // Escape: back to the main menu
    }
    if (mode == 'N') mode = 'S';
    if (practice == nullptr) lastName = naam;
    naam.back() = '\0';

    // A practice deal carries its own kind of computer players, those of the deal played again.
    GameSeats seated(practice != nullptr ? practice->strong : settings::on(settings::TEGENSPELERS));
    GameRecorder rec;
    const events::Listening recording(rec);
    Deal d;
    d.log = &seated.log;
    if (mode == 'L') {
        d.number = 1 + dealsOnSheet(bijhoudenPunten);
        d.testGame = true;
    }
    if (practice != nullptr) {
        d.practice = practice;
        d.dealerSeat = practice->dealer;
    }
    tellGame(naam, practice != nullptr, mode == 'L', behaaldepunten, bijhoudenPunten);
    const TableDuty duty(d, gaan, naam, behaaldepunten, bijhoudenPunten);
    wieAr wie{0, 0, 0, 0};

    while (!someoneWon(behaaldepunten) && !tableRequest() &&
           (practice == nullptr || rec.deals() == 0)) {
        Contract k{};
        if (!playDeal(mode, d, firstplayer, slagen, gaan, naam, wie, behaaldepunten, k)) break;
        wie = k.wie;
        if (!tableRequest()) {
            // The deal is on disk before its score is shown.
            const puntenAr before = behaaldepunten;
            tellScore(slagen, before, totalsAfter(before, slagen, gaan, wie, k.spelersgaan));
            const std::string summary =
                words::dealSummary(gaan.mode, gaan.kind, wie, slagen, gaan.special);
            bijhoudenPunten = design::drawPoints(d.number, behaaldepunten, bijhoudenPunten, slagen,
                                                 gaan.mode, wie, naam, gaan.special, k.spelersgaan,
                                                 saveCameTooLate() ? SAVE_TOO_LATE : rec.failure(),
                                                 reviewLastDeal, summary.c_str());
        }
        ++d.number;
        d.dealerSeat = (d.dealerSeat + 1) % 4;
        d.testGame = false;
    }

    bool again = false;
    const bool won = behaaldepunten[0] >= WINNING_TOTAL;
    if (practice != nullptr && rec.deals() > 0) {
        tellGameEnd(behaaldepunten, behaaldepunten[0] > 0);
    } else if (someoneWon(behaaldepunten)) {
        // A finished game is nothing to continue.
        fileSystem::dropKeptGame();
        tellGameEnd(behaaldepunten, won);
        again = design::drawFinalMap(won ? "winner.bmp" : "loser.bmp", behaaldepunten);
    }
    // A practice deal is no game to resume: its save ends it, and the player is told.
    if (gMode == 'S' && practice != nullptr)
        showCentredMessage(PRACTICE_NOT_SAVED, SAVE_MESSAGE_MS);
    else if (gMode == 'S')
        save(slagen, firstplayer, gaan, naam, behaaldepunten, bijhoudenPunten);
    gMode = 0;
    return again;
}

} // namespace

void play(char mode, puntenAr slagen, std::uint32_t firstplayer, choice gaan, bitmapNaam naam,
          puntenAr behaaldepunten, bijhoudenpuntenAR bijhoudenPunten) {
    bool again =
        playGame(mode, slagen, firstplayer, gaan, naam, behaaldepunten, bijhoudenPunten, nullptr);
    // A new game from the end of the last one: the same name, the same opponents.
    while (again && !stoppanel::programEnds())
        again = playGame('N', {}, 0, {}, lastName, {}, {}, nullptr);
}

void playAtTable(RandomBelow below) {
    Deal d;
    d.fresh = below;
    const bitmapNaam naam{};
    puntenAr totals{};
    puntenAr slagen{};
    std::uint32_t firstplayer = 0;
    choice gaan{};
    tellGame(naam, false, false, totals, {});
    while (!someoneWon(totals) && !tableRequest()) {
        if (!dealAndBid('T', d, firstplayer, slagen, gaan, naam, {0, 0, 0, 0}, totals)) break;
        const Contract k = playContract(d, gaan, firstplayer, slagen);
        if (tableRequest()) break;
        const puntenAr before = totals;
        totals = totalsAfter(before, slagen, gaan, k.wie, k.spelersgaan);
        tellScore(slagen, before, totals);
        ++d.number;
        d.dealerSeat = (d.dealerSeat + 1) % 4;
    }
    if (someoneWon(totals)) tellGameEnd(totals, totals[0] >= WINNING_TOTAL);
    gMode = 0;
}

void playPractice(const fileSystem::DealRecord& deal) {
    bitmapNaam naam{};
    std::copy_n(deal.name.begin(), std::min(deal.name.size(), naam.size() - 1), naam.begin());
    const CardAr pack = playCards;
    const CardAr pile = playedCards;
    playGame('P', {}, 0, {}, naam, {}, {}, &deal);
    playCards = pack;
    playedCards = pile;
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

void forgetLastName() {
    lastName = {};
}

bool continueKept() {
    fileSystem::SavedGame s;
    std::string fault;
    if (!fileSystem::readKeptGame(s, fault)) return false;
    playCards = s.deck;
    playedCards = s.pile;
    play('L', s.slagen, s.first, s.gaan, s.name, s.punten, s.tabel);
    return true;
}

namespace {

// A seat's card to throw away, held to the rules: a card of its own hand (a card it marked on
// the table at this window counts), else the one the built-in rule throws.
std::uint32_t throwOf(std::uint32_t seat, const seats::ThrowQuestion& q) {
    const std::uint32_t chosen = seats::seat(seat).throwAway(q);
    if (chosen < playCards.size() && playCards[chosen].dealed == seat && !playCards[chosen].played)
        return chosen;
    return computerThrowAway(seat, q.contract.specialmis[seat]);
}

} // namespace

void tellDeal(std::uint32_t number, std::uint32_t dealerSeat, const events::Resumed* saved) {
    events::Event e;
    e.kind = events::Kind::DEAL;
    e.seenBy = events::NO_SEAT;
    e.number = number;
    e.dealer = dealerSeat;
    e.pack = playCards;
    e.resumed = saved != nullptr;
    if (saved != nullptr) e.saved = *saved;
    events::tell(e);
    for (std::uint32_t s = 0; s < 4; ++s) {
        events::Event hand;
        hand.kind = events::Kind::HAND;
        hand.seenBy = events::onlySeat(s);
        hand.seat = s;
        hand.number = number;
        hand.dealer = dealerSeat;
        hand.pack = events::handOf(playCards, s);
        events::tell(hand);
    }
}

void throwAwayCard(choice gaan, std::array<std::uint32_t, 4> wie) {
    Wimdows::SetFont(1, Wimdows::BLACK);
    Wimdows::Text("Kies een kaart om weg te gooien: ", 120, 150);
    Wimdows::UpdateWindow();

    std::array<std::uint32_t, 4> thrown{};
    for (std::uint32_t seat = 0; seat < 4; ++seat) {
        thrown[seat] = throwOf(seat, {seat, gaan, wie, firstLeader});
        events::Event e;
        e.kind = events::Kind::THROW;
        e.seenBy = events::onlySeat(seat);
        e.seat = seat;
        e.card = thrown[seat];
        if (e.card < playCards.size()) e.face = playCards[e.card];
        events::tell(e);
    }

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
    // The save holds the game now: nothing kept is left to offer at the next start.
    if (stored) fileSystem::dropKeptGame();
    if (stored)
        showMessage(SAVE_DONE, layout::SAVE_MESSAGE.x, layout::SAVE_MESSAGE.y, SAVE_MESSAGE_MS);
    else
        showCentredMessage(hadSave ? SAVE_FAILED : SAVE_FAILED_FIRST, SAVE_MESSAGE_MS);
    return stored;
}

} // namespace game

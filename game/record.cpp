// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/record.h"
#include "persistence/settings.h"

#include "bidding/Ask.h"
#include "game/trick.h"
#include "game/trickrules.h"
#include "wimdows/Wimdows.h"

#include <algorithm>
#include <cstring>

namespace game {
namespace {

fileSystem::DealRecord lastFinished;
// A failed write is told once a run; the game goes on without it.
bool failureTold = false;
bool keeping = true;
void (*dealKept)(const fileSystem::DealRecord&) = nullptr;

bool append(const std::string& block) {
    if (!keeping) return true;
    // A window closed meanwhile ends the program only once the block is whole, as with a save.
    Wimdows::HoldExit(true);
    const bool kept = fileSystem::appendBlock(fileSystem::historyPath(), block);
    Wimdows::HoldExit(false);
    return kept;
}

std::uint32_t indexIn(const CardAr& pack, const card& c) {
    for (std::uint32_t i = 0; i < pack.size(); ++i)
        if (pack[i].number == c.number && pack[i].color == c.color) return i;
    return NOCARD;
}

// The tricks taken before a save come back from the saved pile, four cards each in pack order;
// each trick's leader is the winner of the one before, the first led by the seat after the
// dealer (or the troel partner).
void savedTricks(fileSystem::DealRecord& d, const CardAr& pile, std::uint32_t firstPile,
                 std::uint32_t leader) {
    for (std::uint32_t t = 0; t < d.resumedTricks; ++t) {
        CardAr table = d.pack;
        fileSystem::HistoryTrick trick;
        trick.leader = leader;
        for (std::uint32_t k = 0; k < 4; ++k) {
            const std::uint32_t i = indexIn(d.pack, pile[firstPile + 4 * t + k]);
            if (i == NOCARD) return;
            table[i].throwed = true;
            trick.cards[(d.pack[i].dealed + 4 - leader) % 4] = i;
        }
        trick.winner = trickWinner(table, d.trump, d.mode, leader);
        leader = trick.winner;
        d.tricks.push_back(trick);
    }
}

std::string nameOf(const bitmapNaam& naam) {
    return std::string(naam.data(), strnlen(naam.data(), naam.size()));
}

} // namespace

void keepHistory(bool on) {
    keeping = on;
}

void continueGame(GameRecorder& r, const bitmapNaam& naam, const puntenAr& totals) {
    const fileSystem::History h = fileSystem::readHistory(fileSystem::historyPath());
    const std::string name = nameOf(naam);
    const auto last = std::find_if(h.deals.rbegin(), h.deals.rend(),
                                   [&](const auto& d) { return !d.practice && d.name == name; });
    // Only the player's latest deal can be the one the save was made after, and only while its
    // game has no result.
    if (last == h.deals.rend() || last->totals != totals) return;
    const std::string id = last->game;
    if (std::any_of(h.results.begin(), h.results.end(),
                    [&](const auto& g) { return g.game == id; }))
        return;
    r.id = id;
    r.deals = static_cast<std::uint32_t>(
        std::count_if(h.deals.begin(), h.deals.end(), [&](const auto& d) { return d.game == id; }));
}

void beginDeal(GameRecorder& r, const CardAr& pack, std::uint32_t number, std::uint32_t dealerSeat,
               const bitmapNaam& naam, bool resumed) {
    fileSystem::DealRecord& d = r.deal;
    d = {};
    d.game = r.id;
    d.number = number;
    d.dealer = dealerSeat;
    d.name = nameOf(naam);
    d.practice = r.practice;
    d.resumed = resumed;
    d.pack = pack;
    std::uint32_t played = 0;
    for (card& c : d.pack) {
        played += c.played ? 1 : 0;
        c.played = false;
        c.throwed = false;
    }
    // Four cards of a resumed misery deal went in the throw-away, the rest in tricks.
    d.resumedTricks = resumed ? played / 4 : 0;
}

const char* finishDeal(GameRecorder& r, const choice& gaan, const CardAr& pile,
                       const puntenAr& slagen, const puntenAr& before, const puntenAr& after) {
    fileSystem::DealRecord& d = r.deal;
    d.time = fileSystem::timeNow();
    d.strong = settings::on(settings::TEGENSPELERS);
    d.realPoints = settings::on(settings::ECHTEPUNTEN);
    if (!d.resumed) d.bids = Ask::lastBids();
    d.mode = gaan.mode;
    d.trump = gaan.kind;
    if (gaan.mode != PAS) {
        std::copy_if(gaan.player.begin(), gaan.player.end(), d.declarers.begin(),
                     [](std::uint32_t seat) { return seat < NOPLAYER; });
        d.tricksNeeded = gaan.special;
    }
    std::uint32_t firstPile = 0;
    if (gaan.mode == MISERIE) {
        for (firstPile = 0; firstPile < 4; ++firstPile) {
            const std::uint32_t i = indexIn(d.pack, pile[firstPile]);
            if (i != NOCARD) d.thrown[d.pack[i].dealed] = i;
        }
        if (d.resumed) --d.resumedTricks;
    }
    if (d.resumed) {
        const bool troel = gaan.mode == TROEL && gaan.player[1] < NOPLAYER;
        savedTricks(d, pile, firstPile, troel ? gaan.player[1] : (d.dealer + 1) % 4);
    }
    if (gaan.mode != PAS) {
        const std::vector<fileSystem::HistoryTrick>& played = lastTricks();
        d.tricks.insert(d.tricks.end(), played.begin(), played.end());
    }
    d.taken = slagen;
    for (std::size_t p = 0; p < 4; ++p)
        d.points[p] = after[p] - before[p];
    d.totals = after;
    lastFinished = d;
    ++r.deals;
    const bool written = append(fileSystem::dealBlock(d));
    if (written && keeping && dealKept != nullptr) dealKept(d);
    if (written || failureTold) return nullptr;
    failureTold = true;
    return HISTORY_FAILED;
}

void finishGame(GameRecorder& r, const puntenAr& totals, bool won) {
    fileSystem::GameResult result;
    result.game = r.id;
    result.time = fileSystem::timeNow();
    result.deals = r.deals;
    result.totals = totals;
    result.winner =
        static_cast<std::uint32_t>(std::max_element(totals.begin(), totals.end()) - totals.begin());
    result.won = won;
    result.strong = settings::on(settings::TEGENSPELERS);
    result.practice = r.practice;
    if (!append(fileSystem::resultBlock(result))) failureTold = true;
}

void onDealKept(void (*hook)(const fileSystem::DealRecord&)) {
    dealKept = hook;
}

const fileSystem::DealRecord& lastDeal() {
    return lastFinished;
}

} // namespace game

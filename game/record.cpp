// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/record.h"

#include "game/pertable.h"
#include "game/trickrules.h"
#include "persistence/settings.h"
#include "wimdows/Wimdows.h"

#include <algorithm>
#include <optional>

namespace game {
namespace {

VORLAN_PER_TABLE fileSystem::DealRecord lastFinished;
// A failed write is told once a run; the game goes on without it.
VORLAN_PER_TABLE bool failureTold = false;
VORLAN_PER_TABLE bool keeping = true;
VORLAN_PER_TABLE void (*dealKept)(const fileSystem::DealRecord&) = nullptr;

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

// The saved tricks as they went when the first was led by leader: each card followed suit
// where its seat could, and the tricks each seat took and the leader after them agree with the
// save; nothing when they do not.
std::optional<std::vector<fileSystem::HistoryTrick>>
chainFrom(std::uint32_t leader, CardAr table, const events::Resumed& saved, std::uint32_t firstPile,
          std::uint32_t count, colorEN trump, modesEN mode) {
    std::vector<fileSystem::HistoryTrick> tricks;
    puntenAr taken{};
    for (std::uint32_t t = 0; t < count; ++t) {
        std::array<std::uint32_t, 4> bySeat{NOCARD, NOCARD, NOCARD, NOCARD};
        for (std::uint32_t k = 0; k < 4; ++k) {
            const std::uint32_t i = indexIn(table, saved.pile[firstPile + 4 * t + k]);
            if (i == NOCARD || table[i].dealed >= 4 || bySeat[table[i].dealed] != NOCARD)
                return std::nullopt;
            bySeat[table[i].dealed] = i;
        }
        fileSystem::HistoryTrick trick;
        trick.leader = leader;
        for (std::uint32_t k = 0; k < 4; ++k) {
            const std::uint32_t i = bySeat[(leader + k) % 4];
            if (!mayPlay(table, (leader + k) % 4, i, leader)) return std::nullopt;
            table[i].throwed = true;
            trick.cards[k] = i;
        }
        trick.winner = trickWinner(table, trump, mode, leader);
        for (const std::uint32_t i : trick.cards) {
            table[i].throwed = false;
            table[i].played = true;
        }
        ++taken[trick.winner];
        leader = trick.winner;
        tricks.push_back(trick);
    }
    if (leader != saved.leader || taken != saved.taken) return std::nullopt;
    return tricks;
}

} // namespace

std::vector<fileSystem::HistoryTrick> savedTricks(const CardAr& pack, const events::Resumed& saved,
                                                  std::uint32_t firstPile, std::uint32_t count,
                                                  colorEN trump, modesEN mode) {
    if (firstPile + 4 * count > saved.pileCards) return {};
    CardAr table = pack;
    for (card& c : table)
        c.played = c.throwed = false;
    // The cards thrown away before a misery deal went first.
    for (std::uint32_t k = 0; k < firstPile; ++k)
        if (const std::uint32_t i = indexIn(table, saved.pile[k]); i != NOCARD)
            table[i].played = true;
    std::vector<std::vector<fileSystem::HistoryTrick>> ways;
    for (std::uint32_t first = 0; first < 4; ++first)
        if (auto chain = chainFrom(first, table, saved, firstPile, count, trump, mode))
            ways.push_back(std::move(*chain));
    if (ways.empty()) return {};
    // The tricks every way agrees on, back from the interrupted one: where the first leader is
    // not known, the first trick's order (or more) is not either.
    std::size_t agreed = 0;
    while (agreed < count && std::all_of(ways.begin(), ways.end(), [&](const auto& w) {
               return w[count - 1 - agreed] == ways[0][count - 1 - agreed];
           }))
        ++agreed;
    return {ways[0].end() - static_cast<std::ptrdiff_t>(agreed), ways[0].end()};
}

namespace {

bool samePack(const CardAr& a, const CardAr& b) {
    return std::equal(a.begin(), a.end(), b.begin(), [](const card& x, const card& y) {
        return x.number == y.number && x.color == y.color && x.dealed == y.dealed;
    });
}

// Whether the deals of a game before deal d ended on the totals of the sheet's rows (row 0
// holds the totals after d, row j those j deals before).
bool sheetAgrees(const fileSystem::History& h, const fileSystem::DealRecord& d,
                 const bijhoudenpuntenAR& sheet) {
    for (std::uint32_t j = 1; j < sheet.size() && j < d.number; ++j) {
        const bool found = std::any_of(h.deals.begin(), h.deals.end(), [&](const auto& e) {
            return e.game == d.game && e.number + j == d.number && e.totals == sheet[j];
        });
        if (!found) return false;
    }
    return true;
}

} // namespace

std::optional<Continued> continuedGame(const fileSystem::History& h, const std::string& name,
                                       const CardAr& pack, const puntenAr& totals,
                                       const bijhoudenpuntenAR& sheet) {
    const auto mine = [&](const fileSystem::DealRecord& d) {
        return !d.practice && d.name == name;
    };
    for (auto d = h.deals.rbegin(); d != h.deals.rend(); ++d)
        if (mine(*d) && d->resumed && samePack(d->pack, pack))
            return Continued{d->game, d->number, true};
    for (auto d = h.deals.rbegin(); d != h.deals.rend(); ++d)
        if (mine(*d) && d->totals == totals && sheetAgrees(h, *d, sheet))
            return Continued{d->game, d->number + 1, false};
    return std::nullopt;
}

void keepHistory(bool on) {
    keeping = on;
}

void GameRecorder::heard(const events::Event& e) {
    switch (e.kind) {
    case events::Kind::GAME:
        beginGame(e);
        break;
    case events::Kind::DEAL:
        beginDeal(e);
        break;
    case events::Kind::BID:
        if (!deal_.resumed) deal_.bids.push_back(e.bid);
        break;
    case events::Kind::CONTRACT:
        takeContract(e.contract);
        break;
    case events::Kind::THROW:
        if (e.seat < 4) deal_.thrown[e.seat] = e.card;
        break;
    case events::Kind::TRICK:
        deal_.tricks.push_back(e.trick);
        break;
    case events::Kind::SCORE:
        finishDeal(e);
        break;
    case events::Kind::GAME_END:
        finishGame(e);
        break;
    case events::Kind::TAKE_BACK:
        fileSystem::markTakeBacks(deal_, e.number);
        break;
    default:
        break;
    }
}

// A game resumed from the save goes on under its own id, however often and in whatever run it
// is loaded, when the history knows it; its deals are numbered on from the saved one.
void GameRecorder::beginGame(const events::Event& e) {
    id_ = fileSystem::newGameId();
    name_ = e.name;
    practice_ = e.practice;
    strong_ = e.strong;
    deals_ = 0;
    savedNumber_ = 0;
    renumber_ = 0;
    savedDealKnown_ = false;
    failure_ = nullptr;
    if (!e.resumed) return;
    const std::optional<Continued> c = continuedGame(
        fileSystem::readHistory(fileSystem::historyPath()), name_, e.pack, e.totals, e.sheet);
    if (!c) return;
    id_ = c->game;
    savedNumber_ = c->number;
    savedDealKnown_ = c->known;
    deals_ = c->number - 1;
}

void GameRecorder::beginDeal(const events::Event& e) {
    deal_ = {};
    deal_.game = id_;
    if (savedNumber_ != 0) {
        renumber_ = std::int64_t{savedNumber_} - e.number;
        savedNumber_ = 0;
    }
    deal_.number = static_cast<std::uint32_t>(e.number + renumber_);
    deal_.again = savedDealKnown_;
    savedDealKnown_ = false;
    deal_.dealer = e.dealer;
    deal_.name = name_;
    deal_.practice = practice_;
    deal_.strong = strong_;
    deal_.resumed = e.resumed;
    if (!table_.empty()) deal_.extra.push_back(std::string(fileSystem::TABLE_KEY) + " " + table_);
    deal_.pack = e.pack;
    std::uint32_t played = 0;
    for (card& c : deal_.pack) {
        played += c.played ? 1 : 0;
        c.played = false;
        c.throwed = false;
    }
    // Four cards of a resumed misery deal went in the throw-away, the rest in tricks.
    deal_.resumedTricks = e.resumed ? played / 4 : 0;
    saved_ = e.saved;
}

void GameRecorder::takeContract(const events::Contract& k) {
    deal_.mode = k.mode;
    deal_.trump = k.trump;
    if (k.mode == PAS) return;
    deal_.declarers = k.declarers;
    deal_.tricksNeeded = k.tricksNeeded;
    if (!deal_.resumed) return;
    std::uint32_t firstPile = 0;
    if (k.mode == MISERIE) {
        for (firstPile = 0; firstPile < 4; ++firstPile) {
            const std::uint32_t i = indexIn(deal_.pack, saved_.pile[firstPile]);
            if (i != NOCARD) deal_.thrown[deal_.pack[i].dealed] = i;
        }
        if (deal_.resumedTricks > 0) --deal_.resumedTricks;
    }
    deal_.tricks = savedTricks(deal_.pack, saved_, firstPile, deal_.resumedTricks, k.trump, k.mode);
}

void GameRecorder::finishDeal(const events::Event& e) {
    deal_.time = fileSystem::timeNow();
    deal_.realPoints = e.realPoints;
    deal_.taken = e.tricks;
    deal_.points = e.points;
    deal_.totals = e.totals;
    lastFinished = deal_;
    ++deals_;
    const bool written = append(fileSystem::dealBlock(deal_));
    if (written && keeping && dealKept != nullptr) dealKept(deal_);
    failure_ = nullptr;
    if (written || failureTold) return;
    failureTold = true;
    failure_ = HISTORY_FAILED;
}

void GameRecorder::finishGame(const events::Event& e) {
    fileSystem::GameResult result;
    result.game = id_;
    result.time = fileSystem::timeNow();
    result.deals = deals_;
    result.totals = e.totals;
    result.winner = static_cast<std::uint32_t>(std::max_element(e.totals.begin(), e.totals.end()) -
                                               e.totals.begin());
    result.won = e.won;
    result.strong = strong_;
    result.practice = practice_;
    if (!append(fileSystem::resultBlock(result))) failureTold = true;
}

void onDealKept(void (*hook)(const fileSystem::DealRecord&)) {
    dealKept = hook;
}

const fileSystem::DealRecord& lastDeal() {
    return lastFinished;
}

} // namespace game

// SPDX-License-Identifier: GPL-3.0-or-later
// The soak player's checks, made at every sleep of the program's main thread, while the game's
// state stands still: the pack, each trick, each deal's score and each save.
#include "game/modes.h"
#include "game/play.h"
#include "game/record.h"
#include "game/scoring.h"
#include "game/trick.h"
#include "persistence/fileSystem.h"
#include "persistence/history.h"
#include "persistence/savefile.h"
#include "screens/layout.h"
#include "tools/soak/driver.h"
#include "wimdows/Wimdows.h"

#include "platform/headless.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace soak {
namespace {

using game::playCards;
using game::playedCards;

// The position of the last computer card the rules forbade, as the rules layer told it.
std::string lastIllegalCard;

bool sameCard(const game::card& a, const game::card& b) {
    return a.number == b.number && a.color == b.color && a.dealed == b.dealed &&
           a.played == b.played && a.throwed == b.throwed;
}

// The first entry in which two packs differ, or -1.
int firstDifference(const game::CardAr& a, const game::CardAr& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!sameCard(a[i], b[i])) return static_cast<int>(i);
    return -1;
}

std::string cardText(const game::card& c) {
    std::ostringstream s;
    s << "{rank " << c.number << " suit " << int(c.color) << " seat " << c.dealed
      << (c.played ? " played" : "") << (c.throwed ? " on table" : "") << "}";
    return s.str();
}

template <typename A> std::string list(const A& a) {
    std::ostringstream s;
    for (auto v : a)
        s << v << ' ';
    return s.str();
}

// The winner of a trick: the highest trump when one was played by a seat other than the leader
// (in a contract with trumps), else the highest card of the led suit.
std::uint32_t winnerOf(const std::vector<game::card>& trick, std::uint32_t leader,
                       const Contract& c) {
    game::colorEN led = trick.front().color;
    for (const game::card& x : trick)
        if (x.dealed == leader) led = x.color;
    bool trumped = false;
    for (const game::card& x : trick)
        trumped = trumped || (x.color == c.kind && x.dealed != leader);
    const game::colorEN suit = trumped && game::playsWithTrump(c.mode) ? c.kind : led;
    const game::card* best = nullptr;
    for (const game::card& x : trick)
        if (x.color == suit && (best == nullptr || x.number > best->number)) best = &x;
    return best->dealed;
}

} // namespace

void Driver::fail(const std::string& what) {
    std::ostringstream s;
    s << what << " [screen " << scripted::nameOf(screen) << ", game time " << now << " ms, deal "
      << dealNo << ", trick " << deal.tricksDone + 1 << "]";
    failure = s.str();
    // The frame the player saw, for looking at the fault.
    if (const char* png = std::getenv("VORLAN_SOAK_PNG")) {
        platform::headless::writePng(platform::headless::shownFrame(), png);
        std::error_code ignored;
        std::filesystem::copy_file(fileSystem::SAVE_FILE, std::string(png) + ".save.txt",
                                   std::filesystem::copy_options::overwrite_existing, ignored);
    }
    throw Stop{};
}

bool Driver::humanWaits() const {
    if (Wimdows::MouseLeftHandler() != &game::mouseLeftClick || game::gMode.load() != 0)
        return false;
    for (const game::card& c : playCards)
        if (c.dealed == 0 && c.throwed && !c.played) return false;
    return onTableCount() < 4;
}

// The pack of a deal: 52 different cards, 13 in each seat; cards leave the hands four at a time,
// and what lies on the table is at most one card of each seat.
void Driver::checkPack() {
    std::string why;
    if (!fileSystem::packFits(playCards, why)) fail("the pack of the deal: " + why);
    std::array<bool, 4> onTable{};
    for (std::size_t i = 0; i < playCards.size(); ++i) {
        const game::card& c = playCards[i];
        if (c.played && c.throwed)
            fail("pack entry " + std::to_string(i) + " is both gone and on the table");
        if (c.throwed && game::gMode.load() != 'M') {
            if (onTable[c.dealed])
                fail("seat " + std::to_string(c.dealed) + " has two cards on the table");
            onTable[c.dealed] = true;
        }
    }
    // Every trick takes one card of each seat, and so does the misery throw-away.
    std::array<int, 4> gone{};
    for (const game::card& c : playCards)
        gone[c.dealed] += c.played ? 1 : 0;
    if (gone[1] != gone[0] || gone[2] != gone[0] || gone[3] != gone[0])
        fail("the seats have given " + list(gone) + "cards, not the same number each");
}

void Driver::beginGame() {
    gameActive = true;
    totals = {};
    sheet = {};
    dealNo = 1;
    deal = Deal{};
    nameTyped = false;
    // The name field starts with the last game's name, as far as it is known.
    offeredName = typedName;
    offeredKnown = nameKnown;
    nameKnown = true; // until a chaotic key reaches the dialog
    typedName.clear();
    lastWasSave = false;
    begunByName = true;
    ++stats.games;
}

void Driver::endGame() {
    gameActive = false;
    if (practiceGame) {
        practiceGame = false;
        return;
    }
    if (std::any_of(totals.begin(), totals.end(), [](std::int32_t t) { return t >= 50; }))
        ++stats.gamesFinished;
    else if (!lastWasSave)
        ++stats.quits;
}

// A deal played again from a review: a game of one deal from nothing, under the record's name.
void Driver::beginPracticeGame() {
    beginGame();
    begunByName = false; // the practice game tells of itself as practice, which is passed over
    --stats.games;
    ++stats.practices;
    practiceGame = true;
    nameKnown = false;
}

void Driver::beginLoadedGame() {
    if (!haveSave) fail("a game was loaded although none was saved in this run");
    const int d = firstDifference(playCards, saved.deck);
    if (d >= 0) {
        const auto at = static_cast<std::size_t>(d);
        fail("the loaded pack differs from the saved one at entry " + std::to_string(d) + ": " +
             cardText(playCards[at]) + " instead of " + cardText(saved.deck[at]));
    }
    const int e = firstDifference(playedCards, saved.pile);
    if (e >= 0) fail("the loaded pile differs from the saved one at entry " + std::to_string(e));
    gameActive = true;
    lastWasSave = false;
    totals = saved.punten;
    sheet = saved.tabel;
    // The deals played so far: every row down to the oldest one holding a total other than 0
    // (a row of four zeros is a real standing, after deals that cancelled out).
    dealNo = 1;
    for (std::size_t j = sheet.size(); j > 0 && dealNo == 1; --j)
        if (std::any_of(sheet[j - 1].begin(), sheet[j - 1].end(),
                        [](std::int32_t v) { return v != 0; }))
            dealNo = static_cast<std::uint32_t>(j) + 1;
    nameKnown = true;
    typedName = saved.name.data();
    deal = Deal{};
    deal.active = true;
    deal.contractKnown = true;
    deal.verifyBox = true;
    deal.contract.mode = saved.gaan.mode;
    deal.contract.kind = saved.gaan.kind;
    deal.contract.kindShown = game::bidsSuit(saved.gaan.mode);
    deal.contract.player = saved.gaan.player;
    deal.contract.special = saved.gaan.special;
    deal.throwAwayDone = true;
    deal.tricks = saved.slagen;
    for (std::int32_t t : saved.slagen)
        deal.tricksDone += static_cast<std::uint32_t>(t);
    deal.played = playedCount();
    deal.expectedLeader = saved.first;
    for (std::size_t i = 0; i < playCards.size(); ++i)
        prevPlayed[i] = playCards[i].played;
    ++stats.loads;
}

void noteIllegalCard(const std::string& position) {
    lastIllegalCard = position;
}

void Told::heard(const events::Event& e) {
    switch (e.kind) {
    case events::Kind::GAME:
        newGame = newGame || (!e.resumed && !e.practice);
        break;
    case events::Kind::DEAL: {
        const bool gameBegun = newGame;
        *this = Told{};
        newGame = gameBegun;
        // A resumed deal brings the tricks of the save along.
        if (e.resumed) {
            tricks = e.saved.taken;
            for (const std::int32_t t : tricks)
                done += static_cast<std::uint32_t>(t);
            if (done > 0) lastWinner = e.saved.leader;
        }
        break;
    }
    case events::Kind::CONTRACT:
        contract = e.contract.mode != game::PAS;
        break;
    case events::Kind::THROW:
        ++throws;
        break;
    case events::Kind::TRICK:
        ++tricks[e.trick.winner % 4];
        ++done;
        lastWinner = e.trick.winner;
        break;
    case events::Kind::TAKE_BACK:
        takenBack = true;
        break;
    default:
        break;
    }
}

// After a take-back the deal stands where it was before the player's last choice: it is
// followed from there, as the game told it, and its contract read from the table again.
void Driver::followTakeBack() {
    if (!told.takenBack) return;
    const Told t = told;
    told.takenBack = false;
    deal.active = t.contract;
    deal.scored = false;
    deal.contractKnown = false;
    deal.throwAwayDone = t.throws == 4;
    deal.tricks = t.tricks;
    deal.tricksDone = t.done;
    deal.played = playedCount();
    deal.leaderTrick = 99;
    deal.expectedLeader = t.done > 0 ? t.lastWinner : 4;
    for (std::size_t i = 0; i < playCards.size(); ++i)
        prevPlayed[i] = playCards[i].played;
    lastProgress = now;
}

// A game begun from the end of the last one shows no name entry, and neither does one whose
// name the field already held from the game before and went on at once: the game tells it.
void Driver::followNewGame() {
    if (!told.newGame) return;
    told.newGame = false;
    if (begunByName) {
        begunByName = false;
        return;
    }
    const std::string name = typedName;
    const bool known = nameKnown;
    if (gameActive) endGame();
    beginGame();
    begunByName = false;
    typedName = name;
    nameKnown = known;
    nameTyped = true;
}

void Driver::observe() {
    followNewGame();
    followTakeBack();
    if (game::illegalCardsSeen() != illegalSeen)
        fail("a computer seat chose a card the rules forbid: " + lastIllegalCard);
    if (const char* t = std::getenv("VORLAN_SOAK_TRACE"); t != nullptr && t[0] == '2')
        std::printf("%llu ms: %s, %u gone, %u on table, mode %d, human's handler %d\n",
                    (unsigned long long)now, scripted::nameOf(screen), playedCount(),
                    onTableCount(), game::gMode.load(),
                    Wimdows::MouseLeftHandler() == &game::mouseLeftClick);
    const bool changed = screen != prevScreen;
    if (changed) lastProgress = now;
    if (screen != Screen::Message) saveChecked = false;
    if (!menuSeen && screen != Screen::Menu) return; // the intro
    switch (screen) {
    case Screen::Menu:
        menuSeen = true;
        sinceReview = false;
        if (gameActive) endGame();
        break;
    case Screen::Statistics:
        if (changed && prevScreen != Screen::Review) reviewOpened = false;
        break;
    case Screen::Review:
        // A deal played again ends in its review.
        if (gameActive && practiceGame) endGame();
        sinceReview = true;
        break;
    case Screen::NameEntry:
        if (!gameActive) beginGame();
        break;
    case Screen::Bidding:
        if (!gameActive && sinceReview) {
            beginPracticeGame();
        } else if (!gameActive) {
            beginLoadedGame();
            checkPack();
            break;
        }
        checkPack();
        if (game::gMode.load() != 'M' && playedCount() == 0 && onTableCount() == 0 &&
            (!deal.active || deal.scored)) {
            deal = Deal{}; // a new deal is being bid: the pack check above saw 13 in each hand
            prevPlayed.fill(false);
        }
        break;
    case Screen::Trick:
        if (!gameActive && sinceReview) fail("a deal played again began with its cards");
        if (!gameActive) beginLoadedGame();
        checkPack();
        observeTricks();
        break;
    case Screen::ScoreSheet:
        if (gameActive && deal.active && !deal.scored) {
            checkPack();
            scoreDeal();
        }
        break;
    case Screen::Message:
        // A save in a deal played again ends the deal and saves nothing.
        if (gameActive && !saveChecked && !practiceGame) {
            if (textShown(game::SAVE_DONE, layout::SAVE_MESSAGE.x, layout::SAVE_MESSAGE.y, BLACK,
                          GREEN)) {
                saveChecked = true;
                checkSave();
            } else if (game::gMode.load() == 'S') {
                fail("saving failed");
            }
        }
        break;
    default:
        break;
    }
}

void Driver::observeTricks() {
    if (!deal.active) {
        deal.active = true;
        if (deal.played != 0) fail("a new deal started with cards already gone");
    }
    if (!deal.contractKnown || deal.verifyBox) {
        Contract c;
        std::string why;
        if (!readContract(c, why)) fail(why);
        if (deal.verifyBox) {
            const Contract& s = deal.contract;
            if (c.mode != s.mode || c.player != s.player || c.special != s.special ||
                (s.kindShown && c.kind != s.kind))
                fail("the resumed deal shows the contract " + describe(c) + ", saved was " +
                     describe(s));
            deal.verifyBox = false;
        } else {
            deal.contract = c;
            deal.contractKnown = true;
            if (std::getenv("VORLAN_SOAK_TRACE") != nullptr)
                std::printf("%llu ms: contract %s\n", (unsigned long long)now, describe(c).c_str());
        }
    }
    const std::uint32_t gone = playedCount();
    if (gone != deal.played) {
        if (gone != deal.played + 4)
            fail("the cards gone from the hands went from " + std::to_string(deal.played) + " to " +
                 std::to_string(gone));
        trickGathered(gone);
    }
    if (humanWaits()) humanTurnSeen(onTableCount());
}

// A trick taken since the last look at the table, when the next screen came without a pause.
void Driver::catchUpTrick() {
    if (deal.active && !deal.scored && playedCount() == deal.played + 4)
        trickGathered(playedCount());
}

// Four more cards are gone: one from each seat, stored in the pile in pack order; unless they
// were the misery throw-away, they were a trick, won as the rules say.
void Driver::trickGathered(std::uint32_t gone) {
    lastProgress = now;
    std::vector<game::card> fresh;
    for (std::size_t i = 0; i < playCards.size(); ++i)
        if (playCards[i].played && !prevPlayed[i]) fresh.push_back(playCards[i]);
    std::array<bool, 4> seats{};
    for (const game::card& c : fresh) {
        if (seats[c.dealed]) fail("a trick holds two cards of seat " + std::to_string(c.dealed));
        seats[c.dealed] = true;
    }
    for (std::size_t k = 0; k < fresh.size(); ++k) {
        const game::card& p = playedCards[deal.played + k];
        if (p.number != fresh[k].number || p.color != fresh[k].color || p.dealed != fresh[k].dealed)
            fail("pile position " + std::to_string(deal.played + k) + " holds " + cardText(p) +
                 ", gathered was " + cardText(fresh[k]));
    }
    if (deal.contract.mode == game::MISERIE && !deal.throwAwayDone && deal.played == 0) {
        deal.throwAwayDone = true;
    } else {
        if (deal.leaderTrick != deal.tricksDone)
            fail("trick " + std::to_string(deal.tricksDone + 1) +
                 " was played without a turn "
                 "of the human");
        const std::uint32_t w = winnerOf(fresh, deal.leader, deal.contract);
        if (std::getenv("VORLAN_SOAK_TRACE") != nullptr) {
            std::printf("%llu ms: trick %u led by %u won by %u:", (unsigned long long)now,
                        deal.tricksDone + 1, deal.leader, w);
            for (const game::card& c : fresh)
                std::printf(" %s", cardText(c).c_str());
            std::printf("\n");
        }
        ++deal.tricks[w];
        ++deal.tricksDone;
        ++stats.tricks;
        deal.expectedLeader = w;
    }
    deal.played = gone;
    for (std::size_t i = 0; i < playCards.size(); ++i)
        prevPlayed[i] = playCards[i].played;
}

// The human is to play: the t cards on the table are those of seats 4 - t .. 3, so seat 4 - t
// (or the human, with an empty table) leads, and that is the winner of the trick before.
void Driver::humanTurnSeen(std::uint32_t t) {
    const std::uint32_t leader = t == 0 ? 0 : 4 - t;
    for (const game::card& c : playCards)
        if (c.throwed && !c.played && c.dealed < leader)
            fail("the human is to play, but seat " + std::to_string(c.dealed) +
                 " has a card on the table out of turn");
    if (deal.expectedLeader != 4 && leader != deal.expectedLeader)
        fail("seat " + std::to_string(deal.expectedLeader) + " should lead trick " +
             std::to_string(deal.tricksDone + 1) + ", but seat " + std::to_string(leader) +
             " leads it (contract " + describe(deal.contract) + ")");
    deal.expectedLeader = 4;
    if (std::getenv("VORLAN_SOAK_TRACE") != nullptr && deal.leaderTrick != deal.tricksDone)
        std::printf("%llu ms: the human's turn in trick %u, led by %u\n", (unsigned long long)now,
                    deal.tricksDone + 1, leader);
    deal.leader = leader;
    deal.leaderTrick = deal.tricksDone;
}

// A deal played to the end: the pile holds the 52 cards, the tricks add up, the table shows
// them, and the sheet shows the totals countPoints gives and the rows before them.
void Driver::scoreDeal() {
    lastProgress = now;
    // The last trick goes straight from the table to the sheet.
    catchUpTrick();
    deal.scored = true;
    if (playedCount() != 52)
        fail("the score sheet came with " + std::to_string(playedCount()) + " cards gone");
    std::array<std::array<bool, 14>, 4> seen{};
    for (const game::card& p : playedCards) {
        if (p.number < 1 || p.number > 13 || p.color > 3 || seen[p.color][p.number])
            fail("the pile of the deal does not hold 52 different cards: " + cardText(p));
        seen[p.color][p.number] = true;
        for (const game::card& c : playCards)
            if (c.number == p.number && c.color == p.color && c.dealed != p.dealed)
                fail("the pile gives " + cardText(p) + " to the wrong seat");
    }
    const bool misery = deal.contract.mode == game::MISERIE;
    if (deal.tricksDone != (misery ? 12u : 13u))
        fail("the deal had " + std::to_string(deal.tricksDone) + " tricks");
    for (std::uint32_t s = 0; s < 4; ++s)
        if (!tricksShown(s, deal.tricks[s]))
            fail("the table does not show " + std::to_string(deal.tricks[s]) + " tricks for seat " +
                 std::to_string(s));

    const std::array<std::uint32_t, 4> wie = game::whoGoes(deal.contract.player);
    const auto going = static_cast<std::uint32_t>(std::count(wie.begin(), wie.end(), 1u));
    game::puntenAr before = totals;
    game::puntenAr after = before;
    game::countPoints(after, deal.tricks, deal.contract.mode, wie, deal.contract.special, going);

    const std::uint32_t rows = std::min<std::uint32_t>(dealNo, 15);
    for (std::uint32_t i = 0; i < 4; ++i) {
        const std::int32_t x = layout::sheetColumnX(i);
        if (!textShown(std::to_string(after[i]), x, layout::SHEET_TOTALS_Y, BLACK, SHEET))
            fail("the sheet does not show the total " + std::to_string(after[i]) + " of seat " +
                 std::to_string(i) + " (before " + list(before) + ", tricks " + list(deal.tricks) +
                 ", contract " + describe(deal.contract) + ")");
        for (std::uint32_t j = 2; j <= rows; ++j)
            if (!textShown(std::to_string(sheet[j - 2][i]), x, layout::sheetRowY(j), BLACK, SHEET))
                fail("sheet row " + std::to_string(j) + " of seat " + std::to_string(i) +
                     " does not show " + std::to_string(sheet[j - 2][i]));
    }
    if (std::getenv("VORLAN_SOAK_TRACE") != nullptr)
        std::printf("%llu ms: deal %u scored, totals %s\n", (unsigned long long)now, dealNo,
                    list(after).c_str());
    // The deal's record is one the history's reader takes: a deal by the rules.
    if (!fileSystem::followsTheRules(game::lastDeal()))
        fail("the deal's record breaks the rules:\n" + fileSystem::dealBlock(game::lastDeal()));
    ++stats.deals;
    ++stats.contracts[deal.contract.mode];
    const std::uint32_t declarer = deal.contract.player[0];
    if (declarer < 4 && after[declarer] > before[declarer]) ++stats.made[deal.contract.mode];
    totals = after;
    for (std::size_t j = sheet.size() - 1; j > 0; --j)
        sheet[j] = sheet[j - 1];
    sheet[0] = after;
    ++dealNo;
}

// "Save Successfull!": the file holds exactly the game as it stands, the interrupted trick back
// in the hands and its leader to lead it again.
void Driver::checkSave() {
    // A save asked for while a trick lay on the table comes right after that trick was taken.
    catchUpTrick();
    Saved s;
    std::string why;
    if (!fileSystem::readSavedGame(s, why)) fail("the saved game does not load: " + why);
    lastWasSave = true;
    if (std::getenv("VORLAN_SOAK_TRACE") != nullptr)
        std::printf("%llu ms: saved, totals %s, sheet rows 1-3: %s/ %s/ %s\n",
                    (unsigned long long)now, list(s.punten).c_str(), list(s.tabel[0]).c_str(),
                    list(s.tabel[1]).c_str(), list(s.tabel[2]).c_str());
    const int d = firstDifference(s.deck, playCards);
    if (d >= 0) {
        const auto at = static_cast<std::size_t>(d);
        fail("the saved pack differs at entry " + std::to_string(d) + ": " + cardText(s.deck[at]) +
             " for " + cardText(playCards[at]));
    }
    if (firstDifference(s.pile, playedCards) >= 0) fail("the saved pile differs from the game's");
    if (s.slagen != deal.tricks)
        fail("the saved tricks " + list(s.slagen) + " differ from those taken " +
             list(deal.tricks));
    const std::uint32_t leader = deal.expectedLeader != 4 ? deal.expectedLeader : deal.leader;
    if (leader != 4 && s.first != leader)
        fail("the saved leader is seat " + std::to_string(s.first) + ", the trick was led by " +
             std::to_string(leader));
    const Contract& c = deal.contract;
    if (deal.contractKnown &&
        (s.gaan.mode != c.mode || s.gaan.player != c.player || s.gaan.special != c.special ||
         (c.kindShown && s.gaan.kind != c.kind)))
        fail("the saved contract differs from the one played: " + describe(c));
    if (s.punten != totals)
        fail("the saved totals " + list(s.punten) + " differ from " + list(totals));
    if (s.tabel != sheet) fail("the saved score sheet differs from the one shown");
    if (nameKnown && std::strncmp(s.name.data(), typedName.c_str(), s.name.size()) != 0)
        fail("the saved name \"" + std::string(s.name.data()) + "\" is not \"" + typedName + "\"");
    saved = s;
    haveSave = true;
    ++stats.saves;
    deal.scored = true;
}

} // namespace soak

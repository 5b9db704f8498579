// SPDX-License-Identifier: GPL-3.0-or-later
// The careful player's moves: what a sensible person does on each screen. The chaotic player
// (run.cpp) adds its own moves and lets these keep the game going.
#include "tools/soak/player.h"
#include "persistence/settings.h"

#include "game/StandardLib.h"
#include "game/records.h"
#include "game/trick.h"
#include "platform/headless.h"
#include "screens/gamerules.h"
#include "screens/scoresheet.h"
#include "tools/scripted/player.h"
#include "tools/soak/driver.h"
#include "tools/soak/places.h"
#include "wimdows/Wimdows.h"

#include <cstdio>
#include <cstdlib>

namespace soak {
namespace {

namespace hl = platform::headless;

const char* const NAMES[] = {"ANNA", "PIETER", "JAN DE VRIES", "Q", "", "ABCDEFGHIJKLMNOPQR", "X1"};
const char* const HIDDEN[] = {"VUXO", "MADRIGO", "TULPA", "SOVIK"};

bool buttonShown(Point p) {
    return p.x >= 0 && (!isGreen(p.x, p.y) || !isGreen(p.x - 40, p.y - 8));
}

bool aceChoosable(Point p) {
    return !isGreen(p.x, p.y) && !isRed(p.x, p.y);
}

struct Hand {
    std::array<int, 4> length{};
    std::array<int, 4> tops{}; // queens, kings and aces
    int highest = 0;
    int best = 0; // the longest suit, the one with more tops among equals
};

Hand readHand() {
    Hand h;
    for (const game::card& c : game::playCards) {
        if (c.dealed != 0 || !game::inHand(c)) continue;
        ++h.length[c.color];
        h.tops[c.color] += c.number >= 11 ? 1 : 0;
        h.highest = std::max(h.highest, static_cast<int>(c.number));
    }
    for (int s = 1; s < 4; ++s) {
        const auto i = static_cast<std::size_t>(s), b = static_cast<std::size_t>(h.best);
        if (h.length[i] > h.length[b] || (h.length[i] == h.length[b] && h.tops[i] > h.tops[b]))
            h.best = s;
    }
    return h;
}

} // namespace

Driver::Driver(Kind k, std::uint64_t s, Stats& st) : kind(k), seed(s), rng(s), stats(st) {
    gamesWanted = kind == Kind::Careful ? 1 : 2;
    introWait = chance(0.01);
}

bool Driver::chance(double p) {
    return std::uniform_real_distribution<double>(0, 1)(rng) < p;
}

int Driver::uniform(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}

// Every move is only noted here and sent once the hook has decided all it does: the window
// thread handles an event as soon as it arrives, and the game's state must stand still while
// the hook reads it.
void Driver::log(char what, std::int32_t x, std::int32_t y) {
    steps.push_back(Step{now, what, x, y});
    pending.push_back(steps.back());
    if (const char* t = std::getenv("VORLAN_SOAK_TRACE"); t != nullptr && t[0] == '2')
        std::printf("%llu ms: move %c %d,%d\n", static_cast<unsigned long long>(now), what, x, y);
}

void Driver::click(std::int32_t x, std::int32_t y) {
    log('c', x, y);
}

void Driver::press(std::int32_t x, std::int32_t y) {
    log('p', x, y);
    holding = true;
    holdX = x;
    holdY = y;
}

void Driver::onSleep(std::uint64_t nowMs) {
    last = now;
    now = nowMs;
    if (!seeded) {
        // The program has just set its start state: from here on its random source repeats.
        StandardLib::SeedPlatformRandom(static_cast<std::uint32_t>(seed ^ (seed >> 32)));
        seeded = true;
        lastProgress = now;
    }
    prevScreen = screen;
    screen = scripted::glance();
    // For looking at a run by hand: the frame shown at a given game time.
    if (const char* shot = std::getenv("VORLAN_SOAK_SHOT");
        shot != nullptr && std::strtoull(shot, nullptr, 10) == now &&
        std::getenv("VORLAN_SOAK_PNG"))
        hl::writePng(hl::shownFrame(), std::getenv("VORLAN_SOAK_PNG"));
    observe();
    if (now - lastProgress > 3'600'000) fail("the game stood still for an hour of game time");
    act();
    sendPending();
}

const MoveKind* moveKind(char what) {
    static const MoveKind kinds[] = {
        {'c', "click", 2, [](std::int32_t x, std::int32_t y) { hl::click(x, y); }},
        {'p', "press", 2, [](std::int32_t x, std::int32_t y) { hl::press(x, y); }},
        {'r', "release", 2, [](std::int32_t x, std::int32_t y) { hl::release(x, y); }},
        {'d', "double-click", 2, [](std::int32_t x, std::int32_t y) { hl::doubleClick(x, y); }},
        {'k', "key", 1,
         [](std::int32_t x, std::int32_t) { hl::key(static_cast<std::uint32_t>(x)); }},
        {'R', "right press", 2, [](std::int32_t x, std::int32_t y) { hl::rightPress(x, y); }},
        {'U', "right release", 2, [](std::int32_t x, std::int32_t y) { hl::rightRelease(x, y); }},
        {'w', "close the window", 0, [](std::int32_t, std::int32_t) { hl::closeWindow(); }},
    };
    for (const MoveKind& k : kinds)
        if (k.what == what) return &k;
    return nullptr;
}

void Driver::sendPending() {
    for (const Step& st : pending)
        if (const MoveKind* k = moveKind(st.what)) k->send(st.x, st.y);
    pending.clear();
}

void Driver::act() {
    if (holding) {
        log('r', holdX, holdY);
        holding = false;
        return;
    }
    if (kind == Kind::Chaos && chance(0.3)) {
        chaosAct();
        if (closed || chance(0.5)) return;
    }
    carefulAct();
}

void Driver::carefulAct() {
    if (!menuSeen) { // the intro ends at a key
        if (!introWait || now > 40'000) {
            log('k', ' ', 0);
        }
        return;
    }
    switch (screen) {
    case Screen::Menu:
        menuAct();
        break;
    case Screen::NameEntry:
        nameAct();
        break;
    case Screen::Bidding:
        if (game::gMode.load() == 'M' && Wimdows::MouseLeftHandler() == &game::mouseLeftClick)
            throwAwayAct();
        else if (now - last <= 2)
            biddingAct(); // the bidding polls the button without pausing
        break;
    case Screen::Trick:
        if (humanWaits()) trickAct();
        break;
    case Screen::ScoreSheet:
        click(SHEET_GO_ON.x, SHEET_GO_ON.y);
        break;
    case Screen::StopPanel:
        // Only a quit opens it, and a quit was meant.
        click(STOP.x, STOP.y);
        break;
    case Screen::Rules:
        rulesAct();
        break;
    case Screen::Statistics:
        statisticsAct();
        break;
    case Screen::Review:
        reviewAct();
        break;
    default:
        break;
    }
}

void Driver::menuAct() {
    if (wantLoad) {
        wantLoad = false;
        click(MENU_LOAD.x, MENU_LOAD.y);
    } else if (gamesStarted >= gamesWanted && history && !statisticsVisited) {
        statisticsVisited = true;
        click(MENU_STATISTICS.x, MENU_STATISTICS.y);
    } else if (gamesStarted >= gamesWanted) {
        click(MENU_QUIT.x, MENU_QUIT.y);
    } else if (!rulesVisited && chance(0.15)) {
        rulesVisited = true;
        rulesClicks = uniform(2, 9);
        ++stats.rules;
        click(MENU_RULES.x, MENU_RULES.y);
    } else {
        ++gamesStarted;
        click(MENU_PLAY.x, MENU_PLAY.y);
    }
}

void Driver::nameAct() {
    if (nameTyped) {
        // The continue picture reacts once the dialog has registered its handler, and a
        // person clicks it after the typed letters have shown.
        if (nameByClick && Wimdows::MouseLeftHandler() == &design::quitgiveName &&
            Wimdows::KeysWaiting() == 0)
            click(NAME_GO_ON.x, NAME_GO_ON.y);
        return;
    }
    nameTyped = true;
    std::string name = chance(0.2) ? HIDDEN[uniform(0, 3)] : NAMES[uniform(0, 6)];
    for (const char* h : HIDDEN)
        stats.hiddenDecks += name == h ? 1u : 0u;
    // A Return on the empty line is refused: the player then types a name after all. The line
    // starts with the name of the game before, when there was one: Return takes that.
    if (name.empty()) {
        log('k', 13, 0);
        if (!offeredName.empty()) {
            typedName = offeredName;
            nameKnown = nameKnown && offeredKnown;
            nameByClick = false;
            return;
        }
        name.push_back('A');
    }
    for (char c : name) {
        log('k', static_cast<unsigned char>(c), 0);
    }
    typedName = name;
    nameByClick = false;
    if (name.size() >= 18) return; // the dialog takes 18 characters and closes by itself
    if (chance(0.8)) {
        log('k', 13, 0);
    } else {
        nameByClick = true;
    }
}

void Driver::rulesAct() {
    const std::uint32_t page = gamerules::Pagina();
    if (rulesClicks <= 0) {
        click(RULES_MENU.x, RULES_MENU.y);
        return;
    }
    --rulesClicks;
    if (page == 5 && !settings::on(settings::ECHTEPUNTEN) && chance(0.4)) {
        ++stats.realPoints;
        click(REAL_POINTS.x, REAL_POINTS.y);
    } else if (page == 1 || (page < 5 && chance(0.8))) {
        click(RULES_RIGHT.x, RULES_RIGHT.y);
    } else {
        click(RULES_LEFT.x, RULES_LEFT.y);
    }
}

// A bid as a sensible player makes it, with now and then a bold one to see every contract.
void Driver::biddingAct() {
    const Hand h = readHand();
    int choosable = -1;
    for (int s = 0; s < 4; ++s)
        if (aceChoosable(ACE[s])) choosable = (choosable < 0 || s == h.best) ? s : choosable;
    if (choosable >= 0) {
        press(ACE[choosable].x, ACE[choosable].y);
        return;
    }
    std::vector<int> shown;
    for (int m = 0; m <= game::SOLOSLIM; ++m)
        if (buttonShown(BUTTON[m])) shown.push_back(m);
    if (!shown.empty()) {
        auto has = [&](int m) { return std::find(shown.begin(), shown.end(), m) != shown.end(); };
        const auto best = static_cast<std::size_t>(h.best);
        const int L = h.length[best];
        const int tops = h.tops[best];
        int m = game::PAS;
        if (chance(0.06))
            m = shown[static_cast<std::size_t>(uniform(0, static_cast<int>(shown.size()) - 1))];
        else if (has(game::SOLO) && L >= 9)
            m = game::SOLO;
        else if (has(game::ABONDANCE) && L >= 7 && tops >= 3)
            m = game::ABONDANCE;
        else if (has(game::MISERIE) && h.highest <= 9)
            m = game::MISERIE;
        else if (has(game::VRAGEN) && L >= 5 && tops >= 2)
            m = game::VRAGEN;
        if (!has(m)) m = has(game::PAS) ? game::PAS : shown.front();
        press(BUTTON[m].x, BUTTON[m].y);
        return;
    }
    if (buttonShown(ARROW) || buttonShown(CROSS)) {
        const Point p = chance(0.35) ? ARROW : CROSS;
        press(p.x, p.y);
    }
}

// A legal card: the led suit when the hand holds it, anything else otherwise.
void Driver::trickAct() {
    // A game that will not end is left, and so is one played for a set number of deals.
    if (dealNo > 80 || (dealLimit > 0 && dealNo > dealLimit)) {
        click(QUIT.x, QUIT.y);
        return;
    }
    if (kind == Kind::Careful && chance(0.01)) {
        wantLoad = chance(0.9);
        click(SAVE.x, SAVE.y);
        return;
    }
    const std::vector<std::uint32_t> legal = scripted::playableCards();
    if (legal.empty()) fail("the human is to play but holds no card");
    const std::uint32_t pick =
        legal[static_cast<std::size_t>(uniform(0, static_cast<int>(legal.size()) - 1))];
    click(scripted::handColumnX(pick), 585);
}

// The newest deal of the list opens its review, once a visit; then back to the menu.
void Driver::statisticsAct() {
    const layout::Zone row = layout::statsRow(0);
    const bool listed = scripted::pixelsWhere(row.x, row.y, row.x + row.width - 1,
                                              row.y + row.height - 1, scripted::dark) > 0;
    if (listed && !reviewOpened) {
        reviewOpened = true;
        reviewSteps = uniform(3, 40);
        ++stats.reviews;
        click(STATS_ROW.x, STATS_ROW.y);
    } else {
        click(STATS_MENU.x, STATS_MENU.y);
    }
}

// A few steps through the deal, then now and then the deal once more, else back.
void Driver::reviewAct() {
    if (reviewSteps-- > 0) {
        click(REVIEW_ON.x, REVIEW_ON.y);
    } else if (!practiceGame && chance(0.5) &&
               scripted::pictureShown("opnieuw.bmp", layout::REVIEW_REPLAY.x,
                                      layout::REVIEW_REPLAY.y,
                                      static_cast<std::uint32_t>(layout::REVIEW_REPLAY.width),
                                      static_cast<std::uint32_t>(layout::REVIEW_REPLAY.height))) {
        reviewSteps = uniform(0, 5);
        click(REVIEW_REPLAY.x, REVIEW_REPLAY.y);
    } else {
        click(REVIEW_MENU.x, REVIEW_MENU.y);
    }
}

void Driver::throwAwayAct() {
    const std::vector<std::uint32_t> held = scripted::heldCards();
    if (!held.empty())
        click(scripted::handColumnX(
                  held[static_cast<std::size_t>(uniform(0, static_cast<int>(held.size()) - 1))]),
              585);
}

} // namespace soak

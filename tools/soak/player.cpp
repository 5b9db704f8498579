// The soak player's moves and the run itself. The careful player plays as a sensible person
// would; the chaotic one adds random presses, releases, double-clicks, keys and closing the
// window at random moments and places, and lets the careful moves keep the game going.
#include "tools/soak/player.h"

#include "game/StandardLib.h"
#include "game/records.h"
#include "game/trick.h"
#include "platform/headless.h"
#include "screens/gamerules.h"
#include "screens/scoresheet.h"
#include "screens/vorlan.h"
#include "tools/soak/driver.h"
#include "wimdows/Wimdows.h"
#include "wimdows/internal.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sstream>

namespace soak {
namespace {

namespace hl = platform::headless;

struct Point {
    std::int32_t x;
    std::int32_t y;
};

// The middle of each place a player clicks.
constexpr Point MENU_PLAY{190, 275}, MENU_RULES{460, 275}, MENU_LOAD{190, 425},
    MENU_QUIT{460, 425};
constexpr Point SAVE{60, 30}, QUIT{60, 75};
constexpr Point SHEET_GO_ON{505, 505}, NAME_GO_ON{405, 355};
constexpr Point RULES_LEFT{300, 114}, RULES_RIGHT{377, 114}, RULES_MENU{325, 633},
    REAL_POINTS{305, 597};
constexpr Point ARROW{415, 514}, CROSS{475, 514};
// The bid buttons in modesEN order (TROEL has none) and the aces in suit order.
constexpr Point BUTTON[11] = {{171, 195}, {469, 455}, {171, 260}, {171, 325},
                              {171, 390}, {171, 455}, {469, 195}, {-1, -1},
                              {469, 260}, {469, 325}, {469, 390}};
constexpr Point ACE[4] = {{323, 258}, {382, 323}, {323, 392}, {268, 323}};

const char* const NAMES[] = {"ANNA", "PIETER", "JAN DE VRIES", "Q", "", "ABCDEFGHIJKLMNOPQR",
                             "X1"};
const char* const HIDDEN[] = {"VUXO", "MADRIGO", "TULPA", "SOVIK"};

// The x of the human's k-th card (played ones counted) where only that card is hit.
std::int32_t columnX(std::uint32_t k) {
    return k < 12 ? 190 + 20 * static_cast<std::int32_t>(k) : 450;
}

bool buttonShown(Point p) {
    return p.x >= 0 && (!isGreen(p.x, p.y) || !isGreen(p.x - 40, p.y - 8));
}

bool aceChoosable(Point p) {
    return !isGreen(p.x, p.y) && !isRed(p.x, p.y);
}

std::size_t keysWaiting() {
    auto& m = Wimdows::detail::mod();
    std::lock_guard lock(m.input);
    return m.keybuf.size();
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
        if (c.dealed != 0 || !game::inHand(c))
            continue;
        ++h.length[c.color];
        h.tops[c.color] += c.number >= 11 ? 1 : 0;
        h.highest = std::max(h.highest, static_cast<int>(c.number));
    }
    for (int s = 1; s < 4; ++s)
        if (h.length[s] > h.length[h.best] ||
            (h.length[s] == h.length[h.best] && h.tops[s] > h.tops[h.best]))
            h.best = s;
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

void Driver::log(char what, std::int32_t x, std::int32_t y) {
    steps.push_back(Step{now, what, x, y});
}

void Driver::click(std::int32_t x, std::int32_t y) {
    log('c', x, y);
    hl::click(x, y);
}

void Driver::press(std::int32_t x, std::int32_t y) {
    log('p', x, y);
    hl::press(x, y);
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
    screen = readScreen();
    if (const char* shot = std::getenv("VORLAN_SOAK_SHOT");
        shot != nullptr && std::strtoull(shot, nullptr, 10) == now)
        hl::writePng(hl::shownFrame(), "/tmp/vorlan-soak-shot.png");
    observe();
    if (now - lastProgress > 3'600'000)
        fail("the game stood still for an hour of game time");
    act();
}

void Driver::act() {
    if (holding) {
        log('r', holdX, holdY);
        hl::release(holdX, holdY);
        holding = false;
        return;
    }
    if (kind == Kind::Chaos && chance(0.3)) {
        chaosAct();
        if (closed || chance(0.5))
            return;
    }
    carefulAct();
}

void Driver::carefulAct() {
    if (!menuSeen) { // the intro ends at a key
        if (!introWait || now > 40'000) {
            log('k', ' ', 0);
            hl::key(' ');
        }
        return;
    }
    switch (screen) {
    case Screen::Menu:
        menuAct();
        break;
    case Screen::Name:
        nameAct();
        break;
    case Screen::Table:
        if (game::gMode.load() == 'M' &&
            Wimdows::detail::mod().mouse.LeftDownProc.load() == &game::mouseLeftClick)
            throwAwayAct();
        else if (now - last <= 2)
            biddingAct(); // the bidding polls the button without pausing
        break;
    case Screen::Tricks:
        if (humanWaits())
            trickAct();
        break;
    case Screen::Sheet:
        click(SHEET_GO_ON.x, SHEET_GO_ON.y);
        break;
    case Screen::Rules:
        rulesAct();
        break;
    default:
        break;
    }
}

void Driver::menuAct() {
    if (wantLoad) {
        wantLoad = false;
        click(MENU_LOAD.x, MENU_LOAD.y);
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
        if (nameByClick &&
            Wimdows::detail::mod().mouse.LeftDownProc.load() == &design::quitgiveName &&
            keysWaiting() == 0)
            click(NAME_GO_ON.x, NAME_GO_ON.y);
        return;
    }
    nameTyped = true;
    std::string name = chance(0.2) ? HIDDEN[uniform(0, 3)] : NAMES[uniform(0, 6)];
    for (const char* h : HIDDEN)
        stats.hiddenDecks += name == h ? 1 : 0;
    for (char c : name) {
        log('k', static_cast<unsigned char>(c), 0);
        hl::key(static_cast<unsigned char>(c));
    }
    typedName = name;
    nameByClick = false;
    if (name.size() >= 18)
        return; // the dialog takes 18 characters and closes by itself
    if (chance(0.8)) {
        log('k', 13, 0);
        hl::key(13);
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
    if (page == 5 && !game::echtepunten.load() && chance(0.4)) {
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
        if (aceChoosable(ACE[s]))
            choosable = (choosable < 0 || s == h.best) ? s : choosable;
    if (choosable >= 0) {
        press(ACE[choosable].x, ACE[choosable].y);
        return;
    }
    std::vector<int> shown;
    for (int m = 0; m <= game::SOLOSLIM; ++m)
        if (buttonShown(BUTTON[m]))
            shown.push_back(m);
    if (!shown.empty()) {
        auto has = [&](int m) { return std::find(shown.begin(), shown.end(), m) != shown.end(); };
        const int L = h.length[h.best];
        const int tops = h.tops[h.best];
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
        if (!has(m))
            m = has(game::PAS) ? game::PAS : shown.front();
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
    if (dealNo > 80) { // a game that will not end is left
        click(QUIT.x, QUIT.y);
        return;
    }
    if (kind == Kind::Careful && chance(0.01)) {
        wantLoad = chance(0.9);
        click(SAVE.x, SAVE.y);
        return;
    }
    const std::uint32_t t = onTableCount();
    bool mustFollow = false;
    game::colorEN led = game::KLAV;
    if (t > 0) {
        for (const game::card& c : game::playCards)
            if (c.throwed && !c.played && c.dealed == 4 - t)
                led = c.color;
        for (const game::card& c : game::playCards)
            mustFollow = mustFollow || (c.dealed == 0 && game::inHand(c) && c.color == led);
    }
    std::vector<std::uint32_t> legal;
    std::uint32_t k = 0;
    for (const game::card& c : game::playCards) {
        if (c.dealed != 0)
            continue;
        if (game::inHand(c) && (!mustFollow || c.color == led))
            legal.push_back(k);
        ++k;
    }
    if (legal.empty())
        fail("the human is to play but holds no card");
    const std::uint32_t pick =
        legal[static_cast<std::size_t>(uniform(0, static_cast<int>(legal.size()) - 1))];
    click(columnX(pick), 585);
}

void Driver::throwAwayAct() {
    std::vector<std::uint32_t> held;
    std::uint32_t k = 0;
    for (const game::card& c : game::playCards) {
        if (c.dealed != 0)
            continue;
        if (game::inHand(c))
            held.push_back(k);
        ++k;
    }
    if (!held.empty())
        click(columnX(held[static_cast<std::size_t>(uniform(0, static_cast<int>(held.size()) - 1))]),
              585);
}

void Driver::chaosAct() {
    static const Point hot[] = {SAVE,        QUIT,       SHEET_GO_ON, NAME_GO_ON, RULES_LEFT,
                                RULES_RIGHT, RULES_MENU, REAL_POINTS, ARROW,      CROSS,
                                MENU_PLAY,   MENU_RULES, MENU_LOAD,   BUTTON[0],  BUTTON[1],
                                BUTTON[2],   BUTTON[3],  BUTTON[4],   BUTTON[5],  BUTTON[6],
                                BUTTON[8],   BUTTON[9],  BUTTON[10],  ACE[0],     ACE[1],
                                ACE[2],      ACE[3],     {325, 390},  {270, 325}, {380, 325}};
    if (chance(1.0 / 1500)) {
        log('w', 0, 0);
        closed = true;
        hl::closeWindow();
        return;
    }
    // Any press or key may end or change the name being typed.
    if (screen == Screen::Name)
        nameKnown = false;
    const int r = uniform(0, 99);
    const std::int32_t x = uniform(-5, 654);
    const std::int32_t y = uniform(-5, 654);
    if (r < 25) {
        click(x, y);
    } else if (r < 35) {
        log('p', x, y);
        hl::press(x, y);
    } else if (r < 45) {
        log('r', x, y);
        hl::release(x, y);
    } else if (r < 53) {
        log('d', x, y);
        hl::doubleClick(x, y);
    } else if (r < 63) {
        const auto code = static_cast<std::int32_t>(uniform(0, 255));
        log('k', code, 0);
        hl::key(static_cast<std::uint32_t>(code));
    } else if (r < 68) {
        log('R', x, y);
        hl::rightPress(x, y);
        log('U', x, y);
        hl::rightRelease(x, y);
    } else if (r < 80) { // the human's hand, anywhere along it
        click(uniform(175, 475), uniform(545, 625));
    } else {
        const Point p = hot[uniform(0, static_cast<int>(std::size(hot)) - 1)];
        if ((p.x == SAVE.x && p.y == SAVE.y) && screen == Screen::Tricks)
            wantLoad = chance(0.8);
        if (chance(0.3))
            log('d', p.x, p.y), hl::doubleClick(p.x, p.y);
        else
            click(p.x, p.y);
    }
}

std::string Driver::reportSteps() const {
    std::ostringstream s;
    const std::size_t from = steps.size() > 60 ? steps.size() - 60 : 0;
    s << "  the last " << steps.size() - from << " of " << steps.size() << " moves:\n";
    for (std::size_t i = from; i < steps.size(); ++i) {
        const Step& st = steps[i];
        s << "    " << st.ms << " ms: ";
        switch (st.what) {
        case 'c': s << "click " << st.x << "," << st.y; break;
        case 'p': s << "press " << st.x << "," << st.y; break;
        case 'r': s << "release " << st.x << "," << st.y; break;
        case 'd': s << "double-click " << st.x << "," << st.y; break;
        case 'k': s << "key " << st.x; break;
        case 'R': s << "right press " << st.x << "," << st.y; break;
        case 'U': s << "right release " << st.x << "," << st.y; break;
        case 'w': s << "close the window"; break;
        default: s << "?"; break;
        }
        s << "\n";
    }
    return s.str();
}

void Stats::add(const Stats& o) {
    runs += o.runs;
    games += o.games;
    gamesFinished += o.gamesFinished;
    deals += o.deals;
    tricks += o.tricks;
    saves += o.saves;
    loads += o.loads;
    quits += o.quits;
    closes += o.closes;
    rules += o.rules;
    realPoints += o.realPoints;
    hiddenDecks += o.hiddenDecks;
    virtualMs += o.virtualMs;
    for (std::size_t i = 0; i < contracts.size(); ++i) {
        contracts[i] += o.contracts[i];
        made[i] += o.made[i];
    }
    violations += o.violations;
}

RunResult playRun(Kind kind, std::uint64_t runSeed, Stats& stats) {
    std::remove("save.txt");
    std::remove("save.txt.new");
    // What a run that ended by closing the window left behind; a real program would have ended.
    game::gMode = 0;
    game::mouse = false;
    hl::reset();
    hl::setTimeLimit(48ull * 3600 * 1000);
    Driver d(kind, runSeed, stats);
    hl::setSleepHook([&d](std::uint64_t nowMs) { d.onSleep(nowMs); });
    RunResult result;
    ++stats.runs;
    try {
        const int status = vorlan::run();
        if (status != 0)
            d.failure = "the program ended with status " + std::to_string(status);
    } catch (const Stop&) {
    } catch (const hl::WindowClosed&) {
        if (!d.closed)
            d.failure = "the program body ended as if the window was closed";
        ++stats.closes;
    } catch (const hl::TimeLimitReached&) {
        d.failure = "the run did not end within two days of game time";
    } catch (const std::exception& e) {
        d.failure = std::string("exception: ") + e.what();
    }
    hl::setSleepHook({});
    if (Wimdows::State() == Wimdows::STATE_ACTIVE)
        Wimdows::KillWindow();
    game::gMode = 0;
    stats.virtualMs += d.now;
    if (!d.failure.empty()) {
        ++stats.violations;
        std::ostringstream s;
        s << "VIOLATION (" << (kind == Kind::Careful ? "careful" : "chaos") << " player, run seed "
          << runSeed << "): " << d.failure << "\n  repeat it: vorlan-soak --player "
          << (kind == Kind::Careful ? "careful" : "chaos") << " --run-seed " << runSeed << "\n"
          << d.reportSteps();
        result.violation = true;
        result.report = s.str();
    }
    return result;
}

} // namespace soak

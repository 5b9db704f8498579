// SPDX-License-Identifier: GPL-3.0-or-later
// The chaotic player's moves, and a whole run of the program with either player.
#include "game/play.h"
#include "game/record.h"
#include "game/records.h"
#include "platform/headless.h"
#include "screens/vorlan.h"
#include "sterk/sterk.h"
#include "tools/soak/driver.h"
#include "tools/soak/places.h"
#include "wimdows/Wimdows.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

namespace soak {

namespace hl = platform::headless;

void Driver::chaosAct() {
    static const Point hot[] = {
        SAVE,        QUIT,       SHEET_GO_ON, NAME_GO_ON, RULES_LEFT, RULES_RIGHT, RULES_MENU,
        REAL_POINTS, ARROW,      CROSS,       MENU_PLAY,  MENU_RULES, MENU_LOAD,   BUTTON[0],
        BUTTON[1],   BUTTON[2],  BUTTON[3],   BUTTON[4],  BUTTON[5],  BUTTON[6],   BUTTON[8],
        BUTTON[9],   BUTTON[10], ACE[0],      ACE[1],     ACE[2],     ACE[3],      {325, 390},
        {270, 325},  {380, 325}, PLAY_ON};
    if (chance(1.0 / 1500)) {
        log('w', 0, 0);
        closed = true;
        return;
    }
    // Any press or key may end or change the name being typed.
    if (screen == Screen::NameEntry) nameKnown = false;
    const int r = uniform(0, 99);
    const std::int32_t x = uniform(-5, 654);
    const std::int32_t y = uniform(-5, 654);
    if (r < 25) {
        click(x, y);
    } else if (r < 35) {
        log('p', x, y);
    } else if (r < 45) {
        log('r', x, y);
    } else if (r < 53) {
        log('d', x, y);
    } else if (r < 63) {
        const auto code = static_cast<std::int32_t>(uniform(0, 255));
        log('k', code, 0);
    } else if (r < 68) {
        log('R', x, y);
        log('U', x, y);
    } else if (r < 80) { // the human's hand, anywhere along it
        click(uniform(175, 475), uniform(545, 625));
    } else {
        const Point p = hot[uniform(0, static_cast<int>(std::size(hot)) - 1)];
        if ((p.x == SAVE.x && p.y == SAVE.y) && screen == Screen::Trick) wantLoad = chance(0.8);
        if (chance(0.3))
            log('d', p.x, p.y);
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
        const MoveKind* k = moveKind(st.what);
        s << (k != nullptr ? k->told : "?");
        if (k != nullptr && k->shown == 1) s << " " << st.x;
        if (k != nullptr && k->shown == 2) s << " " << st.x << "," << st.y;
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
    reviews += o.reviews;
    practices += o.practices;
    virtualMs += o.virtualMs;
    seconds += o.seconds;
    for (std::size_t i = 0; i < contracts.size(); ++i) {
        contracts[i] += o.contracts[i];
        made[i] += o.made[i];
    }
    violations += o.violations;
}

bool enterWorkDir(const std::string& assets, std::string& dir) {
    namespace fs = std::filesystem;
    const fs::path from = fs::absolute(assets);
    if (!fs::exists(from / "play.bmp") || !fs::exists(from / "test.txt")) {
        std::fprintf(stderr, "%s does not hold the game's pictures and deck files\n", from.c_str());
        return false;
    }
    dir = (fs::temp_directory_path() / "vorlan-soak-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) return false;
    for (const auto& e : fs::directory_iterator(from))
        fs::create_symlink(e.path(), fs::path(dir) / e.path().filename());
    fs::current_path(dir);
    // The program's settings file goes to the work folder, never to the user's own; a switch to
    // the strong players keeps them quick, since the soak checks rules, not strength.
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    sterk::settings.playSamples = 2;
    sterk::settings.bidSamples = 2;
    sterk::settings.threads = 1;
    return true;
}

RunResult playRun(Kind kind, std::uint64_t runSeed, Stats& stats, std::uint32_t dealLimit) {
    std::remove("save.txt");
    std::remove("save.txt.new");
    std::remove(fileSystem::KEPT_FILE);
    std::remove("history.txt");
    std::remove("coach.txt");
    // Thousands of games would wait for the disk at every deal, so most runs make the records
    // without writing them; one in four keeps them, to visit what is made of them.
    const bool history = runSeed % 4 == 0;
    game::keepHistory(history);
    // Each run starts as a fresh program would: what an earlier run (one ended by closing the
    // window in particular) left in the game's and the window layer's variables is cleared.
    // The window's close at the end of every run has already let go of the mouse buttons.
    game::gMode = 0;
    game::mouse = false;
    game::forgetLastName();
    const char* keep = std::getenv("VORLAN_SOAK_KEEP"); // for finding what a run inherits
    const std::string kept = keep != nullptr ? keep : "";
    if (kept.find('p') == std::string::npos) {
        game::playCards = {};
        game::playedCards = {};
    }
    if (kept.find('c') == std::string::npos) Wimdows::OnMouseLeft(nullptr);
    if (kept.find('k') == std::string::npos) Wimdows::FlushKeys();
    hl::reset();
    hl::setTimeLimit(48ull * 3600 * 1000);
    Driver d(kind, runSeed, stats);
    d.dealLimit = dealLimit;
    d.history = history;
    hl::setSleepHook([&d](std::uint64_t nowMs) { d.onSleep(nowMs); });
    game::setIllegalCardHook(noteIllegalCard);
    RunResult result;
    ++stats.runs;
    try {
        const int status = vorlan::run();
        if (status != 0) d.failure = "the program ended with status " + std::to_string(status);
    } catch (const Stop&) {
    } catch (const hl::WindowClosed&) {
        if (!d.closed) d.failure = "the program body ended as if the window was closed";
        ++stats.closes;
    } catch (const hl::TimeLimitReached&) {
        d.failure = "the run did not end within two days of game time";
    } catch (const std::exception& e) {
        d.failure = std::string("exception: ") + e.what();
    }
    hl::setSleepHook({});
    // Closes the window, or joins the thread of one the player closed.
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

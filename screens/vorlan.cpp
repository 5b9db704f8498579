// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/vorlan.h"

#include "game/StandardLib.h"
#include "game/record.h"
#include "panels/review_coach.h"
#include "panels/stoppanel.h"
#include "persistence/settings.h"
#include "screens/gamerules.h"
#include "screens/intro.h"
#include "screens/keptgame.h"
#include "screens/layout.h"
#include "screens/menu.h"
#include "screens/settingspage.h"
#include "wimdows/Wimdows.h"

namespace vorlan {

namespace {

// The coach's thread ends before the program does, however the program body ends (a window
// closed by the player ends it from any wait): the thread must never outlive what it reads.
struct MarksStop {
    MarksStop() = default;
    MarksStop(const MarksStop&) = delete;
    MarksStop& operator=(const MarksStop&) = delete;
    ~MarksStop() { reviewcoach::stopMarks(); }
};

} // namespace

int run() {
    const MarksStop marksStop;
    StandardLib::Start();
    gamerules::Start();
    // The coach gives tips at the table and marks in the review; the settings page offers its
    // switch.
    reviewcoach::install();
    game::onDealKept(reviewcoach::markLater);
    settingspage::offerTips(true);
    stoppanel::useRulesPages(gamerules::gameRules);
    // The settings are remembered between runs.
    const std::string file = settings::path();
    settings::publish(settings::read(file));
    settingspage::useSettings(file);
    constexpr auto side = static_cast<std::uint32_t>(layout::WINDOW_SIZE);
    Wimdows::Window("Vorlan", side, side);
    if (Wimdows::State() != Wimdows::STATE_ACTIVE) return 1;
    intro::playIntro();
    keptgame::offer();
    while (!stoppanel::programEnds() && mainmenu::menu()) {
    }
    // The window is closed and released before the process ends.
    Wimdows::KillWindow();
    return 0;
}

} // namespace vorlan

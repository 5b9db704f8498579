// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/vorlan.h"

#include "game/StandardLib.h"
#include "game/record.h"
#include "panels/review_coach.h"
#include "panels/stoppanel.h"
#include "persistence/settings.h"
#include "screens/gamerules.h"
#include "screens/intro.h"
#include "screens/layout.h"
#include "screens/menu.h"
#include "screens/settingspage.h"
#include "wimdows/Wimdows.h"

namespace vorlan {

int run() {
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
    while (mainmenu::menu()) {
    }
    // The window is closed and released before the process ends, and the coach's thread stops.
    Wimdows::KillWindow();
    reviewcoach::stopMarks();
    return 0;
}

} // namespace vorlan

#include "screens/vorlan.h"

#include "game/StandardLib.h"
#include "screens/gamerules.h"
#include "screens/intro.h"
#include "screens/menu.h"
#include "wimdows/Wimdows.h"

namespace vorlan {

int run() {
    StandardLib::Start();
    gamerules::Start();
    Wimdows::Window("Vorlan", 650, 650);
    if (Wimdows::State() != Wimdows::STATE_ACTIVE) return 1;
    intro::playIntro();
    while (mainmenu::menu()) {
    }
    // The window is closed and released before the process ends.
    Wimdows::KillWindow();
    return 0;
}

} // namespace vorlan

// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/autoplay.h"
#include "game/pertable.h"
#include "persistence/settings.h"

#include "game/trickrules.h"
#include "screens/design.h"

namespace game::autoplay {
namespace {

VORLAN_PER_TABLE bool settled = false;

} // namespace

Playable humanPlayable(const CardAr& pack) {
    std::uint32_t onTable = 0;
    for (const card& c : pack)
        onTable += c.throwed && !c.played ? 1 : 0;
    // The human plays after onTable cards of the trick, so the leader sits onTable seats back.
    const std::uint32_t leader = (4 - onTable) % 4;
    Playable p;
    for (std::uint32_t i = 0; i < pack.size(); ++i) {
        if (!mayPlay(pack, 0, i, leader)) continue;
        if (p.count++ == 0) p.first = i;
    }
    return p;
}

void beginPhase() {
    settled = false;
}

void checkDecided(const DealInPlay& deal) {
    if (settled || !settings::on(settings::AFRONDEN)) return;
    settled = restIsDecided(deal).decided;
    if (!settled) return;
    design::drawTableNote(DECIDED_NOTE);
    design::shownPause(DECIDED_NOTE_MS, chosenPace());
}

bool decided() {
    return settled;
}

Pace paceNow() {
    return settled ? Pace::SNEL : chosenPace();
}

std::uint32_t cardForHuman() {
    const Playable p = humanPlayable(playCards);
    // Once the deal is decided any card gives the same points: the first that may go.
    const bool given =
        p.count > 0 && (settled || (settings::on(settings::ENIGEKAART) && p.count == 1));
    if (!given) return NOCARD;
    design::shownPause(SINGLE_CARD_MS, paceNow());
    return p.first;
}

} // namespace game::autoplay

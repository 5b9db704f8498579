// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/lasttrick.h"

#include "game/pertable.h"
#include "game/trick.h"
#include "screens/design.h"
#include "screens/focus.h"
#include "screens/layout.h"
#include "wimdows/Wimdows.h"

#include <algorithm>
#include <array>
#include <atomic>

namespace game::lasttrick {
namespace {

struct Trick {
    bool known = false;
    std::array<card, 4> cards{};
    std::uint32_t winner = 0;
};
VORLAN_PER_TABLE Trick previous;

// The view is up; the hand refuses cards meanwhile (read by the click handler).
VORLAN_PER_TABLE std::atomic<bool> up{false};
// The four trick slots with their green surrounds, as the table showed them before the view.
VORLAN_PER_TABLE Wimdows::SavedArea table;

layout::Box slotsArea() {
    layout::Box all = layout::seats[0].surround;
    for (const layout::Seat& s : layout::seats) {
        all = {std::min(all.x0, s.surround.x0), std::min(all.y0, s.surround.y0),
               std::max(all.x1, s.surround.x1), std::max(all.y1, s.surround.y1)};
    }
    return all;
}

// The winner's card is outlined inside its slot's green surround.
void outline(const layout::Zone& c) {
    focus::drawOutline({c.x - 2, c.y - 2, c.x + c.width + 1, c.y + c.height + 1});
}

void show() {
    const layout::Box area = slotsArea();
    table = Wimdows::SaveArea(area.x0, area.y0, area.x1, area.y1);
    up = true;
    design::DrawThrownRectangle();
    for (const card& c : previous.cards) {
        const layout::Zone at = layout::trickCard(c.dealed);
        design::drawCard(static_cast<std::uint32_t>(at.x), static_cast<std::uint32_t>(at.y),
                         chooseCard(c).data(), true);
    }
    outline(layout::trickCard(previous.winner));
    Wimdows::UpdateWindow();
}

} // namespace

void remember(const CardAr& pile, std::uint32_t j, std::uint32_t winner) {
    if (j < 4 || j > pile.size()) {
        forget();
        return;
    }
    for (std::uint32_t k = 0; k < 4; ++k)
        previous.cards[k] = pile[j - 4 + k];
    previous.winner = winner;
    previous.known = true;
}

void forget() {
    previous.known = false;
}

bool any() {
    return previous.known;
}

void follow() {
    const bool held = Wimdows::KeyHeld(focus::LAST_TRICK) || Wimdows::MouseRight();
    if (held && previous.known && !up) {
        show();
    } else if (!held && up) {
        end();
    }
}

void end() {
    if (!up) return;
    Wimdows::RestoreArea(table);
    // A card the human played while the view was being drawn lies in its slot again.
    for (std::uint32_t i = 0; i < playCards.size(); ++i) {
        const card& c = playCards[i];
        if (c.dealed == 0 && c.throwed && !c.played) drawCardToPlay(i);
    }
    Wimdows::UpdateWindow();
    up = false;
}

bool shown() {
    return up;
}

} // namespace game::lasttrick

// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/takeback.h"
#include "game/pertable.h"

#include "screens/design.h"
#include "screens/layout.h"
#include "wimdows/Wimdows.h"
#include "words/words.h"

#include <atomic>

namespace takeback {
namespace {

VORLAN_PER_TABLE std::atomic<bool> possible{false};
// Set on the window thread: the button shows, and it was pressed.
VORLAN_PER_TABLE std::atomic<bool> accepting{false};
VORLAN_PER_TABLE std::atomic<bool> pressed{false};
VORLAN_PER_TABLE bool shown = false;
VORLAN_PER_TABLE Wimdows::SavedArea under;

// The button's shadow reaches one pixel before its face and three past it.
constexpr std::int32_t SHADOW = 3;

} // namespace

void offer(bool on) {
    possible = on;
}

bool offered() {
    return possible.load();
}

void begin() {
    end();
    if (!possible.load()) return;
    const layout::Zone& z = layout::TAKE_BACK;
    under = Wimdows::SaveArea(z.x - 1, z.y - 1, z.x + z.width + SHADOW, z.y + z.height + SHADOW);
    design::drawWordButton(words::TAKE_BACK_BUTTON, z);
    Wimdows::UpdateWindow();
    shown = true;
    pressed = false;
    accepting = true;
}

void end() {
    accepting = false;
    pressed = false;
    if (!shown) return;
    shown = false;
    Wimdows::RestoreArea(under);
    Wimdows::UpdateWindow();
}

bool asks(const focus::Stroke& stroke) {
    return stroke.ctrlAnd(KEY) && possible.load();
}

bool pressAt(std::int32_t x, std::int32_t y) {
    if (!accepting.load() || !layout::TAKE_BACK.holds(x, y)) return false;
    pressed = true;
    return true;
}

void check() {
    if (pressed.exchange(false) && possible.load()) takeBack();
}

void takeBack() {
    end();
    throw Asked{};
}

} // namespace takeback

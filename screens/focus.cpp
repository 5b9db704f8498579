// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/focus.h"

#include "game/pertable.h"
#include "wimdows/Wimdows.h"

#include <array>
#include <atomic>

namespace focus {
namespace {

// The player has used a key that moves the focus; it stays visible for the rest of the run.
VORLAN_PER_TABLE std::atomic<bool> visible{false};

// An outline's four sides and what they cover, to be put back when it goes; what they surround
// is left to the screen.
struct Outline {
    std::array<Wimdows::SavedArea, 4> under;
    layout::Zone zone{};
    std::int32_t near = 0; // how far the outline starts before the zone's corner
    std::int32_t far = 0;  // and how far it reaches past the zone's size
    bool drawn = false;
};
VORLAN_PER_TABLE Outline focusOutline;
VORLAN_PER_TABLE Outline coachMark;

// The focus runs two pixels outside a button's shadow, which reaches one pixel past the picture
// on the top and left and four on the right and bottom; the coach's mark runs just outside it.
constexpr std::int32_t NEAR_SIDE = 3;
constexpr std::int32_t FAR_SIDE = 5;
constexpr std::int32_t THICK = 2;

void draw(Outline& o, const layout::Zone& zone, std::int32_t near, std::int32_t far,
          std::uint32_t color) {
    const layout::Box outer{zone.x - near, zone.y - near, zone.x + zone.width + far,
                            zone.y + zone.height + far};
    const std::array<layout::Box, 4> sides = outlineSides(outer);
    for (std::size_t i = 0; i < sides.size(); ++i)
        o.under[i] = Wimdows::SaveArea(sides[i].x0, sides[i].y0, sides[i].x1, sides[i].y1);
    drawOutline(outer, color);
    o.zone = zone;
    o.near = near;
    o.far = far;
    o.drawn = true;
}

void erase(Outline& o) {
    if (!o.drawn) return;
    o.drawn = false;
    for (const Wimdows::SavedArea& side : o.under)
        Wimdows::RestoreArea(side);
}

// The mark changes under the focus: the focus goes first and comes back last, so that each
// outline puts back exactly what it covered.
template <typename Change> void underFocus(Change change) {
    const bool focused = focusOutline.drawn;
    erase(focusOutline);
    change();
    if (focused) {
        draw(focusOutline, focusOutline.zone, focusOutline.near, focusOutline.far, OUTLINE_COLOR);
    }
    Wimdows::UpdateWindow();
}

} // namespace

bool next(Stroke& stroke) {
    std::uint32_t code = 0;
    if (!Wimdows::GetKeyStroke(code)) return false;
    stroke.key = code & 255;
    stroke.shift = (code & Wimdows::KEY_SHIFT) != 0;
    stroke.ctrl = (code & Wimdows::KEY_CTRL) != 0;
    return true;
}

void beginWait() {
    Wimdows::FlushKeys();
    Wimdows::ForgetPresses();
}

int stepOf(const Stroke& stroke) {
    int step = 0;
    if (stroke.is(LEFT) || stroke.is(UP) || (stroke.is(TAB) && stroke.shift)) step = -1;
    if (stroke.is(RIGHT) || stroke.is(DOWN) || (stroke.is(TAB) && !stroke.shift)) step = 1;
    if (step != 0) visible = true;
    return step;
}

std::size_t moved(std::size_t at, std::size_t count, int steps) {
    if (count == 0) return 0;
    const auto n = static_cast<std::int64_t>(count);
    const std::int64_t to = (static_cast<std::int64_t>(at) + steps) % n;
    return static_cast<std::size_t>(to < 0 ? to + n : to);
}

std::array<layout::Box, 4> outlineSides(const layout::Box& outer) {
    const auto [x0, y0, x1, y1] = outer;
    return {{{x0, y0, x1, y0 + THICK - 1},
             {x0, y1 - THICK + 1, x1, y1},
             {x0, y0 + THICK, x0 + THICK - 1, y1 - THICK},
             {x1 - THICK + 1, y0 + THICK, x1, y1 - THICK}}};
}

void drawOutline(const layout::Box& outer, std::uint32_t color) {
    for (const layout::Box& b : outlineSides(outer))
        Wimdows::Rectangle(b.x0, b.y0, b.x1, b.y1, color, true);
}

namespace {

// The outline from near pixels before the zone's corner to far pixels past its size.
void outline(const layout::Zone& zone, std::int32_t near, std::int32_t far) {
    hide();
    if (!visible) return;
    draw(focusOutline, zone, near, far, OUTLINE_COLOR);
    Wimdows::UpdateWindow();
}

} // namespace

void show(const layout::Zone& zone) {
    outline(zone, NEAR_SIDE, FAR_SIDE);
}

void showInside(const layout::Zone& zone) {
    outline(zone, 0, -1);
}

void hide() {
    if (!focusOutline.drawn) return;
    erase(focusOutline);
    Wimdows::UpdateWindow();
}

bool drawn() {
    return focusOutline.drawn;
}

void mark(const layout::Zone& zone) {
    underFocus([&zone] {
        erase(coachMark);
        draw(coachMark, zone, NEAR_SIDE + THICK, FAR_SIDE + THICK, COACH_COLOR);
    });
}

void unmark() {
    if (coachMark.drawn) underFocus([] { erase(coachMark); });
}

} // namespace focus

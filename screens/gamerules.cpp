// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/gamerules.h"

#include "game/records.h"
#include "persistence/settings.h"
#include "screens/design.h"
#include "screens/focus.h"
#include "screens/layout.h"
#include "screens/settingspage.h"
#include "wimdows/Wimdows.h"

#include <atomic>

namespace gamerules {
namespace {

// The page and the click handler's request are written on the window thread and polled here.
std::atomic<std::uint32_t> pagina{1};
// 0 none yet, 1 back to the main menu, 2 draw again, 3 real points asked for (the main thread
// shows the message and switches them on).
std::atomic<std::uint32_t> q{0};
constexpr std::uint32_t REAL_POINTS_ASKED = 3;
std::int32_t pijl1_x = layout::RULES_LEFT.x;
std::int32_t pijl2_x = layout::RULES_RIGHT.x;
std::int32_t pijl_y = layout::RULES_LEFT.y;

constexpr std::uint32_t LAST_PAGE = 5;
constexpr std::uint32_t POLL_MS = 50;
constexpr std::uint32_t REAL_POINTS_SHOWN_MS = 2000;

struct Page {
    const char* picture;
    const char* left;
    const char* right;
};

// The arrow that leads nowhere is drawn with its inactive picture.
constexpr Page pages[LAST_PAGE] = {
    {"gamerules1.bmp", "pijlspelregels2.bmp", "anderepijlspelregels.bmp"},
    {"gamerules2.bmp", "pijlspelregels.bmp", "anderepijlspelregels.bmp"},
    {"gamerules3.bmp", "pijlspelregels.bmp", "anderepijlspelregels.bmp"},
    {"gamerules4.bmp", "pijlspelregels.bmp", "anderepijlspelregels.bmp"},
    {"puntentelling.bmp", "pijlspelregels.bmp", "anderepijlspelregels2.bmp"},
};

void drawPicture(const char* file, std::uint32_t width, std::uint32_t height, std::int32_t x,
                 std::int32_t y) {
    Wimdows::DrawPicture(file, width, height, x, y);
}

// An arrow's zone lies where the arrow was last drawn.
layout::Zone arrowAt(std::int32_t left) {
    layout::Zone zone = layout::RULES_LEFT;
    zone.x = left;
    zone.y = pijl_y;
    return zone;
}

// A picture that fills a zone of the screen.
void drawPicture(const char* file, const layout::Zone& z) {
    drawPicture(file, static_cast<std::uint32_t>(z.width), static_cast<std::uint32_t>(z.height),
                z.x, z.y);
}

// The scoring page is drawn with its switch off; once real points are on, the switch is shown on.
void drawSwitchState() {
    if (pagina == LAST_PAGE && settings::on(settings::ECHTEPUNTEN))
        drawPicture("puntentelling_aan.bmp", 349, 33, 281, 581);
}

void showRealPointsMessage() {
    design::clearScreen();
    Wimdows::SetFont(1, Wimdows::SHEET_GREY);
    Wimdows::Text("De echte punten worden gebruikt!!", 225, 275);
    Wimdows::UpdateWindow();
    Wimdows::Sleep(REAL_POINTS_SHOWN_MS);
}

void pressAt(const layout::Zone& zone) {
    const layout::Point p = zone.middle();
    gamerulesswitchpage(p.x, p.y);
}

// Left and Right turn the pages as the arrows do, Escape or Backspace goes back to the main
// menu, and Space on the scoring page switches real points on, or off again.
void readKeys() {
    focus::Stroke k;
    while (q == 0 && focus::next(k)) {
        if (k.is(focus::LEFT)) {
            pressAt(arrowAt(pijl1_x));
        } else if (k.is(focus::RIGHT)) {
            pressAt(arrowAt(pijl2_x));
        } else if (k.is(focus::ESCAPE) || k.is(focus::BACKSPACE)) {
            pressAt(layout::RULES_MENU);
        } else if (k.is(focus::SPACE) && pagina == LAST_PAGE &&
                   !settings::on(settings::ECHTEPUNTEN)) {
            pressAt(layout::RULES_REAL_POINTS);
        } else if (k.is(focus::SPACE) && pagina == LAST_PAGE) {
            settings::change(settings::ECHTEPUNTEN, 0);
            settingspage::keep();
            q = 2;
        }
    }
}

} // namespace

std::uint32_t Pagina() {
    return pagina;
}

void Start() {
    pagina = 1;
    settings::change(settings::ECHTEPUNTEN, 0);
}

void gameRules() {
    // Keys pressed before the rules opened are dropped; those pressed while a page is drawn anew
    // are kept, so that Right pressed four times turns four pages.
    focus::beginWait();
    do {
        pijl1_x = layout::RULES_LEFT.x;
        pijl2_x = layout::RULES_RIGHT.x;
        pijl_y = layout::RULES_LEFT.y;
        drawGamerules();
        Wimdows::OnMouseLeft(gamerulesswitchpage);
        while (q == 0) {
            Wimdows::WaitInput(POLL_MS);
            readKeys();
        }
        if (q == REAL_POINTS_ASKED) {
            showRealPointsMessage();
            settings::change(settings::ECHTEPUNTEN, 1);
            settingspage::keep();
            q = 2;
        }
    } while (q == 2);
}

void drawGamerules() {
    q = 0;
    const Page& page = pages[pagina - 1];
    design::clearScreen();
    Wimdows::Rectangle(0, 0, layout::WINDOW_SIZE, layout::WINDOW_SIZE, Wimdows::RULES_GREEN, true);
    drawPicture("titelspelregels.bmp", 505, 55, 73, 20);
    drawPicture(page.left, arrowAt(pijl1_x));
    drawPicture(page.right, arrowAt(pijl2_x));
    drawPicture(page.picture, static_cast<std::uint32_t>(layout::WINDOW_SIZE), 500, 0, 130);
    drawSwitchState();
    drawPicture("hoofdmenu.bmp", layout::RULES_MENU);
    Wimdows::UpdateWindow();
}

void gamerulesswitchpage(std::int32_t x, std::int32_t y) {
    std::uint32_t page = pagina;
    std::uint32_t request = 0;
    if (page < LAST_PAGE && arrowAt(pijl2_x).holds(x, y)) {
        ++page;
        request = 2;
    } else if (page > 1 && arrowAt(pijl1_x).holds(x, y)) {
        --page;
        request = 2;
    }
    if (layout::RULES_MENU.holds(x, y)) {
        design::clearScreen();
        request = 1;
    }
    // The message waits two seconds, which the window thread never does: it only asks.
    if (page == LAST_PAGE && layout::RULES_REAL_POINTS.holds(x, y)) request = REAL_POINTS_ASKED;
    // The request goes last, so that the main thread sees the page and the switch with it.
    pagina = page;
    if (request != 0) q = request;
}

} // namespace gamerules

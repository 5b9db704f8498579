// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/scripted/screens.h"

#include "screens/layout.h"
#include "tools/scripted/reader.h"

namespace scripted {
namespace {
constexpr auto SIDE = static_cast<std::uint32_t>(layout::WINDOW_SIZE);
} // namespace

const char* nameOf(Screen s) {
    constexpr const char* names[] = {"unknown",  "intro",      "menu",       "name entry",
                                     "bidding",  "throw-away", "trick",      "score sheet",
                                     "winner",   "loser",      "rules",      "message",
                                     "settings", "stop panel", "statistics", "review"};
    return names[static_cast<int>(s)];
}

bool stopPanelShown() {
    const layout::Zone& p = layout::STOP_PANEL;
    return pixel(p.x, p.y + p.height / 2) == BLACK && pixel(p.x + 3, p.y + 3) == SHEET &&
           pixel(p.x + p.width - 3, p.y + p.height - 3) == SHEET && isGreen(5, 5);
}

// The main-menu picture at the foot of the statistics page and of the review.
bool backToMenuShown() {
    const layout::Zone& z = layout::STATS_MENU;
    return !isGreen(z.x + 8, z.y + 12) && !isGreen(z.x + z.width - 8, z.y + 12) &&
           pictureShown("hoofdmenu.bmp", z.x, z.y, static_cast<std::uint32_t>(z.width),
                        static_cast<std::uint32_t>(z.height));
}

// The review's word button at the same place, which goes back where the review came from.
bool reviewBackShown() {
    const layout::Zone& z = layout::REVIEW_MENU;
    const std::uint32_t face = platform::headless::toPixel(Wimdows::NOTE_YELLOW);
    return pixel(z.x + 3, z.y + 3) == face &&
           pixel(z.x + z.width - 4, z.y + z.height - 4) == face &&
           pixel(z.x, z.y + z.height / 2) == BLACK;
}

Screen glance() {
    if (stopPanelShown()) return Screen::StopPanel;
    const std::uint32_t corner = pixel(5, 5);
    if (corner == RULES_GREEN) return Screen::Rules;
    // Low in the dialog: the menu's play and rules buttons may still be drawn over its top
    // corners by a press that reached the menu's handler while the dialog opened.
    if (pixel(300, 370) == DIALOG && pixel(199, 370) == 0) return Screen::NameEntry;
    if (pixel(105, 130) == SHEET && pixel(99, 300) == 0) return Screen::ScoreSheet;
    if (corner != GREEN) return Screen::Unknown;
    // The review has its arrows at the foot on the left, the statistics page in the list.
    static_assert(layout::STATS_MENU.x == layout::REVIEW_MENU.x &&
                  layout::STATS_MENU.y == layout::REVIEW_MENU.y);
    if (backToMenuShown())
        return isGreen(layout::REVIEW_BACK.middle().x, layout::REVIEW_BACK.middle().y)
                   ? Screen::Statistics
                   : Screen::Review;
    if (reviewBackShown()) return Screen::Review;
    // The top edge of the human's hand zone: cards are drawn from one row below it.
    if (isRed(300, 549)) return isGreen(60, 30) ? Screen::Bidding : Screen::Trick;
    if (!isGreen(135, 420) && !isGreen(405, 420)) return Screen::Menu;
    return Screen::Message;
}

Screen look() {
    if (stopPanelShown()) return Screen::StopPanel;
    if (pictureShown("intro.bmp", 1, 1, SIDE, SIDE, 0.95, 3, 50)) return Screen::Intro;
    if (pictureShown("titelspelregels.bmp", 73, 20, 505, 55)) return Screen::Rules;
    if (pictureShown("titelinstellingen.bmp", 73, 20, 505, 55)) return Screen::Settings;
    const layout::Zone& end = layout::END_BANNER;
    const auto w = static_cast<std::uint32_t>(end.width);
    const auto h = static_cast<std::uint32_t>(end.height);
    if (pictureShown("winner.bmp", end.x, end.y, w, h)) return Screen::Winner;
    if (pictureShown("loser.bmp", end.x, end.y, w, h)) return Screen::Loser;
    if (pixel(105, 130) == SHEET && pixel(99, 124) == BLACK &&
        pictureShown("naamgaverder.bmp", 470, 495, 70, 20))
        return Screen::ScoreSheet;
    if (pixel(205, 280) == DIALOG && pixel(199, 274) == BLACK) return Screen::NameEntry;
    if (pictureShown("vorlan.bmp", 75, 45, 500, 120)) return Screen::Menu;
    if (pixel(470, 600) == RED && pixel(101, 300) == RED) {
        if (pictureShown("save.bmp", 15, 15, 90, 30) ||
            pictureShown("save.bmp", 17, 17, 90, 30, 0.8))
            return Screen::Trick;
        // The throw-away's instruction line, written in black above the table.
        if (pixelsWhere(120, 150, 400, 168, dark) > 30) return Screen::ThrowAway;
        return Screen::Bidding;
    }
    return Screen::Unknown;
}

int rulesPage() {
    constexpr const char* pages[5] = {"gamerules1.bmp", "gamerules2.bmp", "gamerules3.bmp",
                                      "gamerules4.bmp", "puntentelling.bmp"};
    for (int p = 0; p < 5; ++p)
        if (pictureShown(pages[p], 0, 130, SIDE, 500, 0.95, 7, 480)) return p + 1;
    return 0;
}

} // namespace scripted

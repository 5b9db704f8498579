// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing of the page "Samen spelen", on the green of the rules and settings pages.
#include "netplay/netgame.h"
#include "netplay/page_inside.h"
#include "netplay/texts.h"

#include "screens/design.h"
#include "wimdows/Wimdows.h"

namespace netplay {

namespace {

constexpr const char* TITLE = "titelsamenspelen.bmp";
constexpr const char* MENU_PICTURE = "hoofdmenu.bmp";
constexpr std::uint32_t FIELD_FILL = Wimdows::RgbColor(240, 236, 214);
constexpr std::uint32_t HINT_GREY = Wimdows::RgbColor(130, 130, 120);

void label(const char* text, const layout::Zone& beside) {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    Wimdows::GetTextSize(text, 1, width, height);
    Wimdows::SetFont(1, Wimdows::DEALER_WHITE);
    Wimdows::Text(text, layout::TOGETHER_LABEL_X,
                  beside.y + (beside.height - static_cast<std::int32_t>(height)) / 2);
}

// A box to press, as the settings page draws its values.
void valueBox(const layout::Zone& z, const std::string& word) {
    Wimdows::Rectangle(z.x - 1, z.y - 1, z.x + z.width + 3, z.y + z.height + 3,
                       Wimdows::BUTTON_SHADOW, true);
    Wimdows::Rectangle(z.x, z.y, z.x + z.width - 1, z.y + z.height - 1, FIELD_FILL, true);
    design::writeLine(word.c_str(), {z.x, z.y + 6, z.width, 16, layout::Edges::INCLUDED},
                      Wimdows::BLACK, design::Align::CENTRE);
}

std::string seatLine(const View& v, std::uint32_t place) {
    const net::SeatInfo& s = v.table.seats[place];
    std::string line = texts::PLACES[place];
    if (s.kind == net::SeatKind::OPEN) return line + texts::OPEN_SEAT;
    line += toWindow(s.name);
    if (s.kind == net::SeatKind::COMPUTER) line += texts::COMPUTER_MARK;
    if (place == v.table.hostSeat && s.kind == net::SeatKind::PLAYER) line += texts::HOST_MARK;
    if (s.kind == net::SeatKind::PLAYER && !s.connected) line += texts::AWAY_MARK;
    return line;
}

} // namespace

void drawField(const Field& f, bool focused) {
    const layout::Zone& z = f.zone;
    Wimdows::Rectangle(z.x - 1, z.y - 1, z.x + z.width + 1, z.y + z.height + 1,
                       Wimdows::BUTTON_SHADOW, true);
    Wimdows::Rectangle(z.x, z.y, z.x + z.width - 1, z.y + z.height - 1, FIELD_FILL, true);
    const bool empty = f.text.empty();
    const char* shown =
        empty && &f.zone == &layout::TOGETHER_SERVER ? texts::THIS_COMPUTER : f.text.c_str();
    Wimdows::SetFont(1, empty ? HINT_GREY : Wimdows::BLACK);
    Wimdows::Text(shown, z.x + 6, z.y + 6);
    if (focused) {
        // The text cursor: a thin bar just after the typed text.
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        Wimdows::GetTextSize(f.text.c_str(), 1, width, height);
        const std::int32_t bar = z.x + 6 + static_cast<std::int32_t>(empty ? 0 : width) + 1;
        Wimdows::Rectangle(bar, z.y + 5, bar + 1, z.y + z.height - 6, Wimdows::BLACK, true);
    }
}

void drawPage(const View& v) {
    design::clearScreen();
    Wimdows::Rectangle(0, 0, layout::WINDOW_SIZE, layout::WINDOW_SIZE, Wimdows::RULES_GREEN, true);
    Wimdows::DrawPicture(TITLE, 505, 55, 73, 20);
    label(texts::SERVER, layout::TOGETHER_SERVER);
    label(texts::NAME, layout::TOGETHER_NAME);
    for (const Field& f : v.fields)
        drawField(f, false);
    design::drawButton("nieuwetafel.bmp", layout::TOGETHER_NEW);
    design::drawButton("aanschuiven.bmp", layout::TOGETHER_JOIN);
    for (std::uint32_t k = 0; k < v.notes.size() && k < layout::TOGETHER_NOTES; ++k)
        design::writeLine(v.notes[k].c_str(), layout::togetherNote(k), Wimdows::NOTE_YELLOW);
    if (v.seated) {
        for (std::uint32_t place = 0; place < 4; ++place)
            design::writeLine(seatLine(v, place).c_str(), layout::togetherSeat(place),
                              Wimdows::DEALER_WHITE);
    }
    if (v.seated && !v.host) {
        // The others see what the host chose.
        const std::string chosen =
            std::string(texts::COMPUTERS) + ": " +
            (v.table.computers == net::Computers::STRONG ? texts::COMPUTERS_STRONG
                                                         : texts::COMPUTERS_BUILT_IN) +
            ", " + texts::TIME_LOWER + " " + std::to_string(v.table.timeLimit) + texts::SECONDS;
        design::writeLine(chosen.c_str(),
                          {layout::TOGETHER_LABEL_X, layout::TOGETHER_COMPUTERS.y + 6, 490, 16,
                           layout::Edges::INCLUDED},
                          Wimdows::DEALER_WHITE);
    }
    if (shown(v, COMPUTERS)) {
        label(texts::COMPUTERS, layout::TOGETHER_COMPUTERS);
        valueBox(layout::TOGETHER_COMPUTERS, v.table.computers == net::Computers::STRONG
                                                 ? texts::COMPUTERS_STRONG
                                                 : texts::COMPUTERS_BUILT_IN);
        label(texts::TIME, layout::TOGETHER_TIME);
        valueBox(layout::TOGETHER_TIME, std::to_string(v.table.timeLimit) + texts::SECONDS);
        design::drawButton("beginnen.bmp", layout::TOGETHER_START);
    }
    design::drawButton(MENU_PICTURE, layout::TOGETHER_MENU);
    Wimdows::UpdateWindow();
}

} // namespace netplay

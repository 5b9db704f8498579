// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/design.h"
#include "game/pertable.h"
#include "persistence/settings.h"

#include "wimdows/Wimdows.h"
#include "words/words.h"

#include <algorithm>
#include <atomic>
#include <string>

namespace design {

namespace {

using layout::Box;
using layout::Seat;
using layout::seats;

// The zones and slots are painted top, left, right, bottom.
constexpr std::array<std::uint32_t, 4> paintOrder{2, 1, 3, 0};

constexpr auto CARD_STEP = static_cast<std::uint32_t>(layout::CARD_STEP);
constexpr auto CARD_LONG = static_cast<std::uint32_t>(layout::CARD_LONG);
constexpr auto CARD_SHORT = static_cast<std::uint32_t>(layout::CARD_SHORT);

std::int32_t countX(std::uint32_t seat, std::int32_t count) {
    const std::int32_t x = seats[seat].count.x;
    if (seat != 1) return x;
    char text[16];
    Wimdows::Int2Char(text, count);
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    Wimdows::GetTextSize(text, 1, width, height);
    return std::min(x, layout::LEFT_COUNT_END - static_cast<std::int32_t>(width));
}

void fill(const Box& b, std::uint32_t color) {
    Wimdows::Rectangle(b.x0, b.y0, b.x1, b.y1, color, true);
}

// Both button looks erase the same area; only the picture's place differs.
void drawButtonAt(const char* text, const layout::Zone& z, std::int32_t shift) {
    Wimdows::Rectangle(z.x - 1, z.y - 1, z.x + z.width + 3, z.y + z.height + 3,
                       Wimdows::BUTTON_SHADOW, true);
    Wimdows::DrawPicture(text, static_cast<std::uint32_t>(z.width),
                         static_cast<std::uint32_t>(z.height), z.x + shift, z.y + shift);
    Wimdows::UpdateWindow();
}

layout::Zone buttonPlace(std::uint32_t x, std::uint32_t y, std::uint32_t lengt,
                         std::uint32_t high) {
    return {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
            static_cast<std::int32_t>(lengt), static_cast<std::int32_t>(high),
            layout::Edges::INCLUDED};
}

// A zone as the button calls take it: top-left corner and size.
std::array<std::uint32_t, 4> cornerAndSize(const layout::Zone& z) {
    return {static_cast<std::uint32_t>(z.x), static_cast<std::uint32_t>(z.y),
            static_cast<std::uint32_t>(z.width), static_cast<std::uint32_t>(z.height)};
}

constexpr std::int32_t PUSHED_IN = 2;

// Any owner other than 0, 1 or 2 counts as the right-hand seat.
std::uint32_t seatOf(std::uint32_t owner) {
    return owner < 3 ? owner : 3;
}

} // namespace

void drawButton(const char* text, std::uint32_t x, std::uint32_t y, std::uint32_t lengt,
                std::uint32_t high) {
    drawButtonAt(text, buttonPlace(x, y, lengt, high), 0);
}

void drawButtonClick(const char* text, std::uint32_t x, std::uint32_t y, std::uint32_t lengt,
                     std::uint32_t high) {
    drawButtonAt(text, buttonPlace(x, y, lengt, high), PUSHED_IN);
}

void drawButton(const char* picture, const layout::Zone& zone) {
    const auto [x, y, lengt, high] = cornerAndSize(zone);
    drawButton(picture, x, y, lengt, high);
}

void drawWordButton(const char* words, const layout::Zone& z) {
    Wimdows::Rectangle(z.x - 1, z.y - 1, z.x + z.width + 3, z.y + z.height + 3,
                       Wimdows::BUTTON_SHADOW, true);
    Wimdows::Rectangle(z.x, z.y, z.x + z.width - 1, z.y + z.height - 1, Wimdows::BLACK, true);
    Wimdows::Rectangle(z.x + 1, z.y + 1, z.x + z.width - 2, z.y + z.height - 2,
                       Wimdows::NOTE_YELLOW, true);
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    Wimdows::GetTextSize(words, 1, width, height);
    const std::int32_t down = std::max(0, (z.height - static_cast<std::int32_t>(height)) / 2);
    writeLine(words, {z.x + 2, z.y + down, z.width - 4, z.height - down, z.edges}, Wimdows::BLACK,
              Align::CENTRE);
}

void pressButton(const char* picture, const layout::Zone& zone, std::uint32_t ms) {
    const auto [x, y, lengt, high] = cornerAndSize(zone);
    drawButtonClick(picture, x, y, lengt, high);
    Wimdows::Sleep(ms);
    drawButton(picture, x, y, lengt, high);
}

namespace {
VORLAN_PER_TABLE std::atomic<bool> quick{false};
} // namespace

void shownPause(std::uint32_t ms, game::Pace pace) {
    if (!quick.load()) Wimdows::Sleep(game::paced(ms, pace));
}

void quickPauses(bool on) {
    quick = on;
}

void clearScreen() {
    Wimdows::Rectangle(0, 0, layout::WINDOW_SIZE, layout::WINDOW_SIZE, Wimdows::TABLE_GREEN, true);
    Wimdows::UpdateWindow();
}

void drawHead() {
    Wimdows::DrawPicture("vorlan.bmp", 500, 120, 75, 45);
    Wimdows::UpdateWindow();
}

std::string deckPicture(const char* c) {
    std::string name(c);
    // A face is named by its rank and suit ("Td.bmp"); the back and anything else stay as named.
    constexpr std::size_t FACE_NAME = 6;
    if (settings::on(settings::KAARTEN) && name.size() == FACE_NAME && name.ends_with(".bmp"))
        name.insert(2, FOUR_COLOUR_MARK);
    return name;
}

void drawCard(std::uint32_t x, std::uint32_t y, const char* c, bool staand) {
    const std::string picture = deckPicture(c);
    Wimdows::DrawPicture(picture.c_str(), staand ? CARD_SHORT : CARD_LONG,
                         staand ? CARD_LONG : CARD_SHORT, static_cast<std::int32_t>(x),
                         static_cast<std::int32_t>(y));
    Wimdows::UpdateWindow();
}

void drawSlagen(std::array<std::int32_t, 4> slagen) {
    Wimdows::SetFont(1, Wimdows::BLACK);
    for (std::uint32_t p = 0; p < 4; ++p) {
        const Seat& s = seats[p];
        fill(s.countBox, Wimdows::TABLE_GREEN);
        Wimdows::Text("Slagen: ", s.label.x, s.label.y);
        Wimdows::TextInt(slagen[p], countX(p, slagen[p]), s.count.y);
    }
    Wimdows::UpdateWindow();
}

void drawPlayCards(game::CardAr playerCards, game::modesEN mode,
                   std::array<std::uint32_t, 4> wiegaat) {
    std::array<std::uint32_t, 4> counter{0, 0, 0, 0};
    for (const game::card& c : playerCards) {
        const std::uint32_t p = seatOf(c.dealed);
        // A card keeps its place in the hand after it has gone, so later cards do not close up.
        const std::uint32_t k = counter[p]++;
        if (!game::inHand(c)) {
            continue;
        }
        // Only an open misery shows the declarers' hands to the human.
        const bool faceUp = p == 0 || (mode == game::BLMISERIE && wiegaat[p] == 1);
        const game::bitmapNaam face = game::chooseCard(c);
        const char* picture = faceUp ? face.data() : "backDr.bmp";
        const Seat& s = seats[p];
        const std::uint32_t along = CARD_STEP * k;
        const std::uint32_t x = static_cast<std::uint32_t>(s.firstCard.x) + (s.upright ? along : 0);
        const std::uint32_t y = static_cast<std::uint32_t>(s.firstCard.y) + (s.upright ? 0 : along);
        drawCard(x, y, picture, s.upright);
    }
    Wimdows::UpdateWindow();
}

void DrawPlay() {
    clearScreen();
    DrawPlayRectangle();
    DrawThrownRectangle();
    Wimdows::UpdateWindow();
}

void DrawPlayRectangle() {
    for (std::uint32_t p : paintOrder) {
        fill(seats[p].handZone, Wimdows::TABLE_GREEN);
    }
    for (std::uint32_t p : paintOrder) {
        const Box& b = seats[p].handZone;
        Wimdows::Rectangle(b.x0, b.y0, b.x1, b.y1, Wimdows::TABLE_RED, false);
    }
}

void DrawThrownRectangle() {
    for (std::uint32_t p : paintOrder) {
        fill(seats[p].surround, Wimdows::TABLE_GREEN);
        fill(seats[p].slot, Wimdows::TABLE_RED);
    }
}

void drawTableNote(const char* text) {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    Wimdows::GetTextSize(text, 1, width, height);
    const layout::Point at = layout::TABLE_NOTE;
    Wimdows::SetFont(1, Wimdows::NOTE_YELLOW);
    Wimdows::Text(text, at.x - static_cast<std::int32_t>(width / 2),
                  at.y - static_cast<std::int32_t>(height / 2));
    Wimdows::UpdateWindow();
}

void drawName(const char* naam) {
    Wimdows::SetFont(1, Wimdows::BLACK);
    Wimdows::Text(naam, seats[0].name.x, seats[0].name.y);
    for (std::uint32_t s = 1; s < 4; ++s)
        Wimdows::Text(words::seatName(s), seats[s].name.x, seats[s].name.y);
    Wimdows::UpdateWindow();
}

namespace {

std::uint32_t widthOf(const std::string& text) {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    Wimdows::GetTextSize(text.c_str(), 1, width, height);
    return width;
}

// Cuts whole characters off the end: a UTF-8 sequence goes with all its bytes.
void dropLastCharacter(std::string& text) {
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((c & 0xC0) != 0x80) return;
    }
}

} // namespace

void writeLine(const char* text, const layout::Zone& zone, std::uint32_t ink, Align align) {
    std::string line = text;
    const auto room = static_cast<std::uint32_t>(std::max(zone.width, 0));
    std::uint32_t width = widthOf(line);
    while (width > room && !line.empty()) {
        dropLastCharacter(line);
        width = widthOf(line);
    }
    const auto free = static_cast<std::int32_t>(room - width);
    const std::int32_t x = align == Align::LEFT     ? zone.x
                           : align == Align::CENTRE ? zone.x + free / 2
                                                    : zone.x + free;
    Wimdows::SetFont(1, ink);
    Wimdows::Text(line.c_str(), x, zone.y);
}

void fillZone(const layout::Zone& zone, std::uint32_t color) {
    Wimdows::Rectangle(zone.x, zone.y, zone.x + zone.width, zone.y + zone.height, color, true);
}

} // namespace design

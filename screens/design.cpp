#include "screens/design.h"

#include "wimdows/Wimdows.h"

#include <algorithm>

namespace design {

namespace {

struct Point {
    std::int32_t x;
    std::int32_t y;
};

struct Box {
    std::int32_t x0;
    std::int32_t y0;
    std::int32_t x1;
    std::int32_t y1;
};

// Where each seat's things lie on the table, indexed by seat (0 bottom, 1 left, 2 top, 3 right).
struct Seat {
    Point firstCard; // card k lies 20 pixels further along its row or column per step of k
    bool upright;    // the bottom and top hands stand, the side hands lie sideways
    Box handZone;
    Box countBox;
    Point label;
    Point count;
    Point name;
    Box surround; // green surround of the trick slot
    Box slot;     // red trick slot; a card on the table lies at its top-left corner
};

constexpr std::array<Seat, 4> seats{{
    {{180, 550},
     true,
     {180, 549, 470, 619},
     {294, 529, 365, 548},
     {295, 530},
     {348, 530},
     {295, 510},
     {298, 353, 352, 427},
     {300, 355, 350, 425}},
    {{30, 180},
     false,
     {31, 180, 101, 470},
     {29, 473, 100, 492},
     {30, 474},
     {83, 474},
     {30, 494},
     {243, 288, 297, 362},
     {245, 290, 295, 360}},
    {{180, 30},
     true,
     {180, 31, 470, 101},
     {294, 103, 365, 122},
     {295, 104},
     {348, 104},
     {295, 124},
     {298, 223, 352, 297},
     {300, 225, 350, 295}},
    {{550, 180},
     false,
     {549, 180, 619, 470},
     {549, 473, 620, 492},
     {550, 474},
     {603, 474},
     {550, 494},
     {353, 288, 407, 362},
     {355, 290, 405, 360}},
}};

// The zones and slots are painted top, left, right, bottom.
constexpr std::array<std::uint32_t, 4> paintOrder{2, 1, 3, 0};

constexpr std::uint32_t CARD_STEP = 20;
constexpr std::uint32_t CARD_LONG = 70;
constexpr std::uint32_t CARD_SHORT = 50;
constexpr std::uint32_t TEXT_BLACK = 0;

// FINRO's count box ends where the score sheet's border begins; a count of two digits moves
// left so that it keeps clear of it.
constexpr std::int32_t FINRO_COUNT_END = 95;

std::int32_t countX(std::uint32_t seat, std::int32_t count) {
    const std::int32_t x = seats[seat].count.x;
    if (seat != 1) return x;
    char text[16];
    Wimdows::Int2Char(text, count);
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    Wimdows::GetTextSize(text, 1, width, height);
    return std::min(x, FINRO_COUNT_END - static_cast<std::int32_t>(width));
}

void fill(const Box& b, std::uint32_t color) {
    Wimdows::Rectangle(b.x0, b.y0, b.x1, b.y1, color, true);
}

// Both button looks erase the same area; only the picture's place differs.
void drawButtonAt(const char* text, std::uint32_t x, std::uint32_t y, std::uint32_t lengt,
                  std::uint32_t high, std::uint32_t shift) {
    const auto sx = static_cast<std::int32_t>(x);
    const auto sy = static_cast<std::int32_t>(y);
    Wimdows::Rectangle(sx - 1, sy - 1, sx + static_cast<std::int32_t>(lengt) + 3,
                       sy + static_cast<std::int32_t>(high) + 3, Wimdows::RgbColor(15, 36, 7),
                       true);
    const std::uint32_t bitmap = Wimdows::LoadBitmap(text, lengt, high);
    Wimdows::DrawBitmap(bitmap, sx + static_cast<std::int32_t>(shift),
                        sy + static_cast<std::int32_t>(shift));
    Wimdows::UpdateWindow();
    Wimdows::DestroyBitmap(bitmap);
}

// Any owner other than 0, 1 or 2 counts as the right-hand seat.
std::uint32_t seatOf(std::uint32_t owner) {
    return owner < 3 ? owner : 3;
}

} // namespace

void drawButton(const char* text, std::uint32_t x, std::uint32_t y, std::uint32_t lengt,
                std::uint32_t high) {
    drawButtonAt(text, x, y, lengt, high, 0);
}

void drawButtonClick(const char* text, std::uint32_t x, std::uint32_t y, std::uint32_t lengt,
                     std::uint32_t high) {
    drawButtonAt(text, x, y, lengt, high, 2);
}

void clearScreen() {
    Wimdows::Rectangle(0, 0, 650, 650, Wimdows::TABLE_GREEN, true);
    Wimdows::UpdateWindow();
}

void drawHead() {
    const std::uint32_t bitmap = Wimdows::LoadBitmap("vorlan.bmp", 500, 120);
    Wimdows::DrawBitmap(bitmap, 75, 45);
    Wimdows::UpdateWindow();
    Wimdows::DestroyBitmap(bitmap);
}

void drawCard(std::uint32_t x, std::uint32_t y, const char* c, bool staand) {
    const std::uint32_t bitmap = staand ? Wimdows::LoadBitmap(c, CARD_SHORT, CARD_LONG)
                                        : Wimdows::LoadBitmap(c, CARD_LONG, CARD_SHORT);
    Wimdows::DrawBitmap(bitmap, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
    Wimdows::UpdateWindow();
    Wimdows::DestroyBitmap(bitmap);
}

void drawSlagen(std::array<std::int32_t, 4> slagen) {
    Wimdows::SetFont(1, TEXT_BLACK);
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

void drawName(const char* naam) {
    Wimdows::SetFont(1, TEXT_BLACK);
    Wimdows::Text(naam, seats[0].name.x, seats[0].name.y);
    Wimdows::Text("FINRO", seats[1].name.x, seats[1].name.y);
    Wimdows::Text("DESCAN", seats[2].name.x, seats[2].name.y);
    Wimdows::Text("HOLMAR", seats[3].name.x, seats[3].name.y);
    Wimdows::UpdateWindow();
}

} // namespace design

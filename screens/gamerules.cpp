#include "screens/gamerules.h"

#include "game/records.h"
#include "screens/design.h"
#include "wimdows/Wimdows.h"

#include <atomic>

namespace gamerules {
namespace {

// The page and the click handler's request are written on the window thread and polled here.
std::atomic<std::uint32_t> pagina{1};
std::atomic<std::uint32_t> q{0}; // 0 none yet, 1 back to the main menu, 2 draw again
std::int32_t pijl1_x = 286;
std::int32_t pijl2_x = 364;
std::int32_t pijl_y = 100;

constexpr std::uint32_t LAST_PAGE = 5;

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
    std::uint32_t bitmap = Wimdows::LoadBitmap(file, width, height);
    Wimdows::DrawBitmap(bitmap, x, y);
    Wimdows::DestroyBitmap(bitmap);
}

// Every zone of this screen excludes its bounds.
bool inside(std::int32_t x, std::int32_t y, std::int32_t left, std::int32_t top, std::int32_t right,
            std::int32_t bottom) {
    return left < x && x < right && top < y && y < bottom;
}

bool onLeftArrow(std::int32_t x, std::int32_t y) {
    return inside(x, y, pijl1_x, pijl_y, pijl1_x + 27, pijl_y + 28);
}

bool onRightArrow(std::int32_t x, std::int32_t y) {
    return inside(x, y, pijl2_x, pijl_y, pijl2_x + 27, pijl_y + 28);
}

// The scoring page is drawn with its switch off; once real points are on, the switch is shown on.
void drawSwitchState() {
    if (pagina == LAST_PAGE && game::echtepunten)
        drawPicture("puntentelling_aan.bmp", 349, 33, 281, 581);
}

void showRealPointsMessage() {
    design::clearScreen();
    Wimdows::SetFont(1, Wimdows::RgbColor(192, 192, 192));
    Wimdows::Text("De echte punten worden gebruikt!!", 225, 275);
    Wimdows::UpdateWindow();
    Wimdows::Sleep(2000);
}

} // namespace

std::uint32_t Pagina() {
    return pagina;
}

void Start() {
    pagina = 1;
    game::echtepunten = false;
}

void gameRules() {
    do {
        pijl1_x = 286;
        pijl2_x = 364;
        pijl_y = 100;
        drawGamerules();
        Wimdows::OnMouseLeft(gamerulesswitchpage);
        while (q == 0)
            Wimdows::Sleep(50);
    } while (q == 2);
}

void drawGamerules() {
    q = 0;
    const Page& page = pages[pagina - 1];
    design::clearScreen();
    Wimdows::Rectangle(0, 0, 650, 650, Wimdows::RgbColor(0, 128, 0), true);
    drawPicture("titelspelregels.bmp", 505, 55, 73, 20);
    drawPicture(page.left, 27, 28, pijl1_x, pijl_y);
    drawPicture(page.right, 27, 28, pijl2_x, pijl_y);
    drawPicture(page.picture, 650, 500, 0, 130);
    drawSwitchState();
    drawPicture("hoofdmenu.bmp", 187, 24, 232, 621);
    Wimdows::UpdateWindow();
}

void gamerulesswitchpage(std::int32_t x, std::int32_t y) {
    std::uint32_t page = pagina;
    std::uint32_t request = 0;
    if (page < LAST_PAGE && onRightArrow(x, y)) {
        ++page;
        request = 2;
    } else if (page > 1 && onLeftArrow(x, y)) {
        --page;
        request = 2;
    }
    if (inside(x, y, 232, 621, 419, 645)) {
        design::clearScreen();
        request = 1;
    }
    if (page == LAST_PAGE && inside(x, y, 285, 585, 325, 610)) {
        showRealPointsMessage();
        game::echtepunten = true;
        request = 2;
    }
    // The request goes last, so that the main thread sees the page and the switch with it.
    pagina = page;
    if (request != 0) q = request;
}

} // namespace gamerules

// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/scoresheet.h"

#include "game/pertable.h"
#include "game/scoring.h"
#include "screens/design.h"
#include "screens/focus.h"
#include "screens/layout.h"
#include "wimdows/Wimdows.h"
#include "words/words.h"

#include <algorithm>
#include <cstring>

namespace design {

VORLAN_PER_TABLE std::atomic<bool> exitgamepoints{false};
VORLAN_PER_TABLE std::atomic<bool> namegiven{false};
VORLAN_PER_TABLE std::atomic<bool> namecancelled{false};

namespace {
// The review button was pressed and the sheet has a review to offer.
VORLAN_PER_TABLE std::atomic<bool> reviewAsked{false};
VORLAN_PER_TABLE std::atomic<bool> reviewOffered{false};
} // namespace

namespace {

constexpr const char* CONTINUE_PICTURE = "naamgaverder.bmp";
constexpr const char* REVIEW_PICTURE = "bekijkspel.bmp";
constexpr std::uint32_t ROWS = 15;
constexpr std::uint32_t NAME_LENGTH = 18;
// From a header name's start to the black line of the next column, less a pixel to keep clear.
constexpr std::uint32_t COLUMN_WIDTH = 212 - 136 - 1;

constexpr std::uint32_t POLL_MS = 500;
constexpr std::uint32_t TYPING_POLL_MS = 100;
// The end picture's pause, in which a key or click meant for the sheet before is dropped.
constexpr std::uint32_t END_PAUSE_MS = 1500;
constexpr const char* END_GO_ON = "Klik of druk op een toets: terug naar het hoofdmenu";

// Pictures are loaded, drawn, shown and released at once.
void showPicture(const char* file, std::uint32_t width, std::uint32_t height, std::int32_t x,
                 std::int32_t y) {
    Wimdows::DrawPicture(file, width, height, x, y);
    Wimdows::UpdateWindow();
}

void showPicture(const char* file, const layout::Zone& z) {
    showPicture(file, static_cast<std::uint32_t>(z.width), static_cast<std::uint32_t>(z.height),
                z.x, z.y);
}

// A name of 20 characters carries no NUL of its own; the header writes a terminated copy.
std::array<char, 21> terminated(const game::bitmapNaam& naam) {
    std::array<char, 21> text{};
    std::copy(naam.begin(), naam.end(), text.begin());
    return text;
}

// A header name keeps to its column: a long name is cut to what fits before the next line.
std::array<char, 21> fitted(std::array<char, 21> text, std::uint32_t room) {
    for (std::size_t n = std::strlen(text.data()); n > 0; --n) {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        Wimdows::GetTextSize(text.data(), 1, width, height);
        if (width <= room) break;
        text[n - 1] = '\0';
    }
    return text;
}

// A note takes the foot of the sheet, under the fifteenth row and left of the continue picture,
// where the column lines give way to it.
void drawNote(const char* note) {
    Wimdows::Rectangle(100, 490, 465, 524, Wimdows::SHEET_GREY, true);
    Wimdows::Text(note, 110, 500);
}

// The summary runs across the sheet under the fifteenth row; the column lines give way to it
// there, as they do to the note below it.
void drawSummary(const char* summary) {
    const layout::Zone& z = layout::SHEET_SUMMARY;
    Wimdows::Rectangle(100, z.y - 1, 550, z.y + z.height, Wimdows::SHEET_GREY, true);
    design::writeLine(summary, z, Wimdows::BLACK);
}

// While the sheet is up the table's buttons do nothing, and are drawn so.
void drawButtonsOff() {
    drawButton("save_off.bmp", layout::TABLE_SAVE);
    drawButton("quit2_off.bmp", layout::TABLE_QUIT);
}

void drawSheet(const game::bitmapNaam& naam) {
    Wimdows::Rectangle(layout::SHEET_BORDER_X, 124, 551, 526, Wimdows::BLACK, true);
    Wimdows::Rectangle(100, 125, 550, 525, Wimdows::SHEET_GREY, true);
    Wimdows::Rectangle(100, 160, 551, 161, Wimdows::BLACK, true);
    Wimdows::Rectangle(212, 125, 213, 525, Wimdows::BLACK, true);
    Wimdows::Rectangle(325, 125, 326, 525, Wimdows::BLACK, true);
    Wimdows::Rectangle(437, 125, 438, 525, Wimdows::BLACK, true);
    showPicture(CONTINUE_PICTURE, layout::SHEET_CONTINUE);

    const auto human = fitted(terminated(naam), COLUMN_WIDTH);
    std::array<std::array<char, 21>, 4> names{human};
    constexpr std::array<const char*, 4> computers{"", "Finro", "Descan", "Holmar"};
    for (std::uint32_t k = 1; k < 4; ++k) {
        const char* player = words::playerAt(k);
        std::array<char, 21> name{};
        std::strncpy(name.data(), player != nullptr ? player : computers[k], name.size() - 1);
        names[k] = fitted(name, COLUMN_WIDTH);
    }
    for (std::int32_t k = 0; k < 4; ++k)
        Wimdows::Text(names[static_cast<std::size_t>(k)].data(), (k * 450) / 4 + 136, 130);
}

// Return is the continue picture; with a review on offer, the focus walks the two pictures and
// Return presses the one in focus.
void readSheetKeys(std::size_t& at, bool withReview) {
    constexpr layout::Zone stops[] = {layout::SHEET_CONTINUE, layout::SHEET_REVIEW};
    focus::Stroke k;
    while (!exitgamepoints && !reviewAsked && focus::next(k)) {
        if (k.is(focus::RETURN)) {
            (at == 0 ? exitgamepoints : reviewAsked) = true;
        } else if (const int step = focus::stepOf(k); step != 0 && withReview) {
            at = focus::moved(at, std::size(stops), step);
            focus::show(stops[at]);
        }
    }
}

// Waits for the continue click; a review asked for is shown over the sheet, which then comes
// back exactly as it was.
void waitOnSheet(void (*review)()) {
    reviewAsked = false;
    reviewOffered = review != nullptr;
    Wimdows::OnMouseLeft(exitGamepoints);
    focus::beginWait();
    std::size_t at = 0;
    while (!exitgamepoints) {
        Wimdows::WaitInput(POLL_MS);
        readSheetKeys(at, review != nullptr);
        if (!reviewAsked.exchange(false) || review == nullptr) continue;
        focus::hide();
        const Wimdows::SavedArea table =
            Wimdows::SaveArea(0, 0, layout::WINDOW_SIZE - 1, layout::WINDOW_SIZE - 1);
        review();
        Wimdows::RestoreArea(table);
        Wimdows::UpdateWindow();
        Wimdows::OnMouseLeft(exitGamepoints);
        focus::beginWait();
        if (at != 0) focus::show(layout::SHEET_REVIEW);
    }
    focus::hide();
    reviewOffered = false;
}

// The empty sheet with its header, its note and its summary; the table's buttons, where it has
// them, are shown unavailable meanwhile.
void openSheet(const game::bitmapNaam& naam, const char* note, const char* summary, bool buttons) {
    exitgamepoints = false;
    if (buttons) drawButtonsOff();
    Wimdows::SetFont(1, Wimdows::BLACK);
    drawSheet(naam);
    if (note != nullptr) drawNote(note);
    if (summary != nullptr) drawSummary(summary);
    Wimdows::SetFont(1, Wimdows::BLACK);
}

game::bijhoudenpuntenAR showSheet(std::uint32_t gameNumber, const game::puntenAr& totals,
                                  game::bijhoudenpuntenAR keeppointsAR, void (*review)()) {
    const game::bijhoudenpuntenAR incoming = keeppointsAR;
    // Row 1 is the newest; every older row moves one down and the fifteenth falls off.
    const std::uint32_t rows = std::clamp<std::uint32_t>(gameNumber, 1, ROWS);
    for (std::size_t i = 0; i < 4; ++i) {
        const std::int32_t x = layout::sheetColumnX(static_cast<std::uint32_t>(i));
        for (std::uint32_t j = rows; j >= 2; --j) {
            keeppointsAR[j - 1][i] = incoming[j - 2][i];
            Wimdows::TextInt(keeppointsAR[j - 1][i], x, layout::sheetRowY(j));
        }
        keeppointsAR[0][i] = totals[i];
        Wimdows::TextInt(totals[i], x, layout::SHEET_TOTALS_Y);
    }

    if (review != nullptr) showPicture(REVIEW_PICTURE, layout::SHEET_REVIEW);
    Wimdows::UpdateWindow();
    waitOnSheet(review);
    return keeppointsAR;
}

} // namespace

game::bijhoudenpuntenAR drawPoints(std::uint32_t gameNumber, game::puntenAr& behaaldepunten,
                                   game::bijhoudenpuntenAR keeppointsAR, game::puntenAr slagen,
                                   game::modesEN mode, std::array<std::uint32_t, 4> wiegaat,
                                   game::bitmapNaam naam, std::int32_t slagennodig,
                                   std::uint32_t spelersgaan, const char* note, void (*review)(),
                                   const char* summary) {
    openSheet(naam, note, summary, true);
    const game::puntenAr totals =
        game::countPoints(behaaldepunten, slagen, mode, wiegaat, slagennodig, spelersgaan);
    return showSheet(gameNumber, totals, keeppointsAR, review);
}

game::bijhoudenpuntenAR drawScored(std::uint32_t gameNumber, const game::puntenAr& totals,
                                   game::bijhoudenpuntenAR keeppointsAR, game::bitmapNaam naam,
                                   const char* note, void (*review)(), const char* summary) {
    openSheet(naam, note, summary, false);
    return showSheet(gameNumber, totals, keeppointsAR, review);
}

void exitGamepoints(std::int32_t x, std::int32_t y) {
    if (layout::SHEET_CONTINUE.holds(x, y)) exitgamepoints = true;
    if (reviewOffered && layout::SHEET_REVIEW.holds(x, y)) reviewAsked = true;
}

game::bitmapNaam giveName(const char* start) {
    Wimdows::FlushKeys();
    namegiven = false;
    namecancelled = false;
    Wimdows::SetFont(1, Wimdows::BLACK);
    const std::uint32_t grey = Wimdows::DIALOG_GREY;
    Wimdows::Rectangle(199, 274, 451, 376, Wimdows::BLACK, true);
    Wimdows::Rectangle(200, 275, 450, 375, grey, true);
    Wimdows::Text("Wat is uw naam? ", 210, 290);
    showPicture(CONTINUE_PICTURE, layout::NAME_CONTINUE);
    return readname(235, 10, 305, 15, grey, start);
}

game::bitmapNaam readname(std::uint32_t x, std::uint32_t spatie_x, std::uint32_t y,
                          std::uint32_t spatie_y, std::uint32_t color, const char* start) {
    game::bitmapNaam name{};
    std::uint32_t n = 0;
    for (; start != nullptr && start[n] != '\0' && n < NAME_LENGTH; ++n)
        name[n] = start[n];
    bool offered = n > 0;
    const auto left = static_cast<std::int32_t>(x);
    const auto top = static_cast<std::int32_t>(y);
    const auto step = static_cast<std::int32_t>(spatie_x);
    const auto high = static_cast<std::int32_t>(spatie_y);
    // How far the typed text and its cursor reached.
    std::int32_t reached = left;
    // The typing line as it stood with `typed` characters, with a character's room to spare.
    const auto eraseLine = [&](std::uint32_t typed) {
        const std::int32_t right =
            std::max(left + step * static_cast<std::int32_t>(typed + 1) + 1, reached + 1);
        Wimdows::Rectangle(left - step, top, right, top + high + 1, color, true);
    };
    // The text cursor: a thin bar just after the typed text.
    const auto drawCursor = [&] {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        Wimdows::GetTextSize(name.data(), 1, width, height);
        const std::int32_t bar = left + static_cast<std::int32_t>(n == 0 ? 0 : width) + 1;
        Wimdows::Rectangle(bar, top + 1, bar + 1, top + high - 1, Wimdows::BLACK, true);
        reached = bar + 1;
    };
    Wimdows::SetFont(1, Wimdows::BLACK);
    Wimdows::Text(name.data(), left, top);
    drawCursor();
    Wimdows::UpdateWindow();

    while (n < NAME_LENGTH) {
        // A game needs a name: the continue picture does nothing while none is typed.
        if (namegiven && n > 0) return name;
        namegiven = false;
        std::uint32_t entry = 0;
        if (Wimdows::GetTyped(entry)) {
            // Characters are what the keys type (the platform's text input, in Latin-1); of the
            // keys themselves only Return, Escape and Backspace do something here.
            const bool character = (entry & Wimdows::KEY_TYPED) != 0;
            std::uint32_t key = character ? 0 : entry & 255;
            if (!character && key != focus::RETURN && key != focus::ESCAPE &&
                key != focus::BACKSPACE)
                continue;
            const std::uint32_t typed = n;
            if (key == focus::RETURN && n == 0) continue;
            eraseLine(typed);
            if (key == focus::RETURN) return name;
            if (key == focus::ESCAPE) {
                namecancelled = true;
                return name;
            }
            // The name the field started with is taken whole or replaced whole, as a selected
            // text is: the first character typed or Backspace clears it.
            if (offered && (character || key == focus::BACKSPACE)) {
                name.fill('\0');
                n = 0;
                eraseLine(typed);
                if (key == focus::BACKSPACE) key = 0;
            }
            offered = false;
            if (key == focus::BACKSPACE) {
                if (n > 0) {
                    --n;
                    name[n] = '\0';
                }
                eraseLine(typed);
            } else if (character) {
                name[n] = static_cast<char>(entry & 255);
                ++n;
            }
            Wimdows::Text(name.data(), left, top);
            drawCursor();
            Wimdows::UpdateWindow();
        }
        Wimdows::Sleep(TYPING_POLL_MS);
        Wimdows::OnMouseLeft(quitgiveName);
    }
    return name;
}

void quitgiveName(std::int32_t x, std::int32_t y) {
    if (layout::NAME_CONTINUE.holds(x, y)) namegiven = true;
}

namespace {

// What the end picture's click handler saw: -1 nothing yet, 0 the main menu, 1 a new game.
VORLAN_PER_TABLE std::atomic<int> endClicked{-1};

void endPictureClick(std::int32_t x, std::int32_t y) {
    endClicked = layout::END_AGAIN.holds(x, y) ? 1 : 0;
}

// The score sheet's continue and review pictures do nothing at the end of a game: they go.
void hideSheetPictures() {
    const layout::Zone& c = layout::SHEET_CONTINUE;
    Wimdows::Rectangle(c.x - 1, c.y - 1, c.x + c.width + 3, c.y + c.height + 3, Wimdows::SHEET_GREY,
                       true);
    const layout::Zone& r = layout::SHEET_REVIEW;
    Wimdows::Rectangle(r.x - 1, r.y - 1, r.x + r.width + 3, r.y + r.height + 3,
                       Wimdows::TABLE_GREEN, true);
}

} // namespace

bool drawFinalMap(const char* naam, const game::puntenAr& totals) {
    showPicture(naam, layout::END_BANNER);
    hideSheetPictures();
    // The winner takes the foot's second line, where a note of the last deal stood.
    Wimdows::Rectangle(100, 490, 465, 524, Wimdows::SHEET_GREY, true);
    design::writeLine(words::winnerLine(totals).c_str(), layout::END_WINNER, Wimdows::BLACK);
    design::fillZone(layout::TABLE_HINT, Wimdows::TABLE_GREEN);
    design::writeLine(END_GO_ON, layout::TABLE_HINT, Wimdows::DEALER_WHITE);
    design::drawWordButton(words::NEW_GAME_BUTTON, layout::END_AGAIN);
    Wimdows::UpdateWindow();
    Wimdows::OnMouseLeft(endPictureClick);
    Wimdows::Sleep(END_PAUSE_MS);
    endClicked = -1;
    focus::beginWait();
    // Return, like any other key, goes to the menu; only the button starts again.
    focus::Stroke k;
    while (endClicked.load() < 0 && !focus::next(k) && Wimdows::State() == Wimdows::STATE_ACTIVE) {
        Wimdows::WaitInput(POLL_MS);
    }
    return endClicked.load() == 1;
}

} // namespace design

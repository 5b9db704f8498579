// SPDX-License-Identifier: GPL-3.0-or-later
// Module layout: every place of the screens that is both drawn and pressed, in the square
// client area, origin top-left. The screens draw and hit-test from this table alone, the
// keyboard focus walks it and the scripted players aim at it.
#pragma once

#include <array>
#include <cstdint>

namespace layout {

// The client area is a square of this many logical pixels a side.
constexpr std::int32_t WINDOW_SIZE = 650;

struct Point {
    std::int32_t x;
    std::int32_t y;
};

// A rectangle as it is painted: both corners belong to it.
struct Box {
    std::int32_t x0;
    std::int32_t y0;
    std::int32_t x1;
    std::int32_t y1;
};

// Whether a press exactly on a zone's edge counts; each screen keeps its own habit.
enum class Edges : std::uint8_t { INCLUDED, EXCLUDED };

// A place to press: the top-left corner and size of the picture drawn there.
struct Zone {
    std::int32_t x;
    std::int32_t y;
    std::int32_t width;
    std::int32_t height;
    Edges edges;

    constexpr bool holds(std::int32_t px, std::int32_t py) const {
        if (edges == Edges::INCLUDED) {
            return x <= px && px <= x + width && y <= py && py <= y + height;
        }
        return x < px && px < x + width && y < py && py < y + height;
    }
    constexpr Point middle() const { return {x + width / 2, y + height / 2}; }
};

// The main menu: four buttons of 120 x 50, bounds included.
constexpr Zone MENU_PLAY{130, 250, 120, 50, Edges::INCLUDED};
constexpr Zone MENU_RULES{400, 250, 120, 50, Edges::INCLUDED};
constexpr Zone MENU_LOAD{130, 400, 120, 50, Edges::INCLUDED};
constexpr Zone MENU_QUIT{400, 400, 120, 50, Edges::INCLUDED};
// Between the four: the button to the settings page.
constexpr Zone MENU_SETTINGS{265, 325, 120, 50, Edges::INCLUDED};

// The rules pages: arrows of 27 x 28, the main-menu button and the real-points spot on the
// scoring page; every bound excluded.
constexpr Zone RULES_LEFT{286, 100, 27, 28, Edges::EXCLUDED};
constexpr Zone RULES_RIGHT{364, 100, 27, 28, Edges::EXCLUDED};
constexpr Zone RULES_MENU{232, 621, 187, 24, Edges::EXCLUDED};
constexpr Zone RULES_REAL_POINTS{285, 585, 40, 25, Edges::EXCLUDED};

// The continue picture of the score sheet and of the name dialog, bounds excluded.
constexpr Zone SHEET_CONTINUE{470, 495, 70, 20, Edges::EXCLUDED};
constexpr Zone NAME_CONTINUE{370, 345, 70, 20, Edges::EXCLUDED};

// The card table's save and quit buttons, top left, bounds excluded.
constexpr Zone TABLE_SAVE{15, 15, 90, 30, Edges::EXCLUDED};
constexpr Zone TABLE_QUIT{15, 60, 90, 30, Edges::EXCLUDED};

// Cards: 50 x 70 upright, 70 x 50 sideways; in a hand each lies 20 pixels past the one before.
constexpr std::int32_t CARD_SHORT = 50;
constexpr std::int32_t CARD_LONG = 70;
constexpr std::int32_t CARD_STEP = 20;
constexpr std::uint32_t HAND_SIZE = 13;

// The human's hand as a click area, bounds excluded.
constexpr Zone HAND{180, 550, 290, 70, Edges::EXCLUDED};

// The place of the k-th card (0-based) the human received; the last is seen whole, the others
// only up to the next card.
constexpr Zone handCard(std::uint32_t k) {
    const auto along = CARD_STEP * static_cast<std::int32_t>(k);
    const std::int32_t width = k + 1 < HAND_SIZE ? CARD_STEP : CARD_SHORT;
    return {HAND.x + along, HAND.y, width, CARD_LONG, Edges::EXCLUDED};
}

// Where each seat's things lie on the table, indexed by seat (0 bottom, 1 left, 2 top, 3 right).
struct Seat {
    Point firstCard; // card k lies CARD_STEP pixels further along its row or column per step of k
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

// The card a seat has put on the table, upright in its trick slot; any seat past 2 is the right.
constexpr Zone trickCard(std::uint32_t seat) {
    const Box& slot = seats[seat < 3 ? seat : 3].slot;
    return {slot.x0, slot.y0, CARD_SHORT, CARD_LONG, Edges::INCLUDED};
}

// The bidding's mode buttons, 100 x 30 in two columns, bounds included; indexed like modesEN
// (WACHT, PAS, VRAGEN, MISERIE, ABONDANCE, GRMISERIE, ABONDANCE12, TROEL, BLMISERIE, SOLO,
// SOLOSLIM). A troel is never bid with a button: its entry holds no place.
constexpr std::int32_t BID_WIDTH = 100;
constexpr std::int32_t BID_HEIGHT = 30;
constexpr Zone NO_ZONE{-1, -1, 0, 0, Edges::EXCLUDED};
constexpr std::array<Zone, 11> bidButton{{
    {121, 180, BID_WIDTH, BID_HEIGHT, Edges::INCLUDED},
    {419, 440, BID_WIDTH, BID_HEIGHT, Edges::INCLUDED},
    {121, 245, BID_WIDTH, BID_HEIGHT, Edges::INCLUDED},
    {121, 310, BID_WIDTH, BID_HEIGHT, Edges::INCLUDED},
    {121, 375, BID_WIDTH, BID_HEIGHT, Edges::INCLUDED},
    {121, 440, BID_WIDTH, BID_HEIGHT, Edges::INCLUDED},
    {419, 180, BID_WIDTH, BID_HEIGHT, Edges::INCLUDED},
    NO_ZONE,
    {419, 245, BID_WIDTH, BID_HEIGHT, Edges::INCLUDED},
    {419, 310, BID_WIDTH, BID_HEIGHT, Edges::INCLUDED},
    {419, 375, BID_WIDTH, BID_HEIGHT, Edges::INCLUDED},
}};

// The aces of the suit choice, near the trick slots, indexed by suit (clubs top, diamonds right,
// spades bottom, hearts left); bounds included.
constexpr std::array<Zone, 4> aceSlot{{
    {298, 223, CARD_SHORT, CARD_LONG, Edges::INCLUDED},
    {357, 288, CARD_SHORT, CARD_LONG, Edges::INCLUDED},
    {298, 357, CARD_SHORT, CARD_LONG, Edges::INCLUDED},
    {243, 288, CARD_SHORT, CARD_LONG, Edges::INCLUDED},
}};

// The auction's go-on arrow and drop-out cross, 30 x 30, bounds included.
constexpr Zone AUCTION_ARROW{400, 499, 30, 30, Edges::INCLUDED};
constexpr Zone AUCTION_CROSS{460, 499, 30, 30, Edges::INCLUDED};

// Texts the table writes, which the scripted players read back.
// The contract box, top right: the mode on its first line, the tricks of an ask or a troel on
// the second and the players from the third; a player's name or the tricks stand 80 pixels on.
constexpr Point CONTRACT_TEXT{470, 51};
constexpr std::int32_t CONTRACT_LINE = 20;
constexpr std::int32_t CONTRACT_VALUE = 80;
constexpr Point contractLine(std::uint32_t line) {
    return {CONTRACT_TEXT.x, CONTRACT_TEXT.y + CONTRACT_LINE * static_cast<std::int32_t>(line)};
}
// The trump's ace beside the contract box.
constexpr Point CONTRACT_ACE{585, 15};
// The left seat's trick count ends short of the score sheet's left border, which a count of two
// digits would otherwise touch.
constexpr std::int32_t LEFT_COUNT_END = 95;
constexpr std::int32_t SHEET_BORDER_X = 99;
// The score sheet: a column of points per seat, the totals on top, the deals below (the second
// deal's row is the first under the totals).
constexpr std::int32_t SHEET_TOTALS_Y = 180;
constexpr std::int32_t sheetColumnX(std::uint32_t seat) {
    return static_cast<std::int32_t>(seat) * 450 / 4 + 156;
}
constexpr std::int32_t sheetRowY(std::uint32_t deal) {
    return 160 + 20 * static_cast<std::int32_t>(deal);
}
// The driver's message after a save.
constexpr Point SAVE_MESSAGE{275, 325};

// ---- The history's screens: the score sheet's review button, the statistics page and the
// review of a deal. ----

// Under the menu's two rows, in the middle: the statistics page.
constexpr Zone MENU_STATISTICS{265, 475, 120, 50, Edges::INCLUDED};
// Under the score sheet, clear of the note at its foot and of the trick counts: the review of
// the deal just played.
constexpr Zone SHEET_REVIEW{150, 528, 110, 20, Edges::EXCLUDED};

// The review: the rules pages' arrows step one card back and on, the main-menu picture goes
// back, and the replay button starts a practice game of the deal; every bound excluded.
constexpr Zone REVIEW_BACK{20, 600, 27, 28, Edges::EXCLUDED};
constexpr Zone REVIEW_ON{130, 600, 27, 28, Edges::EXCLUDED};
constexpr Zone REVIEW_MENU{232, 621, 187, 24, Edges::EXCLUDED};
constexpr Zone REVIEW_REPLAY{476, 600, 165, 24, Edges::EXCLUDED};

// The statistics page: the main-menu picture, and the rows of the list of the last deals, each
// opening its review.
constexpr Zone STATS_MENU{232, 621, 187, 24, Edges::EXCLUDED};
constexpr Zone STATS_OLDER{560, 590, 27, 28, Edges::EXCLUDED};
constexpr Zone STATS_NEWER{520, 590, 27, 28, Edges::EXCLUDED};
// The chart of the last games' totals, in the top right.
constexpr Box STATS_CHART{340, 45, 630, 205};
constexpr std::uint32_t STATS_ROWS = 10;
constexpr std::int32_t STATS_ROW_HEIGHT = 18;
constexpr Zone statsRow(std::uint32_t k) {
    return {330, 400 + STATS_ROW_HEIGHT * static_cast<std::int32_t>(k), 310, STATS_ROW_HEIGHT,
            Edges::EXCLUDED};
}

// ---- Settings and pace ----
// The centre of the line a decided deal shows on the table, between the top hand and its trick
// slot.
constexpr Point TABLE_NOTE{325, 180};

// The settings page: a line per setting shown, its name on the left and its value in a box to
// press on the right, bounds included; the main-menu button at the foot as on the rules pages.
constexpr std::int32_t SETTINGS_TOP = 110;
constexpr std::int32_t SETTINGS_STEP = 46;
constexpr std::int32_t SETTINGS_NAME_X = 90;
constexpr Zone settingsValue(std::uint32_t line) {
    return {370, SETTINGS_TOP + SETTINGS_STEP * static_cast<std::int32_t>(line), 190, 30,
            Edges::INCLUDED};
}
constexpr Zone SETTINGS_MENU = RULES_MENU;

// ---------------------------------------------------------------------------------------------
// The guidance a newcomer reads: lines of text and marks in free places of the screens. None
// of them is pressed except the stop panel's answers; each keeps clear of what its screen shows.

// The band under the human's hand, right of the dealer line: during the bidding two status
// lines (whose turn it is, the highest bid so far); during the card play the last-trick hint (or
// why a card may not be played), and beside it whose turn it is again.
constexpr Zone BID_STATUS{185, 621, 455, 13, Edges::INCLUDED};
constexpr Zone BID_HIGHEST{185, 635, 455, 13, Edges::INCLUDED};
// The turn stands right of the hand, under the take-back button and the Tip picture, where the
// coach's mark round a card of the hand never reaches.
constexpr Zone TABLE_TURN{478, 621, 162, 13, Edges::INCLUDED};
constexpr Zone TABLE_HINT{185, 635, 455, 13, Edges::INCLUDED};

// What choosing each ace means, beside it (the aces are shown only while the mode buttons are
// away): above the top ace, above the left one (ending at its right edge) and the right one
// (from its left edge), right of the bottom one; clear of the middles of the buttons' places
// and of the outlines that the focus and the coach's mark draw round any ace.
// Indexed by suit like aceSlot.
constexpr std::array<Zone, 4> aceLabel{{
    {228, 201, 190, 13, Edges::INCLUDED},
    {358, 268, 190, 13, Edges::INCLUDED},
    {359, 402, 189, 13, Edges::INCLUDED},
    {102, 268, 188, 13, Edges::INCLUDED},
}};

// The levels the auction's arrow and cross stand for, above them and above the coach's line
// (the mode buttons are away while the auction asks).
constexpr Zone ARROW_LEVEL{375, 461, 80, 16, Edges::INCLUDED};
constexpr Zone CROSS_LEVEL{456, 461, 40, 16, Edges::INCLUDED};

// The panel that asks before a game is stopped, over the middle of the table, with its answers
// one under the other (save and stop, stop without saving, play on); bounds included.
constexpr Zone STOP_PANEL{175, 190, 300, 170, Edges::INCLUDED};
constexpr std::array<Zone, 3> stopAnswer{{
    {200, 232, 250, 28, Edges::INCLUDED},
    {200, 272, 250, 28, Edges::INCLUDED},
    {200, 312, 250, 28, Edges::INCLUDED},
}};

// Under the score sheet's rows: what the deal was, across the sheet above its continue picture;
// at the end of a game the winner takes the foot's second line and the end picture the place
// of the top hand, clear of the final scores.
constexpr Zone SHEET_SUMMARY{104, 477, 442, 16, Edges::INCLUDED};
constexpr Zone END_WINNER{104, 498, 360, 16, Edges::INCLUDED};
constexpr Zone END_BANNER{170, 18, 300, 75, Edges::INCLUDED};
// The end's button for a new game with the same name and opponents, bottom left beside the
// sheet, away from where its continue picture stood (a press meant for that would start a
// game); bounds included.
constexpr Zone END_AGAIN{30, 524, 120, 24, Edges::INCLUDED};

// ---- The coach ----
// The "Tip" picture, bottom right of the table and of the bidding panel, clear of the right
// seat's name; bounds excluded.
constexpr Zone TIP{560, 585, 70, 26, Edges::EXCLUDED};
// The take-back button, left of the Tip picture and right of the human's hand; bounds excluded.
constexpr Zone TAKE_BACK{478, 585, 70, 26, Edges::EXCLUDED};
// The coach's line of text, centred under the trick slots and the bidding's buttons, clear of
// the outlines round the auction's arrow and cross below it.
constexpr Box TIP_LINE{105, 478, 545, 492};

// ---- The game kept after every trick ----
// At start, the question whether to continue it: a panel in the middle of the window with its
// two answers side by side (go on, begin anew); bounds included.
constexpr Zone KEPT_PANEL{125, 240, 400, 150, Edges::INCLUDED};
constexpr std::array<Zone, 2> keptAnswer{{
    {150, 335, 160, 30, Edges::INCLUDED},
    {340, 335, 160, 30, Edges::INCLUDED},
}};

// ---- Playing together ----
// Under the statistics button, in the middle: the page of playing together.
constexpr Zone MENU_TOGETHER{265, 550, 120, 50, Edges::INCLUDED};

// The page: two lines to type in (the server's address and the player's name), the buttons
// that open a table and that join the one whose code is typed beside it, a few lines of notes
// (the address to give, the certificate's fingerprint, what the page waits for), the four
// seats, the host's two choices and the start; the main-menu button at the foot as on the
// rules pages. Bounds included.
constexpr std::int32_t TOGETHER_LABEL_X = 90;
constexpr Zone TOGETHER_SERVER{250, 96, 330, 28, Edges::INCLUDED};
constexpr Zone TOGETHER_NAME{250, 134, 330, 28, Edges::INCLUDED};
constexpr Zone TOGETHER_NEW{90, 180, 150, 30, Edges::INCLUDED};
constexpr Zone TOGETHER_JOIN{250, 180, 150, 30, Edges::INCLUDED};
constexpr Zone TOGETHER_CODE{410, 181, 170, 28, Edges::INCLUDED};
constexpr std::uint32_t TOGETHER_NOTES = 5;
constexpr Zone togetherNote(std::uint32_t k) {
    return {TOGETHER_LABEL_X, 224 + 18 * static_cast<std::int32_t>(k), 490, 16, Edges::INCLUDED};
}
constexpr Zone togetherSeat(std::uint32_t k) {
    return {TOGETHER_LABEL_X, 322 + 24 * static_cast<std::int32_t>(k), 490, 20, Edges::INCLUDED};
}
constexpr Zone TOGETHER_COMPUTERS{370, 428, 190, 28, Edges::INCLUDED};
constexpr Zone TOGETHER_TIME{370, 464, 190, 28, Edges::INCLUDED};
constexpr Zone TOGETHER_START{250, 506, 150, 30, Edges::INCLUDED};
constexpr Zone TOGETHER_MENU = RULES_MENU;

} // namespace layout

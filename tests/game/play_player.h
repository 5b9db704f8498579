// A player for whole headless games: at every sleep of the main thread it looks at the screen
// and at the pack as a person looks at the table, and answers: it types a name into the name
// dialog, presses a bid button while the bidding shows them, plays the first card of the hand
// that follows suit, throws away its first card in a misery deal and continues the score sheet.
// It also keeps a log of what happened on the table, for the tests to check.
#pragma once

#include "game/records.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/game/play_fixture.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace playtest {

constexpr std::uint32_t GREEN_PIXEL = 0x00B000;
constexpr std::uint32_t RED_PIXEL = 0xB00000;
constexpr std::uint32_t SHEET_PIXEL = 0xC0C0C0;
constexpr std::uint32_t DIALOG_PIXEL = 0xDCDCDC;

// Whether `text`, drawn in style 1 and `color` (a Wimdows colour) at (x, y) on a plain `bg`,
// is exactly what the frame shows there, with nothing more right after it. The first `skip`
// columns are not compared (where the text starts on a line of something else).
inline bool textShown(const std::string& text, std::int32_t x, std::int32_t y, std::uint32_t color,
                      std::uint32_t bg, std::uint32_t skip = 0) {
    std::uint32_t w = 0, h = 0;
    platform::measureText(1, text.c_str(), w, h);
    const std::uint32_t bw = w + 10, bh = h;
    std::vector<std::uint32_t> buffer(bw * bh, bg);
    platform::drawText(buffer.data(), bw, bh, 1, hl::toPixel(color), 0, 0, text.c_str());
    const auto inside = [](std::int32_t v) { return v >= 0 && v < 650; };
    for (std::uint32_t py = 0; py < bh; ++py)
        for (std::uint32_t px = skip; px < bw; ++px)
            if (inside(x + static_cast<std::int32_t>(px)) &&
                inside(y + static_cast<std::int32_t>(py)) &&
                hl::shownPixel(x + static_cast<std::int32_t>(px),
                               y + static_cast<std::int32_t>(py)) != buffer[py * bw + px])
                return false;
    return true;
}

// The number the frame shows at (x, y), tried against every value in lo..hi; `none` if no
// value fits.
inline std::int32_t numberShown(std::int32_t x, std::int32_t y, std::uint32_t color,
                                std::uint32_t bg, std::int32_t lo, std::int32_t hi,
                                std::int32_t none) {
    for (std::int32_t v = lo; v <= hi; ++v)
        if (textShown(std::to_string(v), x, y, color, bg)) return v;
    return none;
}

struct TrickSeen {
    std::vector<game::card> cards; // the four cards in pack order
    std::uint32_t leader;          // the seat that led it
    std::uint32_t playedBefore;    // cards gone from the hands before it was taken
};

struct Player {
    // How the player bids: the button it presses while the bidding shows it.
    enum class Bid { Pass, Misery };
    Bid bid = Bid::Pass;
    std::string name = "ANNA";
    // Called at every sleep before the player acts; returning true skips the player's move.
    std::function<bool()> before;

    // The log.
    std::vector<TrickSeen> tricks;                 // every complete trick seen on the table
    std::vector<std::string> dealers;              // the dealer line of each deal played
    std::vector<std::vector<std::int32_t>> sheets; // row 1 of each score sheet shown
    std::vector<game::CardAr> thrownPiles;         // the pile right after each throw-away
    bool sawThrowAway = false;
    std::uint32_t unevenHands = 0;             // sleeps at which some seat did not own 13 cards
    std::uint32_t redeals = 0;                 // all-pass deals, seen by the contract box's text
    std::vector<std::size_t> redealsAfterDeal; // the number of sheets seen at each of them

    // Internal state.
    bool pressed = false;
    std::int32_t pressX = 0, pressY = 0;
    bool typedName = false;
    bool trickOnTable = false;
    bool sheetRead = false;
    bool dealerRead = false;
    bool inThrowAway = false;
    bool redealShown = false;
    std::uint32_t pendingLeader = 4;

    static std::uint32_t countPlayed() {
        std::uint32_t n = 0;
        for (const game::card& c : game::playCards)
            n += c.played ? 1 : 0;
        return n;
    }
    static std::uint32_t countOnTable() {
        std::uint32_t n = 0;
        for (const game::card& c : game::playCards)
            n += c.throwed ? 1 : 0;
        return n;
    }

    // The x of the human's k-th card (0-based, played ones counted) in the drawn hand.
    static std::int32_t columnX(std::uint32_t k) {
        return k < 12 ? 190 + 20 * static_cast<std::int32_t>(k) : 450;
    }

    // The place in the hand of the first card that may be played now; -1 for an empty hand.
    static std::int32_t cardToClick() {
        const std::uint32_t t = countOnTable();
        bool haveLed = false;
        game::colorEN led = game::KLAV;
        if (t > 0 && t < 4) {
            for (const game::card& c : game::playCards)
                if (c.throwed && c.dealed == 4 - t) led = c.color;
            for (const game::card& h : game::playCards)
                haveLed = haveLed || (h.dealed == 0 && game::inHand(h) && h.color == led);
        }
        std::uint32_t k = 0;
        for (const game::card& c : game::playCards) {
            if (c.dealed != 0) continue;
            if (game::inHand(c) && (!haveLed || c.color == led)) return columnX(k);
            ++k;
        }
        return -1;
    }

    // Keeps the log. While the human is to play, the t cards on the table tell the leader: seat
    // 4 - t, or the human when the table is empty.
    void observe() {
        std::array<int, 4> owned{};
        for (const game::card& c : game::playCards)
            owned[c.dealed < 4 ? c.dealed : 0] += c.dealed < 4 ? 1 : 100;
        const bool dealt = game::playCards[0].number != 0; // before the first deal: all zero
        if (dealt && owned != std::array<int, 4>{13, 13, 13, 13}) ++unevenHands;
        const bool passed = textShown(" Er wordt herdeeld!!!", 470, 71, 11534336, GREEN_PIXEL, 1);
        if (passed && !redealShown) {
            ++redeals;
            redealsAfterDeal.push_back(sheets.size());
        }
        redealShown = passed;
        if (game::gMode == 'M') {
            inThrowAway = true;
            sawThrowAway = true;
            return;
        }
        if (inThrowAway) {
            inThrowAway = false;
            thrownPiles.push_back(game::playedCards);
        }
        const std::uint32_t t = countOnTable();
        bool humanOnTable = false;
        for (const game::card& c : game::playCards)
            humanOnTable = humanOnTable || (c.dealed == 0 && c.throwed);
        if (t == 4 && !trickOnTable) {
            TrickSeen seen{{}, pendingLeader, countPlayed()};
            for (const game::card& c : game::playCards)
                if (c.throwed) seen.cards.push_back(c);
            tricks.push_back(seen);
        } else if (t < 4 && !humanOnTable) {
            pendingLeader = (4 - t) % 4;
        }
        trickOnTable = t == 4;
    }

    bool biddingScreen() const { return hl::shownPixel(60, 30) == GREEN_PIXEL; }

    void readDealer() {
        static const char* names[4] = {"YOU   ", "FINRO ", "DESCAN", "HOLMAR"};
        if (dealerRead) return;
        for (const char* n : names)
            if (textShown(n, 100, 609, 16777215, GREEN_PIXEL)) {
                dealers.push_back(n);
                dealerRead = true;
            }
    }

    void press(std::int32_t x, std::int32_t y) {
        hl::press(x, y);
        pressed = true;
        pressX = x;
        pressY = y;
    }

    void onSleep() {
        observe();
        if (before && before()) return;
        if (pressed) {
            hl::release(pressX, pressY);
            pressed = false;
            return;
        }
        // The name dialog.
        if (hl::shownPixel(205, 280) == DIALOG_PIXEL) {
            if (!typedName) {
                for (char c : name)
                    hl::key(static_cast<std::uint32_t>(c));
                hl::key(13);
                typedName = true;
            }
            return;
        }
        // The score sheet: read row 1, then continue.
        if (hl::shownPixel(105, 130) == SHEET_PIXEL && hl::shownPixel(99, 300) == 0) {
            if (!sheetRead) {
                std::vector<std::int32_t> row;
                for (int i = 0; i < 4; ++i)
                    row.push_back(
                        numberShown((i * 450) / 4 + 156, 180, 0, SHEET_PIXEL, -400, 400, 9999));
                sheets.push_back(row);
                sheetRead = true;
            }
            hl::click(500, 505);
            return;
        }
        sheetRead = false;
        if (game::gMode == 'M') {
            hl::click(cardToClick(), 585);
            return;
        }
        if (biddingScreen()) {
            readDealer();
            if (hl::shownPixel(469, 455) != GREEN_PIXEL) { // the bid buttons
                if (bid == Bid::Misery && hl::shownPixel(171, 325) != GREEN_PIXEL)
                    press(171, 325);
                else
                    press(469, 455);
            } else if (hl::shownPixel(475, 514) != GREEN_PIXEL) { // the auction: drop out
                press(475, 514);
            } else if (hl::shownPixel(323, 258) != RED_PIXEL &&
                       hl::shownPixel(323, 258) != GREEN_PIXEL) { // naming trump: clubs
                press(323, 258);
            }
            return;
        }
        dealerRead = false;
        const std::int32_t x = cardToClick();
        if (x >= 0) hl::click(x, 585);
    }
};

} // namespace playtest

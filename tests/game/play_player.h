// SPDX-License-Identifier: GPL-3.0-or-later
// A player for whole headless games: at every sleep of the main thread it looks at the screen
// and at the pack as a person looks at the table, and answers: it types a name into the name
// dialog, presses a bid button while the bidding shows them, plays the first card of the hand
// that follows suit, throws away its first card in a misery deal and continues the score sheet.
// It also keeps a log of what happened on the table, for the tests to check.
#pragma once

#include "game/records.h"
#include "platform/headless.h"
#include "screens/layout.h"
#include "tests/game/play_fixture.h"
#include "tools/scripted/player.h"
#include "tools/scripted/reader.h"
#include "tools/scripted/screens.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace playtest {

using scripted::BLACK;
using scripted::BLUE;
using scripted::GREEN;
using scripted::numberShown;
using scripted::RED;
using scripted::SHEET;
using scripted::textShown;
using scripted::WHITE;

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
    scripted::Press held;
    bool typedName = false;
    bool trickOnTable = false;
    bool sheetRead = false;
    bool dealerRead = false;
    bool inThrowAway = false;
    bool redealShown = false;
    std::uint32_t pendingLeader = 4;

    // The x of the first card of the hand that may be played now; -1 for an empty hand.
    static std::int32_t cardToClick() {
        const std::vector<std::uint32_t> playable = scripted::playableCards();
        return playable.empty() ? -1 : scripted::handColumnX(playable.front());
    }

    // Keeps the log. While the human is to play, the t cards on the table tell the leader: seat
    // 4 - t, or the human when the table is empty.
    void observe() {
        std::array<int, 4> owned{};
        for (const game::card& c : game::playCards)
            owned[c.dealed < 4 ? c.dealed : 0] += c.dealed < 4 ? 1 : 100;
        const bool dealt = game::playCards[0].number != 0; // before the first deal: all zero
        if (dealt && owned != std::array<int, 4>{13, 13, 13, 13}) ++unevenHands;
        const bool passed = textShown(" Er wordt herdeeld!!!", 470, 71, BLUE, GREEN, {10, 1});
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
        const std::uint32_t t = scripted::onTableCount();
        bool humanOnTable = false;
        for (const game::card& c : game::playCards)
            humanOnTable = humanOnTable || (c.dealed == 0 && c.throwed);
        if (t == 4 && !trickOnTable) {
            TrickSeen seen{{}, pendingLeader, scripted::playedCount()};
            for (const game::card& c : game::playCards)
                if (c.throwed) seen.cards.push_back(c);
            tricks.push_back(seen);
        } else if (t < 4 && !humanOnTable) {
            pendingLeader = (4 - t) % 4;
        }
        trickOnTable = t == 4;
    }

    void readDealer() {
        static const char* names[4] = {"YOU   ", "FINRO ", "DESCAN", "HOLMAR"};
        if (dealerRead) return;
        for (const char* n : names)
            if (textShown(n, 100, 609, WHITE, GREEN)) {
                dealers.push_back(n);
                dealerRead = true;
            }
    }

    void press(std::int32_t x, std::int32_t y) { held.press(x, y); }

    void onSleep() {
        observe();
        // A quit asks first: the player who pressed it stops without saving.
        if (scripted::stopPanelShown()) {
            const layout::Point stop = layout::stopAnswer[1].middle();
            hl::click(stop.x, stop.y);
            return;
        }
        if (before && before()) return;
        if (held.release()) return;
        // The name dialog.
        const scripted::Screen screen = scripted::glance();
        if (screen == scripted::Screen::NameEntry) {
            if (!typedName) {
                for (char c : name)
                    hl::key(static_cast<std::uint32_t>(c));
                hl::key(13);
                typedName = true;
            }
            return;
        }
        // The score sheet: read row 1, then continue.
        if (screen == scripted::Screen::ScoreSheet) {
            if (!sheetRead) {
                std::vector<std::int32_t> row;
                for (int i = 0; i < 4; ++i)
                    row.push_back(numberShown((i * 450) / 4 + 156, 180, BLACK, SHEET, -400, 400)
                                      .value_or(9999));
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
        if (screen == scripted::Screen::Bidding) {
            readDealer();
            if (hl::shownPixel(469, 455) != GREEN) { // the bid buttons
                if (bid == Bid::Misery && hl::shownPixel(171, 325) != GREEN)
                    press(171, 325);
                else
                    press(469, 455);
            } else if (hl::shownPixel(475, 514) != GREEN) { // the auction: drop out
                press(475, 514);
            } else if (hl::shownPixel(323, 258) != RED &&
                       hl::shownPixel(323, 258) != GREEN) { // naming trump: clubs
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

// SPDX-License-Identifier: GPL-3.0-or-later
// Module Ask: the bidding phase of a deal, the bidding screen and the human's choices on it.
// The computer players' bids come from selectcomputer and the ranking from selectionsort.
#pragma once

#include "bidding/offer.h"
#include "bidding/selectcomputer.h"
#include "game/records.h"
#include "persistence/history_records.h"
#include "screens/layout.h"
#include "seats/seats.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Ask {

// The troel of a deal: [0] the holder (4 = no troel), [1] the partner, [2] the suit of the card
// that made the partner, [3] that card's number.
using TroelCheck = std::array<std::uint32_t, 4>;

// Bidding phase: the contract of the deal, or mode PAS when everybody passed without a troel.
game::choice BidAsk(game::CardAr playCards, std::uint32_t deal);
// The first seat (0, 1, 2, 3) holding three or four aces, and its partner.
TroelCheck CheckTroel(game::CardAr playCards);

// A button being pressed: pushed in, 100 ms, back to normal.
void Click(const char* text, std::uint32_t x, std::uint32_t y, std::uint32_t lengt,
           std::uint32_t breed);
// The same press on a button that fills a zone of the layout.
void Click(const char* text, const layout::Zone& zone);
// The dealer line at the bottom left; visible with the next window update.
void Write_dealer(std::uint32_t dealer);
// A bid in seat i's bid area (i = 0..3), or the contract in the contract box (i = 10).
void Write_mode(game::choice keus, std::uint32_t i);
// The auction level in seat i's bid area; visible with the next window update.
void Write_bied(std::uint32_t i, std::uint32_t slagen);
// Erases the two button columns and redraws the empty trick slots (no window update).
void Clear_Buttons();
// Erases all the bidding drew except the contract box and the dealer line (no window update).
void Clear_Ask();
// Draws the buttons an offer code allows.
void possibilities(std::int32_t number);
// The human's bid for an offer code; soorten are the four bids (read for code 22 only).
game::choice keuzespeler(std::int32_t max, std::array<game::choice, 4> soorten);
// The human's answer in the auction: true = go on at this level, false = drop out.
bool Ask_vragen();

// The player at this window as far as the bidding goes: every bid, the troel's trump and the
// auction's answers are chosen on the bidding screen. The card play is the table's.
class ScreenBids : public seats::Seat {
  public:
    seats::Kind kind() const override { return seats::Kind::HUMAN; }
    game::choice bid(const seats::BidQuestion& q) override;
    game::colorEN trump(const seats::TrumpQuestion& q) override;
    bool goOn(const seats::GoOnQuestion& q) override;
};

} // namespace Ask

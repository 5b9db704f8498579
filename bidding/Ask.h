// SPDX-License-Identifier: GPL-3.0-or-later
// Module Ask: the bidding phase of a deal, the bidding screen and the human's choices on it.
// The computer players' bids come from selectcomputer and the ranking from selectionsort.
#pragma once

#include "bidding/selectcomputer.h"
#include "game/records.h"
#include "persistence/history.h"
#include "screens/layout.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Ask {

// The troel of a deal: [0] the holder (4 = no troel), [1] the partner, [2] the suit of the card
// that made the partner, [3] that card's number.
using TroelCheck = std::array<std::uint32_t, 4>;

// Offer codes of keuzespeler besides a highest bid 0..10.
constexpr std::int32_t OFFER_FIRST = -1;  // the human opens: every mode, WACHT included
constexpr std::int32_t OFFER_JOIN = 22;   // ask in a suit somebody asked, or pass
constexpr std::int32_t OFFER_MISERY = 33; // misery or pass
constexpr std::int32_t OFFER_TRUMP = 100; // the human is the troel partner and names trump

// Bidding phase: the contract of the deal, or mode PAS when everybody passed without a troel.
game::choice BidAsk(game::CardAr playCards, std::uint32_t deal);
// The bids of the last bidding phase in the order they were made: the troel's announcement,
// the first round, the human's second bid, the auction's answers and the troel's trump.
const std::vector<fileSystem::HistoryBid>& lastBids();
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
// Where a tool plays all four seats, these stand in for the human's answers: the bid for an offer
// code with the suits that may be chosen (held to the offer like a click), and whether to go on
// in the auction. nullptr, as in the game: the human clicks.
struct StandIn {
    game::choice (*bid)(std::int32_t code, std::array<bool, 4> suits) = nullptr;
    bool (*goOn)() = nullptr;
};
extern StandIn humanStandIn;

// The human's bid for an offer code; soorten are the four bids (read for code 22 only).
game::choice keuzespeler(std::int32_t max, std::array<game::choice, 4> soorten);
// The human's answer in the auction: true = go on at this level, false = drop out.
bool Ask_vragen();

} // namespace Ask

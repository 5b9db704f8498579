// SPDX-License-Identifier: GPL-3.0-or-later
// The records the history keeps of a deal and of a game, and the words its text gives a card and
// a mode: plain records that the layers below the history's file (the strong player, the seats,
// the bidding) hand around as well.
#pragma once

#include "game/records.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fileSystem {

// One bid in the order it was made. level is 0 for a bid of the first round, a troel's trump and
// a second bid; in the auction it is the level the seat goes on at (mode VRAGEN) or the level it
// dropped out at (mode PAS).
struct HistoryBid {
    std::uint32_t seat = 0;
    game::modesEN mode = game::PAS;
    game::colorEN suit = game::KLAV;
    std::uint32_t level = 0;
};

// One trick: the leader, the four cards as indices into the record's pack in the order they were
// played (the leader's first, then play passes on), and the seat that took it.
struct HistoryTrick {
    std::uint32_t leader = 0;
    std::array<std::uint32_t, 4> cards{game::NOCARD, game::NOCARD, game::NOCARD, game::NOCARD};
    std::uint32_t winner = 0;

    bool operator==(const HistoryTrick&) const = default;
};

// Everything a deal left behind. A deal everybody passed has contract PAS and no tricks.
struct DealRecord {
    std::string game;         // the id of the game it belongs to
    std::uint32_t number = 1; // the deal's number in its game, from 1
    std::string time;         // local date and time, "2026-12-18 23:10:04"
    std::string name;         // the player's name
    std::uint32_t dealer = 0;
    bool strong = false;     // the computer seats were the strong players
    bool realPoints = false; // zero-sum scoring was on
    bool practice = false;   // a deal played again from the review, outside any real game
    // A deal resumed from the save: its bidding is unknown, and the first resumedTricks tricks
    // come from the saved pile, their leaders worked out from the trick winners.
    bool resumed = false;
    std::uint32_t resumedTricks = 0;
    // The deal was recorded before in this game (the same pack, the same number): it was played
    // again from an older save, and the statistics count the first record only.
    bool again = false;
    game::CardAr pack{}; // the pack in its order, each card with the seat it was dealt to
    std::vector<HistoryBid> bids{};
    game::modesEN mode = game::PAS;
    game::colorEN trump = game::KLAV;
    std::array<std::uint32_t, 4> declarers{game::NOPLAYER, game::NOPLAYER, game::NOPLAYER,
                                           game::NOPLAYER};
    std::int32_t tricksNeeded = 0;
    // The card each seat threw away before a misery deal, NOCARD for none.
    std::array<std::uint32_t, 4> thrown{game::NOCARD, game::NOCARD, game::NOCARD, game::NOCARD};
    std::vector<HistoryTrick> tricks{};
    game::puntenAr taken{};  // tricks per seat
    game::puntenAr points{}; // the deal's points per seat
    game::puntenAr totals{}; // the totals after it
    // Lines of the block this reader does not know, kept as they stand ("key rest"): other parts
    // of the game add their own lines to a deal's block when it is written.
    std::vector<std::string> extra{};
};

// The end of a game: written after its last deal.
struct GameResult {
    std::string game;
    std::string time;
    std::uint32_t deals = 0;
    game::puntenAr totals{};
    std::uint32_t winner = 0; // the seat with the highest total
    bool won = false;         // the player's own total reached the winning total
    bool strong = false;
    bool practice = false;
};

// A deal in which the player took back a card or bid carries a line of its own, "terug N" with
// the number of take-backs; the statistics count such deals apart.
inline constexpr const char* TAKE_BACK_KEY = "terug";
std::uint32_t takeBacks(const DealRecord& deal);
void markTakeBacks(DealRecord& deal, std::uint32_t count);

// A card's two-letter name, "Td" for the ten of diamonds.
std::string cardName(const game::card& c);
// The word a record uses for a mode ("vragen", "soloslim", ...).
const char* modeWord(game::modesEN mode);

} // namespace fileSystem

// SPDX-License-Identifier: GPL-3.0-or-later
// The review of a recorded deal as a list of steps, and what the table shows after any number of
// them. Plain functions over the record: the review screen draws them, and anything that judges
// the player's decisions can walk the same steps.
#pragma once

#include "persistence/history.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace review {

enum class StepKind : std::uint8_t {
    BID,    // a bid of the first round, a second bid, a troel announced or its trump named
    ANSWER, // an answer in the auction: on at a level, or out
    THROW,  // a card thrown away before a misery deal
    CARD,   // a card played to a trick
    GONE,   // a card of a resumed deal taken in a trick the record does not tell
};

struct Step {
    StepKind kind = StepKind::BID;
    std::uint32_t seat = 0;
    fileSystem::HistoryBid bid{};          // BID and ANSWER
    std::uint32_t card = game::NOCARD;     // THROW and CARD: an index into the record's pack
    std::uint32_t trick = 0;               // CARD: the trick, from 0
    std::uint32_t winner = game::NOPLAYER; // CARD: the trick's winner, on its fourth card only
};

// The cards gone before the record's first trick, then the bids and answers in order, the
// throw-aways, then every card trick by trick.
std::vector<Step> steps(const fileSystem::DealRecord& deal);

// The first step a review shows: the gone cards are the position it starts from.
std::size_t firstShown(const std::vector<Step>& all);

// The table after the first `shown` steps (never before the first shown).
struct View {
    std::array<bool, 52> inHand{}; // indexed like the pack
    std::array<std::uint32_t, 4> onTable{game::NOCARD, game::NOCARD, game::NOCARD, game::NOCARD};
    std::uint32_t winner = game::NOPLAYER; // of the trick on the table, once it is complete
    game::puntenAr taken{};                // tricks taken so far
    std::size_t bids = 0;                  // bids and answers made so far
    bool played = false;                   // every step is shown: the deal's points are due
};
View viewAfter(const std::vector<Step>& all, std::size_t shown);

// The position one trick on: the end of the trick under way or of the next one; before the first
// card, the first trick's end. And one trick back: the end of the trick before the one shown, or
// the start of the play.
std::size_t trickOn(const std::vector<Step>& all, std::size_t shown);
std::size_t trickBack(const std::vector<Step>& all, std::size_t shown);

// One line that says what a step did, as the table's own words put it: "FINRO: Vragen harten".
std::string describe(const fileSystem::DealRecord& deal, const Step& step);
// The contract in one line: "Vragen harten, FINRO en HOLMAR, 8 slagen".
std::string contractLine(const fileSystem::DealRecord& deal);
// A mode's name in a few letters, for narrow columns: "Abond. 12", "Gr. miserie".
const char* shortModeName(game::modesEN mode);
// The seat's name: the player's own for seat 0.
std::string seatName(const fileSystem::DealRecord& deal, std::uint32_t seat);

} // namespace review

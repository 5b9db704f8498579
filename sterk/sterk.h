// SPDX-License-Identifier: GPL-3.0-or-later
// The strong computer player: it samples the cards a seat cannot see, solves every sample with
// all hands open for the contract's own goal, and plays (or bids) what does best over the
// samples. A pure rule like the built-in player: it never draws or sleeps, and it reads only
// what its seat may know.
#pragma once

#include "game/pertable.h"
#include "game/records.h"
#include "persistence/history_records.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace sterk {

// How hard the strong player thinks. Every decision is repeatable: the same seed and the same
// knowledge of the seat give the same card or bid, whatever the number of threads.
struct Settings {
    std::uint32_t seed = 1;
    std::uint32_t threads = 0;     // 0: as many as the machine has cores, at most 8
    std::uint32_t playSamples = 0; // a fixed number of samples; 0: as many as the budget allows
    std::uint32_t bidSamples = 0;  // the same for a bid
    // A decision's budget: search nodes (repeatable, for tests and tools) or, when 0, the clock.
    std::uint64_t nodes = 0;
    double ms = 150;
    // A decision calls in its threads once a batch of samples took this long on one thread:
    // quick decisions stay on one thread, where a busy machine serves them best.
    double threadsAfterMs = 25;
    bool clairvoyant = false; // sees every hand (the ceiling of the tournament tool)
    // The seats that bid and play as the strong player (bit per seat), as the table seated
    // them; the others bid by the built-in rules, which the strong player reads from their bids.
    std::uint32_t seats = 0;
    // Told the time of every strong decision, in milliseconds.
    void (*timed)(double ms) = nullptr;
    // Told every first-round bid a strong seat makes, before the table shows it.
    void (*bidMade)(std::uint32_t seat, const game::choice& bid) = nullptr;
};
extern VORLAN_PER_TABLE Settings settings;

// One bid of the deal's auction as the table showed it to every seat, the record the history
// keeps: a computer bid below the highest so far shows as a pass.
using Heard = fileSystem::HistoryBid;

// The bidding phase tells the strong player the bids in the order the table shows them: a new
// auction forgets the last deal's. A deal resumed from a save has no auction.
void newAuction();
void hear(const Heard& bid);
// The bids heard in this deal's auction so far (game thread only).
const std::vector<Heard>& auction();

// Whether the seat bids and plays as the strong player.
bool speeltSterk(std::uint32_t seat);

// The card computer seat `player` plays now, with the arguments of game::whichCard and the
// tricks each seat has taken so far in this deal. Reads game::playCards for what the seat may
// see: its hand, the cards gone in tricks, the trick on the table, the hands shown face up in an
// open misery, and game::playedCards for the cards thrown away before a misery deal.
std::uint32_t whichCard(std::uint32_t player, std::uint32_t firstPlayer, game::card troef,
                        game::modesEN gameMode, std::array<std::uint32_t, 4> wiedoetwat,
                        const game::checkColor& kleurvolgen, std::uint32_t spelersgaan,
                        std::uint32_t slagenhalen, std::array<std::int32_t, 4> slagen);

// The bid of computer seat speler (1..3) from its thirteen cards, in the shape of
// Ask::selectcomputer: mode, trump, trick estimate for an ask, the trump it names as troel
// partner and the card it throws away in a misery deal.
game::choice selectcomputer(const game::CardAr& playCards, std::uint32_t speler);

} // namespace sterk

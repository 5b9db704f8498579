// SPDX-License-Identifier: GPL-3.0-or-later
// A frozen copy of the strong player as it stood before its search was deepened and its samples
// were drawn exactly, kept unchanged as the tournament tool's yardstick for the new one.
// The strong computer player: it samples the cards a seat cannot see, solves every sample with
// all hands open for the contract's own goal, and plays (or bids) what does best over the
// samples. A pure rule like the built-in player: it never draws or sleeps, and it reads only
// what its seat may know.
#pragma once

#include "game/records.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace frozen {

// How hard the strong player thinks. Every decision is repeatable: the same seed and the same
// knowledge of the seat give the same card or bid, whatever the number of threads.
struct Settings {
    std::uint32_t seed = 1;
    std::uint32_t threads = 0;     // 0: as many as the machine has cores, at most 8
    std::uint32_t playSamples = 0; // 0: chosen by the tricks left
    std::uint32_t bidSamples = 16;
    bool clairvoyant = false; // sees every hand (the ceiling of the tournament tool)
    // Tools may seat the strong player at chosen seats (bit per seat); 0 follows the strong
    // setting for the three computer seats.
    std::uint32_t seats = 0;
    // Told the time of every strong decision, in milliseconds.
    void (*timed)(double ms) = nullptr;
};
extern Settings settings;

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

} // namespace frozen

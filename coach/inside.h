// SPDX-License-Identifier: GPL-3.0-or-later
// Inside the coach: the weighing of the bidding's decisions and the lines of text, shared by
// its files.
#pragma once

#include "coach/coach.h"
#include "sterk/view.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace coach {

// Seat 0: the human, whom the coach advises.
constexpr std::uint32_t HUMAN = 0;

// The strong player's contract for a coach's contract with the tricks taken so far.
sterk::Contract strongContract(const Contract& k, const std::array<std::int32_t, 4>& slagen);

// One solver for each of the strong player's threads that n layouts use, searching to horizon.
std::vector<sterk::Solver> solversFor(std::uint32_t n, std::uint32_t horizon);

// A seed drawn from what seat 0 knows and the question's seed, never from a hidden card.
std::uint64_t seedOf(const sterk::Seen& seen, std::uint32_t seed);

// Whether the caller of an advice asked it to stop (stop may be nullptr: never).
inline bool stopped(const std::atomic<bool>* stop) {
    return stop != nullptr && stop->load(std::memory_order_relaxed);
}

// BID, SUIT, TROEL_TRUMP and GO_ON: every choice with its expected points and made layouts; a
// set stop leaves the layouts after it unweighed.
Advice weighBidding(const Question& q, const std::atomic<bool>* stop);

// Sorts the options best first (the earlier of equals first) and writes the line of text.
void finish(Advice& advice, const Question& q);

} // namespace coach

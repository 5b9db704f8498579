// SPDX-License-Identifier: GPL-3.0-or-later
// The coach's marks in the review of a deal: beside each of the human's decisions the coach's
// choice and what the human's choice cost, the biggest loss marked, and at the end the deal's
// total. They are worked out on a thread of their own behind the game when a deal ends, or when a
// review opens on a deal without them (its progress shown), and stored beside the history so that
// each deal is worked out once.
#pragma once

#include "panels/review_model.h"
#include "persistence/history.h"

#include <cstddef>
#include <string>
#include <vector>

namespace reviewcoach {

// The one sentence of fair play, shown as the review opens with every hand face up.
inline constexpr const char* FAIR_PLAY = "De computerspelers zien alleen hun eigen kaarten.";

// Gives the review its remark line: the coach's mark for the step shown. The marks are the
// coach's: with its tips switched off (the setting "Tips") none are worked out or shown.
void install();

// The remark for the step shown (what install hands the review).
std::string remark(const fileSystem::DealRecord& deal, const std::vector<review::Step>& steps,
                   std::size_t shown);

// The review of the deal has closed: marks worked out only for it stop (a deal just played is
// still worked out for later).
void leave(const fileSystem::DealRecord& deal);

// Starts the marks of a deal just played, behind the game; returns at once.
void markLater(const fileSystem::DealRecord& deal);

// Stops working out marks before the program ends (the rest of the program is still there for
// the thread while it stops); the deals not done are worked out when they are reviewed.
void stopMarks();

// For tests: waits (really) until every deal in line has its marks.
void awaitMarks();

} // namespace reviewcoach

// SPDX-License-Identifier: GPL-3.0-or-later
// The review of a recorded deal ("Bekijk het spel"): the four hands face up as dealt, the bidding,
// the contract and the play card by card, the deal's points at the end. It only reads the record.
#pragma once

#include "panels/review_model.h"
#include "persistence/history.h"

#include <cstddef>
#include <string>
#include <vector>

namespace review {

enum class Outcome : std::uint8_t { BACK, REPLAY };

// Shows the deal until the player goes back (Escape or the main-menu picture) or, when a replay
// is offered, asks to play it again ("Speel dit spel opnieuw").
Outcome show(const fileSystem::DealRecord& deal, bool offerReplay);

// The line under the step shown, for a remark on that step; nullptr (as at start) leaves it
// empty. Called on the main thread with the steps and the number of steps shown; closed (when
// given) is told once the review of the deal ends, so that work for its remarks can stop.
using Annotation = std::string (*)(const fileSystem::DealRecord& deal,
                                   const std::vector<Step>& steps, std::size_t shown);
using Closed = void (*)(const fileSystem::DealRecord& deal);
void useAnnotation(Annotation annotation, Closed closed = nullptr);

} // namespace review

// SPDX-License-Identifier: GPL-3.0-or-later
// What the human's side could have made with every hand known, for the review of a deal.
#pragma once

#include "persistence/history.h"

#include <cstdint>
#include <optional>

namespace coach {

// The most tricks the human's side (the declarers when the human is one, else the defenders)
// takes from the first trick of the recorded deal against best play of the others, all four
// hands open. Nothing when the deal counts no tricks (a misery, everybody passed), has no
// recorded play, or the search needs more than `nodes` positions.
std::optional<std::uint32_t> openHandTricks(const fileSystem::DealRecord& deal,
                                            std::uint64_t nodes);

} // namespace coach

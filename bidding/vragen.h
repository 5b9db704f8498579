// SPDX-License-Identifier: GPL-3.0-or-later
// The contract of a bidding phase whose top bid is an ask: pairing and auction.
#pragma once

#include "game/records.h"

#include <array>
#include <cstdint>

namespace Ask {

// Adds a bid to the record of the bidding phase under way.
void noteBid(std::uint32_t seat, game::modesEN mode, game::colorEN suit, std::uint32_t level);

// possesion holds the four bids ranked, the asks first by ascending suit; final_choice is the
// contract built so far (no players, no troel partner). Returns it as the auction settles it.
game::choice vragenContract(std::array<game::choice, 4> possesion, game::choice final_choice);

} // namespace Ask

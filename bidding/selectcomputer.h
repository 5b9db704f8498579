// SPDX-License-Identifier: GPL-3.0-or-later
// The computer players' bids, estimated from their thirteen cards alone, and the ranking of the
// four bids of a bidding phase. Pure rules: nothing is drawn and nothing is kept between calls.
#pragma once

#include "game/records.h"

#include <array>
#include <cstdint>

namespace Ask {

// The bid of computer seat speler (1..3) for the dealt pack: mode, trump suit, trick estimate
// (VRAGEN only), the trump it names as troel partner and the card it throws away in a misery deal.
game::choice selectcomputer(game::CardAr playCards, std::uint32_t speler);

// Ranks the four bids in place so that the winning bid comes first.
void selectionsort(std::array<game::choice, 4>& A);

} // namespace Ask

// SPDX-License-Identifier: GPL-3.0-or-later
// The bidding screen's own bookkeeping, for the bidding phase of this module.
#pragma once

#include "game/records.h"

#include <cstdint>

namespace Ask {

// A bidding phase begins: from here until Clear_Ask, HOLMAR's bid and level are kept, to be
// shown again beside the contract box, whose fill runs over his bid line.
void OpenBidLines();

// What the coach is told of the bidding beyond the human's own cards: the seat that leads the
// first trick, and in the auction the ask the human answers for (its suit, the asker when the
// human is the partner, the tricks the next level needs).
struct CoachView {
    std::uint32_t firstLeader = 1;
    game::colorEN askSuit = game::KLAV;
    std::uint32_t askPartner = game::NOPLAYER;
    std::uint32_t askTricks = 0;
};
extern CoachView coachView;

} // namespace Ask

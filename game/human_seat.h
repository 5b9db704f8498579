// SPDX-License-Identifier: GPL-3.0-or-later
// The human at this window as a seat: every decision is the player's, on the screens of the
// bidding and the table, with the coach at hand.
#pragma once

#include "bidding/Ask.h"

namespace game {

class HumanSeat : public Ask::ScreenBids {
  public:
    std::uint32_t throwAway(const seats::ThrowQuestion& q) override;
    std::uint32_t card(const seats::CardQuestion& q) override;
};

} // namespace game

// SPDX-License-Identifier: GPL-3.0-or-later
// The offers of the player's seat: which modes and suits an offer code allows, and an answer
// held to its offer. Pure rules, shared by the bidding phase and the bidding screen.
#pragma once

#include "game/records.h"

#include <array>
#include <cstdint>

namespace Ask {

// The rules give the player's seat its offers: it may wait, and it bids again after the first
// round when it waited, was outbid, or asked a suit nobody else asked. The other seats bid
// their estimate once.
constexpr std::uint32_t PLAYERS_SEAT = 0;

// Offer codes of keuzespeler besides a highest bid 0..10.
constexpr std::int32_t OFFER_FIRST = -1;  // the player opens: every mode, WACHT included
constexpr std::int32_t OFFER_JOIN = 22;   // ask in a suit somebody asked, or pass
constexpr std::int32_t OFFER_MISERY = 33; // misery or pass
constexpr std::int32_t OFFER_TRUMP = 100; // the player is the troel partner and names trump
// Code 11: the player waited and everybody passed, so he may bid whatever stands against a pass.
constexpr std::int32_t OFFER_AFTER_PASSES = 11;
// The panel that leaves only the pass: the highest bid is a solo slam.
constexpr std::int32_t OFFER_ONLY_PASS = game::SOLOSLIM;

using SuitSet = std::array<bool, 4>;

// What an offer lets the player choose: the code the buttons follow, the suits a suited bid may
// name, and the suits covered in red because two asks of them already pair.
struct Offer {
    std::int32_t code = OFFER_FIRST;
    SuitSet suits{true, true, true, true};
    SuitSet covered{};
};

// The offer of a code for the bids so far; with no suit left to join, an ask could never be
// completed, and only the pass remains.
Offer offerFor(std::int32_t code, const std::array<game::choice, 4>& soorten);

// Whether an offer lets the player choose a mode. Against a highest bid the trump contracts,
// the ask and the misery may equal it; the open, grand and slam contracts must beat it.
bool allowed(game::modesEN mode, std::int32_t code);

// An answer held to its offer: a mode the offer does not allow, or a suited bid in a suit it
// does not give, becomes a pass. The bid is seat's, an ask counting five tricks.
game::choice heldToOffer(const game::choice& wanted, const Offer& offer, std::uint32_t seat);

} // namespace Ask

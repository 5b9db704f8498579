// SPDX-License-Identifier: GPL-3.0-or-later
// The bidding screen's own bookkeeping, for the bidding phase of this module.
#pragma once

#include "game/pertable.h"
#include "game/records.h"

#include <array>
#include <cstdint>
#include <string>

namespace Ask {

// A bidding phase begins: from here until Clear_Ask, HOLMAR's bid and level are kept, to be
// shown again beside the contract box, whose fill runs over his bid line.
void OpenBidLines();

// The guidance of the bidding screen, each visible with the next window update. The status
// lines: whose turn it is (a seat, or 4 for nobody), and the highest bid so far with its bidder
// ("nog geen bod" below an ask).
void showTurn(std::uint32_t seat);
void showHighest(const game::choice& bid, std::uint32_t seat);
// What choosing each ace means, beside the aces (an empty text leaves its place free).
void showAceLabels(const std::array<std::string, 4>& labels);
void eraseAceLabels();
// The level the auction's arrow stands for, above it, and the drop-out above the cross.
void showAuctionLevel(std::uint32_t level);
void eraseAuctionLevel();
// The level last written on the human's bid line (0 when none this bidding phase).
std::uint32_t humanLevel();
// The player stopped the game from the bidding (Escape or Ctrl+Q, and a stop confirmed).
bool gameStopped();
// Erases the status lines.
void eraseStatus();
// The troel the human names trump for as its partner: its holder and the suit of the card that
// made the partner (eight tricks in that suit, nine in another).
void troelForLabels(std::uint32_t holder, game::colorEN partnerSuit);
// What choosing each ace means for the offer and the bids so far: join a lone asker, ask alone,
// keep one's own ask alone, or the troel's tricks. Empty where nothing needs saying.
std::array<std::string, 4> aceMeanings(std::int32_t code, game::modesEN mode,
                                       const std::array<game::choice, 4>& bids);
// What the coach is told of the bidding beyond the human's own cards: the seat that leads the
// first trick, and in the auction the ask the human answers for (its suit, the asker when the
// human is the partner, the tricks the next level needs).
struct CoachView {
    std::uint32_t firstLeader = 1;
    game::colorEN askSuit = game::KLAV;
    std::uint32_t askPartner = game::NOPLAYER;
    std::uint32_t askTricks = 0;
};
extern VORLAN_PER_TABLE CoachView coachView;

} // namespace Ask

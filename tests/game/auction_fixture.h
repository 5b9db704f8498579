// SPDX-License-Identifier: GPL-3.0-or-later
// Auctions for the strong player's tests: the bids the table shows when the human passes and the
// other seats bid by the built-in rules.
#pragma once

#include "game/records.h"
#include "sterk/view.h"
#include "tools/scripted/deals.h"

#include <algorithm>
#include <array>
#include <vector>

namespace auctionfixture {

inline sterk::Heard bid(std::uint32_t seat, game::modesEN mode, std::uint32_t suit = 0) {
    return {seat, mode, static_cast<game::colorEN>(suit), 0};
}

// The hands of the pack in game::playCards, thrown and played cards too.
inline std::array<sterk::Mask, 4> dealtHands() {
    std::array<sterk::Mask, 4> hands{};
    for (const game::card& c : game::playCards)
        hands[c.dealed] |= sterk::Mask{1} << sterk::bitOf(c);
    return hands;
}

// The first round as the table shows it: the human passes, and every other seat bids by its
// rules, shown as a pass when below the highest bid so far.
inline std::vector<sterk::Heard> firstRound(const std::array<sterk::Mask, 4>& hands,
                                            std::uint32_t start) {
    std::vector<sterk::Heard> heard;
    game::modesEN highest = game::WACHT;
    for (std::uint32_t n = 0; n < 4; ++n) {
        const std::uint32_t s = (start + n) % 4;
        sterk::Heard h = bid(s, game::PAS);
        if (s != 0) {
            const game::choice rule = sterk::ruleBid(hands[s], s);
            if (rule.mode >= highest) h = bid(s, rule.mode, rule.kind);
        }
        highest = std::max(highest, h.mode);
        heard.push_back(h);
    }
    return heard;
}

// The strong player's view of a random deal's contract.
inline sterk::Contract contractOf(const randomdeal::Contract& k) {
    sterk::Contract c;
    c.mode = k.mode;
    c.trump = k.trump;
    c.wie = k.wie;
    c.spelersgaan = k.spelersgaan;
    c.slagenhalen = k.slagenhalen;
    return c;
}

} // namespace auctionfixture

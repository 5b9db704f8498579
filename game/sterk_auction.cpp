// SPDX-License-Identifier: GPL-3.0-or-later
// What the auction says about a seat that bids by the built-in rules: its bid is a fixed rule of
// its thirteen cards, so a hand that would not have made the bids the table showed is impossible.
#include "game/sterk_view.h"

#include "bidding/selectcomputer.h"
#include "game/modes.h"

#include <algorithm>

namespace sterk {

game::choice ruleBid(Mask hand, std::uint32_t seat) {
    game::CardAr pack{};
    for (std::uint32_t b = 0; b < 52; ++b) {
        game::card& c = pack[b];
        c.color = static_cast<game::colorEN>(b / 13);
        c.number = b % 13 + 1;
        c.dealed = (hand >> b & 1) != 0 ? seat : game::NOPLAYER;
    }
    return Ask::selectcomputer(pack, seat);
}

// The auction opens with the troel when there is one; every seat then bids once in turn, and a
// computer bid below the highest so far shows as a pass. Later entries (the human's second bid,
// the troel partner's trump, the levels of an ask) follow the first round.
bool agreesWithAuction(Mask hand, std::uint32_t seat, const std::vector<Heard>& heard) {
    if (heard.empty()) return true;
    const game::choice rule = ruleBid(hand, seat);
    game::modesEN highest = game::WACHT;
    std::size_t i = 0;
    if (heard[0].mode == game::TROEL) {
        highest = game::TROEL;
        i = 1;
    }
    std::uint32_t seen = 0; // seats whose first-round bid has been read
    for (; i < heard.size(); ++i) {
        const Heard& h = heard[i];
        if (h.level != 0) continue; // the levels of an ask are not read yet
        if ((seen >> h.seat & 1) != 0) {
            // A troel partner names its trump by its rule once the round is over.
            if (h.seat == seat && h.mode == game::TROEL && h.suit != rule.specialtroel)
                return false;
            continue;
        }
        seen |= 1u << h.seat;
        if (h.seat == seat) {
            if (h.mode == game::PAS) {
                if (rule.mode != game::PAS && rule.mode >= highest) return false;
            } else if (rule.mode != h.mode || (game::bidsSuit(h.mode) && rule.kind != h.suit)) {
                return false;
            }
        }
        highest = std::max(highest, h.mode);
    }
    return true;
}

} // namespace sterk

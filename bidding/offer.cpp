// SPDX-License-Identifier: GPL-3.0-or-later
#include "bidding/offer.h"

#include "game/modes.h"

namespace Ask {
namespace {

// The tricks an ask of the player counts in the pairing, where a computer's counts its estimate.
constexpr std::int32_t PLAYERS_ASK_TRICKS = 5;

// The suits one can join: those asked an odd number of times, since two asks already pair.
SuitSet joinableSuits(const std::array<game::choice, 4>& soorten, SuitSet& asked) {
    SuitSet odd{};
    asked = SuitSet{};
    for (const game::choice& c : soorten) {
        if (c.mode == game::VRAGEN && c.kind < odd.size()) {
            odd[c.kind] = !odd[c.kind];
            asked[c.kind] = true;
        }
    }
    return odd;
}

bool anyOf(const SuitSet& s) {
    return s[0] || s[1] || s[2] || s[3];
}

} // namespace

Offer offerFor(std::int32_t code, const std::array<game::choice, 4>& soorten) {
    Offer o;
    o.code = code;
    if (code != OFFER_JOIN) return o;
    SuitSet asked{};
    o.suits = joinableSuits(soorten, asked);
    if (!anyOf(o.suits)) o.code = OFFER_ONLY_PASS;
    for (std::size_t s = 0; s < asked.size(); ++s)
        o.covered[s] = asked[s] && !o.suits[s];
    return o;
}

bool allowed(game::modesEN mode, std::int32_t code) {
    const std::int32_t c = code == OFFER_AFTER_PASSES ? std::int32_t{game::PAS} : code;
    switch (mode) {
    case game::WACHT:
        return c == OFFER_FIRST;
    case game::PAS:
        return c != OFFER_TRUMP;
    case game::VRAGEN:
        return c <= 2 || c == OFFER_JOIN;
    case game::MISERIE:
        return c <= 3 || c == OFFER_MISERY;
    case game::ABONDANCE:
    case game::GRMISERIE:
        return c <= 4;
    case game::ABONDANCE12:
        return c <= 6;
    case game::BLMISERIE:
        return c <= 7;
    case game::SOLO:
    case game::SOLOSLIM:
        return c <= 9;
    default:
        return false;
    }
}

game::choice heldToOffer(const game::choice& wanted, const Offer& offer, std::uint32_t seat) {
    game::choice bid{};
    bid.mode = allowed(wanted.mode, offer.code) ? wanted.mode : game::PAS;
    const bool kindOk = wanted.kind < offer.suits.size() && offer.suits[wanted.kind];
    bid.kind = wanted.kind < offer.suits.size() ? wanted.kind : game::KLAV;
    if (game::aloneWithTrump(bid.mode) && !kindOk) bid.mode = game::PAS;
    bid.player = {seat, game::NOPLAYER, game::NOPLAYER, game::NOPLAYER};
    bid.special = bid.mode == game::VRAGEN ? PLAYERS_ASK_TRICKS : 0;
    bid.specialtroel = game::KLAV;
    return bid;
}

} // namespace Ask

// SPDX-License-Identifier: GPL-3.0-or-later
// What the auction says about a seat that bids by the built-in rules: its bid is a fixed rule of
// its thirteen cards, so a hand that would not have made the bids the table showed is impossible.
#include "sterk/view.h"

#include "bidding/selectcomputer.h"
#include "game/modes.h"

#include <algorithm>
#include <cmath>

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

namespace {

// The tricks a pair of askers counts on together: both estimates, less the three the auction
// takes off when it pairs them.
constexpr std::int32_t PAIR_OVERLAP = 3;

// Whether an ask's decider, counting on `tricks`, bid a level as heard: it goes on at a level iff
// its tricks reach it (a pair's levels are `extra` higher).
bool levelAgrees(std::int32_t tricks, const Heard& h, std::int32_t extra) {
    return (h.mode == game::VRAGEN) == (tricks >= static_cast<std::int32_t>(h.level) - extra);
}

// The auction opens with the troel when there is one; every seat then bids once in turn, and a
// computer bid below the highest so far shows as a pass. Later entries (the human's second bid,
// the troel partner's trump, the levels of an ask) follow the first round.
bool agreesWithBids(const game::choice& rule, std::uint32_t seat, const std::vector<Heard>& heard,
                    const std::array<std::uint32_t, 4>& asked) {
    game::modesEN highest = game::WACHT;
    std::size_t i = 0;
    if (heard[0].mode == game::TROEL) {
        highest = game::TROEL;
        i = 1;
    }
    std::uint32_t seen = 0; // seats whose first-round bid has been read
    for (; i < heard.size(); ++i) {
        const Heard& h = heard[i];
        if (h.level != 0) {
            // A lone asker goes on while its own estimate reaches the level.
            if (h.seat == seat && asked[h.suit] == 1u << seat && !levelAgrees(rule.special, h, 0))
                return false;
            continue;
        }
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

} // namespace

std::array<std::uint32_t, 4> askersOf(const std::vector<Heard>& heard) {
    std::array<const Heard*, 4> standing{};
    for (std::size_t i = 0; i < heard.size(); ++i)
        if (heard[i].level == 0 && heard[i].seat < 4 && !(i == 0 && heard[i].mode == game::TROEL))
            standing[heard[i].seat] = &heard[i];
    std::array<std::uint32_t, 4> asked{};
    for (std::uint32_t s = 0; s < 4; ++s)
        if (standing[s] != nullptr && standing[s]->mode == game::VRAGEN)
            asked[standing[s]->suit] |= 1u << s;
    return asked;
}

bool pairAgrees(const game::choice& first, const game::choice& second, game::colorEN suit,
                const std::vector<Heard>& heard) {
    const std::int32_t tricks = first.special + second.special - PAIR_OVERLAP;
    return std::all_of(heard.begin(), heard.end(), [&](const Heard& h) {
        return h.level == 0 || h.suit != suit || levelAgrees(tricks, h, game::PAIR_EXTRA_TRICKS);
    });
}

bool holdsAsk(Mask hand, std::uint32_t s) {
    const std::uint32_t length = cardCount(hand & suitMask(s));
    if (length < 4) return false;
    std::uint32_t points = 0;
    for (std::uint32_t suit = 0; suit < 4; ++suit)
        for (std::uint32_t rank = 9; rank < 13; ++rank)
            points += (hand >> (13 * suit + rank) & 1) != 0 ? rank - 8 : 0;
    return 3 * 2 * length + points >= 3 * ASK_STRENGTH;
}

bool agreesWithAuction(Mask hand, std::uint32_t seat, const std::vector<Heard>& heard) {
    return heard.empty() || agreesWithBids(ruleBid(hand, seat), seat, heard, askersOf(heard));
}

void hearAuction(Seen& seen, const std::vector<Heard>& heard) {
    seen.heard = heard;
    seen.ruleSeats = 0;
    if (heard.empty()) return;
    for (std::uint32_t s = 1; s < 4; ++s)
        if (s != seen.me && !speeltSterk(s)) seen.ruleSeats |= 1u << s;
}

HeardSampler::HeardSampler(const Seen& seen, std::uint64_t seed)
    : all(seen), heard(seen.heard), ruleSeats(seen.ruleSeats), shown(seen.shown),
      unseen(seen.unseen) {
    asked = askersOf(heard);
    // Only a seat whose bids say something is read: with none, every draw is the sampler's own
    // and the first look is not needed.
    readSeats = ruleSeats;
    for (std::uint32_t u = 0; u < 4; ++u)
        for (std::uint32_t s = 0; s < 4; ++s)
            if ((asked[u] >> s & 1) != 0 && s != seen.me && speeltSterk(s)) readSeats |= 1u << s;
    if (readSeats == 0) return;
    // A seat whose hand and shown cards make twelve threw its thirteenth away unseen.
    for (std::uint32_t s = 0; s < 4; ++s)
        if (s != seen.me && seen.handSize[s] + cardCount(seen.shown[s]) == 12)
            throwers.push_back(s);
    std::mt19937_64 rng(seed);
    std::uint32_t agreed = 0;
    for (std::uint32_t i = 0; i < PILOT; ++i)
        if (agrees(all.draw(rng), rng)) ++agreed;
    share = agreed / double{PILOT};
    if (agreed == 0) return;
    // Enough tries that about one draw in a thousand finds no layout that agrees.
    const double needed = agreed == PILOT ? 0 : std::log(0.001) / std::log1p(-share);
    most = static_cast<std::uint32_t>(
        std::clamp(std::ceil(needed), double{FEW_TRIES}, double{MOST_TRIES}));
}

Position HeardSampler::draw(std::mt19937_64& rng, std::uint32_t* used) const {
    Position p;
    for (std::uint32_t t = 1; t <= most; ++t) {
        p = all.draw(rng);
        if (agrees(p, rng)) {
            if (used != nullptr) *used = t;
            return p;
        }
    }
    if (used != nullptr) *used = 0;
    return p;
}

bool HeardSampler::agrees(const Position& p, std::mt19937_64& rng) const {
    if (readSeats == 0) return true;
    std::array<Mask, 4> hand{};
    for (std::uint32_t s = 0; s < 4; ++s)
        hand[s] = p.hand[s] | shown[s];
    if (!throwers.empty()) {
        std::vector<std::uint32_t> cards;
        for (Mask m = unseen & ~(p.hand[0] | p.hand[1] | p.hand[2] | p.hand[3]); m != 0; m &= m - 1)
            cards.push_back(static_cast<std::uint32_t>(__builtin_ctzll(m)));
        std::shuffle(cards.begin(), cards.end(), rng);
        for (std::size_t i = 0; i < cards.size() && i < throwers.size(); ++i)
            hand[throwers[i]] |= Mask{1} << cards[i];
    }
    // A strong seat that asked a suit holds it.
    for (std::uint32_t u = 0; u < 4; ++u)
        for (Mask m = asked[u] & readSeats & ~ruleSeats; m != 0; m &= m - 1)
            if (!holdsAsk(hand[static_cast<std::size_t>(__builtin_ctzll(m))], u)) return false;
    std::array<game::choice, 4> rule{};
    for (std::uint32_t s = 1; s < 4; ++s) {
        if ((ruleSeats >> s & 1) == 0) continue;
        rule[s] = ruleBid(hand[s], s);
        if (!agreesWithBids(rule[s], s, heard, asked)) return false;
    }
    // A pair of rule seats goes on by both its estimates.
    for (std::uint32_t u = 0; u < 4; ++u) {
        const std::uint32_t pair = asked[u];
        if (__builtin_popcount(pair) != 2 || (pair & ~ruleSeats) != 0) continue;
        const auto first = static_cast<std::uint32_t>(__builtin_ctz(pair));
        const auto second = static_cast<std::uint32_t>(31 - __builtin_clz(pair));
        if (!pairAgrees(rule[first], rule[second], static_cast<game::colorEN>(u), heard))
            return false;
    }
    return true;
}

} // namespace sterk

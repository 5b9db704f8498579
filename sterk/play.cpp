// SPDX-License-Identifier: GPL-3.0-or-later
// The strong player's card: many layouts of the unseen cards, each solved with all hands open,
// and the card with the most points over them.
#include "sterk/sterk.h"

#include "game/modes.h"
#include "game/pertable.h"
#include "sterk/view.h"

#include <algorithm>
#include <chrono>

namespace sterk {

VORLAN_PER_TABLE Settings settings;

namespace {

VORLAN_PER_TABLE std::vector<Heard> heardBids;

// The tricks left from which the search is exact to the end.
constexpr std::uint32_t EXACT = 8;
constexpr std::uint32_t EXACT_MISERY = 9;

using game::playCards;

std::uint64_t hashOf(const Seen& s) {
    const Mask gone = s.gone;
    std::uint64_t h = mix(settings.seed);
    h = mix(h ^ s.known[s.me]);
    h = mix(h ^ gone ^ (std::uint64_t{s.me} << 60));
    for (std::uint32_t i = 0; i < s.now.onTable; ++i)
        h = mix(h ^ s.now.table[i] ^ (i << 8));
    for (std::uint32_t p = 0; p < 4; ++p)
        h = mix(h ^ s.barred[p] ^ s.known[p]);
    h = mix(h ^ s.contract.mode ^ (s.contract.trump << 4) ^ (std::uint64_t{s.now.leader} << 8));
    for (std::int32_t t : s.contract.slagen)
        h = mix(h ^ static_cast<std::uint64_t>(t));
    return h;
}

// One card of each run of the seat's cards that no live card separates: they do the same.
std::vector<std::uint32_t> candidates(Mask legal, Mask live) {
    std::vector<std::uint32_t> out;
    for (std::uint32_t s = 0; s < 4; ++s) {
        bool previousMine = false;
        for (std::uint32_t b = 13 * s; b < 13 * s + 13; ++b) {
            if ((live >> b & 1) == 0) continue;
            const bool mine = (legal >> b & 1) != 0;
            if (mine && !previousMine) out.push_back(b);
            previousMine = mine;
        }
    }
    // Among equal results the lowest card is played.
    std::stable_sort(out.begin(), out.end(),
                     [](std::uint32_t a, std::uint32_t b) { return a % 13 < b % 13; });
    return out;
}

// The last tricks are solved exactly; earlier, the search looks two tricks ahead (one from ten
// tricks on) and plays the rest out by its move order. A sample too hard for its share of the
// budget falls back to a look one trick ahead. A misery is lost by a single trick: its search
// goes deeper.
std::uint32_t horizonFor(std::uint32_t left, bool misery) {
    if (left <= (misery ? EXACT_MISERY : EXACT)) return 0;
    return left <= 9 ? left - 2 : left - 1;
}

std::uint32_t packIndex(std::uint32_t bit) {
    for (std::uint32_t i = 0; i < playCards.size(); ++i)
        if (bitOf(playCards[i]) == bit) return i;
    return game::NOCARD;
}

std::uint32_t choose(const Seen& seen) {
    const Mask gone = seen.gone;
    const Mask legal = legalCards(seen.now, seen.me);
    if (legal == 0) return game::NOCARD;
    const std::vector<std::uint32_t> cards = candidates(legal, ~gone);
    if (cards.size() == 1) return cards[0];
    const Judge judge = judgeFor(seen.contract, seen.me);
    // Only the seat's own hand is filled in: its size tells the tricks still to come.
    const std::uint32_t left = cardCount(seen.now.hand[seen.me]);
    const std::uint64_t base = hashOf(seen);
    const Budget budget = settings.clairvoyant ? truthBudget() : budgetFor(settings.playSamples);
    std::vector<std::int64_t> perSample(std::size_t{budget.most} * cards.size());
    const std::uint32_t horizon = horizonFor(left, game::isMiserie(seen.contract.mode));
    const HeardSampler sampler(seen, mix(base ^ 0x5eed));
    const std::vector<bool> finished = runSamples(budget, [&](std::uint32_t i, Solver& solver) {
        std::mt19937_64 rng(mix(base ^ mix(i)));
        const Position layout = sampler.draw(rng);
        // A sample too hard for its share of the budget is looked at a trick ahead instead.
        for (const std::uint32_t h : {horizon, std::max(horizon, left - 1)}) {
            if (h != horizon) solver.limitNodes(~std::uint64_t{0});
            solver.setHorizon(h);
            for (std::size_t c = 0; c < cards.size() && !solver.aborted(); ++c) {
                Position q = layout;
                Judge after = judge;
                const std::uint32_t winner = playCard(q, cards[c]);
                for (std::uint32_t g = 0; g < after.count; ++g)
                    after.taken[g] += winner < 4 && (after.goals[g].counted >> winner & 1) ? 1 : 0;
                perSample[i * cards.size() + c] = valueOf(solver, q, seen.contract, after, seen.me);
            }
            if (!solver.aborted()) break;
        }
    });
    const auto n = static_cast<std::uint32_t>(finished.size());
    std::size_t best = 0;
    std::int64_t bestSum = 0;
    for (std::size_t c = 0; c < cards.size(); ++c) {
        std::int64_t sum = 0;
        for (std::uint32_t i = 0; i < n; ++i)
            sum += perSample[i * cards.size() + c];
        if (c == 0 || sum > bestSum) {
            best = c;
            bestSum = sum;
        }
    }
    return cards[best];
}

} // namespace

void newAuction() {
    heardBids.clear();
}

void hear(const Heard& bid) {
    heardBids.push_back(bid);
}

const std::vector<Heard>& auction() {
    return heardBids;
}

bool speeltSterk(std::uint32_t seat) {
    return seat < 4 && (settings.seats >> seat & 1) != 0;
}

std::uint32_t whichCard(std::uint32_t player, std::uint32_t firstPlayer, game::card troef,
                        game::modesEN gameMode, std::array<std::uint32_t, 4> wiedoetwat,
                        const game::checkColor& kleurvolgen, std::uint32_t spelersgaan,
                        std::uint32_t slagenhalen, std::array<std::int32_t, 4> slagen) {
    Contract k;
    k.mode = gameMode;
    k.trump = troef.color;
    k.wie = wiedoetwat;
    k.spelersgaan = spelersgaan;
    k.slagenhalen = slagenhalen;
    k.slagen = slagen;
    const auto start = std::chrono::steady_clock::now();
    const Seen seen = lookAt(player, firstPlayer, k, kleurvolgen);
    const std::uint32_t bit = choose(seen);
    reportTime(start);
    return bit < 52 ? packIndex(bit) : game::NOCARD;
}

} // namespace sterk

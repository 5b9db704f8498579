// SPDX-License-Identifier: GPL-3.0-or-later
// The strong player's card: many layouts of the unseen cards, each solved with all hands open,
// and the card with the most points over them.
#include "tools/duel/frozen/sterk.h"

#include "game/modes.h"
#include "persistence/settings.h"
#include "tools/duel/frozen/sterk_view.h"

#include <algorithm>
#include <chrono>

namespace frozen {

Settings settings;

namespace {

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

std::uint32_t samplesFor(std::uint32_t left) {
    if (settings.playSamples != 0) return settings.playSamples;
    return left >= 10 ? 32 : left >= 7 ? 40 : 48;
}

// The end of the deal is solved exactly; earlier, the search looks a trick or two ahead and plays
// the rest out by its move order.
// A misery is lost by a single trick, so its searches go deeper.
std::uint32_t horizonFor(std::uint32_t left, bool misery) {
    if (settings.clairvoyant && left <= 8) return 0;
    return left <= (misery ? 7u : 6u) ? 0 : left <= 9 ? left - 2 : left - 1;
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
    const std::uint32_t n = settings.clairvoyant ? 1 : samplesFor(left);
    const std::uint64_t base = hashOf(seen);
    std::vector<std::int64_t> perSample(std::size_t{n} * cards.size());
    const std::uint32_t workers = workerCount(n);
    std::vector<Solver> solvers;
    solvers.reserve(workers);
    for (std::uint32_t w = 0; w < workers; ++w) {
        solvers.emplace_back(16);
        solvers.back().setHorizon(horizonFor(left, game::isMiserie(seen.contract.mode)));
    }
    forSamples(n, [&](std::uint32_t i, std::uint32_t w) {
        std::mt19937_64 rng(mix(base ^ mix(i)));
        const Position layout = sampleLayout(seen, rng);
        for (std::size_t c = 0; c < cards.size(); ++c) {
            Position q = layout;
            Judge after = judge;
            const std::uint32_t winner = playCard(q, cards[c]);
            for (std::uint32_t g = 0; g < after.count; ++g)
                after.taken[g] += winner < 4 && (after.goals[g].counted >> winner & 1) ? 1 : 0;
            perSample[i * cards.size() + c] = valueOf(solvers[w], q, seen.contract, after, seen.me);
        }
    });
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

bool speeltSterk(std::uint32_t seat) {
    return settings.seats != 0 ? (settings.seats >> seat & 1) != 0
                               : seat != 0 && settings::on(settings::TEGENSPELERS);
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

} // namespace frozen

// SPDX-License-Identifier: GPL-3.0-or-later
// The strong player's bid: the other 39 cards dealt at random many times, each layout solved
// with all hands open for every contract the hand could carry, and the bid with the best
// expected points under the game's scoring.
#include "tools/duel/frozen/sterk.h"

#include "game/modes.h"
#include "tools/duel/frozen/sterk_view.h"

#include <algorithm>
#include <chrono>
#include <numeric>

namespace frozen {
namespace {

constexpr std::uint32_t SUITS = 4;
constexpr double MARGIN = 1.0;   // a contract must promise this much more than passing
constexpr double MIN_MAKE = 0.7; // and be made in this share of the layouts
// A misery needs nearly every layout: they are solved with the declarer seeing every hand, and
// their searches play the last tricks out by the move order.
constexpr double MIN_MAKE_MISERY = 0.95;
// A bid looks a trick ahead in every layout and plays the rest out by the move order.
constexpr std::uint32_t BID_HORIZON = 12;
// An ask often finds a partner, so it is judged as if one trick fewer were needed alone.
constexpr std::int32_t ASK_ALONE = 4;

struct Tally {
    std::array<std::array<std::uint32_t, 14>, SUITS> tricks{}; // [trump][count]: samples
    std::uint32_t slam = 0;                                    // all thirteen without trumps
    std::uint32_t clean = 0;    // no trick at all (grand and open misery)
    std::uint32_t cleanMis = 0; // no trick in twelve after the throw-away
};

// The card thrown away before a misery deal: the highest, of the shortest suit among equals.
std::uint32_t throwAwayCard(Mask mine) {
    std::uint32_t best = 52;
    for (Mask m = mine; m != 0; m &= m - 1) {
        const auto b = static_cast<std::uint32_t>(__builtin_ctzll(m));
        if (best == 52 || b % 13 > best % 13 ||
            (b % 13 == best % 13 &&
             cardCount(mine & suitMask(b / 13)) < cardCount(mine & suitMask(best / 13))))
            best = b;
    }
    return best;
}

// The two suits most worth trying as trump: the longest, high cards breaking ties.
std::array<std::uint32_t, 2> trumpCandidates(Mask mine) {
    std::array<std::uint32_t, SUITS> order{0, 1, 2, 3};
    auto weight = [&](std::uint32_t s) {
        const Mask m = (mine & suitMask(s)) >> (13 * s);
        return cardCount(m) * 16 + cardCount(m & 0x1C00);
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return weight(a) > weight(b); });
    return {order[0], order[1]};
}

bool looksLow(Mask mine) {
    std::uint32_t high = 0;
    for (std::uint32_t s = 0; s < SUITS; ++s)
        high += cardCount((mine >> (13 * s)) & 0x1E00);
    return high <= 3;
}

Position layoutFor(Mask mine, std::uint32_t me, std::mt19937_64& rng) {
    std::vector<std::uint32_t> rest;
    for (std::uint32_t b = 0; b < 52; ++b)
        if ((mine >> b & 1) == 0) rest.push_back(b);
    std::shuffle(rest.begin(), rest.end(), rng);
    Position p;
    p.hand[me] = mine;
    std::uint32_t k = 0;
    for (std::uint32_t s = 0; s < 4; ++s)
        if (s != me)
            for (std::uint32_t i = 0; i < 13; ++i)
                p.hand[s] |= Mask{1} << rest[k++];
    p.leader = (me + 1) % 4;
    return p;
}

void solveLayout(Solver& solver, Position p, std::uint32_t me, std::uint32_t away,
                 const std::array<std::uint32_t, 2>& trumps, bool low, Tally& t) {
    const Goal own{static_cast<std::uint8_t>(1u << me), static_cast<std::uint8_t>(1u << me)};
    const Goal avoid{static_cast<std::uint8_t>(1u << me),
                     static_cast<std::uint8_t>(0xF & ~(1u << me))};
    std::uint32_t most = 0;
    for (std::uint32_t s : trumps) {
        p.trump = s;
        const std::uint32_t n = solver.tricks(p, own, 0, 13);
        ++t.tricks[s][n];
        most = std::max(most, n);
    }
    p.trump = NOSUIT;
    if (most >= 12 && solver.reaches(p, own, 13)) ++t.slam;
    if (!low) return;
    if (!solver.reaches(p, avoid, 1)) ++t.clean;
    Position q = p;
    q.hand[me] &= ~(Mask{1} << away);
    for (std::uint32_t s = 0; s < 4; ++s)
        if (s != me) q.hand[s] &= q.hand[s] - 1;
    if (!solver.reaches(q, avoid, 1)) ++t.cleanMis;
}

struct Bid {
    game::modesEN mode = game::PAS;
    std::uint32_t trump = 0;
    double points = 0;
};

double share(std::uint32_t k, std::uint32_t n) {
    return static_cast<double>(k) / n;
}

// The expected points of a lone player with trump s needing `need` tricks, scored as mode.
double expected(const Tally& t, std::uint32_t s, std::uint32_t n, std::int32_t need,
                std::int32_t base, bool overtricks) {
    double sum = 0;
    for (std::int32_t k = 0; k <= 13; ++k) {
        const std::int32_t over = overtricks ? k - need : 0;
        const std::int32_t points = k >= need ? 3 * (base + over) : -3 * (base - over);
        sum += share(t.tricks[s][static_cast<std::size_t>(k)], n) * points;
    }
    return sum;
}

// The share of layouts in which a lone player with trump s takes at least `need` tricks.
double makes(const Tally& t, std::uint32_t s, std::uint32_t n, std::int32_t need) {
    std::uint32_t k = 0;
    for (std::int32_t m = need; m <= 13; ++m)
        k += t.tricks[s][static_cast<std::size_t>(m)];
    return share(k, n);
}

// The contract with the best expected points among those made in most layouts; a player that
// fails often is no partner anyone wants at the table.
Bid bestBid(const Tally& t, std::uint32_t n, const std::array<std::uint32_t, 2>& trumps) {
    Bid best;
    auto consider = [&](game::modesEN mode, std::uint32_t s, double made, double points) {
        if (made >= (game::isMiserie(mode) ? MIN_MAKE_MISERY : MIN_MAKE) &&
            points > best.points + (best.mode == game::PAS ? MARGIN : 0.0))
            best = {mode, s, points};
    };
    for (std::uint32_t s : trumps) {
        consider(game::VRAGEN, s, makes(t, s, n, ASK_ALONE),
                 expected(t, s, n, ASK_ALONE, game::punt(game::VRAGEN), true));
        for (const game::modesEN alone : {game::ABONDANCE, game::ABONDANCE12, game::SOLO}) {
            const std::int32_t need = game::tricksToMake(alone);
            // Only abondance counts the tricks it makes over what it needs.
            consider(alone, s, makes(t, s, n, need),
                     expected(t, s, n, need, game::punt(alone), alone == game::ABONDANCE));
        }
    }
    const double slam = share(t.slam, n);
    const double clean = share(t.clean, n);
    const double cleanMis = share(t.cleanMis, n);
    // A contract played alone wins or loses three times its points.
    const auto alone = [](game::modesEN mode, double share) {
        return 3 * game::punt(mode) * (2 * share - 1);
    };
    consider(game::SOLOSLIM, 0, slam, alone(game::SOLOSLIM, slam));
    consider(game::MISERIE, 0, cleanMis, alone(game::MISERIE, cleanMis));
    consider(game::GRMISERIE, 0, clean, alone(game::GRMISERIE, clean));
    consider(game::BLMISERIE, 0, clean, alone(game::BLMISERIE, clean));
    return best;
}

// The level up to which an ask goes on in the auction: the tricks made in most layouts.
std::int32_t askLevel(const Tally& t, std::uint32_t s, std::uint32_t n) {
    std::uint32_t atLeast = 0;
    for (std::int32_t k = 13; k >= 0; --k) {
        atLeast += t.tricks[s][static_cast<std::size_t>(k)];
        if (2 * atLeast >= n) return std::clamp(k, 5, 8);
    }
    return 5;
}

} // namespace

game::choice selectcomputer(const game::CardAr& playCards, std::uint32_t speler) {
    const auto start = std::chrono::steady_clock::now();
    Mask mine = 0;
    for (const game::card& c : playCards)
        if (c.dealed == speler) mine |= Mask{1} << bitOf(c);
    const std::array<std::uint32_t, 2> trumps = trumpCandidates(mine);
    const bool low = looksLow(mine);
    const std::uint32_t n = std::max(settings.bidSamples, 1u);
    std::vector<Tally> tallies(n);
    const std::uint32_t workers = workerCount(n);
    std::vector<Solver> solvers;
    for (std::uint32_t w = 0; w < workers; ++w) {
        solvers.emplace_back(16);
        solvers.back().setHorizon(BID_HORIZON);
    }
    const std::uint64_t base = mix(mix(settings.seed) ^ mine ^ (std::uint64_t{speler} << 56));
    // The card a misery would throw away depends on the hand alone.
    const std::uint32_t away = throwAwayCard(mine);
    forSamples(n, [&](std::uint32_t i, std::uint32_t w) {
        std::mt19937_64 rng(mix(base ^ mix(i)));
        solveLayout(solvers[w], layoutFor(mine, speler, rng), speler, away, trumps, low,
                    tallies[i]);
    });
    Tally t;
    for (const Tally& one : tallies) {
        for (std::uint32_t s = 0; s < SUITS; ++s)
            for (std::uint32_t k = 0; k < 14; ++k)
                t.tricks[s][k] += one.tricks[s][k];
        t.slam += one.slam;
        t.clean += one.clean;
        t.cleanMis += one.cleanMis;
    }
    const Bid bid = bestBid(t, n, trumps);
    game::choice res{};
    res.mode = bid.mode;
    res.kind = static_cast<game::colorEN>(game::isMiserie(bid.mode) ? 0 : bid.trump);
    res.player = {speler, game::NOPLAYER, game::NOPLAYER, game::NOPLAYER};
    res.special = bid.mode == game::VRAGEN ? askLevel(t, bid.trump, n) : 0;
    res.specialtroel = static_cast<game::colorEN>(trumps[0]);
    res.specialmis[speler] = {static_cast<game::colorEN>(away / 13), away % 13 + 1};
    if (res.mode == game::SOLOSLIM) res.kind = game::KLAV;
    reportTime(start);
    return res;
}

} // namespace frozen

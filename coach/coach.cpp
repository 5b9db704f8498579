// SPDX-License-Identifier: GPL-3.0-or-later
// The coach's card and throw-away: every card seat 0 may choose, played in the same layouts of
// the unseen cards, each layout solved with all hands open as the strong player solves it.
#include "coach/coach.h"

#include "coach/inside.h"
#include "game/modes.h"
#include "game/pertable.h"

#include <algorithm>

namespace coach {
namespace {

using sterk::Mask;

// The end of the deal is solved exactly; earlier the search looks a trick or two ahead and
// plays the rest out by its move order. A misery is lost by one trick, so it looks deeper.
std::uint32_t horizonFor(std::uint32_t left, bool misery) {
    return left <= (misery ? 7u : 6u) ? 0 : left <= 9 ? left - 2 : left - 1;
}

// The pack index of each of the search's card bits.
std::array<std::uint32_t, 52> packIndices(const game::CardAr& pack) {
    std::array<std::uint32_t, 52> index{};
    index.fill(game::NOCARD);
    for (std::uint32_t i = 0; i < pack.size(); ++i)
        index[sterk::bitOf(pack[i])] = i;
    return index;
}

// The cards of `mine` that may be chosen, each with the first card of its run: cards of one
// suit that no live card separates do the same, so only the first of a run is weighed.
struct Choosable {
    std::vector<std::uint32_t> bits;
    std::vector<std::uint32_t> firstOfRun;
};
Choosable runsOf(Mask choosable, Mask live) {
    Choosable c;
    for (std::uint32_t s = 0; s < 4; ++s) {
        std::uint32_t first = 52;
        for (std::uint32_t b = 13 * s; b < 13 * s + 13; ++b) {
            if ((live >> b & 1) == 0) continue;
            if ((choosable >> b & 1) == 0) {
                first = 52;
                continue;
            }
            if (first == 52) first = b;
            c.bits.push_back(b);
            c.firstOfRun.push_back(first);
        }
    }
    return c;
}

// The points each weighed card brings seat 0, summed over the layouts: play(layout, bit) puts
// the card out of the sampled position and returns it with the judge of the tricks so far. A
// set stop leaves the searches after it undone.
template <typename Play>
std::vector<std::int64_t> weigh(const sterk::Seen& seen, const std::vector<std::uint32_t>& cards,
                                std::uint32_t n, std::uint32_t horizon, std::uint64_t base,
                                const std::atomic<bool>* stop, Play play) {
    std::vector<std::int64_t> perSample(std::size_t{n} * cards.size());
    std::vector<sterk::Solver> solvers = solversFor(n, horizon);
    sterk::forSamples(n, [&](std::uint32_t i, std::uint32_t w) {
        if (stopped(stop)) return;
        std::mt19937_64 rng(sterk::mix(base ^ sterk::mix(i)));
        const sterk::Position layout = sterk::sampleLayout(seen, rng);
        for (std::size_t c = 0; c < cards.size() && !stopped(stop); ++c) {
            sterk::Position q = layout;
            const sterk::Judge judge = play(q, cards[c]);
            perSample[i * cards.size() + c] =
                sterk::valueOf(solvers[w], q, seen.contract, judge, HUMAN);
        }
    });
    std::vector<std::int64_t> sums(cards.size());
    if (stopped(stop)) return sums;
    for (std::size_t c = 0; c < cards.size(); ++c)
        for (std::uint32_t i = 0; i < n; ++i)
            sums[c] += perSample[i * cards.size() + c];
    return sums;
}

// The options of every choosable card, from the sums of the first card of each run.
Advice cardOptions(Decision d, const Choosable& runs, const std::vector<std::uint32_t>& weighed,
                   const std::vector<std::int64_t>& sums, std::uint32_t n,
                   const game::CardAr& pack) {
    const std::array<std::uint32_t, 52> index = packIndices(pack);
    Advice a;
    a.decision = d;
    a.samples = n;
    for (std::size_t k = 0; k < runs.bits.size(); ++k) {
        const auto at = std::find(weighed.begin(), weighed.end(), runs.firstOfRun[k]);
        const auto w = static_cast<std::size_t>(at - weighed.begin());
        Option o;
        o.value = index[runs.bits[k]];
        o.points = static_cast<double>(sums[w]) / n;
        o.group = runs.firstOfRun[k];
        a.options.push_back(o);
    }
    return a;
}

std::vector<std::uint32_t> firstsOf(const Choosable& runs) {
    std::vector<std::uint32_t> firsts;
    for (std::size_t k = 0; k < runs.bits.size(); ++k)
        if (runs.firstOfRun[k] == runs.bits[k]) firsts.push_back(runs.bits[k]);
    return firsts;
}

Advice adviseCard(const Question& q, const std::atomic<bool>* stop) {
    const sterk::Contract k = strongContract(q.contract, q.slagen);
    const sterk::Seen seen = sterk::lookAt(HUMAN, q.firstPlayer, k, q.kleurvolgen, q.pack, q.pile);
    const Choosable runs = runsOf(sterk::legalCards(seen.now, HUMAN), ~seen.gone);
    const std::vector<std::uint32_t> firsts = firstsOf(runs);
    const std::uint32_t n = q.samples != 0 ? q.samples : settings.cardSamples;
    const std::uint32_t left = sterk::cardCount(seen.now.hand[HUMAN]);
    const sterk::Judge judge = sterk::judgeFor(k, HUMAN);
    const auto play = [&judge](sterk::Position& p, std::uint32_t bit) {
        sterk::Judge after = judge;
        const std::uint32_t winner = sterk::playCard(p, bit);
        for (std::uint32_t g = 0; g < after.count; ++g)
            after.taken[g] += winner < 4 && (after.goals[g].counted >> winner & 1) ? 1 : 0;
        return after;
    };
    const std::vector<std::int64_t> sums =
        firsts.size() <= 1 ? std::vector<std::int64_t>(firsts.size())
                           : weigh(seen, firsts, n, horizonFor(left, game::isMiserie(k.mode)),
                                   seedOf(seen, q.seed), stop, play);
    return cardOptions(Decision::CARD, runs, firsts, sums, firsts.size() <= 1 ? 1 : n, q.pack);
}

// Before a misery every seat throws a card away face down; the coach weighs each of the
// human's cards against layouts in which the three others have thrown one of theirs too.
Advice adviseThrowAway(const Question& q, const std::atomic<bool>* stop) {
    const sterk::Contract k = strongContract(q.contract, {});
    game::CardAr pack = q.pack;
    game::CardAr pile{};
    std::uint32_t thrown = 0;
    for (std::uint32_t seat = 0; seat < 4; ++seat)
        for (game::card& c : pack)
            if (c.dealed == seat && game::inHand(c)) {
                c.played = true;
                pile[thrown++] = c;
                break;
            }
    game::checkColor open{};
    for (auto& seat : open)
        seat.fill(true);
    sterk::Seen seen = sterk::lookAt(HUMAN, q.firstPlayer, k, open, pack, pile);
    // Seat 0 knows its own thrown card; here it stands for any of them, so it is given back.
    Mask mine = seen.known[HUMAN];
    for (const game::card& c : q.pack)
        if (c.dealed == HUMAN && game::inHand(c)) mine |= Mask{1} << sterk::bitOf(c);
    seen.gone &= ~mine;
    const Choosable runs = runsOf(mine, ~seen.gone);
    const std::vector<std::uint32_t> firsts = firstsOf(runs);
    const std::uint32_t n = q.samples != 0 ? q.samples : settings.cardSamples;
    const sterk::Judge judge = sterk::judgeFor(k, HUMAN);
    const auto play = [&judge, mine](sterk::Position& p, std::uint32_t bit) {
        p.hand[HUMAN] = mine & ~(Mask{1} << bit);
        return judge;
    };
    const std::vector<std::int64_t> sums =
        weigh(seen, firsts, n, horizonFor(12, true), seedOf(seen, q.seed), stop, play);
    return cardOptions(Decision::THROW_AWAY, runs, firsts, sums, n, q.pack);
}

} // namespace

VORLAN_PER_TABLE Settings settings;

Question question(Decision decision, const game::CardAr& pack) {
    Question q;
    q.decision = decision;
    q.pack = pack;
    for (auto& seat : q.kleurvolgen)
        seat.fill(true);
    return q;
}

std::vector<sterk::Solver> solversFor(std::uint32_t n, std::uint32_t horizon) {
    const std::uint32_t workers = sterk::workerCount(n);
    std::vector<sterk::Solver> solvers;
    solvers.reserve(workers);
    for (std::uint32_t w = 0; w < workers; ++w) {
        solvers.emplace_back(16);
        solvers.back().setHorizon(horizon);
    }
    return solvers;
}

sterk::Contract strongContract(const Contract& k, const std::array<std::int32_t, 4>& slagen) {
    sterk::Contract s;
    s.mode = k.mode;
    s.trump = k.trump;
    s.wie = k.wie;
    s.spelersgaan = k.spelersgaan;
    s.slagenhalen = k.slagenhalen;
    s.slagen = slagen;
    return s;
}

std::uint64_t seedOf(const sterk::Seen& s, std::uint32_t seed) {
    std::uint64_t h = sterk::mix(seed);
    h = sterk::mix(h ^ s.gone ^ (std::uint64_t{s.now.leader} << 60));
    for (std::uint32_t i = 0; i < s.now.onTable; ++i)
        h = sterk::mix(h ^ s.now.table[i] ^ (i << 8));
    for (std::uint32_t p = 0; p < 4; ++p)
        h = sterk::mix(h ^ s.known[p] ^ sterk::mix(s.barred[p]));
    h = sterk::mix(h ^ s.contract.mode ^ (s.now.trump << 4));
    for (std::int32_t t : s.contract.slagen)
        h = sterk::mix(h ^ static_cast<std::uint64_t>(t));
    return h;
}

Advice advise(const Question& q, const std::atomic<bool>* stop) {
    Advice a;
    switch (q.decision) {
    case Decision::CARD:
        a = adviseCard(q, stop);
        break;
    case Decision::THROW_AWAY:
        a = adviseThrowAway(q, stop);
        break;
    default:
        a = weighBidding(q, stop);
        break;
    }
    // The layouts left unweighed count as nothing: the numbers of a stopped advice say nothing.
    if (stopped(stop)) {
        Advice none;
        none.decision = a.decision;
        return none;
    }
    finish(a, q);
    return a;
}

double Advice::lossOf(std::uint32_t value, game::colorEN suit) const {
    // Only a suited bid is told apart by its suit.
    const bool bySuit = decision == Decision::BID && value <= game::SOLOSLIM &&
                        game::bidsSuit(static_cast<game::modesEN>(value));
    for (const Option& o : options)
        if (o.value == value && (!bySuit || o.suit == suit))
            return std::max(0.0, best().points - o.points);
    return 0;
}

} // namespace coach

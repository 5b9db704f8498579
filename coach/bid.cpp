// SPDX-License-Identifier: GPL-3.0-or-later
// The coach in the bidding: the other 39 cards laid out many times as seat 0 may think them,
// each layout solved with all hands open for every contract the decision offers, and each
// contract scored by the game's own scoring. Passing counts as nothing won or lost.
#include "coach/inside.h"

#include "game/modes.h"
#include "game/scoring.h"

#include <algorithm>

namespace coach {
namespace {

using sterk::Goal;
using sterk::Mask;
using sterk::Position;

// A bid looks a trick ahead in every layout and plays the rest out by the move order.
constexpr std::uint32_t BID_HORIZON = 12;
// A lone ask needs five tricks, an ask with a partner eight (the auction's first levels).
constexpr std::int32_t LONE_ASK = 5;
constexpr std::int32_t PAIR_ASK = 8;

std::uint8_t seatBit(std::uint32_t s) {
    return static_cast<std::uint8_t>(1u << s);
}

// What the layouts must tell for the decision's choices.
struct Needs {
    std::array<bool, 4> alone{};                      // seat 0's tricks alone with trump s
    std::array<std::uint32_t, 4> partner{4, 4, 4, 4}; // seat 0's side's tricks with trump s
    bool slam = false;                                // all thirteen without trumps
    bool clean = false;                               // no trick in thirteen without trumps
    bool cleanAfterThrow = false;                     // no trick in twelve after a throw-away
};

// What one layout holds.
struct Outcome {
    std::array<std::uint8_t, 4> alone{};
    std::array<std::uint8_t, 4> side{};
    bool slam = false;
    bool clean = false;
    bool cleanAfterThrow = false;
};

bool allows(const Question& q, game::modesEN m) {
    return (q.modes >> m & 1) != 0;
}

// The trumps a suited mode is weighed in; an ask in a suit somebody asked joins the asker.
void needSuited(const Question& q, game::modesEN m, Needs& n) {
    for (std::uint32_t s = 0; s < 4; ++s) {
        if (!q.suits[s]) continue;
        if (m == game::VRAGEN && q.askers[s] < game::NOPLAYER)
            n.partner[s] = q.askers[s];
        else
            n.alone[s] = true;
    }
}

void needMode(const Question& q, game::modesEN m, Needs& n) {
    if (game::bidsSuit(m) && m != game::TROEL) needSuited(q, m, n);
    n.slam |= m == game::SOLOSLIM;
    n.cleanAfterThrow |= m == game::MISERIE;
    n.clean |= m == game::GRMISERIE || m == game::BLMISERIE;
}

Needs needsOf(const Question& q) {
    Needs n;
    switch (q.decision) {
    case Decision::BID:
        for (std::uint32_t m = 0; m <= game::SOLOSLIM; ++m)
            if (allows(q, static_cast<game::modesEN>(m)))
                needMode(q, static_cast<game::modesEN>(m), n);
        break;
    case Decision::SUIT:
        needMode(q, q.mode, n);
        break;
    case Decision::TROEL_TRUMP:
        for (std::uint32_t s = 0; s < 4; ++s)
            if (q.suits[s]) n.partner[s] = q.troelHolder;
        break;
    default: // GO_ON
        if (q.partner < game::NOPLAYER)
            n.partner[q.suit] = q.partner;
        else
            n.alone[q.suit] = true;
        break;
    }
    return n;
}

// Each seat throws away its highest card, of its shortest suit among equals.
Position afterThrowAway(Position p) {
    for (std::uint32_t seat = 0; seat < 4; ++seat) {
        const Mask h = p.hand[seat];
        std::uint32_t best = 52;
        for (Mask m = h; m != 0; m &= m - 1) {
            const auto b = static_cast<std::uint32_t>(__builtin_ctzll(m));
            const auto len = [h](std::uint32_t bit) {
                return sterk::cardCount(h & sterk::suitMask(bit / 13));
            };
            if (best == 52 || b % 13 > best % 13 || (b % 13 == best % 13 && len(b) < len(best)))
                best = b;
        }
        if (best < 52) p.hand[seat] &= ~(Mask{1} << best);
    }
    return p;
}

Outcome solveLayout(sterk::Solver& solver, Position p, const Needs& n, const Question& q) {
    Outcome o;
    const Goal own{seatBit(HUMAN), seatBit(HUMAN)};
    for (std::uint32_t s = 0; s < 4; ++s) {
        p.trump = s;
        if (n.alone[s]) o.alone[s] = static_cast<std::uint8_t>(solver.tricks(p, own, 0, 13));
        if (n.partner[s] < game::NOPLAYER) {
            const auto side = static_cast<std::uint8_t>(seatBit(HUMAN) | seatBit(n.partner[s]));
            Position led = p;
            // The troel's partner leads its first trick.
            if (q.decision == Decision::TROEL_TRUMP) led.leader = HUMAN;
            o.side[s] = static_cast<std::uint8_t>(solver.tricks(led, {side, side}, 0, 13));
        }
    }
    p.trump = sterk::NOSUIT;
    const Goal avoid{seatBit(HUMAN), static_cast<std::uint8_t>(0xF & ~seatBit(HUMAN))};
    o.slam = n.slam && solver.reaches(p, own, 13);
    o.clean = n.clean && !solver.reaches(p, avoid, 1);
    o.cleanAfterThrow = n.cleanAfterThrow && !solver.reaches(afterThrowAway(p), avoid, 1);
    return o;
}

// Seat 0's points when the contract ends with `tricks` for its side.
std::int32_t pointsOf(game::modesEN mode, std::uint32_t partner, std::int32_t need,
                      std::int32_t tricks) {
    std::array<std::uint32_t, 4> wie{1, 0, 0, 0};
    if (partner < game::NOPLAYER) wie[partner] = 1;
    game::puntenAr points{};
    game::countPoints(points, {tricks, 0, 0, 0}, mode, wie, need, partner < game::NOPLAYER ? 2 : 1);
    return points[HUMAN];
}

// Sums one choice over the layouts: result(outcome) gives the side's tricks, or for a misery
// the tricks taken (0 or 1).
template <typename Result>
Option weighChoice(std::uint32_t value, game::colorEN suit, game::modesEN mode,
                   std::uint32_t partner, std::int32_t need, const std::vector<Outcome>& all,
                   Result result) {
    Option o;
    o.value = value;
    o.suit = suit;
    std::int64_t sum = 0;
    for (const Outcome& out : all) {
        const std::int32_t t = result(out);
        sum += pointsOf(mode, partner, need, t);
        o.made += (game::isMiserie(mode) ? t <= need : t >= need) ? 1u : 0u;
    }
    o.points = all.empty() ? 0 : static_cast<double>(sum) / static_cast<double>(all.size());
    return o;
}

// A choice that leaves the deal to others: nothing won or lost.
Option nothingWon(std::uint32_t value, game::colorEN suit) {
    Option o;
    o.value = value;
    o.suit = suit;
    return o;
}

// The options of one mode (a suited one in every suit it may take).
void modeOptions(const Question& q, game::modesEN m, const std::vector<Outcome>& all,
                 std::vector<Option>& out) {
    const auto none = game::NOPLAYER;
    switch (m) {
    case game::PAS:
    case game::WACHT:
        out.push_back(nothingWon(m, game::KLAV));
        return;
    case game::SOLOSLIM:
        out.push_back(weighChoice(m, game::KLAV, m, none, 13, all,
                                  [](const Outcome& o) { return o.slam ? 13 : 12; }));
        return;
    case game::MISERIE:
        out.push_back(weighChoice(m, game::KLAV, m, none, 0, all,
                                  [](const Outcome& o) { return o.cleanAfterThrow ? 0 : 1; }));
        return;
    case game::GRMISERIE:
    case game::BLMISERIE:
        out.push_back(weighChoice(m, game::KLAV, m, none, 0, all,
                                  [](const Outcome& o) { return o.clean ? 0 : 1; }));
        return;
    default:
        break;
    }
    for (std::uint32_t s = 0; s < 4; ++s) {
        if (!q.suits[s]) continue;
        const auto suit = static_cast<game::colorEN>(s);
        const std::uint32_t partner = m == game::VRAGEN ? q.askers[s] : none;
        const std::int32_t need =
            m == game::VRAGEN ? (partner < none ? PAIR_ASK : LONE_ASK) : game::tricksToMake(m);
        out.push_back(weighChoice(m, suit, m, partner, need, all, [s, partner](const Outcome& o) {
            return partner < game::NOPLAYER ? o.side[s] : o.alone[s];
        }));
    }
}

std::vector<Option> optionsOf(const Question& q, const std::vector<Outcome>& all) {
    std::vector<Option> out;
    switch (q.decision) {
    case Decision::BID:
        // Among equal choices passing is advised first, then the higher bid, which beats more
        // of the others' bids.
        for (const game::modesEN m : {game::PAS, game::WACHT})
            if (allows(q, m)) modeOptions(q, m, all, out);
        for (std::uint32_t m = game::SOLOSLIM; m >= game::VRAGEN; --m)
            if (allows(q, static_cast<game::modesEN>(m)))
                modeOptions(q, static_cast<game::modesEN>(m), all, out);
        break;
    case Decision::SUIT:
        modeOptions(q, q.mode, all, out);
        for (Option& o : out)
            o.value = o.suit;
        break;
    case Decision::TROEL_TRUMP:
        for (std::uint32_t s = 0; s < 4; ++s) {
            if (!q.suits[s]) continue;
            const std::int32_t need = s == q.troelSuit ? 8 : 9;
            out.push_back(weighChoice(s, static_cast<game::colorEN>(s), game::TROEL, q.troelHolder,
                                      need, all, [s](const Outcome& o) { return o.side[s]; }));
        }
        break;
    default: { // GO_ON: stopping first
        out.push_back(nothingWon(0, q.suit));
        const std::uint32_t s = q.suit;
        out.push_back(weighChoice(1, q.suit, game::VRAGEN, q.partner,
                                  static_cast<std::int32_t>(q.tricks), all,
                                  [s, &q](const Outcome& o) {
                                      return q.partner < game::NOPLAYER ? o.side[s] : o.alone[s];
                                  }));
        break;
    }
    }
    return out;
}

// A bid names its trump among the two suits most worth it, the longest with high cards breaking
// ties; a suit somebody asked may always be joined.
Question withLikelyTrumps(Question q) {
    if (q.decision != Decision::BID || std::count(q.suits.begin(), q.suits.end(), true) <= 2)
        return q;
    std::array<std::uint32_t, 4> weight{};
    for (const game::card& c : q.pack)
        if (c.dealed == HUMAN) weight[c.color] += 16 + (c.number >= game::QUEEN ? 1u : 0u);
    std::array<std::uint32_t, 4> order{0, 1, 2, 3};
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return weight[a] > weight[b]; });
    std::array<bool, 4> likely{};
    for (std::uint32_t s = 0; s < 4; ++s)
        likely[s] = q.suits[s] && (s == order[0] || s == order[1] || q.askers[s] < game::NOPLAYER ||
                                   static_cast<std::int32_t>(s) == q.chosenSuit);
    q.suits = likely;
    return q;
}

} // namespace

Advice weighBidding(const Question& asked, const std::atomic<bool>* stop) {
    const Question q = withLikelyTrumps(asked);
    sterk::Contract k;
    k.mode = game::VRAGEN;
    if (q.troelHolder < game::NOPLAYER) {
        // The troel's aces are all with its holder and partner.
        k.mode = game::TROEL;
        k.wie[q.troelHolder] = 1;
        if (q.troelPartner < game::NOPLAYER) k.wie[q.troelPartner] = 1;
    }
    game::checkColor open{};
    for (auto& seat : open)
        seat.fill(true);
    const sterk::Seen seen = sterk::lookAt(HUMAN, q.firstPlayer, k, open, q.pack, q.pile);
    const Needs needs = needsOf(q);
    const std::uint32_t n = q.samples != 0 ? q.samples : settings.bidSamples;
    std::vector<Outcome> all(n);
    std::vector<sterk::Solver> solvers = solversFor(n, BID_HORIZON);
    // Every decision of one bidding sees the same layouts, so that its numbers agree.
    const std::uint64_t base = seedOf(seen, q.seed);
    sterk::forSamples(n, [&](std::uint32_t i, std::uint32_t w) {
        if (stopped(stop)) return;
        std::mt19937_64 rng(sterk::mix(base ^ sterk::mix(i)));
        all[i] = solveLayout(solvers[w], sterk::sampleLayout(seen, rng), needs, q);
    });
    Advice a;
    a.decision = q.decision;
    if (stopped(stop)) return a;
    a.samples = n;
    a.options = optionsOf(q, all);
    return a;
}

} // namespace coach

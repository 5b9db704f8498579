// SPDX-License-Identifier: GPL-3.0-or-later
// The proof works on the trick counts the points are made of. The solver gives, for a group of
// seats, the fewest and the most tricks the group can still take over all ways of playing on
// (every seat playing towards many, or every seat towards few). Every split of the remaining
// tricks over the four seats that keeps within those bounds is then scored; when all of them
// score alike, so does every real continuation, since each one is among them.
#include "sterk/decided.h"

#include "game/modes.h"
#include "game/scoring.h"
#include "sterk/solver.h"

#include <functional>
#include <vector>

namespace game {
namespace {

// Small positions only: a larger table would only take more memory.
constexpr std::uint32_t SOLVER_TABLE_BITS = 14;

struct Bound {
    std::uint8_t seats;
    std::uint32_t lo;
    std::uint32_t hi;
};

// The tricks of the seats of a group in a split of the remaining tricks.
std::uint32_t groupTricks(const std::array<std::uint32_t, 4>& split, std::uint8_t seats) {
    std::uint32_t n = 0;
    for (std::uint32_t s = 0; s < 4; ++s) {
        if ((seats >> s & 1) != 0) n += split[s];
    }
    return n;
}

puntenAr pointsAfter(const DealInPlay& deal, const std::array<std::uint32_t, 4>& split) {
    puntenAr tricks = deal.slagen;
    for (std::uint32_t s = 0; s < 4; ++s)
        tricks[s] += static_cast<std::int32_t>(split[s]);
    puntenAr points{};
    return countPoints(points, tricks, deal.mode, deal.wie, deal.slagennodig, deal.spelersgaan);
}

// Whether every split of `left` tricks within the bounds scores the same.
bool scoresAlike(const DealInPlay& deal, std::uint32_t left, const std::vector<Bound>& bounds) {
    bool first = true;
    puntenAr seen{};
    std::array<std::uint32_t, 4> split{};
    for (split[0] = 0; split[0] <= left; ++split[0]) {
        for (split[1] = 0; split[0] + split[1] <= left; ++split[1]) {
            for (split[2] = 0; split[0] + split[1] + split[2] <= left; ++split[2]) {
                split[3] = left - split[0] - split[1] - split[2];
                bool within = true;
                for (const Bound& b : bounds) {
                    const std::uint32_t n = groupTricks(split, b.seats);
                    within = within && b.lo <= n && n <= b.hi;
                }
                if (!within) continue;
                const puntenAr points = pointsAfter(deal, split);
                if (!first && points != seen) return false;
                seen = points;
                first = false;
            }
        }
    }
    return true;
}

sterk::Position positionOf(const DealInPlay& deal) {
    sterk::Position p;
    for (const card& c : *deal.pack) {
        if (inHand(c) && c.dealed < 4)
            p.hand[c.dealed] |= sterk::Mask{1} << (c.color * 13u + c.number - 1);
    }
    p.leader = deal.leader;
    p.trump = playsWithTrump(deal.mode) ? static_cast<std::uint32_t>(deal.trump) : sterk::NOSUIT;
    return p;
}

// The tricks a group takes in one continuation: every seat playing its lowest card that may go.
std::uint32_t onePlayOut(sterk::Position p, std::uint8_t group) {
    std::uint32_t taken = 0;
    while (sterk::tricksLeft(p) > 0) {
        const sterk::Mask legal = sterk::legalCards(p, (p.leader + p.onTable) % 4);
        const std::uint32_t w =
            sterk::playCard(p, static_cast<std::uint32_t>(__builtin_ctzll(legal)));
        if (w < 4 && (group >> w & 1) != 0) ++taken;
    }
    return taken;
}

// The fewest and the most tricks the group can take over every continuation. Starting from a
// continuation's count, each step outwards that some continuation reaches is found at the first
// line of play that reaches it; only the last step, which none reaches, is searched through.
// `alike` says whether a count the group reaches scores as the first one did: once one does not,
// the deal is open and the search stops (false).
bool reachable(sterk::Solver& solver, const sterk::Position& p, Bound& b,
               const std::function<bool(std::uint32_t, std::uint32_t)>& alike) {
    constexpr std::uint8_t EVERY_SEAT = 0b1111;
    const std::uint32_t left = sterk::tricksLeft(p);
    const std::uint32_t seen = onePlayOut(p, b.seats);
    b.lo = b.hi = seen;
    // Every seat helping the group to tricks, then every seat keeping it from them.
    while (b.hi < left &&
           solver.reaches(p, {b.seats, EVERY_SEAT}, static_cast<std::int32_t>(b.hi + 1))) {
        if (!alike(seen, ++b.hi)) return false;
    }
    while (b.lo > 0 && !solver.reaches(p, {b.seats, 0}, static_cast<std::int32_t>(b.lo))) {
        if (!alike(seen, --b.lo)) return false;
    }
    return true;
}

// The seats that go, as one group.
std::uint8_t sideOf(const DealInPlay& deal) {
    std::uint8_t side = 0;
    for (std::uint32_t s = 0; s < 4; ++s) {
        if (deal.wie[s] == 1) side = static_cast<std::uint8_t>(side | 1u << s);
    }
    return side;
}

// A split of the remaining tricks that gives the side `taken` of them, all to its first seat,
// and the others to the first seat outside it (the side takes all when there is none).
std::array<std::uint32_t, 4> sideSplit(std::uint8_t side, std::uint32_t taken, std::uint32_t left) {
    std::array<std::uint32_t, 4> split{};
    split[static_cast<std::uint32_t>(__builtin_ctz(side))] = taken;
    const std::uint32_t outside = ~side & 0b1111u;
    if (outside != 0) split[static_cast<std::uint32_t>(__builtin_ctz(outside))] = left - taken;
    return split;
}

// Whether the points hang on the side's total alone (a lone player, a pair that wins or loses
// together): every split with the same total for the side scores alike.
bool sideTotalDecides(const DealInPlay& deal, std::uint32_t left, std::uint8_t side) {
    for (std::uint32_t t = 0; t <= left; ++t) {
        if (!scoresAlike(deal, left, {{side, t, t}})) return false;
    }
    return true;
}

} // namespace

Verdict restIsDecided(const DealInPlay& deal) {
    Verdict v;
    for (const card& c : *deal.pack) {
        if (c.throwed && !c.played) return v; // a trick under way
    }
    const sterk::Position p = positionOf(deal);
    const std::uint32_t left = sterk::tricksLeft(p);
    const std::uint8_t side = sideOf(deal);
    if (scoresAlike(deal, left, {})) {
        v.decided = true;
        return v;
    }
    if (left > MAX_SEARCHED_TRICKS || side == 0) return v;
    // One table a thread, kept: a new generation forgets it at once, where a new table would cost
    // more to set up than the small searches here take.
    thread_local sterk::Solver solver(SOLVER_TABLE_BITS);
    solver.forget();
    const std::uint64_t before = solver.nodes();
    if (sideTotalDecides(deal, left, side)) {
        // One group; a second count reached that scores otherwise ends the proof at once.
        Bound b{side, 0, 0};
        v.decided = reachable(solver, p, b, [&](std::uint32_t a, std::uint32_t c) {
            return pointsAfter(deal, sideSplit(side, a, left)) ==
                   pointsAfter(deal, sideSplit(side, c, left));
        });
        v.decided = v.decided && scoresAlike(deal, left, {b});
    } else {
        // Each seat that goes on its own (two miseries), the bounds taken together.
        std::vector<Bound> bounds;
        for (std::uint32_t s = 0; s < 4 && !v.decided; ++s) {
            if ((side >> s & 1) == 0) continue;
            Bound b{static_cast<std::uint8_t>(1u << s), 0, 0};
            reachable(solver, p, b, [](std::uint32_t, std::uint32_t) { return true; });
            bounds.push_back(b);
            v.decided = scoresAlike(deal, left, bounds);
        }
    }
    v.nodes = solver.nodes() - before;
    return v;
}

} // namespace game

// SPDX-License-Identifier: GPL-3.0-or-later
// The proof works on the trick counts the points are made of. The solver gives, for a group of
// seats, the fewest and the most tricks the group can still take over all ways of playing on
// (every seat playing towards many, or every seat towards few). Every split of the remaining
// tricks over the four seats that keeps within those bounds is then scored; when all of them
// score alike, so does every real continuation, since each one is among them.
#include "game/decided.h"

#include "game/modes.h"
#include "game/scoring.h"
#include "game/sterk_solver.h"

#include <vector>

namespace game {
namespace {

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

// The groups whose trick counts the points are made of: the seats that go together, then each
// of them alone (two miseries are judged one by one).
std::vector<std::uint8_t> groupsOf(const DealInPlay& deal) {
    std::uint8_t side = 0;
    std::vector<std::uint8_t> groups;
    for (std::uint32_t s = 0; s < 4; ++s) {
        if (deal.wie[s] == 1) side = static_cast<std::uint8_t>(side | 1u << s);
    }
    if (side == 0) return groups;
    groups.push_back(side);
    for (std::uint32_t s = 0; s < 4 && sterk::cardCount(side) > 1; ++s) {
        if ((side >> s & 1) != 0) groups.push_back(static_cast<std::uint8_t>(1u << s));
    }
    return groups;
}

} // namespace

Verdict restIsDecided(const DealInPlay& deal) {
    Verdict v;
    for (const card& c : *deal.pack) {
        if (c.throwed && !c.played) return v; // a trick under way
    }
    const sterk::Position p = positionOf(deal);
    const std::uint32_t left = sterk::tricksLeft(p);
    std::vector<Bound> bounds;
    if (scoresAlike(deal, left, bounds)) {
        v.decided = true;
        return v;
    }
    if (left > MAX_SEARCHED_TRICKS) return v;
    sterk::Solver solver(14);
    constexpr std::uint8_t EVERY_SEAT = 0b1111;
    for (const std::uint8_t group : groupsOf(deal)) {
        const std::uint32_t most = solver.tricks(p, {group, EVERY_SEAT}, 0, left);
        const std::uint32_t fewest = solver.tricks(p, {group, 0}, 0, left);
        bounds.push_back({group, fewest, most});
        if (scoresAlike(deal, left, bounds)) {
            v.decided = true;
            break;
        }
    }
    v.nodes = solver.nodes();
    return v;
}

} // namespace game

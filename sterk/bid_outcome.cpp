// SPDX-License-Identifier: GPL-3.0-or-later
// The contract the table makes of four first-round bids, and its points for one seat on a layout
// with every hand open.
#include "sterk/bid.h"

#include "bidding/selectcomputer.h"
#include "game/modes.h"
#include "game/scoring.h"

#include <algorithm>

namespace sterk {
namespace {

constexpr auto FIRST_LEVEL = static_cast<std::uint32_t>(game::FIRST_ASK_LEVEL);
constexpr auto PAIR_EXTRA = static_cast<std::uint32_t>(game::PAIR_EXTRA_TRICKS);
// A pair that wins at this lone level keeps it, where a lone winner steps back one.
constexpr std::uint32_t PAIR_KEEPS_LEVEL = 8;

bool isPair(const game::choice& c) {
    return c.player[1] != game::NOPLAYER;
}

// The asking entries of the ranked bids: an ask joins the ask of its suit just before it while
// that one is still alone, adding its estimate to the pair's less the pair's extra tricks.
std::vector<game::choice> entriesOf(std::array<game::choice, 4> ranked) {
    for (game::choice& c : ranked)
        c.player[1] = game::NOPLAYER;
    std::vector<game::choice> entries{ranked[0]};
    for (std::size_t i = 0; i + 1 < ranked.size() && ranked[i + 1].mode == game::VRAGEN; ++i) {
        game::choice& earlier = ranked[i];
        game::choice& later = ranked[i + 1];
        if (later.kind == earlier.kind && earlier.player[0] != game::NOPLAYER) {
            earlier.player[1] = later.player[0];
            earlier.special += later.special - static_cast<std::int32_t>(PAIR_EXTRA);
            later.player[0] = game::NOPLAYER;
            entries.back() = earlier;
        } else if (later.player[0] != game::NOPLAYER) {
            entries.push_back(later);
        }
    }
    return entries;
}

// The entries are asked in turn at each level from the first; one that does not go on drops
// out, and the last one left wins, a level lower when it was not asked at the last level.
Outcome askOutcome(const std::array<game::choice, 4>& ranked) {
    std::vector<game::choice> entries = entriesOf(ranked);
    std::vector<bool> out(entries.size(), false);
    const std::size_t last = entries.size() - 1;
    std::size_t dropped = 0;
    std::size_t k = 0;
    std::uint32_t level = FIRST_LEVEL;
    for (bool first = true; dropped < last; first = false) {
        if (k == last) {
            ++level;
            k = 0;
        } else if (!first) {
            ++k;
        }
        if (!out[k] && entries[k].special < static_cast<std::int32_t>(level)) {
            out[k] = true;
            ++dropped;
        }
    }
    std::size_t w = 0;
    while (w < last && out[w])
        ++w;
    const game::choice& winner = entries[w];
    if (k < w && level != FIRST_LEVEL && !(level == PAIR_KEEPS_LEVEL && isPair(winner))) --level;
    Outcome o;
    o.mode = game::VRAGEN;
    o.trump = winner.kind;
    for (std::uint32_t seat : {winner.player[0], winner.player[1]})
        if (seat < game::NOPLAYER) o.wie[seat] = 1;
    o.need = static_cast<std::int32_t>(level + (isPair(winner) ? PAIR_EXTRA : 0));
    return o;
}

Outcome fromTop(const std::array<game::choice, 4>& ranked) {
    const game::choice& top = ranked[0];
    Outcome o;
    o.mode = top.mode;
    switch (top.mode) {
    case game::VRAGEN:
        return askOutcome(ranked);
    case game::MISERIE:
        for (const game::choice& c : ranked)
            if (c.mode == game::MISERIE) o.wie[c.player[0]] = 1;
        return o;
    case game::ABONDANCE:
    case game::ABONDANCE12:
    case game::SOLO:
        o.trump = top.kind;
        [[fallthrough]];
    case game::SOLOSLIM:
    case game::GRMISERIE:
    case game::BLMISERIE:
        o.wie[top.player[0]] = 1;
        o.need = game::tricksToMake(top.mode);
        return o;
    default:
        o.mode = game::PAS;
        return o;
    }
}

} // namespace

Outcome outcomeOf(const Round& round) {
    const bool troel = round.troelHolder < game::NOPLAYER;
    game::modesEN highest = troel ? game::TROEL : game::WACHT;
    std::array<game::choice, 4> ranked{};
    for (std::size_t i = 0; i < 4; ++i) {
        ranked[i] = round.bids[round.order[i]];
        if (ranked[i].mode >= highest) {
            highest = ranked[i].mode;
        } else {
            ranked[i].mode = game::PAS;
        }
    }
    Ask::selectionsort(ranked);
    Outcome o;
    if (troel && ranked[0].mode <= game::TROEL) {
        o.mode = game::TROEL;
        o.wie[round.troelHolder] = 1;
        o.wie[round.troelPartner] = 1;
        o.trump = round.bids[round.troelPartner].specialtroel;
        o.need = game::troelTricks(o.trump == round.troelSuit);
        o.leader = round.troelPartner;
    } else {
        o = fromTop(ranked);
        o.leader = round.order[0];
    }
    for (std::uint32_t w : o.wie)
        o.goers += w;
    return o;
}

std::uint32_t Judged::sideTricks(Solver& solver, std::uint32_t side, std::uint32_t trump,
                                 std::uint32_t leader) {
    const std::uint32_t key = side | trump << 4 | leader << 8;
    for (const Kept& k : kept)
        if (k.key == key) return k.value;
    Position p = deal;
    p.trump = trump;
    p.leader = leader;
    const Goal goal{static_cast<std::uint8_t>(side), static_cast<std::uint8_t>(side)};
    solver.setHorizon(BID_HORIZON);
    const std::uint32_t n = solver.tricks(p, goal, 0, 13);
    kept.push_back({key, n});
    return n;
}

// A misery search that runs out of its nodes counts as caught, and the searches after it go on.
bool Judged::clean(Solver& solver, std::uint32_t seat, bool afterThrow, std::uint32_t leader) {
    const std::uint32_t key = 1u << 16 | seat | (afterThrow ? 1u : 0u) << 4 | leader << 8;
    for (const Kept& k : kept)
        if (k.key == key) return k.value != 0;
    Position p = deal;
    p.trump = NOSUIT;
    p.leader = leader;
    if (afterThrow)
        for (std::uint32_t s = 0; s < 4; ++s)
            p.hand[s] &= ~thrown[s];
    const Goal avoid{static_cast<std::uint8_t>(1u << seat),
                     static_cast<std::uint8_t>(0xF & ~(1u << seat))};
    solver.setHorizon(MISERY_HORIZON);
    const bool caught = solver.reaches(p, avoid, 1);
    const bool ok = !caught && !solver.aborted();
    if (solver.aborted()) solver.limitNodes(0);
    kept.push_back({key, ok ? 1u : 0u});
    return ok;
}

bool Judged::slamLikely(std::uint32_t side, std::uint32_t leader) const {
    for (const Kept& k : kept)
        if ((k.key & 0xF) == side && (k.key >> 8) == leader && (k.key >> 4 & 0xF) != NOSUIT &&
            k.value >= 12)
            return true;
    return false;
}

Judged::Result Judged::judge(Solver& solver, const Outcome& o) {
    Result r;
    if (!game::isContract(o.mode)) return r;
    r.plays = o.wie[me] != 0;
    game::puntenAr slagen{};
    if (game::isMiserie(o.mode)) {
        for (std::uint32_t s = 0; s < 4; ++s)
            if (o.wie[s] != 0)
                slagen[s] = clean(solver, s, o.mode == game::MISERIE, o.leader) ? 0 : 1;
        r.made = r.plays && slagen[me] == 0;
    } else {
        std::uint32_t side = 0;
        for (std::uint32_t s = 0; s < 4; ++s)
            side |= o.wie[s] << s;
        // A slam without trumps is searched only where a trump searched before made twelve.
        std::uint32_t tricks = 0;
        if (o.mode != game::SOLOSLIM || slamLikely(side, o.leader))
            tricks = sideTricks(solver, side, o.trump, o.leader);
        if ((side & rules) != 0) tricks -= std::min(tricks, RULE_DECLARER_LOSS);
        const auto declarer = static_cast<std::uint32_t>(__builtin_ctz(side));
        const auto defender = static_cast<std::uint32_t>(__builtin_ctz(0xF & ~side));
        slagen[declarer] = static_cast<std::int32_t>(tricks);
        slagen[defender] = 13 - static_cast<std::int32_t>(tricks);
        r.made = r.plays && static_cast<std::int32_t>(tricks) >= o.need;
    }
    game::puntenAr points{};
    game::countPoints(points, slagen, o.mode, o.wie, o.need, o.goers);
    r.points = points[me];
    return r;
}

} // namespace sterk

// SPDX-License-Identifier: GPL-3.0-or-later
#include "sterk/view.h"

#include "game/modes.h"
#include "game/scoring.h"
#include "sterk/sterk.h"

#include <algorithm>
#include <thread>

namespace sterk {
namespace {

constexpr std::uint8_t ALL_SEATS = 0xF;
constexpr std::uint32_t HIDDEN = 4; // the place of cards thrown away face down

std::uint8_t seatBit(std::uint32_t s) {
    return static_cast<std::uint8_t>(1u << s);
}

// Cards thrown away face down before a misery deal lie first on the pile; only the seat's own is
// known to it.
void hideThrownAway(Seen& s, const game::CardAr& pack, const game::CardAr& thrown) {
    Mask& gone = s.gone;
    if (s.contract.mode != game::MISERIE) return;
    for (std::uint32_t i = 0; i < 4; ++i) {
        const game::card& pile = thrown[i];
        for (const game::card& c : pack)
            if (c.color == pile.color && c.number == pile.number && c.played && c.dealed != s.me &&
                c.dealed < 4 && (gone >> bitOf(c) & 1) != 0) {
                gone &= ~(Mask{1} << bitOf(c));
                s.unseen |= Mask{1} << bitOf(c);
                ++s.hiddenGone;
            }
    }
}

} // namespace

Seen lookAt(std::uint32_t me, std::uint32_t firstPlayer, const Contract& k,
            const game::checkColor& kleurvolgen) {
    Seen s = lookAt(me, firstPlayer, k, kleurvolgen, game::playCards, game::playedCards);
    hearAuction(s, auction());
    return s;
}

Seen lookAt(std::uint32_t me, std::uint32_t firstPlayer, const Contract& k,
            const game::checkColor& kleurvolgen, const game::CardAr& pack,
            const game::CardAr& pile) {
    Seen s;
    Mask& gone = s.gone;
    s.me = me;
    s.contract = k;
    s.now.leader = firstPlayer;
    s.now.trump = game::playsWithTrump(k.mode) ? k.trump : NOSUIT;
    gone = 0;
    for (const game::card& c : pack) {
        const Mask bit = Mask{1} << bitOf(c);
        if (c.throwed && !c.played) {
            s.now.table[(c.dealed + 4 - firstPlayer) % 4] = static_cast<std::uint8_t>(bitOf(c));
            ++s.now.onTable;
            if (c.dealed < 4) s.shown[c.dealed] |= bit;
        } else if (c.played) {
            gone |= bit;
        } else if (c.dealed < 4) {
            ++s.handSize[c.dealed];
            const bool open =
                settings.clairvoyant || (k.mode == game::BLMISERIE && k.wie[c.dealed] == 1);
            if (c.dealed == me || open)
                s.known[c.dealed] |= bit;
            else
                s.unseen |= bit;
        }
    }
    s.now.hand[me] = s.known[me];
    hideThrownAway(s, pack, pile);
    // Whoever played a card to a trick did so face up; a card thrown away face down is unseen.
    for (const game::card& c : pack)
        if (c.played && c.dealed < 4 && (gone >> bitOf(c) & 1) != 0)
            s.shown[c.dealed] |= Mask{1} << bitOf(c);
    for (std::uint32_t p = 0; p < 4; ++p) {
        for (std::uint32_t u = 0; u < 4; ++u)
            if (p != me && !kleurvolgen[p][u]) s.barred[p] |= suitMask(u);
        // The troel's aces are all with the troel player and its partner.
        if (k.mode == game::TROEL && k.wie[p] != 1)
            for (std::uint32_t u = 0; u < 4; ++u)
                s.barred[p] |= Mask{1} << (13 * u + 12);
    }
    return s;
}

Position sampleLayout(const Seen& seen, std::mt19937_64& rng) {
    // Without an auction the draw is the sampler's own, from the same numbers.
    if (seen.heard.empty()) return Sampler(seen).draw(rng);
    return HeardSampler(seen, rng()).draw(rng);
}

Judge judgeFor(const Contract& k, std::uint32_t me) {
    Judge j;
    std::uint8_t side = 0;
    std::uint32_t highest = 0;
    for (std::uint32_t s = 0; s < 4; ++s)
        if (k.wie[s] == 1) {
            side |= seatBit(s);
            highest = s;
        }
    const bool misery = game::isMiserie(k.mode);
    if (k.spelersgaan == 2 && (k.mode == game::VRAGEN || k.mode == game::TROEL)) {
        j.goals[0] = {side, side};
        for (std::uint32_t s = 0; s < 4; ++s)
            j.taken[0] += (side >> s & 1) ? k.slagen[s] : 0;
        j.count = 1;
        j.exact = game::countsOvertricks(k.mode);
        return j;
    }
    if (k.spelersgaan == 2 && misery) {
        // Each misery player is judged on its own tricks alone.
        for (std::uint32_t s = 0; s < 4; ++s) {
            const bool own = s == me || (side >> me & 1) == 0;
            if ((side >> s & 1) != 0 && own) {
                j.goals[j.count] = {seatBit(s), static_cast<std::uint8_t>(ALL_SEATS & ~seatBit(s))};
                j.taken[j.count++] = k.slagen[s];
            }
        }
        return j;
    }
    // One seat, or the highest of three or four, is scored as the player against all others.
    const std::uint8_t player = seatBit(highest);
    j.goals[0] = {player, misery ? static_cast<std::uint8_t>(ALL_SEATS & ~player) : player};
    j.taken[0] = k.slagen[highest];
    j.count = 1;
    j.exact = game::countsOvertricks(k.mode);
    return j;
}

std::int32_t pointsFor(const Contract& k, const Judge& j, const std::array<std::int32_t, 2>& total,
                       std::uint32_t me) {
    game::puntenAr slagen{};
    for (std::uint32_t g = 0; g < j.count; ++g)
        slagen[static_cast<std::uint32_t>(__builtin_ctz(j.goals[g].counted))] = total[g];
    game::puntenAr points{};
    game::countPoints(points, slagen, k.mode, k.wie, static_cast<std::int32_t>(k.slagenhalen),
                      k.spelersgaan);
    return points[me];
}

std::int32_t valueOf(Solver& solver, const Position& p, const Contract& k, const Judge& j,
                     std::uint32_t me) {
    std::array<std::int32_t, 2> total{};
    const std::uint32_t left = tricksLeft(p);
    for (std::uint32_t g = 0; g < j.count; ++g) {
        const Goal goal = j.goals[g];
        const std::int32_t taken = j.taken[g];
        if (goal.high == goal.counted) {
            // Making the contract counts most; where over- and undertricks change the points,
            // one trick more or less is looked at too.
            const std::int32_t need = static_cast<std::int32_t>(k.slagenhalen) - taken;
            const bool made = solver.reaches(p, goal, need);
            const std::int32_t next = made ? std::max(need, 0) + 1 : need - 1;
            const bool further = j.exact && next >= 0 && next <= static_cast<std::int32_t>(left) &&
                                 solver.reaches(p, goal, next) == made;
            total[g] =
                taken + (made ? std::max(need, 0) : need - 1) + (further ? (made ? 1 : -1) : 0);
        } else {
            total[g] = taken > 0 || solver.reaches(p, goal, 1) ? 1 : 0;
        }
    }
    return pointsFor(k, j, total, me);
}

void reportTime(std::chrono::steady_clock::time_point start) {
    if (settings.timed == nullptr) return;
    settings.timed(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
}

} // namespace sterk

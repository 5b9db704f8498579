// SPDX-License-Identifier: GPL-3.0-or-later
// The points of a deal. With real points every deal is zero-sum; without them the opponents of a
// single player who makes the contract pay only half of their share.
#include "game/scoring.h"
#include "persistence/settings.h"

#include "game/modes.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {

// A total stops at the ends of its range instead of wrapping round to the other sign.
void add(std::int32_t& total, std::int32_t points) {
    using limits = std::numeric_limits<std::int32_t>;
    const std::int64_t sum = std::int64_t{total} + points;
    total = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, limits::min(), limits::max()));
}

// Adds own to every seat marked in wiegaat and other to every other seat.
void addBySide(puntenAr& totals, const std::array<std::uint32_t, 4>& wiegaat, std::int32_t own,
               std::int32_t other) {
    for (std::size_t s = 0; s < totals.size(); ++s) {
        add(totals[s], wiegaat[s] == 1 ? own : other);
    }
}

// A partnership (ask and join, troel) wins or loses together on the pair's tricks.
void scorePair(puntenAr& totals, const puntenAr& slagen, modesEN mode,
               const std::array<std::uint32_t, 4>& pair, std::int32_t N) {
    std::int32_t P = 0;
    for (std::size_t s = 0; s < pair.size(); ++s) {
        if (pair[s] == 1) P += slagen[s];
    }
    const std::int32_t overslag = countsOvertricks(mode) ? P - N : 0;
    const std::int32_t F = mode == VRAGEN ? 2 : 4;
    const std::int32_t amount = P < N ? -F * (punt(mode) - overslag) : F * (punt(mode) + overslag);
    addBySide(totals, pair, amount, -amount);
}

// Two misery players at once: each is judged on its own; the others pay only when both agree.
void scoreTwoMiseries(puntenAr& totals, const puntenAr& slagen, modesEN mode,
                      const std::array<std::uint32_t, 4>& pair, std::int32_t N) {
    const std::int32_t stake = 2 * punt(mode);
    std::uint32_t made = 0;
    std::uint32_t failed = 0;
    for (std::size_t s = 0; s < pair.size(); ++s) {
        if (pair[s] != 1) continue;
        const bool clean = slagen[s] <= N;
        add(totals[s], clean ? stake : -stake);
        ++(clean ? made : failed);
    }
    const std::int32_t others = made == 2 ? -stake : (failed == 2 ? stake : 0);
    for (std::size_t s = 0; s < pair.size(); ++s) {
        if (pair[s] != 1) add(totals[s], others);
    }
}

// One player against three opponents; other seats that go count as opponents here.
void scoreSingle(puntenAr& totals, const puntenAr& slagen, modesEN mode, std::size_t j,
                 std::int32_t N) {
    const std::int32_t z = settings::on(settings::ECHTEPUNTEN) ? 1 : 2;
    const std::int32_t T = slagen[j];
    std::int32_t overslag = 0;
    bool made = false;
    if (isMiserie(mode)) {
        made = T <= N;
    } else if (aloneWithTrump(mode) || mode == SOLOSLIM) {
        made = T >= N;
        if (countsOvertricks(mode)) overslag = T - N;
    } else {
        return; // no rule scores this mode for a single player
    }
    std::array<std::uint32_t, 4> player{};
    player[j] = 1;
    if (made) {
        const std::int32_t gain = punt(mode) + overslag;
        addBySide(totals, player, LONE_DECLARER_FACTOR * gain, -(gain / z));
    } else {
        const std::int32_t loss = punt(mode) - overslag;
        addBySide(totals, player, -LONE_DECLARER_FACTOR * loss, loss);
    }
}

} // namespace

puntenAr countPoints(puntenAr& behaaldepunten, puntenAr slagen, modesEN mode,
                     std::array<std::uint32_t, 4> wiegaat, std::int32_t slagennodig,
                     std::uint32_t spelersgaan) {
    std::size_t highest = wiegaat.size();
    for (std::size_t s = 0; s < wiegaat.size(); ++s) {
        if (wiegaat[s] == 1) highest = s;
    }
    if (highest == wiegaat.size()) return behaaldepunten; // nobody went: nothing to score

    if (spelersgaan == 2) {
        if (mode == VRAGEN || mode == TROEL) {
            scorePair(behaaldepunten, slagen, mode, wiegaat, slagennodig);
        } else {
            scoreTwoMiseries(behaaldepunten, slagen, mode, wiegaat, slagennodig);
        }
    } else {
        scoreSingle(behaaldepunten, slagen, mode, highest, slagennodig);
    }
    return behaaldepunten;
}

} // namespace game

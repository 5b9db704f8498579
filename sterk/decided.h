// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a deal is decided: the rest of it can no longer change any player's points, whatever
// anybody plays. The game knows every hand, so the exact solver can prove it; the proof is never
// wrong, and a position it cannot settle within its budget counts as open.
#pragma once

#include "game/records.h"

#include <array>
#include <cstdint>

namespace game {

// A deal at the start of a trick, as the trick loop holds it: the pack (cards in hand are
// neither played nor on the table), the seat to lead, the contract and the tricks taken so far.
struct DealInPlay {
    const CardAr* pack = nullptr;
    std::uint32_t leader = 0;
    colorEN trump = KLAV; // counts only in the contracts that play with a trump
    modesEN mode = VRAGEN;
    std::array<std::uint32_t, 4> wie{}; // 1 for each seat that goes
    std::uint32_t spelersgaan = 1;
    std::int32_t slagennodig = 0; // the tricks the contract is measured against
    puntenAr slagen{};            // tricks taken so far
};

// The searches are exact only; the budget limits when they are tried: with more tricks left
// than this, only what needs no search is proved (a misery broken, a solo already lost).
inline constexpr std::uint32_t MAX_SEARCHED_TRICKS = 6;

struct Verdict {
    bool decided = false;
    std::uint64_t nodes = 0; // positions the solver visited for the proof
};

// Proves that every legal way of playing the deal out gives every seat the same points as the
// scoring counts them (with the real-points switch as it stands). A trick already begun is
// never judged: the verdict is then open.
Verdict restIsDecided(const DealInPlay& deal);

} // namespace game

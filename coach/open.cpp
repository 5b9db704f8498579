// SPDX-License-Identifier: GPL-3.0-or-later
#include "coach/open.h"

#include "game/modes.h"
#include "persistence/fileSystem.h"
#include "sterk/solver.h"
#include "sterk/view.h"

#include <algorithm>

namespace coach {

std::optional<std::uint32_t> openHandTricks(const fileSystem::DealRecord& deal,
                                            std::uint64_t nodes) {
    // The solver knows hands of thirteen cards at the most: a pack dealt otherwise is no deal.
    std::string fault;
    if (!game::takesTricks(deal.mode) || deal.tricks.empty() ||
        !fileSystem::packFits(deal.pack, fault))
        return std::nullopt;
    // A resumed deal whose first tricks the save did not tell has no known start to solve from.
    if (deal.resumed && 4 * deal.tricks.size() < deal.pack.size()) return std::nullopt;
    sterk::Position p;
    for (const game::card& c : deal.pack)
        p.hand[c.dealed] |= sterk::Mask{1} << sterk::bitOf(c);
    p.leader = deal.tricks.front().leader;
    p.trump =
        game::playsWithTrump(deal.mode) ? static_cast<std::uint32_t>(deal.trump) : sterk::NOSUIT;
    const auto& d = deal.declarers;
    const bool humanDeclares = std::find(d.begin(), d.end(), 0u) != d.end();
    std::uint8_t declaring = 0;
    for (const std::uint32_t seat : d)
        if (seat < 4) declaring = static_cast<std::uint8_t>(declaring | 1u << seat);
    const auto side = static_cast<std::uint8_t>(humanDeclares ? declaring : 0xF & ~declaring);
    sterk::Solver solver(18);
    solver.limitNodes(nodes);
    const std::uint32_t made = solver.tricks(p, {side, side}, 0, 13);
    if (solver.aborted()) return std::nullopt;
    return made;
}

} // namespace coach

// SPDX-License-Identifier: GPL-3.0-or-later
// The strong player's solver against the bridge double-dummy solver library on random deals,
// for the side of seats 0 and 2: with fixed partnerships both answer the same question.
#include "game/sterk_solver.h"
#include "tests/game/dds_oracle.h"
#include "tests/game/sterk_deals.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Whole deals and shorter ones, each with a trump and without, each seat leading in turn; one
// solver serves them all, as at the table, so that stale table entries would show.
TEST(SterkOracle, TakesTheBridgeSolversTricksForTheSideOfSeatsZeroAndTwo) {
    struct Case {
        std::uint32_t tricks;
        std::uint32_t deals;
    };
    const Case cases[] = {{13, 6}, {9, 12}, {6, 20}};
    const sterk::Goal side{0b0101, 0b0101};
    std::mt19937_64 rng(23);
    sterk::Solver solver(18);
    for (const Case& c : cases)
        for (std::uint32_t d = 0; d < c.deals; ++d) {
            sterk::Position p =
                sterkdeals::deal(rng, c.tricks, d % 2 == 0 ? d / 2 % 4 : sterk::NOSUIT);
            p.leader = d % 4;
            const int want = ddsoracle::sideTricks(p);
            ASSERT_GE(want, 0) << "the bridge solver failed";
            EXPECT_EQ(solver.tricks(p, side, 0, 13), static_cast<std::uint32_t>(want))
                << c.tricks << " tricks, deal " << d << ", trump " << p.trump;
        }
}

} // namespace

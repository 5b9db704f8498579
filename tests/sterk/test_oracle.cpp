// SPDX-License-Identifier: GPL-3.0-or-later
// The strong player's solver against the bridge double-dummy solver library on random deals,
// for the side of seats 0 and 2: with fixed partnerships both answer the same question.
#include "sterk/solver.h"
#include "tools/scripted/dds_oracle.h"
#include "tools/scripted/open_deals.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Whole deals and shorter ones, each with a trump and without, each seat leading in turn; one
// solver serves them all, as at the table, so that stale table entries would show. Whole deals
// the solver cannot finish within a node budget are left out (the benchmark times them all),
// but some must be compared.
TEST(SterkOracle, TakesTheBridgeSolversTricksForTheSideOfSeatsZeroAndTwo) {
    struct Case {
        std::uint32_t tricks;
        std::uint32_t deals;
        std::uint64_t nodes; // the budget of one deal; 0: no limit
        std::uint32_t least; // deals that must be compared
    };
    const Case cases[] = {{13, 8, 2500000, 2}, {9, 12, 0, 12}, {6, 20, 0, 20}};
    const sterk::Goal side{0b0101, 0b0101};
    std::mt19937_64 rng(23);
    sterk::Solver solver(18);
    for (const Case& c : cases) {
        std::uint32_t compared = 0;
        for (std::uint32_t d = 0; d < c.deals; ++d) {
            sterk::Position p =
                sterkdeals::deal(rng, c.tricks, d % 2 == 0 ? d / 2 % 4 : sterk::NOSUIT);
            p.leader = d % 4;
            const int want = ddsoracle::sideTricks(p);
            ASSERT_GE(want, 0) << "the bridge solver failed";
            // The side makes the bridge solver's tricks and not one more.
            const std::uint64_t budget = c.nodes != 0 ? c.nodes : ~std::uint64_t{0};
            solver.limitNodes(budget);
            const bool makes = solver.reaches(p, side, want);
            const bool aborted = solver.aborted();
            solver.limitNodes(budget);
            const bool more = solver.reaches(p, side, want + 1);
            if (aborted || solver.aborted()) continue;
            ++compared;
            EXPECT_TRUE(makes && !more)
                << c.tricks << " tricks, deal " << d << ", trump " << p.trump << ": "
                << (makes ? "more than " : "fewer than ") << want;
        }
        EXPECT_GE(compared, c.least) << c.tricks << " tricks";
    }
}

// Exact counts for both sides in turn from every seat's lead, one solver and no forgetting: what
// one side's searches proved, at every need the counting asks, must not answer for the other.
TEST(SterkOracle, KeepsBothSidesCountsApartInOneTable) {
    const sterk::Goal side{0b0101, 0b0101};
    const sterk::Goal other{0b1010, 0b1010};
    std::mt19937_64 rng(29);
    sterk::Solver solver(18);
    for (std::uint32_t d = 0; d < 12; ++d) {
        sterk::Position p = sterkdeals::deal(rng, 8, d % 2 == 0 ? d / 2 % 4 : sterk::NOSUIT);
        for (p.leader = 0; p.leader < 4; ++p.leader) {
            const int want = ddsoracle::sideTricks(p);
            ASSERT_GE(want, 0) << "the bridge solver failed";
            const std::uint32_t ours = solver.tricks(p, side, 0, 8);
            const std::uint32_t theirs = solver.tricks(p, other, 0, 8);
            EXPECT_EQ(ours, static_cast<std::uint32_t>(want))
                << "deal " << d << ", lead " << p.leader;
            EXPECT_EQ(ours + theirs, 8u) << "deal " << d << ", lead " << p.leader;
        }
    }
}

} // namespace

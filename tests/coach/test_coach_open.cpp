// SPDX-License-Identifier: GPL-3.0-or-later
#include "coach/open.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// A deal in which seat s holds the whole of suit s, led by `leader`.
fileSystem::DealRecord suitPerSeat(game::modesEN mode, game::colorEN trump,
                                   std::array<std::uint32_t, 4> declarers, std::uint32_t leader) {
    fileSystem::DealRecord d;
    for (std::uint32_t i = 0; i < 52; ++i) {
        const std::uint32_t suit = i / 13;
        d.pack[i] = {i % 13 + 1, static_cast<game::colorEN>(suit), suit, false, false};
    }
    d.mode = mode;
    d.trump = trump;
    d.declarers = declarers;
    d.tricks.push_back({leader, {}, leader});
    return d;
}

constexpr std::uint32_t NONE = game::NOPLAYER;

TEST(OpenHands, TheHumansSideMakesWhatBestPlayGivesIt) {
    const struct {
        std::string name;
        fileSystem::DealRecord deal;
        std::optional<std::uint32_t> tricks;
    } cases[] = {
        // The human holds every trump and leads: every trick is his.
        {"solo with all trumps",
         suitPerSeat(game::SOLO, game::colorEN(0), {0, NONE, NONE, NONE}, 0), 13},
        // Without trumps the one who leads a suit nobody else holds keeps the lead.
        {"solo slim on lead",
         suitPerSeat(game::SOLOSLIM, game::colorEN(0), {0, NONE, NONE, NONE}, 0), 13},
        // Defending against a declarer who holds every trump: he ruffs the first lead and keeps
        // the lead, so the defence takes nothing.
        {"defending against all trumps",
         suitPerSeat(game::SOLO, game::colorEN(1), {1, NONE, NONE, NONE}, 0), 0},
        // A misery counts no tricks to make.
        {"misery", suitPerSeat(game::MISERIE, game::colorEN(0), {0, NONE, NONE, NONE}, 0),
         std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(coach::openHandTricks(c.deal, 1'000'000), c.tricks) << c.name;
}

TEST(OpenHands, NothingWithoutRecordedPlayOrBeyondTheBudget) {
    fileSystem::DealRecord none =
        suitPerSeat(game::SOLO, game::colorEN(0), {0, NONE, NONE, NONE}, 0);
    none.tricks.clear();
    EXPECT_EQ(coach::openHandTricks(none, 1'000'000), std::nullopt);

    // Cards dealt round the table: a deal the search cannot settle in a handful of positions.
    fileSystem::DealRecord mixed =
        suitPerSeat(game::VRAGEN, game::colorEN(2), {0, 2, NONE, NONE}, 1);
    for (std::uint32_t i = 0; i < 52; ++i)
        mixed.pack[i].dealed = i % 4;
    EXPECT_EQ(coach::openHandTricks(mixed, 10), std::nullopt);

    // A pack that gives one seat sixteen cards is no deal (the search would overrun its hand).
    fileSystem::DealRecord uneven = mixed;
    for (std::uint32_t i = 0; i < 52; ++i)
        uneven.pack[i].dealed = (i * 7 + i / 13) % 4;
    EXPECT_EQ(coach::openHandTricks(uneven, 1'000'000), std::nullopt);
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/StandardLib.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// Steps the game's own generator n times from where it stands.
void skip(int n) {
    for (int i = 0; i < n; ++i)
        StandardLib::PseudoRandomCardGenerator();
}

TEST(Generator, FirstOutputsFromSeed94) {
    StandardLib::Start();
    const std::vector<std::uint32_t> expected = {716, 230, 841, 546, 327, 446, 682, 452, 762, 168};
    for (std::uint32_t e : expected)
        EXPECT_EQ(StandardLib::PseudoRandomCardGenerator(), e);
}

TEST(Generator, CutsRepeatFromRunToRun) {
    StandardLib::Start();
    EXPECT_TRUE(StandardLib::gPseudoRandom);
    const std::vector<std::uint32_t> cuts = {36, 11, 43, 28, 16, 22, 35, 23, 39, 8};
    for (std::uint32_t cut : cuts)
        EXPECT_EQ(StandardLib::RandomCard(0, 51), cut);
}

TEST(Generator, StaysInRangeAndNeverStandsStill) {
    StandardLib::Start();
    std::uint32_t last = 94;
    for (int i = 0; i < 3000; ++i) {
        const std::uint32_t next = StandardLib::PseudoRandomCardGenerator();
        ASSERT_LE(next, 1012u);
        ASSERT_NE(next, last);
        last = next;
    }
}

// Outputs 25 and 325 from seed 94 are 1012 and 0, the two ends of the scaling.
TEST(RandomCard, ExtremeOutputsMapToTheEndsOfTheInterval) {
    StandardLib::Start();
    skip(24);
    EXPECT_EQ(StandardLib::RandomCard(0, 3), 3u);
    skip(299);
    EXPECT_EQ(StandardLib::RandomCard(0, 3), 0u);
}

TEST(RandomCard, EqualBoundsGiveThatValueFromBothSources) {
    StandardLib::Start();
    for (bool own : {true, false}) {
        StandardLib::gPseudoRandom = own;
        for (int i = 0; i < 50; ++i)
            ASSERT_EQ(StandardLib::RandomCard(5, 5), 5u);
    }
    StandardLib::Start();
}

TEST(RandomCard, ReversedBoundsPrintTheErrorAndReturnMin) {
    for (bool own : {true, false}) {
        StandardLib::Start();
        StandardLib::gPseudoRandom = own;
        CaptureStderr();
        EXPECT_EQ(StandardLib::RandomCard(7, 3), 7u);
        EXPECT_EQ(GetCapturedStderr(),
                  "ERROR calling RandomCardFromInterval: min 7 is bigger than max 3\n");
    }
    // No output of the generator is used up by the refused call.
    StandardLib::Start();
    CaptureStderr();
    StandardLib::RandomCard(4000000000u, 0);
    EXPECT_EQ(GetCapturedStderr(),
              "ERROR calling RandomCardFromInterval: min 4000000000 is bigger than max 0\n");
    EXPECT_EQ(StandardLib::RandomCard(0, 51), 36u);
}

TEST(RandomCard, PlatformSourceCoversTheIntervalAndRepeatsWithItsSeed) {
    StandardLib::Start();
    StandardLib::gPseudoRandom = false;
    StandardLib::SeedPlatformRandom(7);
    std::vector<int> hits(4, 0);
    std::vector<std::uint32_t> first;
    for (int i = 0; i < 4000; ++i) {
        const std::uint32_t v = StandardLib::RandomCard(10, 13);
        ASSERT_GE(v, 10u);
        ASSERT_LE(v, 13u);
        ++hits[v - 10];
        if (i < 20) first.push_back(v);
    }
    for (int h : hits)
        EXPECT_GT(h, 800);
    StandardLib::SeedPlatformRandom(7);
    for (std::uint32_t v : first)
        EXPECT_EQ(StandardLib::RandomCard(10, 13), v);
    StandardLib::Start();
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/records.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the picture name game::chooseCard gives for a card: each row of a table goes through this
// helper, which copies the result into a std::string so that text is compared, not pointers.
std::string name(std::uint32_t number, game::colorEN color) {
    // Owner 4 is no seat, since seats run from 0 to 3; only rank and suit differ between cases.
    game::card c{number, color, 4, false, false};
    return game::chooseCard(c).data();
}

TEST(ChooseCard, NamesEveryRankAndSuit) {
    struct Case {
        std::uint32_t number;
        game::colorEN color;
        const char* expected;
    };
    // Ranks count from the two, so number 1 gives 2, 5 gives 6 and 9 gives the single letter T.
    const Case cases[] = {
        {1, game::KLAV, "2c.bmp"},
        {9, game::KLAV, "Tc.bmp"},
        {9, game::KOEK, "Td.bmp"},
        {11, game::SCHO, "Qs.bmp"},
        {13, game::SCHO, "As.bmp"},
        {13, game::HART, "Ah.bmp"},
        {10, game::HART, "Jh.bmp"},
        {12, game::KOEK, "Kd.bmp"},
        // Ranks outside 1..12 give the letter A, suits outside the four give c.
        {0, game::KOEK, "Ad.bmp"},
        {14, game::HART, "Ah.bmp"},
        {5, static_cast<game::colorEN>(7), "6c.bmp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(name(c.number, c.color), c.expected) << c.number << " " << int(c.color);
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The sentences the table writes about a deal and a game: the score sheet's summary line and the
// end picture's winner.
#include "words/words.h"

#include <gtest/gtest.h>

namespace {

struct SummaryCase {
    const char* what;
    game::modesEN mode;
    game::colorEN trump;
    std::array<std::uint32_t, 4> wie;
    game::puntenAr slagen;
    std::int32_t needed;
    const char* line;
};

TEST(Words, DealSummaryForATableOfDeals) {
    const SummaryCase cases[] = {
        {"a pair's ask, made",
         game::VRAGEN,
         game::HART,
         {1, 0, 1, 0},
         {5, 2, 4, 2},
         8,
         "Vragen in harten \x97 DESCAN en jij: 9 van 8 slagen, gehaald"},
        {"an ask alone, failed",
         game::VRAGEN,
         game::KOEK,
         {0, 0, 0, 1},
         {4, 3, 2, 4},
         6,
         "Vragen in koeken \x97 HOLMAR: 4 van 6 slagen, niet gehaald"},
        {"a solo slam, failed by one",
         game::SOLOSLIM,
         game::KLAV,
         {0, 1, 0, 0},
         {1, 12, 0, 0},
         13,
         "Solo slim \x97 FINRO: 12 van 13 slagen, niet gehaald"},
        {"a troel, made",
         game::TROEL,
         game::SCHO,
         {0, 1, 0, 1},
         {2, 5, 2, 4},
         9,
         "Troel in schoppen \x97 FINRO en HOLMAR: 9 van 9 slagen, gehaald"},
        {"a misery alone, made",
         game::MISERIE,
         game::KLAV,
         {1, 0, 0, 0},
         {0, 4, 4, 4},
         0,
         "Miserie \x97 jij: geen slag, gehaald"},
        {"an open misery, one trick",
         game::BLMISERIE,
         game::KLAV,
         {0, 0, 1, 0},
         {5, 4, 1, 3},
         0,
         "Blote miserie \x97 DESCAN: 1 slag, niet gehaald"},
        {"two miseries, one made",
         game::MISERIE,
         game::KLAV,
         {1, 1, 0, 0},
         {2, 0, 6, 4},
         0,
         "Miserie \x97 FINRO en jij: FINRO gehaald, jij niet"},
        {"everybody passed", game::PAS, game::KLAV, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, ""},
    };
    for (const SummaryCase& c : cases)
        EXPECT_EQ(words::dealSummary(c.mode, c.trump, c.wie, c.slagen, c.needed), c.line) << c.what;
}

// The human wins with 50 or more whoever else passed it; otherwise the highest total wins, and
// a tie names every seat that holds it.
TEST(Words, WinnerLine) {
    const std::pair<game::puntenAr, const char*> cases[] = {
        {{50, 61, 3, -20}, "Jij wint met 50 punten"},
        {{12, 10, 20, 52}, "HOLMAR wint met 52 punten"},
        {{12, 55, 20, 55}, "FINRO en HOLMAR winnen met 55 punten"},
    };
    for (const auto& [totals, line] : cases)
        EXPECT_EQ(words::winnerLine(totals), line);
}

} // namespace

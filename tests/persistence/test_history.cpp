// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/history.h"

#include "tests/persistence/workdir.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>

#include <gtest/gtest.h>

namespace {

using fileSystem::DealRecord;
using fileSystem::History;

// A misery deal with everything a record can hold: an auction, throw-aways, twelve tricks and
// lines of another writer. The pack is dealt round the table, so seat s holds places s, s+4, ...
DealRecord sampleDeal() {
    DealRecord d;
    d.game = "20261218-230512-77-1";
    d.number = 3;
    d.time = "2026-12-18 23:10:04";
    d.name = "An Peeters";
    d.dealer = 2;
    d.strong = true;
    d.practice = false;
    for (std::uint32_t i = 0; i < 52; ++i)
        d.pack[i] = {(i * 7) % 13 + 1, static_cast<game::colorEN>((i * 7) / 13 % 4), i % 4, false,
                     false};
    d.bids = {{3, game::VRAGEN, game::HART, 0}, {0, game::MISERIE, game::KLAV, 0},
              {1, game::PAS, game::KLAV, 0},    {2, game::VRAGEN, game::HART, 0},
              {2, game::VRAGEN, game::HART, 8}, {3, game::PAS, game::HART, 9}};
    d.mode = game::MISERIE;
    d.declarers = {0, game::NOPLAYER, game::NOPLAYER, game::NOPLAYER};
    d.thrown = {0, 1, 2, 3};
    for (std::uint32_t t = 1; t < 13; ++t) {
        fileSystem::HistoryTrick trick;
        trick.leader = t % 4;
        for (std::uint32_t k = 0; k < 4; ++k)
            trick.cards[k] = 4 * t + (trick.leader + k) % 4;
        trick.winner = (t * 3) % 4;
        d.tricks.push_back(trick);
    }
    d.taken = {0, 4, 4, 4};
    d.points = {9, -3, -3, -3};
    d.totals = {20, -10, 4, -14};
    d.extra = {"coach 5 beter: As"};
    return d;
}

std::string header() {
    return std::string(fileSystem::HISTORY_HEADER) + " 1\n";
}

void expectSame(const DealRecord& a, const DealRecord& b) {
    EXPECT_EQ(a.game, b.game);
    EXPECT_EQ(a.number, b.number);
    EXPECT_EQ(a.time, b.time);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.dealer, b.dealer);
    EXPECT_EQ(a.strong, b.strong);
    EXPECT_EQ(a.practice, b.practice);
    for (std::size_t i = 0; i < 52; ++i) {
        EXPECT_EQ(a.pack[i].number, b.pack[i].number) << i;
        EXPECT_EQ(a.pack[i].color, b.pack[i].color) << i;
        EXPECT_EQ(a.pack[i].dealed, b.pack[i].dealed) << i;
    }
    ASSERT_EQ(a.bids.size(), b.bids.size());
    for (std::size_t i = 0; i < a.bids.size(); ++i) {
        EXPECT_EQ(a.bids[i].seat, b.bids[i].seat);
        EXPECT_EQ(a.bids[i].mode, b.bids[i].mode);
        EXPECT_EQ(a.bids[i].suit, b.bids[i].suit);
        EXPECT_EQ(a.bids[i].level, b.bids[i].level);
    }
    EXPECT_EQ(a.mode, b.mode);
    EXPECT_EQ(a.trump, b.trump);
    EXPECT_EQ(a.declarers, b.declarers);
    EXPECT_EQ(a.tricksNeeded, b.tricksNeeded);
    EXPECT_EQ(a.thrown, b.thrown);
    ASSERT_EQ(a.tricks.size(), b.tricks.size());
    for (std::size_t t = 0; t < a.tricks.size(); ++t) {
        EXPECT_EQ(a.tricks[t].leader, b.tricks[t].leader);
        EXPECT_EQ(a.tricks[t].cards, b.tricks[t].cards);
        EXPECT_EQ(a.tricks[t].winner, b.tricks[t].winner);
    }
    EXPECT_EQ(a.taken, b.taken);
    EXPECT_EQ(a.points, b.points);
    EXPECT_EQ(a.totals, b.totals);
    EXPECT_EQ(a.extra, b.extra);
}

TEST(History, ADealAndAResultComeBackAsTheyWereWritten) {
    DealRecord resumed = sampleDeal();
    resumed.resumed = true;
    resumed.resumedTricks = 5;
    resumed.bids.clear();
    resumed.mode = game::VRAGEN;
    resumed.trump = game::SCHO;
    resumed.declarers = {1, 3, game::NOPLAYER, game::NOPLAYER};
    resumed.tricksNeeded = 8;
    resumed.extra.clear();
    fileSystem::GameResult result{
        "g-1", "2026-12-18 23:40:00", 11, {52, 3, -20, -35}, 0, true, true, false};
    const History h =
        fileSystem::parseHistory(header() + "\n" + fileSystem::dealBlock(sampleDeal()) + "\n" +
                                 fileSystem::dealBlock(resumed) + fileSystem::resultBlock(result));
    EXPECT_EQ(h.skipped, 0u);
    ASSERT_EQ(h.deals.size(), 2u);
    expectSame(h.deals[0], sampleDeal());
    expectSame(h.deals[1], resumed);
    EXPECT_TRUE(h.deals[1].resumed);
    EXPECT_EQ(h.deals[1].resumedTricks, 5u);
    ASSERT_EQ(h.results.size(), 1u);
    EXPECT_EQ(h.results[0].game, "g-1");
    EXPECT_EQ(h.results[0].deals, 11u);
    EXPECT_EQ(h.results[0].totals, result.totals);
    EXPECT_TRUE(h.results[0].won);
    EXPECT_TRUE(h.results[0].strong);
}

TEST(History, ANameCannotBreakTheBlock) {
    DealRecord d = sampleDeal();
    d.name = "A\nend\ndeal x 1";
    const History h = fileSystem::parseHistory(header() + fileSystem::dealBlock(d));
    ASSERT_EQ(h.deals.size(), 1u);
    EXPECT_EQ(h.deals[0].name, "A end deal x 1");
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(History, DamagedCutAndUnknownBlocksAreSkippedAndCounted) {
    const std::string good = fileSystem::dealBlock(sampleDeal());
    const std::string result = fileSystem::resultBlock({"g", "t", 1, {50, 0, 0, 0}, 0, true});
    const std::string firstTrick = good.substr(
        good.find("trick "), good.find('\n', good.find("trick ")) - good.find("trick "));
    struct Case {
        const char* what;
        std::string text;
        std::size_t deals;
        std::uint32_t skipped;
    };
    const Case cases[] = {
        {"whole", header() + good + result, 1, 0},
        {"line ends of CR LF", header() + replaced(good, "\n", "\r\n"), 1, 0},
        {"cut at the end", header() + good + good.substr(0, good.size() / 2), 1, 1},
        {"cut before the next", header() + good.substr(0, 300) + "\n" + good, 1, 1},
        {"unknown block", header() + "coach 1\nline\nend\n" + good, 1, 1},
        {"a lone end", header() + "end\n" + good, 1, 1},
        {"no such card", header() + replaced(good, "hand 0 ", "hand 0 Xx ") + good, 1, 1},
        {"a card twice", header() + replaced(good, "order 0123", "order 0023") + good, 1, 1},
        {"a trick card of another seat",
         header() + replaced(good, firstTrick, "trick 2 " + firstTrick.substr(8)) + good, 1, 1},
        {"no totals", header() + replaced(good, "totals ", "total ") + good, 1, 1},
        {"a letter for a number", header() + replaced(good, "dealer 2", "dealer two") + good, 1, 1},
        {"no mode of ours", header() + replaced(good, "contract miserie", "contract grand"), 0, 1},
        {"a newer version", std::string(fileSystem::HISTORY_HEADER) + " 7\n" + good, 1, 0},
    };
    for (const Case& c : cases) {
        const History h = fileSystem::parseHistory(c.text);
        EXPECT_EQ(h.deals.size(), c.deals) << c.what;
        EXPECT_EQ(h.skipped, c.skipped) << c.what;
        EXPECT_FALSE(h.foreign) << c.what;
    }
}

TEST(History, AnEmptyOrForeignFileGivesNoDeals) {
    const std::string good = fileSystem::dealBlock(sampleDeal());
    EXPECT_TRUE(fileSystem::parseHistory("").missing);
    EXPECT_TRUE(fileSystem::parseHistory("\n\n").missing);
    const History headerOnly = fileSystem::parseHistory(header());
    EXPECT_FALSE(headerOnly.missing);
    EXPECT_TRUE(headerOnly.deals.empty());
    for (const std::string& text : {"hello\n" + good, good, "vorlan-history x\n" + good}) {
        const History h = fileSystem::parseHistory(text);
        EXPECT_TRUE(h.foreign) << text.substr(0, 20);
        EXPECT_TRUE(h.deals.empty());
    }
}

class HistoryFile : public vorlan_test::WorkDir {};

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST_F(HistoryFile, AppendsStartTheFileWithItsFirstLineAndOnlyEverAdd) {
    const std::string path = "deeper/folder/history.txt";
    const std::string block = fileSystem::dealBlock(sampleDeal());
    ASSERT_TRUE(fileSystem::appendBlock(path, block));
    const std::string once = fileText(path);
    EXPECT_EQ(once.rfind(header(), 0), 0u);
    ASSERT_TRUE(fileSystem::appendBlock(path, block));
    EXPECT_EQ(fileText(path).rfind(once, 0), 0u);
    const History h = fileSystem::readHistory(path);
    EXPECT_EQ(h.deals.size(), 2u);
    EXPECT_EQ(h.skipped, 0u);
    EXPECT_TRUE(fileSystem::readHistory("nothing.txt").missing);
}

TEST_F(HistoryFile, AFileThatIsNotAHistoryIsLeftAlone) {
    std::ofstream("notes.txt") << "my own notes\n";
    EXPECT_FALSE(fileSystem::appendBlock("notes.txt", fileSystem::dealBlock(sampleDeal())));
    EXPECT_EQ(fileText("notes.txt"), "my own notes\n");
    std::filesystem::create_directory("adir");
    EXPECT_FALSE(fileSystem::appendBlock("adir", "deal x 1\nend\n"));
}

TEST_F(HistoryFile, AnAppendThatFailsHalfWayLeavesTheEarlierDeals) {
    const std::string path = "history.txt";
    const std::string block = fileSystem::dealBlock(sampleDeal());
    ASSERT_TRUE(fileSystem::appendBlock(path, block));
    ASSERT_TRUE(fileSystem::appendBlock(path, block));
    const std::string before = fileText(path);
    // The disk is full a hundred bytes further on.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = before.size() + 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool stored = fileSystem::appendBlock(path, block);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
    EXPECT_FALSE(stored);
    EXPECT_EQ(fileText(path), before);
    // The next deal is written as if nothing happened.
    ASSERT_TRUE(fileSystem::appendBlock(path, block));
    const History h = fileSystem::readHistory(path);
    EXPECT_EQ(h.deals.size(), 3u);
    EXPECT_EQ(h.skipped, 0u);
}

TEST_F(HistoryFile, ABlockCutByAnEarlierCrashCostsOnlyThatBlock) {
    const std::string block = fileSystem::dealBlock(sampleDeal());
    ASSERT_TRUE(fileSystem::appendBlock("history.txt", block));
    std::ofstream("history.txt", std::ios::app) << block.substr(0, 123);
    ASSERT_TRUE(fileSystem::appendBlock("history.txt", block));
    const History h = fileSystem::readHistory("history.txt");
    EXPECT_EQ(h.deals.size(), 2u);
    EXPECT_EQ(h.skipped, 1u);
}

} // namespace

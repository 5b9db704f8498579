// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/history.h"

#include "tests/persistence/workdir.h"
#include "tools/scripted/records.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using fileSystem::DealRecord;
using fileSystem::History;

constexpr std::uint32_t NO = game::NOPLAYER;

// A misery deal with everything a record can hold: an auction, throw-aways, twelve tricks played
// by the rules and lines of another writer. The pack is dealt round the table, so seat s holds
// places s, s+4, ...
DealRecord sampleDeal() {
    DealRecord d = recorded::played(recorded::roundTheTable(),
                                    {game::MISERIE, game::KLAV, {0, NO, NO, NO}, 0}, 2);
    d.game = "20261218-230512-77-1";
    d.number = 3;
    d.name = "An Peeters";
    d.strong = true;
    d.bids = {{3, game::VRAGEN, game::HART, 0}, {0, game::MISERIE, game::KLAV, 0},
              {1, game::PAS, game::KLAV, 0},    {2, game::VRAGEN, game::HART, 0},
              {2, game::VRAGEN, game::HART, 8}, {3, game::PAS, game::HART, 9}};
    d.points = {9, -3, -3, -3};
    d.totals = {20, -10, 4, -14};
    d.extra = {"coach 5 beter: As"};
    return d;
}

std::string header() {
    return std::string(fileSystem::HISTORY.header) + " 1\n";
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
    DealRecord resumed = recorded::played(recorded::roundTheTable(),
                                          {game::VRAGEN, game::SCHO, {1, 3, NO, NO}, 8}, 0);
    resumed.resumed = true;
    resumed.resumedTricks = 5;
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
        {"a newer version", std::string(fileSystem::HISTORY.header) + " 7\n" + good, 1, 0},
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
    EXPECT_TRUE(fileSystem::parseHistory("\n\n").foreign) << "the game never starts with a blank";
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

// A deal of each kind the rules know, played by them: the reader takes each as it stands.
std::vector<DealRecord> lawfulDeals() {
    std::mt19937 rng(11);
    std::vector<DealRecord> deals;
    for (std::uint32_t dealer = 0; dealer < 4; ++dealer) {
        deals.push_back(recorded::played(
            recorded::shuffled(rng), {game::VRAGEN, game::HART, {dealer, NO, NO, NO}, 8}, dealer));
        deals.push_back(recorded::played(
            recorded::shuffled(rng),
            {game::MISERIE, game::KLAV, {dealer, (dealer + 2) % 4, NO, NO}, 0}, dealer));
        deals.push_back(recorded::played(recorded::shuffled(rng),
                                         {game::TROEL, game::SCHO, {1, 3, NO, NO}, 9}, dealer));
        deals.push_back(recorded::played(
            recorded::shuffled(rng), {game::SOLOSLIM, game::KOEK, {3, NO, NO, NO}, 13}, dealer));
    }
    DealRecord passed = deals.front();
    passed.mode = game::PAS;
    passed.declarers = {NO, NO, NO, NO};
    passed.tricksNeeded = 0;
    passed.tricks.clear();
    passed.taken = {};
    passed.points = {};
    deals.push_back(passed);
    return deals;
}

// The first trick in which a seat followed suit although it held another card it played later
// off suit: swapping the two makes a revoke.
DealRecord withRevoke(DealRecord d) {
    for (std::size_t t = 0; t < d.tricks.size(); ++t) {
        const game::colorEN led = d.pack[d.tricks[t].cards[0]].color;
        for (std::size_t later = t + 1; later < d.tricks.size(); ++later) {
            for (std::uint32_t k = 1; k < 4; ++k) {
                const std::uint32_t seat = (d.tricks[t].leader + k) % 4;
                std::uint32_t& now = d.tricks[t].cards[k];
                std::uint32_t& then =
                    d.tricks[later].cards[(seat + 4 - d.tricks[later].leader) % 4];
                if (d.pack[now].color == led && d.pack[then].color != led) {
                    std::swap(now, then);
                    return d;
                }
            }
        }
    }
    ADD_FAILURE() << "no revoke to make";
    return d;
}

TEST(History, ADealThatBreaksTheRulesIsPassedOverAndCounted) {
    const std::vector<DealRecord> lawful = lawfulDeals();
    for (const DealRecord& d : lawful) {
        EXPECT_TRUE(fileSystem::followsTheRules(d)) << fileSystem::dealBlock(d);
        const History h = fileSystem::parseHistory(header() + fileSystem::dealBlock(d));
        EXPECT_EQ(h.deals.size(), 1u) << fileSystem::dealBlock(d);
    }
    const DealRecord ask = lawful[0];
    const DealRecord misery = lawful[1];
    struct Case {
        const char* what;
        std::function<void(DealRecord&)> forge;
        const DealRecord* from = nullptr;
    };
    const Case cases[] = {
        {"a card played twice", [](DealRecord& d) { d.tricks[1] = d.tricks[0]; }},
        {"thirteen copies of one trick",
         [](DealRecord& d) { std::fill(d.tricks.begin(), d.tricks.end(), d.tricks[0]); }},
        {"a revoke", [](DealRecord& d) { d = withRevoke(d); }},
        {"a wrong winner",
         [](DealRecord& d) {
             auto& t = d.tricks.back();
             --d.taken[t.winner];
             t.winner = (t.winner + 1) % 4;
             ++d.taken[t.winner];
         }},
        {"a broken leader chain",
         [](DealRecord& d) {
             auto& t = d.tricks[1];
             t.leader = (t.leader + 1) % 4;
             std::rotate(t.cards.begin(), t.cards.begin() + 1, t.cards.end());
         }},
        {"the first trick led by another seat",
         [](DealRecord& d) { d.dealer = (d.dealer + 1) % 4; }},
        {"a misery with four throws and thirteen tricks",
         [](DealRecord& d) {
             d.mode = game::MISERIE;
             d.thrown = d.tricks.back().cards;
         }},
        {"a throw-away outside a misery", [&](DealRecord& d) { d.thrown = misery.thrown; }},
        {"a misery without its throw-aways",
         [](DealRecord& d) {
             d.thrown = {game::NOCARD, game::NOCARD, game::NOCARD, game::NOCARD};
         },
         &misery},
        {"waiting as the contract", [](DealRecord& d) { d.mode = game::WACHT; }},
        {"a passed deal with tricks",
         [](DealRecord& d) {
             d.mode = game::PAS;
             d.declarers = {NO, NO, NO, NO};
             d.tricksNeeded = 0;
         }},
        {"a contract without declarers",
         [](DealRecord& d) {
             d.declarers = {NO, NO, NO, NO};
         }},
        {"a declarer twice",
         [](DealRecord& d) {
             d.declarers = {1, 1, NO, NO};
         }},
        {"minus five tricks needed", [](DealRecord& d) { d.tricksNeeded = -5; }},
        {"the most tricks a number holds", [](DealRecord& d) { d.tricksNeeded = INT32_MAX; }},
        {"thirteen tricks to every seat",
         [](DealRecord& d) {
             d.taken = {13, 13, 13, 13};
         }},
        {"points no deal gives", [](DealRecord& d) { d.points[2] = INT32_MAX; }},
        {"a total no game reaches", [](DealRecord& d) { d.totals[1] = INT32_MIN; }},
        {"twenty thousand bids",
         [](DealRecord& d) {
             d.bids.assign(20000, {0, game::VRAGEN, game::HART, 0});
         }},
        {"a bid far over the top",
         [](DealRecord& d) {
             d.bids = {{0, game::VRAGEN, game::HART, 90}};
         }},
    };
    for (const Case& c : cases) {
        DealRecord d = c.from != nullptr ? *c.from : ask;
        c.forge(d);
        const std::string block = fileSystem::dealBlock(d);
        const History h = fileSystem::parseHistory(header() + block + fileSystem::dealBlock(ask));
        EXPECT_EQ(h.deals.size(), 1u) << c.what;
        EXPECT_EQ(h.skipped, 1u) << c.what;
    }
}

TEST(History, AResumedDealMayStartWithTheLeaderItsSaveHad) {
    DealRecord d = lawfulDeals()[0];
    d.dealer = (d.dealer + 1) % 4;
    d.resumed = true;
    d.resumedTricks = 0;
    EXPECT_EQ(fileSystem::parseHistory(header() + fileSystem::dealBlock(d)).deals.size(), 1u);
}

TEST(History, NamesAreWrittenInUtf8AndReadInEitherEncoding) {
    DealRecord d = sampleDeal();
    d.name = "Ren\xe9 \x97 \xc5ke"; // the game's own bytes: e acute, a dash, A ring
    const std::string block = fileSystem::dealBlock(d);
    EXPECT_NE(block.find("\nname Ren\xc3\xa9 \xe2\x80\x94 \xc3\x85ke\n"), std::string::npos);
    EXPECT_EQ(fileSystem::parseHistory(header() + block).deals.at(0).name, d.name);
    // A file of the version before holds the game's bytes as they were.
    const std::string older = replaced(block, "Ren\xc3\xa9 \xe2\x80\x94 \xc3\x85ke", d.name);
    EXPECT_EQ(fileSystem::parseHistory(header() + older).deals.at(0).name, d.name);
    // A character the game has no byte for shows as a question mark.
    const std::string greek = replaced(block, "Ren\xc3\xa9", "\xce\xb1");
    EXPECT_EQ(fileSystem::parseHistory(header() + greek).deals.at(0).name, "? \x97 \xc5ke");
}

TEST_F(HistoryFile, TheReaderAndTheWriterTakeTheSameFirstLines) {
    const std::string block = fileSystem::dealBlock(sampleDeal());
    struct Case {
        const char* first;
        bool own;
    };
    const Case cases[] = {
        {"vorlan-history 1\n", true},
        {"vorlan-history 7\n", true},
        {"vorlan-history 1\r\n", true},
        {"vorlan-history 0\n", false},
        {"vorlan-history x\n", false},
        {"vorlan-history  1\n", false},
        {"vorlan-history 1 x\n", false},
        {"vorlan-history\n", false},
        {"\n", false},
        {"vorlan-coach 1\n", false},
    };
    for (const Case& c : cases) {
        const std::string text = std::string(c.first) + '\n' + block;
        std::ofstream("history.txt", std::ios::binary | std::ios::trunc) << text;
        const History h = fileSystem::readHistory("history.txt");
        EXPECT_EQ(h.foreign, !c.own) << c.first;
        EXPECT_EQ(h.deals.size(), c.own ? 1u : 0u) << c.first;
        EXPECT_EQ(fileSystem::appendBlock("history.txt", block), c.own) << c.first;
        EXPECT_EQ(fileText("history.txt") == text, !c.own) << c.first;
    }
}

TEST_F(HistoryFile, ACutOffFirstLineIsTheGamesOwnAndTheNextAppendCompletesIt) {
    const std::string block = fileSystem::dealBlock(sampleDeal());
    for (const char* torn :
         {"v", "vor", "vorlan-hi", "vorlan-history", "vorlan-history ", "vorlan-history 1"}) {
        std::ofstream("history.txt", std::ios::binary | std::ios::trunc) << torn;
        const History before = fileSystem::readHistory("history.txt");
        EXPECT_FALSE(before.foreign) << torn;
        EXPECT_TRUE(before.missing) << torn;
        ASSERT_TRUE(fileSystem::appendBlock("history.txt", block)) << torn;
        EXPECT_EQ(fileText("history.txt"), header() + "\n" + block) << torn;
        EXPECT_EQ(fileSystem::readHistory("history.txt").deals.size(), 1u) << torn;
    }
}

TEST_F(HistoryFile, AnAppendNeverFollowsALink) {
    const std::string block = fileSystem::dealBlock(sampleDeal());
    std::filesystem::create_directory("elsewhere");
    // A link to nothing yet: the append makes no file where it points.
    std::filesystem::create_symlink("elsewhere/made.txt", "history.txt");
    EXPECT_FALSE(fileSystem::appendBlock("history.txt", block));
    EXPECT_FALSE(std::filesystem::exists("elsewhere/made.txt"));
    // A link to a history of its own: neither written into nor read.
    ASSERT_TRUE(fileSystem::appendBlock("elsewhere/history.txt", block));
    const std::string other = fileText("elsewhere/history.txt");
    std::filesystem::create_symlink("elsewhere/history.txt", "linked.txt");
    EXPECT_FALSE(fileSystem::appendBlock("linked.txt", block));
    EXPECT_EQ(fileText("elsewhere/history.txt"), other);
    EXPECT_TRUE(fileSystem::readHistory("linked.txt").foreign);
}

// A second copy of the game is appending while this one, on a full disk, appends too: this one
// waits for the other's block and takes back only what it wrote itself.
TEST_F(HistoryFile, AnAppendWaitsForAnotherCopysAndCutsBackOnlyItsOwn) {
    const std::string path = "history.txt";
    const std::string block = fileSystem::dealBlock(sampleDeal());
    ASSERT_TRUE(fileSystem::appendBlock(path, block));
    const std::string before = fileText(path);
    const std::string others = "\n" + fileSystem::dealBlock(lawfulDeals()[0]);
    const int other = ::open(path.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(other); // the lock stays the other copy's
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small{};
        getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = before.size() + others.size() + 60;
        setrlimit(RLIMIT_FSIZE, &small);
        ::_exit(fileSystem::appendBlock(path, block) ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, WNOHANG), 0) << "the append did not wait for the other";
    ASSERT_EQ(::write(other, others.data(), others.size()), static_cast<ssize_t>(others.size()));
    ::close(other); // and with it the lock
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "the full disk went unnoticed";
    EXPECT_EQ(fileText(path), before + others);
}

TEST_F(HistoryFile, TwoCopiesStartingTheFileWriteItsFirstLineOnce) {
    const std::string block = fileSystem::dealBlock(sampleDeal());
    { std::ofstream("history.txt"); }
    const int holder = ::open("history.txt", O_RDONLY);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    std::thread a([&] { EXPECT_TRUE(fileSystem::appendBlock("history.txt", block)); });
    std::thread b([&] { EXPECT_TRUE(fileSystem::appendBlock("history.txt", block)); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(fileText("history.txt").empty()) << "an append went past the lock";
    ::close(holder);
    a.join();
    b.join();
    EXPECT_EQ(fileText("history.txt"), header() + "\n" + block + "\n" + block);
}

std::atomic<int> failingSyncs{0};

TEST_F(HistoryFile, ABlockThatCouldNotReachTheDiskIsTakenBack) {
    const std::string block = fileSystem::dealBlock(sampleDeal());
    ASSERT_TRUE(fileSystem::appendBlock("history.txt", block));
    const std::string before = fileText("history.txt");
    failingSyncs = 1;
    EXPECT_FALSE(fileSystem::appendBlock("history.txt", block));
    failingSyncs = 0;
    EXPECT_EQ(fileText("history.txt"), before);
}

// The window of a long file starts inside a block: that block is the start of the part not
// read, not damage.
TEST_F(HistoryFile, TheNewestPartOfALongFileStartsAtABlock) {
    const fileSystem::BlockFile small{"x.txt", "vorlan-history", 1, 4096};
    const std::string block = fileSystem::dealBlock(sampleDeal());
    std::string text = header();
    for (int i = 0; i < 20; ++i)
        text += "\n" + block;
    std::ofstream("x.txt", std::ios::binary) << text;
    std::size_t taken = 0;
    const fileSystem::Blocks b = fileSystem::readNewest(
        "x.txt", small, [](std::string_view line) { return line.rfind("deal ", 0) == 0; },
        [&](const auto&) { return ++taken, true; });
    EXPECT_EQ(b.skipped, 0u);
    EXPECT_FALSE(b.foreign);
    EXPECT_EQ(taken, 4096 / (block.size() + 1));
}

TEST_F(HistoryFile, ReadingOnTakesOnlyWhatWasAppendedSince) {
    const std::string block = fileSystem::dealBlock(sampleDeal());
    ASSERT_TRUE(fileSystem::appendBlock("history.txt", block));
    std::ofstream("history.txt", std::ios::app) << "\n" << block.substr(0, 200); // under way
    fileSystem::Reading at;
    std::size_t deals = 0;
    const auto count = [&](DealRecord&&) { ++deals; };
    const auto none = [](fileSystem::GameResult&&) {};
    fileSystem::Blocks b = fileSystem::readHistoryOn("history.txt", at, count, none);
    EXPECT_EQ(deals, 1u);
    EXPECT_EQ(b.skipped, 1u);
    EXPECT_EQ(at.cut, 1u);
    std::ofstream("history.txt", std::ios::app) << block.substr(200);
    ASSERT_TRUE(fileSystem::appendBlock("history.txt", block));
    ASSERT_TRUE(fileSystem::readsOn("history.txt", at));
    b = fileSystem::readHistoryOn("history.txt", at, count, none);
    EXPECT_EQ(deals, 3u) << "the block under way came whole, then one more";
    EXPECT_EQ(b.skipped, 0u);
    std::filesystem::remove("history.txt");
    ASSERT_TRUE(fileSystem::appendBlock("history.txt", block));
    EXPECT_FALSE(fileSystem::readsOn("history.txt", at)) << "another file";
}

} // namespace

// The history's flush to disk, failing on demand (the test links with --wrap=fsync).
extern "C" int __real_fsync(int fd);
extern "C" int __wrap_fsync(int fd) {
    if (failingSyncs.load() > 0) {
        --failingSyncs;
        errno = EIO;
        return -1;
    }
    return __real_fsync(fd);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/coachmarks.h"

#include "tests/persistence/workdir.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace {

using fileSystem::DealMarks;
using fileSystem::MarksFile;

DealMarks sample(std::uint32_t number) {
    DealMarks d;
    d.game = "20261218-230512-77-1";
    d.number = number;
    d.time = "2026-12-18 23:10:04";
    d.marks = {{0, 0.0, "vragen in harten", "vragen in harten"},
               {5, 1.25, "harten tien", "harten aas"},
               {9, 0.333, "schoppen twee", "klaveren vrouw"}};
    d.totalLoss = 1.583;
    return d;
}

std::string header() {
    return std::string(fileSystem::MARKS.header) + " 1\n";
}

void expectSame(const DealMarks& a, const DealMarks& b) {
    EXPECT_EQ(a.game, b.game);
    EXPECT_EQ(a.number, b.number);
    EXPECT_EQ(a.time, b.time);
    EXPECT_DOUBLE_EQ(a.totalLoss, b.totalLoss);
    ASSERT_EQ(a.marks.size(), b.marks.size());
    for (std::size_t i = 0; i < a.marks.size(); ++i) {
        EXPECT_EQ(a.marks[i].step, b.marks[i].step);
        EXPECT_DOUBLE_EQ(a.marks[i].loss, b.marks[i].loss);
        EXPECT_EQ(a.marks[i].coach, b.marks[i].coach);
        EXPECT_EQ(a.marks[i].human, b.marks[i].human);
    }
}

class CoachMarksFile : public vorlan_test::WorkDir {};

TEST_F(CoachMarksFile, BlocksAppendedComeBackAsWritten) {
    ASSERT_TRUE(fileSystem::appendMarks("coach.txt", sample(1)));
    DealMarks none = sample(2); // a resumed deal: nothing weighed, still stored once
    none.marks.clear();
    none.totalLoss = 0;
    ASSERT_TRUE(fileSystem::appendMarks("coach.txt", none));
    const MarksFile f = fileSystem::readMarks("coach.txt");
    EXPECT_EQ(f.skipped, 0u);
    ASSERT_EQ(f.deals.size(), 2u);
    expectSame(f.deals[0], sample(1));
    expectSame(f.deals[1], none);
    std::ifstream in("coach.txt");
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first + '\n', header()); // the version line is written once, first
}

TEST_F(CoachMarksFile, TheLossIsWrittenWithAPointAndThreePlaces) {
    DealMarks d = sample(1);
    d.marks[1].loss = 2.0 / 3;
    EXPECT_NE(fileSystem::marksBlock(d).find("mark 5 0.667\n"), std::string::npos);
}

// Each damaged block is passed over and counted; the good blocks around it are kept.
TEST(CoachMarksText, DamagedAndCutBlocksAreSkippedAndCounted) {
    const std::string good = fileSystem::marksBlock(sample(1));
    std::string noHuman = good;
    noHuman.erase(noHuman.find("human harten aas\n"), 17);
    std::string wrongCount = good;
    wrongCount.replace(wrongCount.find(" 3\nend"), 2, " 4");
    std::string badLoss = good;
    badLoss.replace(badLoss.find("1.250"), 5, "1,25x");
    std::string unknown = good;
    unknown.insert(unknown.find("total"), "open 9\n");
    std::string stray = good;
    stray.insert(stray.find("total"), "human pas\n");
    const std::string cut = good.substr(0, good.size() / 2);
    struct Case {
        const char* what;
        std::string text;
        std::size_t deals;
        std::uint32_t skipped;
    };
    const Case cases[] = {
        {"whole", header() + good + '\n' + good, 2, 0},
        {"a mark without its human line", header() + noHuman + good, 1, 1},
        {"a total over another count of marks", header() + wrongCount + good, 1, 1},
        {"a loss that is no number", header() + badLoss + good, 1, 1},
        {"a line of a later version, passed over", header() + unknown + good, 2, 0},
        {"a choice without its mark", header() + stray + good, 1, 1},
        {"cut by the next block", header() + cut + '\n' + good, 1, 1},
        {"cut at the end of the file", header() + good + cut, 1, 1},
        {"an end with no block", header() + "end\n" + good, 1, 1},
        {"empty", "", 0, 0},
        {"foreign", "vorlan-history 1\n" + good, 0, 0},
    };
    for (const Case& c : cases) {
        const MarksFile f = fileSystem::parseMarks(c.text);
        EXPECT_EQ(f.deals.size(), c.deals) << c.what;
        EXPECT_EQ(f.skipped, c.skipped) << c.what;
        for (const DealMarks& d : f.deals)
            expectSame(d, sample(1));
    }
}

TEST_F(CoachMarksFile, AForeignFileIsNeitherReadNorAddedTo) {
    { std::ofstream("coach.txt") << "my notes\n"; }
    EXPECT_FALSE(fileSystem::appendMarks("coach.txt", sample(1)));
    EXPECT_TRUE(fileSystem::readMarks("coach.txt").deals.empty());
    std::ifstream in("coach.txt");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "my notes\n");
    EXPECT_TRUE(fileSystem::readMarks("missing.txt").deals.empty());
}

TEST_F(CoachMarksFile, AnAppendAfterACutBlockLosesOnlyThatBlock) {
    const std::string good = fileSystem::marksBlock(sample(1));
    { std::ofstream("coach.txt") << header() << good << good.substr(0, 40); }
    ASSERT_TRUE(fileSystem::appendMarks("coach.txt", sample(2)));
    const MarksFile f = fileSystem::readMarks("coach.txt");
    EXPECT_EQ(f.skipped, 1u);
    ASSERT_EQ(f.deals.size(), 2u);
    expectSame(f.deals[1], sample(2));
}

TEST_F(CoachMarksFile, ACutOffFirstLineIsAddedToAndAForeignVersionIsNot) {
    for (const char* torn : {"v", "vorlan-co", "vorlan-coach "}) {
        { std::ofstream("coach.txt", std::ios::trunc) << torn; }
        ASSERT_TRUE(fileSystem::appendMarks("coach.txt", sample(1))) << torn;
        EXPECT_EQ(fileSystem::readMarks("coach.txt").deals.size(), 1u) << torn;
    }
    for (const char* first : {"vorlan-coach 0\n", "vorlan-coach x\n"}) {
        { std::ofstream("coach.txt", std::ios::trunc) << first; }
        EXPECT_FALSE(fileSystem::appendMarks("coach.txt", sample(1))) << first;
        EXPECT_TRUE(fileSystem::readMarks("coach.txt").foreign) << first;
    }
}

TEST_F(CoachMarksFile, OfALongFileTheNewestPartIsRead) {
    const std::string filler = fileSystem::marksBlock(sample(1));
    {
        std::ofstream out("coach.txt", std::ios::binary);
        out << header();
        for (std::size_t size = 0; size <= fileSystem::MARKS.largest; size += filler.size() + 1)
            out << '\n' << filler;
    }
    ASSERT_TRUE(fileSystem::appendMarks("coach.txt", sample(2)));
    const MarksFile f = fileSystem::readMarks("coach.txt");
    EXPECT_EQ(f.skipped, 0u);
    ASSERT_FALSE(f.deals.empty());
    EXPECT_EQ(f.deals.back().number, 2u);
}

TEST(CoachMarksText, TheChoicesAreWrittenInUtf8) {
    DealMarks d = sample(1);
    d.marks[1].human = "harten aas \x97 te vroeg"; // the game's dash
    const std::string block = fileSystem::marksBlock(d);
    EXPECT_NE(block.find("human harten aas \xe2\x80\x94 te vroeg\n"), std::string::npos);
    EXPECT_EQ(fileSystem::parseMarks(header() + block).deals.at(0).marks[1].human,
              d.marks[1].human);
}

} // namespace

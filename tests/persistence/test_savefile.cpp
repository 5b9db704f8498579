// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/savefile.h"
#include "tests/support/full_disk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace game;

namespace {

// Each test runs in a directory of its own, where "save.txt" is written.
class SaveFile : public ::testing::Test {
  protected:
    void SetUp() override {
        old_ = fs::current_path();
        char pattern[] = "/tmp/vorlan_savefile_XXXXXX";
        dir_ = mkdtemp(pattern);
        fs::current_path(dir_);
    }
    void TearDown() override {
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    fs::path old_;
    fs::path dir_;
};

using Game = fileSystem::SavedGame;

bool samePack(const CardAr& a, const CardAr& b) {
    return std::equal(a.begin(), a.end(), b.begin(), [](const card& x, const card& y) {
        return x.number == y.number && x.color == y.color && x.dealed == y.dealed &&
               x.played == y.played && x.throwed == y.throwed;
    });
}

bitmapNaam nameOf(const std::string& s) {
    bitmapNaam n{};
    std::copy_n(s.begin(), std::min<std::size_t>(s.size(), 20), n.begin());
    return n;
}

// A deal in progress: a shuffled pack dealt 13 to each seat, `tricks` tricks taken (after a
// misery throw-away when asked), the gathered cards at the front of the pile.
Game midDeal(std::uint32_t tricks, bool misery, unsigned seed = 7) {
    Game g;
    std::vector<std::uint32_t> order(52);
    for (std::uint32_t i = 0; i < 52; ++i)
        order[i] = i;
    std::mt19937 rng(seed);
    std::shuffle(order.begin(), order.end(), rng);
    for (std::uint32_t i = 0; i < 52; ++i) {
        const std::uint32_t c = order[i];
        g.deck[i] = {c % 13 + 1, static_cast<colorEN>(c / 13), i % 4, false, false};
    }
    const card placeholder{1, HART, 0, false, false};
    g.pile.fill(placeholder);
    // Each seat gives its first cards in pack order: one thrown away, then one per trick.
    const std::uint32_t goneEach = tricks + (misery ? 1 : 0);
    std::array<std::uint32_t, 4> given{};
    std::size_t j = 0;
    for (card& c : g.deck) {
        if (given[c.dealed] < goneEach) {
            ++given[c.dealed];
            c.played = true;
            g.pile[j++] = c;
        }
    }
    g.slagen = {static_cast<std::int32_t>(tricks), 0, 0, 0};
    g.first = 2;
    g.gaan.mode = misery ? MISERIE : VRAGEN;
    g.gaan.kind = KLAV;
    g.gaan.player = {1, 3, NOPLAYER, NOPLAYER};
    g.gaan.special = misery ? 0 : 8;
    g.name = nameOf("ALICE");
    g.punten = {-12, 5, 48, 3};
    return g;
}

bool write(const Game& g) {
    return fileSystem::prepareSave() &&
           fileSystem::writeInFile(g.deck, g.pile, g.slagen, g.first, g.gaan, g.name.data(),
                                   g.punten, g.tabel);
}

bool read(Game& g) {
    return fileSystem::readFromFile(g.deck, g.pile, g.slagen, g.first, g.gaan, g.name, g.punten,
                                    g.tabel);
}

std::string fileText(const char* path = "save.txt") {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeText(const std::string& text, const char* path = "save.txt") {
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        out.push_back(text.substr(start, end - start));
    if (start < text.size()) out.push_back(text.substr(start));
    return out;
}

std::string joined(const std::vector<std::string>& ls) {
    std::string out;
    for (const std::string& l : ls)
        out += l + "\r\n";
    return out;
}

void expectSame(const Game& a, const Game& b) {
    EXPECT_TRUE(samePack(a.deck, b.deck));
    EXPECT_TRUE(samePack(a.pile, b.pile));
    EXPECT_EQ(a.slagen, b.slagen);
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.gaan.mode, b.gaan.mode);
    EXPECT_EQ(a.gaan.kind, b.gaan.kind);
    EXPECT_EQ(a.gaan.player, b.gaan.player);
    EXPECT_EQ(a.gaan.special, b.gaan.special);
    EXPECT_EQ(std::string(a.name.data()), std::string(b.name.data()));
    EXPECT_EQ(a.punten, b.punten);
    EXPECT_EQ(a.tabel, b.tabel);
}

TEST_F(SaveFile, RoundTripRestoresEveryField) {
    for (bool misery : {false, true}) {
        Game g = midDeal(2, misery);
        g.gaan.kind = misery ? KLAV : HART;
        // A pair whose human partner bids on past the last level needs more than 13 tricks.
        g.gaan.special = misery ? 0 : 17;
        g.tabel[0] = {-100, 1000, -99, 999};
        g.tabel[1] = {-12345, 123456, 0, -1};
        g.tabel[14] = {7, 8, 9, 10};
        ASSERT_TRUE(write(g));
        Game back = midDeal(0, false, 99);
        back.gaan.specialtroel = SCHO;
        back.gaan.specialmis[1] = {SCHO, 11};
        ASSERT_TRUE(read(back));
        expectSame(g, back);
        // Not stored: they come back cleared.
        EXPECT_EQ(back.gaan.specialtroel, KLAV);
        EXPECT_EQ(back.gaan.specialmis[1].high, 0u);
        EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1)
            << "save.txt alone, no temporary file";
    }
}

TEST_F(SaveFile, LayoutHas136LinesAsFixed) {
    Game g = midDeal(2, false);
    g.gaan.kind = KLAV;
    g.gaan.mode = SOLOSLIM;
    g.gaan.special = 13;
    g.slagen = {2, 0, 0, 0};
    g.tabel[0] = {5, -100, 1000, 0};
    g.deck[0] = {1, KLAV, 2, false, false};
    g.deck[51] = {13, HART, 0, true, false};
    // Not a pack the reader takes (the two of clubs twice), but every field's layout shows.
    const std::string text = fileSystem::savedText(g);
    const auto ls = lines(text);
    ASSERT_EQ(ls.size(), 136u);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 136);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 136);
    EXPECT_EQ(ls[0], " 0  1 3 2 0 0 ");  // the two of clubs: suit code 3
    EXPECT_EQ(ls[51], "51 13 0 0 1 0 "); // the ace of hearts: suit code 0
    EXPECT_EQ(ls[52], "0  2");
    EXPECT_EQ(ls[55], "3  0");
    EXPECT_EQ(ls[56], "2");
    EXPECT_EQ(ls[109], "10");
    EXPECT_EQ(ls[110], "0"); // clubs as its plain suit value
    EXPECT_EQ(ls[111], "1");
    EXPECT_EQ(ls[112], "3");
    EXPECT_EQ(ls[113], "4");
    EXPECT_EQ(ls[115], "13");
    EXPECT_EQ(ls[116], "-12");
    EXPECT_EQ(ls[118], " 48");
    // Values of four characters get a separating blank; the rest keep the plain fields.
    EXPECT_EQ(ls[120], "   5 -100 1000   0");
    EXPECT_EQ(ls[121], "   0   0   0   0");
    EXPECT_EQ(ls[135], "ALICE          ");
}

TEST_F(SaveFile, NameComesBackAsTyped) {
    // Names are kept in Latin-1, one byte a character, as the game shows them: "Zo\xeb" is Zoë.
    const std::string names[] = {
        "ALICE",   "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNOPQR", "", "BOB ", "A B", "Jean-Pierre",
        "D'hondt", "Zo\xeb",          "\xc7\xe9\xfc\xe8"};
    for (const std::string& name : names) {
        Game g = midDeal(1, false);
        g.name = nameOf(name);
        ASSERT_TRUE(write(g));
        Game back = midDeal(1, false);
        back.name = nameOf("XXXXXXXXXXXXXXXXXXX");
        ASSERT_TRUE(read(back)) << name;
        EXPECT_EQ(std::string(back.name.data()), name);
        EXPECT_TRUE(std::all_of(back.name.begin() + name.size(), back.name.end(),
                                [](char c) { return c == '\0'; }));
    }
}

TEST_F(SaveFile, NameLinesFromOtherHandsStayReadable) {
    Game g = midDeal(1, false);
    ASSERT_TRUE(write(g));
    auto ls = lines(fileText());
    struct Case {
        std::string line;
        std::string name;
    };
    const Case cases[] = {
        {"ALICE", "ALICE"},                                    // without the blanks
        {"ALICE   ", "ALICE"},                                 // fewer blanks
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRS"}, // cut to fit with its NUL
    };
    for (const Case& c : cases) {
        ls[135] = c.line;
        writeText(joined(ls));
        Game back;
        ASSERT_TRUE(read(back)) << c.line;
        EXPECT_EQ(std::string(back.name.data()), c.name);
    }
    // LF line ends only, and the file ending without a line end after the name.
    std::string text = joined(ls);
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    text.pop_back();
    writeText(text);
    Game back;
    ASSERT_TRUE(read(back));
    EXPECT_EQ(std::string(back.name.data()), "ABCDEFGHIJKLMNOPQRS");
}

TEST_F(SaveFile, NumbersMayStandAnywhere) {
    Game g = midDeal(3, true);
    ASSERT_TRUE(write(g));
    auto ls = lines(fileText());
    // Tabs, Ctrl-Z and odd spacing between numbers change nothing.
    std::istringstream first(ls[0]);
    ls[0] = "\t";
    for (std::string t; first >> t;)
        ls[0] += t + "\x1a \t  ";
    ls[56] = "\t 2 \x1a";
    ls[60] += "\r\n\r\n";
    writeText(joined(ls));
    Game back;
    ASSERT_TRUE(read(back));
    expectSame(g, back);
}

TEST_F(SaveFile, SavingTwiceKeepsOnlyTheSecond) {
    Game first = midDeal(1, false, 1);
    Game second = midDeal(4, true, 2);
    second.name = nameOf("SECOND");
    ASSERT_TRUE(write(first));
    ASSERT_TRUE(write(second));
    Game back;
    ASSERT_TRUE(read(back));
    expectSame(second, back);
}

TEST_F(SaveFile, FailedSaveKeepsThePreviousOne) {
    Game old = midDeal(1, false, 1);
    ASSERT_TRUE(write(old));
    const std::string before = fileText();
    Game next = midDeal(5, false, 2);

    {
        // The new file cannot be written.
        testsupport::FullDisk full;
        EXPECT_FALSE(write(next));
    }
    EXPECT_EQ(fileText(), before);
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1)
        << "no temporary file is left behind";

    // The rename cannot replace "save.txt" when it is a non-empty directory.
    fs::rename("save.txt", "old.txt");
    fs::create_directory("save.txt");
    writeText("x", "save.txt/keep");
    EXPECT_FALSE(write(next));
    EXPECT_TRUE(fs::is_directory("save.txt"));
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 2);
}

TEST_F(SaveFile, MissingOrUnreadableFileChangesNothing) {
    Game sentinel = midDeal(2, false, 5);
    Game g = sentinel;
    EXPECT_FALSE(fileSystem::saveExists());
    EXPECT_FALSE(read(g));
    expectSame(sentinel, g);
    fs::create_directory("save.txt");
    EXPECT_TRUE(fileSystem::saveExists());
    EXPECT_FALSE(read(g));
    expectSame(sentinel, g);
}

// Replaces token `index` (0-based) of line `line` (1-based) of a file's lines.
std::vector<std::string> withToken(std::vector<std::string> ls, std::size_t line, std::size_t index,
                                   const std::string& token) {
    std::istringstream in(ls[line - 1]);
    std::vector<std::string> tokens;
    for (std::string t; in >> t;)
        tokens.push_back(t);
    tokens.at(index) = token;
    std::string out;
    for (const std::string& t : tokens)
        out += t + " ";
    ls[line - 1] = out;
    return ls;
}

std::string token(const std::vector<std::string>& ls, std::size_t line, std::size_t index) {
    std::istringstream in(ls[line - 1]);
    std::string t;
    for (std::size_t i = 0; i <= index; ++i)
        in >> t;
    return t;
}

TEST_F(SaveFile, BadFilesAreRefusedAndChangeNothing) {
    Game valid = midDeal(2, false, 3);
    ASSERT_TRUE(write(valid));
    const std::string good = fileText();
    const auto ls = lines(good);

    std::size_t handLine = 0;
    for (std::size_t i = 0; i < 52; ++i)
        if (!valid.deck[i].played) handLine = i + 1;
    const std::string otherOwner = std::to_string((valid.deck[handLine - 1].dealed + 1) % 4);
    const std::string otherNumber = std::to_string(valid.pile[0].number % 13 + 1);
    const auto first135 = std::vector<std::string>(ls.begin(), ls.begin() + 135);
    auto junkAfterScores = ls;
    junkAfterScores[134] += " 7";

    struct Case {
        const char* what;
        std::string text;
    };
    const auto t = [&](std::size_t line, std::size_t index, const std::string& value) {
        return joined(withToken(ls, line, index, value));
    };
    std::vector<Case> cases = {
        {"empty", ""},
        {"short inside the pile", good.substr(0, good.size() / 2)},
        {"ends after the last score", joined(first135).substr(0, joined(first135).size() - 2)},
        {"no name line", joined(first135)},
        {"not a number", t(60, 1, "x1")},
        {"sign alone", t(117, 0, "-")},
        {"plus sign", t(117, 0, "+3")},
        {"too long a number", t(117, 0, "99999999999999999999")},
        {"total beyond 32 bits", t(117, 0, "2147483648")},
        {"card number 0", t(1, 1, "0")},
        {"card number 14", t(1, 1, "14")},
        {"suit code 4", t(2, 2, "4")},
        {"owner 4 in the pack", t(3, 3, "4")},
        {"owner 5 in the pile", t(100, 3, "5")},
        {"flag 2", t(4, 4, "2")},
        {"card on the table", t(handLine, 5, "1")},
        {"seat field 4", t(53, 0, "4")},
        {"tricks -1", t(54, 1, "-1")},
        {"tricks 14", t(54, 1, "14")},
        {"leader 4", t(57, 0, "4")},
        {"mode PAS", t(110, 0, "1")},
        {"mode 11", t(110, 0, "11")},
        {"suit 4", t(111, 0, "4")},
        {"no player", t(112, 0, "4")},
        {"player 5", t(113, 0, "5")},
        {"seat twice in the contract", t(113, 0, "1")},
        {"special 100", t(116, 0, "100")},
        {"special -1", t(116, 0, "-1")},
        {"two equal cards",
         joined(withToken(withToken(ls, 1, 1, token(ls, 2, 1)), 1, 2, token(ls, 2, 2)))},
        {"a seat with 14 cards", t(handLine, 3, otherOwner)},
        {"a played card missing from the pile", t(58, 1, otherNumber)},
        {"a card gone without its trick", t(handLine, 4, "1")},
        {"tricks that were not played", t(55, 1, "1")},
        {"something after the last score", joined(junkAfterScores)},
        {"binary junk", std::string("\x00\xff\x01 12 \x7f", 7)},
    };
    // A complete deal is no deal in progress.
    {
        Game full = midDeal(13, false, 3);
        full.slagen = {13, 0, 0, 0};
        cases.push_back({"all tricks taken", fileSystem::savedText(full)});
        Game misery = midDeal(12, true, 3);
        misery.slagen = {6, 6, 0, 0};
        cases.push_back({"all misery tricks taken", fileSystem::savedText(misery)});
    }
    const Game sentinel = midDeal(1, true, 11);
    for (const Case& c : cases) {
        writeText(c.text);
        Game g = sentinel;
        EXPECT_FALSE(read(g)) << c.what;
        expectSame(sentinel, g);
    }
    // The unchanged file is still good, so each refusal above is due to its one fault.
    writeText(good);
    Game g;
    EXPECT_TRUE(read(g));
}

// Totals and sheet values are kept to a range no real game reaches, so that a crafted file can
// never bring the scoring near the limits of its numbers.
TEST_F(SaveFile, TotalsAndSheetValuesBeyondAMillionAreDamage) {
    Game valid = midDeal(2, false, 3);
    ASSERT_TRUE(write(valid));
    const auto ls = lines(fileText());
    struct Case {
        std::size_t line;
        std::size_t index;
        const char* value;
        bool accepted;
    };
    const Case cases[] = {
        {117, 0, "1000000", true},     {118, 0, "-1000000", true}, {117, 0, "1000001", false},
        {120, 0, "-1000001", false},   {121, 0, "1000001", false}, {135, 3, "-1000001", false},
        {117, 0, "2147483600", false},
    };
    for (const Case& c : cases) {
        writeText(joined(withToken(ls, c.line, c.index, c.value)));
        Game g;
        EXPECT_EQ(read(g), c.accepted) << "line " << c.line << ": " << c.value;
    }
}

// The record calls are the long-argument ones: the same bytes written and the same game read;
// a refusal leaves the record alone and says what was wrong.
TEST_F(SaveFile, RecordCallsMatchTheLongOnesAndNameTheFault) {
    Game g = midDeal(3, true);
    g.name = nameOf("RECORD");
    ASSERT_TRUE(write(g));
    const std::string viaArguments = fileText();
    ASSERT_TRUE(fileSystem::prepareSave());
    ASSERT_TRUE(fileSystem::writeSavedGame(g));
    EXPECT_EQ(fileText(), viaArguments);
    Game back;
    std::string fault;
    ASSERT_TRUE(fileSystem::readSavedGame(back, fault)) << fault;
    expectSame(g, back);

    const auto ls = lines(viaArguments);
    const auto t = [&](std::size_t line, std::size_t index, const std::string& value) {
        return joined(withToken(ls, line, index, value));
    };
    std::size_t handLine = 0;
    for (std::size_t i = 0; i < 52; ++i)
        if (!g.deck[i].played) handLine = i + 1;
    struct Case {
        std::string text;
        std::string fault;
    };
    // A fault that names a card is compared up to the card.
    const Case cases[] = {
        {"", "the pack is short or holds a number out of its range"},
        {t(54, 1, "14"), "a trick count or the leader is missing or out of range"},
        {t(60, 1, "x1"), "the pile is short or holds a number out of its range"},
        {t(117, 0, "-"), "the contract, the totals or the score sheet is short or out of range"},
        {joined(std::vector<std::string>(ls.begin(), ls.begin() + 135)),
         "the name line is missing or follows other text"},
        {t(113, 0, "1"), "the contract names a seat twice"},
        {joined(withToken(withToken(ls, 1, 1, token(ls, 2, 1)), 1, 2, token(ls, 2, 2))),
         "entries 0 and 1 are both the "},
        {t(handLine, 5, "1"), "a card of the pack lies on the table"},
        {t(55, 1, "1"), "the tricks taken, the cards gone and the pile do not agree"},
    };
    const Game sentinel = midDeal(1, false, 11);
    for (const Case& c : cases) {
        writeText(c.text);
        Game kept = sentinel;
        fault.clear();
        EXPECT_FALSE(fileSystem::readSavedGame(kept, fault)) << c.fault;
        EXPECT_EQ(fault.substr(0, c.fault.size()), c.fault);
        expectSame(sentinel, kept);
    }
    fs::remove("save.txt");
    EXPECT_FALSE(fileSystem::readSavedGame(back, fault));
    EXPECT_EQ(fault, "the file does not exist");
}

} // namespace

// An installed game saves in the player's own data folder: the first save makes it, with every
// missing folder above it, for the player alone; save and load both use it, with the same
// replace-when-complete, and the working directory is never written.
TEST_F(SaveFile, SaveFolderIsMadeForThePlayerAloneAndServesSaveAndLoad) {
    const fs::path above = dir_ / "home" / ".local";
    const fs::path folder = above / "share" / "vorlan";
    fileSystem::useSaveFolder(folder.string());
    EXPECT_EQ(fileSystem::savePath(), (folder / "save.txt").string());
    EXPECT_FALSE(fileSystem::saveExists());
    writeText("not a saved game"); // a save.txt in the working directory is not the one used
    Game g = midDeal(3, false);
    ASSERT_TRUE(write(g));
    for (const fs::path& made : {folder, above})
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
    EXPECT_EQ(lines(fileText((folder / "save.txt").c_str())).size(), 136u);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    EXPECT_EQ(fileText(), "not a saved game");
    Game second = midDeal(5, true, 11);
    ASSERT_TRUE(write(second));
    Game back = midDeal(0, false, 99);
    ASSERT_TRUE(read(back));
    expectSame(second, back);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

    // A folder that cannot be made fails the save, as an unwritable file does.
    writeText("x", "plain");
    fileSystem::useSaveFolder((dir_ / "plain" / "vorlan").string());
    EXPECT_FALSE(write(g));
    fileSystem::useSaveFolder("");
    EXPECT_EQ(fileSystem::savePath(), "save.txt");
}

// What the reader refuses is never written: a total or sheet value beyond its range fails the
// save, and the previous save stays as it was.
TEST_F(SaveFile, WhatCannotBeReadBackIsNotWritten) {
    const Game old = midDeal(1, false, 1);
    struct Case {
        std::int32_t total;
        std::int32_t sheet;
        bool stored;
    };
    const Case cases[] = {
        {1'000'000, -1'000'000, true}, {1'000'001, 0, false},      {-1'000'001, 0, false},
        {0, 1'000'001, false},         {0, -2'000'000'000, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(write(old));
        Game g = midDeal(4, false, 2);
        g.punten[2] = c.total;
        g.tabel[7][1] = c.sheet;
        EXPECT_EQ(write(g), c.stored) << c.total << " " << c.sheet;
        Game back;
        ASSERT_TRUE(read(back)) << "save.txt always loads";
        expectSame(c.stored ? g : old, back);
    }
}

// Without a folder of the player's the game refuses to save, and writes nowhere else.
TEST_F(SaveFile, NoFolderRefusesTheSaveAndWritesNothing) {
    fileSystem::useNoSaveFolder();
    EXPECT_EQ(fileSystem::savePath(), "");
    EXPECT_FALSE(fileSystem::prepareSave());
    EXPECT_FALSE(write(midDeal(3, false)));
    EXPECT_FALSE(fileSystem::saveExists());
    Game back;
    EXPECT_FALSE(read(back));
    fileSystem::useSaveFolder("");
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 0);
}

// Copies of the game saving into one folder at once: each save that says it succeeded wrote
// its game whole, and the file that stays is one of them.
TEST_F(SaveFile, CopiesSavingAtOnceEachWriteAWholeFile) {
    const Game games[] = {midDeal(1, false, 1), midDeal(6, true, 2), midDeal(3, false, 3)};
    constexpr int SAVES = 150;
    std::vector<pid_t> children;
    for (const Game& g : games) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0; i < SAVES; ++i)
                if (!write(g)) _exit(1);
            _exit(0);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save said it failed";
    }
    Game back;
    ASSERT_TRUE(read(back));
    const std::string text = fileText();
    int matches = 0;
    for (const Game& g : games) {
        ASSERT_TRUE(write(g));
        matches += fileText() == text ? 1 : 0;
    }
    EXPECT_EQ(matches, 1) << "save.txt holds exactly one of the games";
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

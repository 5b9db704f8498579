// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file: where it lives, a round trip, a damaged or missing file giving the
// defaults, and hostile files that must neither hang nor flood the start.
#include "game/pace.h"
#include "persistence/settings.h"
#include "tests/persistence/workdir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Settings = vorlan_test::WorkDir;

using vorlan_test::EnvValue;

TEST_F(Settings, LiveInTheConfigFolderAndIgnoreARelativeOne) {
    struct Case {
        const char* config;
        const char* home;
        const char* path;
    };
    const Case cases[] = {
        {"/tmp/conf", "/home/anna", "/tmp/conf/vorlan/settings.txt"},
        {"", "/home/anna", "/home/anna/.config/vorlan/settings.txt"},
        {nullptr, "/home/anna", "/home/anna/.config/vorlan/settings.txt"},
        // A relative value is not a place of its own: it would follow the working folder.
        {"conf", "/home/anna", "/home/anna/.config/vorlan/settings.txt"},
        {"./conf", "/home/anna", "/home/anna/.config/vorlan/settings.txt"},
    };
    for (const Case& c : cases) {
        EnvValue config("XDG_CONFIG_HOME", c.config);
        EnvValue home("HOME", c.home);
        EXPECT_EQ(settings::path(), c.path) << (c.config ? c.config : "(unset)");
    }
}

// Every value of every setting in the table; a record with each setting at its last value and
// the others at their defaults.
std::vector<settings::Values> eachValueOnce() {
    std::vector<settings::Values> all{settings::defaults()};
    for (const settings::Row& r : settings::TABLE) {
        for (std::uint8_t v = 0; v < r.count; ++v) {
            settings::Values one = settings::defaults();
            one[r.id] = v;
            all.push_back(one);
        }
    }
    settings::Values last{};
    for (const settings::Row& r : settings::TABLE)
        last[r.id] = static_cast<std::uint8_t>(r.count - 1);
    all.push_back(last);
    return all;
}

TEST_F(Settings, SurviveARoundTripAndMakeTheirFolder) {
    for (const settings::Values& s : eachValueOnce()) {
        ASSERT_TRUE(settings::write("conf/vorlan/settings.txt", s));
        EXPECT_EQ(settings::read("conf/vorlan/settings.txt"), s) << settings::format(s);
    }
    // Nothing but the settings file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator("conf/vorlan"), fs::directory_iterator()), 1);
}

// The table declares every setting once: its key, its words in the file and on the page, its
// default and the walk of its values on the page, which visits each value once.
TEST_F(Settings, TheTableDeclaresEachSettingWhole) {
    std::set<std::string> keys;
    for (const settings::Row& r : settings::TABLE) {
        SCOPED_TRACE(r.key);
        EXPECT_TRUE(keys.insert(r.key).second) << "a key given twice";
        ASSERT_GE(r.count, 2);
        ASSERT_LE(r.count, settings::MOST_VALUES);
        EXPECT_NE(r.label, nullptr);
        std::set<std::uint8_t> walked;
        for (std::uint8_t v = 0; v < r.count; ++v) {
            EXPECT_NE(r.words[v], nullptr);
            EXPECT_NE(r.shown[v], nullptr);
            EXPECT_EQ(std::string(r.words[v]).find(' '), std::string::npos) << "one word a value";
            walked.insert(r.walk[v]);
        }
        EXPECT_EQ(walked.size(), r.count);
        EXPECT_LT(*walked.rbegin(), r.count);
    }
}

TEST_F(Settings, WriteOneLinePerSettingWithTheAgreedWords) {
    settings::Values s = settings::defaults();
    s[settings::TEGENSPELERS] = 1;
    s[settings::SNELHEID] = static_cast<std::uint8_t>(game::Pace::SNEL);
    s[settings::KAARTEN] = 1;
    EXPECT_EQ(settings::format(s), "sterkespelers 1\n"
                                   "snelheid snel\n"
                                   "enigekaart 0\n"
                                   "afronden 0\n"
                                   "tips 1\n"
                                   "echtepunten 0\n"
                                   "kaarten vierkleuren\n");
}

// The first programs wrote the strong switch alone, as "sterkespelers 0" or "sterkespelers 1";
// such a file keeps its switch and the defaults for everything else. Lines may end in CR LF,
// come in any order and be separated by blank lines; a key this program does not know is passed
// over, so that a later program's file keeps what this one understands.
TEST_F(Settings, ReadOldAndPartialFiles) {
    struct Case {
        const char* text;
        bool strong;
        game::Pace pace;
        bool tips;
    };
    const Case cases[] = {
        {"sterkespelers 1\n", true, game::Pace::NORMAAL, true},
        {"sterkespelers 0\n", false, game::Pace::NORMAAL, true},
        {"sterkespelers 1", true, game::Pace::NORMAAL, true},
        {"sterkespelers 1\r\n", true, game::Pace::NORMAAL, true},
        {"snelheid rustig\n\n  tips 0  \nsterkespelers 1\n", true, game::Pace::RUSTIG, false},
        {"kleurtje rood\nsnelheid snel\n", false, game::Pace::SNEL, true},
    };
    for (const Case& c : cases) {
        const settings::Values s = settings::parse(c.text);
        EXPECT_EQ(s[settings::TEGENSPELERS] == 1, c.strong) << c.text;
        EXPECT_EQ(static_cast<game::Pace>(s[settings::SNELHEID]), c.pace) << c.text;
        EXPECT_EQ(s[settings::TIPS] == 1, c.tips) << c.text;
        for (settings::Id id :
             {settings::ENIGEKAART, settings::AFRONDEN, settings::ECHTEPUNTEN, settings::KAARTEN})
            EXPECT_EQ(s[id], 0) << c.text;
    }
}

TEST_F(Settings, DamagedOrMissingFilesGiveTheDefaults) {
    const char* damaged[] = {"sterkespelers",
                             "sterkespelers 2\n",
                             "sterkespelers 1 extra\n",
                             "\x01\x02\x03",
                             "sterkespelers yes\n",
                             "snelheid vlug\nsterkespelers 1\n",
                             "sterkespelers 1\nsterkespelers 1\n",
                             "sterkespelers 1\nkaarten vier\n",
                             "sterkespelers 1\ntips\n",
                             "tips 0\nsnelheid Snel\n"};
    for (const char* text : damaged) {
        std::ofstream("settings.txt") << text;
        EXPECT_EQ(settings::read("settings.txt"), settings::defaults()) << text;
        EXPECT_EQ(settings::parse(text), settings::defaults()) << text;
    }
    EXPECT_EQ(settings::read("nothing-here.txt"), settings::defaults());
    const std::string tooLong =
        "sterkespelers 1" + std::string(settings::LARGEST_SETTINGS_FILE, ' ');
    std::ofstream("settings.txt") << tooLong;
    EXPECT_EQ(settings::read("settings.txt")[settings::TEGENSPELERS], 0);
}

// Reads the settings in a child process that a hang or a flood of memory cannot take down with
// the test: the child is stopped after a few seconds, and has a bounded address space where no
// sanitizer needs a large one. True when the child read the defaults and ended by itself.
bool readsDefaultsInTime(const char* path) {
    const pid_t child = fork();
    if (child == 0) {
        alarm(5);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
        const rlimit memory{1u << 30, 1u << 30};
        setrlimit(RLIMIT_AS, &memory);
#endif
        _exit(settings::read(path) == settings::defaults() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(Settings, SpecialFilesGiveTheDefaultsAtOnce) {
    ASSERT_EQ(mkfifo("fifo", 0600), 0);
    fs::create_symlink("/dev/zero", "zero");
    fs::create_symlink("/dev/null", "null");
    fs::create_directory("folder");
    for (const char* path : {"fifo", "zero", "null", "folder"})
        EXPECT_TRUE(readsDefaultsInTime(path)) << path;
}

TEST_F(Settings, AWriteThatCannotBeKeptFails) {
    settings::Values strong = settings::defaults();
    strong[settings::TEGENSPELERS] = 1;
    std::ofstream("blocked") << "a file where the folder should be";
    EXPECT_FALSE(settings::write("blocked/vorlan/settings.txt", strong));
    fs::create_directories("conf/settings.txt");
    EXPECT_FALSE(settings::write("conf/settings.txt", strong));
    EXPECT_EQ(std::distance(fs::directory_iterator("conf"), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
    EXPECT_FALSE(settings::write("", strong));
}

// The record the game plays by: a change of one setting leaves the others, and a value a
// setting may not have is refused.
TEST_F(Settings, ThePublishedRecordChangesOneSettingAtATime) {
    settings::publish(settings::defaults());
    settings::change(settings::TIPS, 0);
    settings::change(settings::SNELHEID, 2);
    settings::change(settings::KAARTEN, 7);
    settings::Values expected = settings::defaults();
    expected[settings::TIPS] = 0;
    expected[settings::SNELHEID] = 2;
    EXPECT_EQ(settings::now(), expected);
    EXPECT_FALSE(settings::on(settings::TIPS));
    EXPECT_EQ(game::chosenPace(), game::Pace::SNEL);
    settings::publish(settings::defaults());
    EXPECT_TRUE(settings::on(settings::TIPS));
}

} // namespace

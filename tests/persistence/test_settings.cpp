// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file: where it lives, a round trip, a damaged or missing file giving the
// defaults, and hostile files that must neither hang nor flood the start.
#include "persistence/settings.h"
#include "tests/persistence/workdir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
        EXPECT_EQ(fileSystem::settingsPath(), c.path) << (c.config ? c.config : "(unset)");
    }
}

TEST_F(Settings, SurviveARoundTripAndMakeTheirFolder) {
    using game::Pace;
    fileSystem::Settings everything;
    everything.sterkeSpelers = everything.autoSingleCard = everything.finishDecided = true;
    everything.realPoints = everything.fourColourDeck = true;
    everything.tips = false;
    everything.pace = Pace::SNEL;
    fileSystem::Settings slow;
    slow.pace = Pace::RUSTIG;
    fileSystem::Settings strongOnly;
    strongOnly.sterkeSpelers = true;
    for (const fileSystem::Settings& s : {fileSystem::Settings{}, everything, slow, strongOnly}) {
        ASSERT_TRUE(fileSystem::writeSettings("conf/vorlan/settings.txt", s));
        EXPECT_EQ(fileSystem::readSettings("conf/vorlan/settings.txt"), s)
            << fileSystem::formatSettings(s);
    }
    // Nothing but the settings file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator("conf/vorlan"), fs::directory_iterator()), 1);
}

TEST_F(Settings, WriteOneLinePerSettingWithTheAgreedWords) {
    fileSystem::Settings s;
    s.sterkeSpelers = true;
    s.pace = game::Pace::SNEL;
    s.fourColourDeck = true;
    EXPECT_EQ(fileSystem::formatSettings(s), "sterkespelers 1\n"
                                             "enigekaart 0\n"
                                             "afronden 0\n"
                                             "tips 1\n"
                                             "echtepunten 0\n"
                                             "kaarten vierkleuren\n"
                                             "snelheid snel\n");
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
        const fileSystem::Settings s = fileSystem::parseSettings(c.text);
        EXPECT_EQ(s.sterkeSpelers, c.strong) << c.text;
        EXPECT_EQ(s.pace, c.pace) << c.text;
        EXPECT_EQ(s.tips, c.tips) << c.text;
        EXPECT_FALSE(s.autoSingleCard || s.finishDecided || s.realPoints || s.fourColourDeck);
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
        EXPECT_EQ(fileSystem::readSettings("settings.txt"), fileSystem::Settings{}) << text;
        EXPECT_EQ(fileSystem::parseSettings(text), fileSystem::Settings{}) << text;
    }
    EXPECT_EQ(fileSystem::readSettings("nothing-here.txt"), fileSystem::Settings{});
    const std::string tooLong =
        "sterkespelers 1" + std::string(fileSystem::LARGEST_SETTINGS_FILE, ' ');
    std::ofstream("settings.txt") << tooLong;
    EXPECT_FALSE(fileSystem::readSettings("settings.txt").sterkeSpelers);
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
        _exit(fileSystem::readSettings(path).sterkeSpelers ? 1 : 0);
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
    std::ofstream("blocked") << "a file where the folder should be";
    EXPECT_FALSE(fileSystem::writeSettings("blocked/vorlan/settings.txt", {true}));
    fs::create_directories("conf/settings.txt");
    EXPECT_FALSE(fileSystem::writeSettings("conf/settings.txt", {true}));
    EXPECT_EQ(std::distance(fs::directory_iterator("conf"), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
    EXPECT_FALSE(fileSystem::writeSettings("", {true}));
}

} // namespace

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
    for (bool on : {true, false}) {
        ASSERT_TRUE(fileSystem::writeSettings("conf/vorlan/settings.txt", {on}));
        EXPECT_EQ(fileSystem::readSettings("conf/vorlan/settings.txt").sterkeSpelers, on);
    }
    // Nothing but the settings file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator("conf/vorlan"), fs::directory_iterator()), 1);
}

TEST_F(Settings, DamagedOrMissingFilesGiveTheDefault) {
    const char* damaged[] = {
        "",           "sterkespelers", "sterkespelers 2\n",  "sterkespelers 1 extra\n",
        "sterke 1\n", "\x01\x02\x03",  "sterkespelers yes\n"};
    for (const char* text : damaged) {
        std::ofstream("settings.txt") << text;
        EXPECT_FALSE(fileSystem::readSettings("settings.txt").sterkeSpelers) << text;
        EXPECT_FALSE(fileSystem::parseSettings(text).sterkeSpelers) << text;
    }
    EXPECT_FALSE(fileSystem::readSettings("nothing-here.txt").sterkeSpelers);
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

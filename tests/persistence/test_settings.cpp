// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file: where it lives, a round trip, and a damaged or missing file giving the
// defaults.
#include "persistence/settings.h"
#include "tests/persistence/workdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

using Settings = vorlan_test::WorkDir;

TEST_F(Settings, LiveInTheConfigFolder) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = config != nullptr ? config : "";
    const std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    setenv("XDG_CONFIG_HOME", "/tmp/conf", 1);
    EXPECT_EQ(fileSystem::settingsPath(), "/tmp/conf/vorlan/settings.txt");
    setenv("XDG_CONFIG_HOME", "", 1);
    setenv("HOME", "/home/anna", 1);
    EXPECT_EQ(fileSystem::settingsPath(), "/home/anna/.config/vorlan/settings.txt");
    setenv("HOME", home.c_str(), 1);
    if (config != nullptr)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

TEST_F(Settings, SurviveARoundTripAndMakeTheirFolder) {
    for (bool on : {true, false}) {
        ASSERT_TRUE(fileSystem::writeSettings("conf/vorlan/settings.txt", {on, true}));
        EXPECT_EQ(fileSystem::readSettings("conf/vorlan/settings.txt").sterkeSpelers, on);
    }
    EXPECT_FALSE(std::filesystem::exists("conf/vorlan/settings.txt.new"));
}

// The coach's tips are on unless the file says otherwise; a file of the first programs, with
// the strong switch alone, keeps them on.
TEST_F(Settings, KeepTheTipsSwitch) {
    struct Case {
        const char* text;
        bool strong;
        bool tips;
    } cases[] = {{"sterkespelers 1\n", true, true},
                 {"sterkespelers 1\ntips 0\n", true, false},
                 {"sterkespelers 0\ntips 1\n", false, true},
                 {"sterkespelers 1\ntips 2\n", false, true},
                 {"sterkespelers 1\ntips 0\ntips 0\n", false, true},
                 {"sterkespelers 1\ntips\n", false, true}};
    for (const Case& c : cases) {
        std::ofstream("settings.txt") << c.text;
        const fileSystem::Settings s = fileSystem::readSettings("settings.txt");
        EXPECT_EQ(s.sterkeSpelers, c.strong) << c.text;
        EXPECT_EQ(s.tips, c.tips) << c.text;
    }
    ASSERT_TRUE(fileSystem::writeSettings("settings.txt", {true, false}));
    EXPECT_FALSE(fileSystem::readSettings("settings.txt").tips);
}

TEST_F(Settings, DamagedOrMissingFilesGiveTheDefault) {
    const char* damaged[] = {
        "",           "sterkespelers", "sterkespelers 2\n",  "sterkespelers 1 extra\n",
        "sterke 1\n", "\x01\x02\x03",  "sterkespelers yes\n"};
    for (const char* text : damaged) {
        std::ofstream("settings.txt") << text;
        EXPECT_FALSE(fileSystem::readSettings("settings.txt").sterkeSpelers) << text;
    }
    EXPECT_FALSE(fileSystem::readSettings("nothing-here.txt").sterkeSpelers);
}

TEST_F(Settings, AFolderThatCannotBeMadeFailsWithoutAFile) {
    std::ofstream("blocked") << "a file where the folder should be";
    EXPECT_FALSE(fileSystem::writeSettings("blocked/vorlan/settings.txt", {true, true}));
}

} // namespace

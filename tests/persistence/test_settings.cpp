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
    EXPECT_FALSE(std::filesystem::exists("conf/vorlan/settings.txt.new"));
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
    }
    EXPECT_EQ(fileSystem::readSettings("nothing-here.txt"), fileSystem::Settings{});
}

TEST_F(Settings, AFolderThatCannotBeMadeFailsWithoutAFile) {
    std::ofstream("blocked") << "a file where the folder should be";
    EXPECT_FALSE(fileSystem::writeSettings("blocked/vorlan/settings.txt", {true}));
}

} // namespace

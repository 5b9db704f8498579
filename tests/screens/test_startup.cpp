// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/startup.h"

#include "persistence/fileSystem.h"
#include "persistence/savefile.h"
#include "persistence/settings.h"
#include "persistence/xdg.h"
#include "platform/datafiles.h"
#include "platform/headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using vorlan::Request;

struct Case {
    std::vector<std::string> args;
    Request request;
    std::string wrong; // the argument named in the complaint
};

Request read(std::vector<std::string> args, std::string& wrong) {
    args.insert(args.begin(), "vorlan");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return vorlan::readArguments(static_cast<int>(args.size()), argv.data(), wrong);
}

TEST(Startup, CommandLineAsksForTheGameHelpVersionOrIsWrong) {
    const Case cases[] = {
        {{}, Request::Play, ""},
        {{"--"}, Request::Play, ""},
        {{"--help"}, Request::Help, ""},
        {{"-h"}, Request::Help, ""},
        {{"--version"}, Request::Version, ""},
        {{"-v"}, Request::Version, ""},
        {{"--vers"}, Request::Version, ""}, // a long option may be shortened while unique
        {{"-v", "-h"}, Request::Help, ""},  // help wins, whatever the order
        {{"--help", "--version"}, Request::Help, ""},
        {{"--bogus"}, Request::Wrong, "--bogus"},
        {{"-x"}, Request::Wrong, "-x"},
        {{"-hx"}, Request::Wrong, "-x"},
        {{"--help", "-xh"}, Request::Wrong, "-x"},
        {{"--help=yes"}, Request::Wrong, "--help=yes"},
        {{"save.txt"}, Request::Wrong, "save.txt"},
        {{"-h", "extra"}, Request::Wrong, "extra"},
        {{"-"}, Request::Wrong, "-"},
    };
    for (const Case& c : cases) {
        std::string wrong;
        const std::string shown = c.args.empty() ? "(none)" : c.args.front();
        EXPECT_EQ(read(c.args, wrong), c.request) << shown;
        EXPECT_EQ(wrong, c.wrong) << shown;
    }
}

// A start in an empty working directory, with the game's files in the folder VORLAN_DATADIR
// names and the player's data folder in XDG_DATA_HOME.
class Places : public ::testing::Test {
  protected:
    void SetUp() override {
        old_ = fs::current_path();
        char pattern[] = "/tmp/vorlan_startup_XXXXXX";
        root_ = mkdtemp(pattern);
        fs::create_directories(root_ / "work");
        fs::create_directories(root_ / "data");
        fs::current_path(root_ / "work");
        setenv("VORLAN_DATADIR", (root_ / "data").c_str(), 1);
        setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
    }
    void TearDown() override {
        datafiles::useFolders({datafiles::WORKING_DIR});
        fileSystem::useFileFinder(nullptr);
        fileSystem::useSaveFolder("");
        unsetenv("VORLAN_DATADIR");
        unsetenv("XDG_DATA_HOME");
        fs::current_path(old_);
        fs::remove_all(root_);
    }
    // Every picture and deck file of the game into one of the folders.
    void install(const char* folder) const {
        for (const auto& entry : fs::directory_iterator(VORLAN_ASSETS_DIR)) {
            const std::string ext = entry.path().extension().string();
            if (ext == ".bmp" || ext == ".txt")
                fs::copy_file(entry.path(), root_ / folder / entry.path().filename());
        }
    }
    fs::path old_;
    fs::path root_;
};

TEST_F(Places, AnInstalledGameReadsItsFilesThereAndSavesInThePlayersDataFolder) {
    install("data");
    ASSERT_TRUE(vorlan::choosePlaces());
    game::CardAr deck{};
    std::string fault;
    EXPECT_TRUE(fileSystem::readDeckFile("solo.txt", deck, fault)) << fault;
    EXPECT_EQ(datafiles::find("intro.bmp"), (root_ / "data" / "intro.bmp").string());
    EXPECT_EQ(fileSystem::savePath(), (root_ / "xdg" / "vorlan" / "save.txt").string());
}

// Without a usable HOME (unset, empty or relative) and XDG_DATA_HOME, an installed game saves
// below the home of the player's account, never in or below the working directory.
TEST_F(Places, AnInstalledGameWithoutAUsableHomeSavesBelowTheAccountsHome) {
    install("data");
    const std::string account = xdg::accountHome();
    if (account.empty() || account[0] != '/') GTEST_SKIP() << "this user has no absolute home";
    const char* home = std::getenv("HOME");
    const std::string oldHome = home != nullptr ? home : "";
    for (const char* value : {static_cast<const char*>(nullptr), "", "relative"}) {
        value != nullptr ? setenv("HOME", value, 1) : unsetenv("HOME");
        setenv("XDG_DATA_HOME", "data-here", 1);
        ASSERT_TRUE(vorlan::choosePlaces());
        EXPECT_EQ(fileSystem::savePath(), account + "/.local/share/vorlan/save.txt")
            << (value != nullptr ? value : "(unset)");
    }
    home != nullptr ? setenv("HOME", oldHome.c_str(), 1) : unsetenv("HOME");
}

TEST_F(Places, PicturesInTheWorkingDirectoryKeepTheSaveThere) {
    install("work");
    install("data");
    ASSERT_TRUE(vorlan::choosePlaces());
    EXPECT_EQ(datafiles::find("intro.bmp"), "intro.bmp");
    EXPECT_EQ(fileSystem::savePath(), "save.txt");
}

TEST_F(Places, PicturesFoundNowhereAreReportedOnceWithWhereTheyWereLookedFor) {
    for (const std::string& folder : datafiles::gameFolders()) {
        if (fs::exists(fs::path(folder) / "intro.bmp")) GTEST_SKIP() << "a game is installed";
    }
    const int boxes = platform::headless::messageBoxCount();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(vorlan::choosePlaces());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("vorlan: the game's pictures were not found"), 0u) << said;
    EXPECT_NE(said.find((root_ / "work").string() + ", " + (root_ / "data").string()),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line";
    EXPECT_EQ(platform::headless::messageBoxCount(), boxes + 1);
    EXPECT_EQ(platform::headless::lastMessageBox() + "\n", said);
    EXPECT_EQ(fileSystem::savePath(), "save.txt");
}

// A data folder that holds the intro but not every picture stops the start, naming each missing
// picture, rather than show blank cards and unlabelled buttons later.
TEST_F(Places, MissingPicturesAreNamedAndStopTheStart) {
    install("data");
    for (const char* gone : {"Qh.bmp", "play.bmp", "puntentelling_aan.bmp"})
        fs::remove(root_ / "data" / gone);
    const int boxes = platform::headless::messageBoxCount();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(vorlan::choosePlaces());
    const std::string said = testing::internal::GetCapturedStderr();
    for (const char* gone : {"Qh.bmp", "play.bmp", "puntentelling_aan.bmp"})
        EXPECT_NE(said.find(gone), std::string::npos) << gone;
    EXPECT_EQ(said.find("Qs.bmp"), std::string::npos) << "only what is missing";
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line";
    EXPECT_EQ(platform::headless::messageBoxCount(), boxes + 1);
    EXPECT_EQ(platform::headless::lastMessageBox() + "\n", said);
}

// Every picture the game ships is one the start checks for, so a new picture cannot be left out
// of the list; only the window icon is optional.
TEST_F(Places, EveryShippedPictureIsCheckedAtStart) {
    install("data");
    std::vector<std::string> gone;
    for (const auto& entry : fs::directory_iterator(root_ / "data")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".bmp" || name == "intro.bmp" || name == "icon.bmp")
            continue;
        fs::remove(entry.path());
        gone.push_back(name);
    }
    ASSERT_FALSE(gone.empty());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(vorlan::choosePlaces());
    const std::string said = testing::internal::GetCapturedStderr();
    for (const std::string& name : gone)
        EXPECT_NE(said.find(name), std::string::npos) << name << " is not checked at start";
}

} // namespace

// The manual page names every line of the settings page, so a new setting cannot be left out of
// it as the strong switch once stayed in it after the page replaced it.
TEST(Manual, NamesEverySettingOfThePage) {
    std::ifstream in(VORLAN_SOURCE_DIR "/desktop/vorlan.6.in");
    ASSERT_TRUE(in);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    for (const settings::Row& row : settings::TABLE) {
        const std::string named = std::string(".B ") + row.label;
        EXPECT_EQ(std::ranges::count(lines, named), 1) << row.label;
    }
}

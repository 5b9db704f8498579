// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/datafiles.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Four small folders, one for each place a bare name is looked for, with the working directory
// in the first: w (working directory), e (VORLAN_DATADIR), i (the installed data folder) and
// x (share/vorlan beside the executable's folder x/bin).
class Places : public ::testing::Test {
  protected:
    void SetUp() override {
        old_ = fs::current_path();
        char pattern[] = "/tmp/vorlan_datafiles_XXXXXX";
        root_ = mkdtemp(pattern);
        for (const char* f : {"w", "e", "i", "x/bin", "x/share/vorlan"})
            fs::create_directories(root_ / f);
        fs::current_path(root_ / "w");
        datafiles::useFolders(datafiles::searchFolders(folder('e').c_str(), folder('i'),
                                                       (root_ / "x" / "bin").string()));
    }
    void TearDown() override {
        datafiles::useFolders({datafiles::WORKING_DIR});
        fs::current_path(old_);
        fs::remove_all(root_);
    }
    std::string folder(char place) const {
        return place == 'x' ? (root_ / "x" / "share" / "vorlan").string()
                            : (root_ / std::string(1, place)).string();
    }
    void put(char place, const std::string& name, const std::string& text = "x") const {
        std::ofstream(fs::path(folder(place)) / name, std::ios::binary) << text;
    }
    fs::path old_;
    fs::path root_;
};

TEST_F(Places, TheFirstFolderHoldingTheNameWins) {
    struct Case {
        const char* holders; // the places that hold the file
        char found;          // the place it is taken from; 0 for nowhere
    };
    const Case cases[] = {{"weix", 'w'}, {"eix", 'e'}, {"ix", 'i'}, {"x", 'x'},
                          {"wx", 'w'},   {"ex", 'e'},  {"ei", 'e'}, {"", 0}};
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "pic" + std::to_string(n++) + ".bmp";
        for (const char* p = c.holders; *p != '\0'; ++p)
            put(*p, name);
        // The working directory keeps the bare name, as every open always had it.
        const std::string expected =
            c.found == 0 || c.found == 'w' ? name : (fs::path(folder(c.found)) / name).string();
        EXPECT_EQ(datafiles::find(name.c_str()), expected) << c.holders;
    }
}

TEST_F(Places, OnlyFilesCountAndPathsStayAsGiven) {
    fs::create_directory(fs::path(folder('w')) / "pic.bmp");
    put('i', "pic.bmp");
    EXPECT_EQ(datafiles::find("pic.bmp"), (fs::path(folder('i')) / "pic.bmp").string());
    put('e', "deep.bmp");
    EXPECT_EQ(datafiles::find("sub/deep.bmp"), "sub/deep.bmp");
    EXPECT_EQ(datafiles::find("/nowhere/deep.bmp"), "/nowhere/deep.bmp");
}

TEST_F(Places, PicturesAreReadFromTheFolderFound) {
    fs::copy_file(VORLAN_ASSETS_DIR "/backDr.bmp", fs::path(folder('x')) / "backDr.bmp");
    platform::Image picture;
    EXPECT_TRUE(platform::loadPicture("backDr.bmp", 50, 70, picture));
    EXPECT_EQ(picture.width, 50u);
    // The working directory comes first: a broken copy there is the one read.
    put('w', "backDr.bmp", "BM not a picture");
    EXPECT_FALSE(platform::loadPicture("backDr.bmp", 50, 70, picture));
}

TEST(SearchFolders, EmptyPlacesAreSkippedAndNoFolderComesTwice) {
    using V = std::vector<std::string>;
    EXPECT_EQ(datafiles::searchFolders(nullptr, "/usr/share/vorlan", "/usr/bin"),
              (V{".", "/usr/share/vorlan"}));
    EXPECT_EQ(datafiles::searchFolders("", "/usr/share/vorlan", "/opt/v/bin"),
              (V{".", "/usr/share/vorlan", "/opt/v/share/vorlan"}));
    EXPECT_EQ(datafiles::searchFolders("/d", "", ""), (V{".", "/d"}));
}

} // namespace

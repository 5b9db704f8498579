// SPDX-License-Identifier: GPL-3.0-or-later
// A process that saves games in a loop is killed at random moments; whatever moment the kill
// comes, "save.txt" loads as one of the games it was saving, never as a broken file.
#include "persistence/savefile.h"
#include "tools/fuzz/sample_games.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

bool store(const samples::Game& g) {
    return fileSystem::prepareSave() &&
           fileSystem::writeInFile(g.deck, g.pile, g.slagen, g.first, g.gaan, g.name.data(),
                                   g.punten, g.tabel);
}

bool load(samples::Game& g) {
    return fileSystem::readFromFile(g.deck, g.pile, g.slagen, g.first, g.gaan, g.name, g.punten,
                                    g.tabel);
}

// The saving process: the two games one after the other, for ever.
[[noreturn]] void saveForEver(const samples::Game& a, const samples::Game& b) {
    for (unsigned i = 0;; ++i)
        if (!store(i % 2 == 0 ? b : a)) _exit(3);
}

// The unfinished new files a killed save left behind, removed; how many there were.
int removeTemporaryFiles() {
    int found = 0;
    for (const auto& entry : fs::directory_iterator(".")) {
        if (entry.path().filename().string().rfind("save.txt.", 0) != 0) continue;
        fs::remove(entry.path());
        ++found;
    }
    return found;
}

class KillSave : public ::testing::Test {
  protected:
    void SetUp() override {
        home_ = fs::current_path();
        std::string path = (fs::temp_directory_path() / "vorlan-kill-XXXXXX").string();
        ASSERT_NE(mkdtemp(path.data()), nullptr);
        dir_ = path;
        fs::current_path(dir_);
    }
    void TearDown() override {
        fs::current_path(home_);
        fs::remove_all(dir_);
    }

  private:
    fs::path home_;
    fs::path dir_;
};

TEST_F(KillSave, SaveFileIsAlwaysTheOldOrTheNewGame) {
    const samples::Game a = samples::make(11, 4, game::SOLO, "ANNA");
    const samples::Game b = samples::make(12, 7, game::MISERIE, "BERTRAND DE LANGE");
    ASSERT_FALSE(samples::same(a, b));
    ASSERT_TRUE(store(a));

    std::mt19937 rng(20240611);
    // Up to a few saves' time, so that the kills fall in every step of a save.
    std::uniform_int_distribution<int> pause(0, 6000);
    int seenA = 0, seenB = 0, halfWritten = 0;
    constexpr int KILLS = 500;
    for (int k = 0; k < KILLS; ++k) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveForEver(a, b);
        std::this_thread::sleep_for(std::chrono::microseconds(pause(rng)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the saving process stopped by itself, status " << status;
        halfWritten += removeTemporaryFiles();

        samples::Game got;
        ASSERT_TRUE(load(got)) << "save.txt does not load after kill " << k;
        const bool isA = samples::same(got, a);
        const bool isB = samples::same(got, b);
        ASSERT_TRUE(isA || isB) << "save.txt holds neither game after kill " << k;
        seenA += isA ? 1 : 0;
        seenB += isB ? 1 : 0;
    }
    // The kills really came while saving went on: both games were found, and some kills left
    // an unfinished new file behind.
    EXPECT_GT(seenA, 0);
    EXPECT_GT(seenB, 0);
    EXPECT_GT(halfWritten, 0);
    std::printf("kills %d: old/new game A %d, B %d, unfinished file left %d times\n", KILLS, seenA,
                seenB, halfWritten);
}

// Unfinished new files that kills left long ago (and the fixed name of earlier versions) do not
// stop the next save, which clears them away; a recent one may be another copy's save in
// progress and stays.
TEST_F(KillSave, LeftOverUnfinishedFilesDoNotStopTheNextSave) {
    const samples::Game a = samples::make(21, 2, game::VRAGEN, "ANNA");
    ASSERT_TRUE(store(a));
    for (const char* name : {"save.txt.new", "save.txt.Ab12Cd", "save.txt.Zz99Yy"}) {
        std::FILE* f = std::fopen(name, "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("  0 13 0 1", f);
        std::fclose(f);
    }
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time("save.txt.Ab12Cd", longAgo);
    const samples::Game b = samples::make(22, 9, game::ABONDANCE, "BERT");
    ASSERT_TRUE(store(b));
    samples::Game got;
    ASSERT_TRUE(load(got));
    EXPECT_TRUE(samples::same(got, b));
    EXPECT_FALSE(fs::exists("save.txt.new"));
    EXPECT_FALSE(fs::exists("save.txt.Ab12Cd"));
    EXPECT_TRUE(fs::exists("save.txt.Zz99Yy"));
}

} // namespace

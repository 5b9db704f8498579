// SPDX-License-Identifier: GPL-3.0-or-later
// vorlan-soak: plays many whole runs of the game on the headless backend in virtual time and
// checks the game's invariants after every deal and every trick.
//
//   vorlan-soak [--player careful|chaos|both] [--seed N] [--count N] [--run-seed S]
//               [--assets DIR] [--keep-going]
//
// --count is the number of runs of the program (intro, menu, games, quit); a careful run plays
// one game, a chaotic one up to two. --run-seed repeats the single run a violation reported.
// Exit status 0 without violations, 1 with, 2 for wrong arguments.
//
// For looking at a run by hand: VORLAN_SOAK_TRACE=1 prints every contract and trick (=2 also
// every sleep of the program), VORLAN_SOAK_PNG=/absolute/file.png receives the frame shown at
// a violation (and a copy of save.txt beside it), or with VORLAN_SOAK_SHOT=ms the frame shown
// at that game time.
#include "tools/soak/player.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#ifndef VORLAN_ASSETS_DIR
#define VORLAN_ASSETS_DIR "assets"
#endif

namespace fs = std::filesystem;

namespace {

struct Options {
    std::string player = "both";
    std::uint64_t seed = 1;
    std::uint64_t count = 100;
    bool single = false;
    std::uint64_t runSeed = 0;
    std::string assets = VORLAN_ASSETS_DIR;
    bool keepGoing = false;
};

std::uint64_t splitmix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--player" && hasValue)
            o.player = argv[++i];
        else if (a == "--seed" && hasValue)
            o.seed = std::strtoull(argv[++i], nullptr, 0);
        else if (a == "--count" && hasValue)
            o.count = std::strtoull(argv[++i], nullptr, 0);
        else if (a == "--run-seed" && hasValue)
            o.single = true, o.runSeed = std::strtoull(argv[++i], nullptr, 0);
        else if (a == "--assets" && hasValue)
            o.assets = argv[++i];
        else if (a == "--keep-going")
            o.keepGoing = true;
        else
            return false;
    }
    return o.player == "careful" || o.player == "chaos" || o.player == "both";
}

void progress(std::uint64_t done, std::uint64_t total, const soak::Stats& s, double seconds) {
    constexpr int WIDTH = 40;
    const int filled = total == 0 ? WIDTH : static_cast<int>(WIDTH * done / total);
    std::printf("\r[%.*s%*s] %llu/%llu runs, %llu games, %llu violations, %.1f games/s ", filled,
                "########################################", WIDTH - filled, "",
                static_cast<unsigned long long>(done), static_cast<unsigned long long>(total),
                static_cast<unsigned long long>(s.games),
                static_cast<unsigned long long>(s.violations),
                seconds > 0 ? static_cast<double>(s.games) / seconds : 0.0);
    std::fflush(stdout);
}

void summary(const char* who, const soak::Stats& s) {
    const double seconds = s.seconds;
    static const char* const modes[] = {"WACHT",     "PAS",       "VRAGEN",      "MISERIE",
                                        "ABONDANCE", "GRMISERIE", "ABONDANCE12", "TROEL",
                                        "BLMISERIE", "SOLO",      "SOLOSLIM"};
    auto u = [](std::uint64_t v) { return static_cast<unsigned long long>(v); };
    std::printf("%s player: %llu runs, %llu games (%llu played to 50, %llu left with quit), "
                "%llu deals, %llu tricks\n",
                who, u(s.runs), u(s.games), u(s.gamesFinished), u(s.quits), u(s.deals),
                u(s.tricks));
    std::printf("  saves %llu, loads %llu, windows closed %llu, rules visits %llu, real points "
                "%llu, hidden decks %llu, reviews %llu, practice deals %llu\n",
                u(s.saves), u(s.loads), u(s.closes), u(s.rules), u(s.realPoints), u(s.hiddenDecks),
                u(s.reviews), u(s.practices));
    std::printf("  contracts (made by the first player / played):");
    for (std::size_t m = 2; m <= 10; ++m)
        if (s.contracts[m] > 0)
            std::printf(" %s %llu/%llu", modes[m], u(s.made[m]), u(s.contracts[m]));
    std::printf("\n  violations %llu; %.1f s, %.2f games/s, %.0f hours of game time\n",
                u(s.violations), seconds, seconds > 0 ? static_cast<double>(s.games) / seconds : 0,
                static_cast<double>(s.virtualMs) / 3.6e6);
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: vorlan-soak [--player careful|chaos|both] [--seed N] "
                             "[--count N] [--run-seed S] [--assets DIR] [--keep-going]\n");
        return 2;
    }
    const fs::path home = fs::current_path();
    std::string work;
    if (!soak::enterWorkDir(o.assets, work)) return 2;
    const bool tty = isatty(STDOUT_FILENO) != 0;
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };

    soak::Stats careful, chaos;
    const std::uint64_t runs = o.single ? 1 : o.count;
    bool stop = false;
    for (std::uint64_t i = 0; i < runs && !stop; ++i) {
        const soak::Kind kind = o.player == "careful" ? soak::Kind::Careful
                                : o.player == "chaos"
                                    ? soak::Kind::Chaos
                                    : (i % 2 == 0 ? soak::Kind::Careful : soak::Kind::Chaos);
        const std::uint64_t runSeed = o.single ? o.runSeed : splitmix(o.seed * 1000003 + i);
        soak::Stats& into = kind == soak::Kind::Careful ? careful : chaos;
        const auto before = std::chrono::steady_clock::now();
        const soak::RunResult r = soak::playRun(kind, runSeed, into);
        into.seconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
        if (r.violation) {
            if (tty) std::printf("\n");
            std::printf("%s", r.report.c_str());
            if (!o.single)
                std::printf("  it was run %llu of: vorlan-soak --player %s --seed %llu\n",
                            static_cast<unsigned long long>(i), o.player.c_str(),
                            static_cast<unsigned long long>(o.seed));
            std::fflush(stdout);
            stop = !o.keepGoing;
        }
        if (tty && (i % 8 == 0 || i + 1 == runs)) {
            soak::Stats all = careful;
            all.add(chaos);
            progress(i + 1, runs, all, elapsed());
        }
    }
    if (tty) std::printf("\n");
    if (careful.runs > 0) summary("careful", careful);
    if (chaos.runs > 0) summary("chaos", chaos);
    const std::uint64_t violations = careful.violations + chaos.violations;
    fs::current_path(home);
    fs::remove_all(work);
    return violations == 0 ? 0 : 1;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// What the whole-game tests share: the test fixture (a scratch working directory, the card
// generator started afresh, the headless window), the player installed as the sleep hook, deck
// files that prearrange a first deal, and a deal resumed with its last trick to play.
#pragma once

#include "bidding/Ask.h"
#include "bidding/selectcomputer.h"
#include "game/StandardLib.h"
#include "game/dealing.h"
#include "game/play.h"
#include "game/trickrules.h"
#include "persistence/fileSystem.h"
#include "persistence/savefile.h"
#include "tests/game/play_fixture.h"
#include "tests/game/play_player.h"
#include "tests/screens/screen_script.h"

#include <algorithm>
#include <fstream>
#include <numeric>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace playtest {

using game::card;
using game::CardAr;

// Installs the player as the sleep hook for as long as it lives.
struct Seat {
    explicit Seat(Player& p) {
        hl::setSleepHook([&p](std::uint64_t) { p.onSleep(); });
        hl::setTimeLimit(platform::nowMs() + 6ull * 3600 * 1000);
    }
    ~Seat() {
        hl::setSleepHook({});
        hl::setTimeLimit(0);
    }
};

class Play : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = enterGameDir("vorlan_play");
        StandardLib::Start();
        StandardLib::SeedPlatformRandom(2024);
        game::gMode = 0;
        game::playCards = {};
        game::playedCards = {};
        openWindow();
    }
    void TearDown() override {
        Wimdows::KillWindow();
        std::filesystem::current_path("/");
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

// The trick phase is on the screen: the table's buttons are drawn and no score sheet covers them.
inline bool tableInPlay() {
    return hl::shownPixel(60, 30) != GREEN && hl::shownPixel(105, 130) != SHEET;
}

inline void newGame() {
    game::play('S', {}, 0, {}, {}, {}, {});
}

inline bool samePack(const CardAr& a, const CardAr& b) {
    return std::equal(a.begin(), a.end(), b.begin(), [](const card& x, const card& y) {
        return x.number == y.number && x.color == y.color && x.dealed == y.dealed &&
               x.played == y.played && x.throwed == y.throwed;
    });
}

// The same hands: every card with the same owner and gone or not gone alike (cards lying on
// the table are still in their hands).
inline bool sameHands(const CardAr& a, const CardAr& b) {
    return std::equal(a.begin(), a.end(), b.begin(), [](const card& x, const card& y) {
        return x.number == y.number && x.color == y.color && x.dealed == y.dealed &&
               x.played == y.played;
    });
}

// The pile holds each card of the pack once.
inline bool pileIsWholePack() {
    std::set<std::pair<std::uint32_t, int>> seen;
    for (const card& c : game::playedCards)
        seen.insert({c.number, c.color});
    return seen.size() == 52;
}

inline std::string fileText(const char* path = "save.txt") {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A deck file: a fresh pack in which `owner` places some cards; the others go round the
// computer seats, each seat filled up to 13.
template <typename Owner> void writeDeck(const char* file, Owner owner) {
    CardAr pack{};
    std::array<int, 4> held{};
    for (std::uint32_t i = 0; i < 52; ++i) {
        pack[i] = {i % 13 + 1, static_cast<game::colorEN>(i / 13), 4, false, false};
        const int o = owner(pack[i]);
        if (o >= 0) {
            pack[i].dealed = static_cast<std::uint32_t>(o);
            ++held[static_cast<std::size_t>(o)];
        }
    }
    std::uint32_t next = 1;
    for (card& c : pack) {
        if (c.dealed != 4) continue;
        while (held[next] >= 13)
            next = next % 3 + 1;
        c.dealed = next;
        ++held[next];
        next = next % 3 + 1;
    }
    std::string text;
    fileSystem::saveCards(pack, text);
    std::ofstream(file, std::ios::binary) << text;
}

// The human holds every two, three and four and the five of clubs: a misery hand, while the
// computers share the high cards and have no misery or abondance of their own.
inline void writeMiseryDeck() {
    writeDeck("test.txt", [](const card& c) {
        return c.number <= 3 || (c.number == 4 && c.color == game::KLAV) ? 0 : -1;
    });
}

// The human holds three aces with low clubs and diamonds; DESCAN holds the ace of hearts.
inline void writeTroelDeck() {
    writeDeck("troel.txt", [](const card& c) {
        if (c.number == 13) return c.color == game::HART ? 2 : 0;
        if ((c.color == game::KLAV || c.color == game::KOEK) && c.number <= 5) return 0;
        return -1;
    });
}

// A deal with one trick to play: every seat holds its 13 cards of a fresh pack dealt round
// the table and has given the first 12 to tricks, which the pile holds in the order `order`
// (a permutation of 0..47; empty for pack order). VRAGEN asked alone by FINRO, no trick yet.
struct LastTrick {
    CardAr pack{};
    CardAr pile{};
};

inline LastTrick lastTrick(const std::vector<std::size_t>& order = {}) {
    LastTrick s;
    std::array<int, 4> given{};
    std::vector<card> gone, left;
    for (std::uint32_t i = 0; i < 52; ++i) {
        s.pack[i] = {i % 13 + 1, static_cast<game::colorEN>(i / 13), i % 4, false, false};
        s.pack[i].played = given[i % 4]++ < 12;
        (s.pack[i].played ? gone : left).push_back(s.pack[i]);
    }
    for (std::size_t k = 0; k < 48; ++k)
        s.pile[k] = gone[order.empty() ? k : order[k]];
    // The last trick is gathered in pack order.
    for (std::size_t k = 0; k < 4; ++k) {
        s.pile[48 + k] = left[k];
        s.pile[48 + k].played = false;
        s.pile[48 + k].throwed = true;
    }
    return s;
}

// A deal interrupted by a save after `tricks` tricks, played by legal cards of the given seed:
// the pack and pile as the save holds them, the tricks per seat, the leader of the interrupted
// trick, and the tricks as they went.
struct SavedPlay {
    CardAr pack{};
    CardAr pile{};
    game::puntenAr taken{};
    std::uint32_t leader = 0;
    std::vector<fileSystem::HistoryTrick> tricks;
};

inline SavedPlay playedUntilSave(unsigned seed, std::uint32_t tricks, game::colorEN trump,
                                 game::modesEN mode, std::uint32_t leader) {
    std::mt19937 rng(seed);
    SavedPlay s;
    for (std::uint32_t i = 0; i < 52; ++i)
        s.pack[i] = {i % 13 + 1, static_cast<game::colorEN>(i / 13), 0, false, false};
    std::array<std::uint32_t, 52> owner{};
    for (std::uint32_t i = 0; i < 52; ++i)
        owner[i] = i / 13;
    std::shuffle(owner.begin(), owner.end(), rng);
    for (std::uint32_t i = 0; i < 52; ++i)
        s.pack[i].dealed = owner[i];
    std::uint32_t gathered = 0;
    for (std::uint32_t t = 0; t < tricks; ++t) {
        fileSystem::HistoryTrick trick;
        trick.leader = leader;
        for (std::uint32_t k = 0; k < 4; ++k) {
            const std::uint32_t seat = (leader + k) % 4;
            std::vector<std::uint32_t> legal;
            for (std::uint32_t i = 0; i < 52; ++i)
                if (game::mayPlay(s.pack, seat, i, leader)) legal.push_back(i);
            const std::uint32_t c =
                legal[std::uniform_int_distribution<std::size_t>(0, legal.size() - 1)(rng)];
            s.pack[c].throwed = true;
            trick.cards[k] = c;
        }
        trick.winner = game::trickWinner(s.pack, trump, mode, leader);
        // The pile gathers a trick in pack order, as the table does.
        for (card& c : s.pack) {
            if (!c.throwed) continue;
            c.throwed = false;
            c.played = true;
            s.pile[gathered++] = c;
        }
        ++s.taken[trick.winner];
        leader = trick.winner;
        s.tricks.push_back(trick);
    }
    s.leader = leader;
    return s;
}

// A contract in hearts needing eight tricks.
inline game::choice heartsForEight(game::modesEN mode, std::array<std::uint32_t, 4> players) {
    game::choice gaan{};
    gaan.mode = mode;
    gaan.kind = game::HART;
    gaan.player = players;
    gaan.special = 8;
    return gaan;
}

// Resumes the last trick of a deal, in FINRO's asking contract unless another is given.
inline void resumeLastTrick(game::puntenAr totals, const LastTrick& s = lastTrick(),
                            const game::choice& gaan = heartsForEight(game::VRAGEN, {1, 4, 4, 4}),
                            std::uint32_t first = 0, const game::bijhoudenpuntenAR& sheet = {}) {
    game::playCards = s.pack;
    game::playedCards = s.pile;
    game::play('L', {4, 0, 4, 4}, first, gaan, {'Z', 'O', 'E'}, totals, sheet);
}

inline std::array<std::uint32_t, 52> owners(const CardAr& pack) {
    std::array<std::uint32_t, 52> o{};
    for (std::size_t i = 0; i < 52; ++i)
        o[i] = pack[i].dealed;
    return o;
}

} // namespace playtest

// SPDX-License-Identifier: GPL-3.0-or-later
// Test helpers for the bidding screen: an open headless table, a player who clicks the places
// he is given whenever the screen waits for him, pixel checks and packs with wanted bids.
#pragma once

#include "bidding/Ask.h"
#include "platform/headless.h"
#include "screens/design.h"
#include "tools/scripted/player.h"
#include "tools/scripted/reader.h"
#include "wimdows/Wimdows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <unistd.h>
#include <vector>

namespace asktest {

struct Point {
    std::int32_t x;
    std::int32_t y;
};

// The middle of each place a player clicks on the bidding screen.
namespace at {
constexpr Point WACHT{171, 195};
constexpr Point VRAGEN{171, 260};
constexpr Point MISERIE{171, 325};
constexpr Point ABONDANCE{171, 390};
constexpr Point GRMISERIE{171, 455};
constexpr Point ABONDANCE12{469, 195};
constexpr Point BLMISERIE{469, 260};
constexpr Point SOLO{469, 325};
constexpr Point SOLOSLIM{469, 390};
constexpr Point PAS{469, 455};
constexpr Point CLUBS{323, 258};
constexpr Point DIAMONDS{382, 323};
constexpr Point SPADES{323, 392};
constexpr Point HEARTS{268, 323};
constexpr Point ARROW{415, 514};
constexpr Point CROSS{475, 514};
constexpr Point NOWHERE{60, 60};
} // namespace at

// The mode buttons in modesEN order (TROEL has none), and the aces in suit order.
constexpr Point buttonOf(game::modesEN m) {
    constexpr Point places[] = {at::WACHT,     at::PAS,       at::VRAGEN,      at::MISERIE,
                                at::ABONDANCE, at::GRMISERIE, at::ABONDANCE12, at::NOWHERE,
                                at::BLMISERIE, at::SOLO,      at::SOLOSLIM};
    return places[m];
}
constexpr Point aceOf(game::colorEN s) {
    constexpr Point places[] = {at::CLUBS, at::DIAMONDS, at::SPADES, at::HEARTS};
    return places[s];
}

using scripted::block;
using scripted::GREEN;
using scripted::RED;

inline bool isGreen(Point p) {
    return scripted::isGreen(p.x, p.y);
}

// Pixels of the shown frame in a rectangle (both corners included) that look like the bidding's
// blue text, or that have one colour.
inline int bluePixels(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    return scripted::pixelsWhere(x0, y0, x1, y1, scripted::bluish);
}
inline int pixelsOf(std::uint32_t color, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                    std::int32_t y1) {
    const std::vector<std::uint32_t> v = block(x0, y0, x1, y1);
    return static_cast<int>(std::count(v.begin(), v.end(), color));
}

// The player. Whenever the screen starts waiting for the left button (it sleeps 2 ms or less
// in a row), he presses the next place of his list, and releases it at the following sleep.
struct Player {
    std::deque<Point> clicks;
    std::function<void(int wait)> onWait; // called when a wait begins, before the press
    std::function<void()> onSleep;        // called at every sleep of the screen
    std::uint32_t thinkMs = 0;            // how long he looks at each panel before pressing
    int waits = 0;
    std::uint32_t longestPollStep = 0;
    std::uint64_t last = 0;
    std::uint64_t waitStart = 0;
    bool polling = false;
    scripted::Press held;
};

struct PlayerStuck {};

inline void step(Player& p, std::uint64_t now) {
    const std::uint64_t delta = now - p.last;
    p.last = now;
    if (p.onSleep) {
        p.onSleep();
    }
    if (p.held.release()) {
        return;
    }
    const bool polling = delta >= 1 && delta <= 2;
    if (!polling) {
        p.polling = false;
        return;
    }
    p.longestPollStep =
        std::max<std::uint32_t>(p.longestPollStep, static_cast<std::uint32_t>(delta));
    if (!p.polling) {
        p.polling = true;
        p.waitStart = now;
        ++p.waits;
        if (p.onWait) {
            p.onWait(p.waits);
        }
    }
    if (now - p.waitStart < p.thinkMs) {
        return;
    }
    if (p.clicks.empty()) {
        // Nobody would ever answer: a test that meant to be done must not hang.
        if (now - p.waitStart > 60000) {
            throw PlayerStuck{};
        }
        return;
    }
    const Point next = p.clicks.front();
    p.clicks.pop_front();
    p.held.press(next.x, next.y);
}

// The player at seat 0, bidding on the bidding screen; the bidding never asks it for a card.
class ScreenSeat : public Ask::ScreenBids {
  public:
    std::uint32_t throwAway(const seats::ThrowQuestion&) override { return game::NOCARD; }
    std::uint32_t card(const seats::CardQuestion&) override { return game::NOCARD; }
};

// An open table with the player's hook installed and the seats taken, the player at seat 0 and
// the built-in players (or, when a test says so, the strong ones) at the others; the pictures
// load from the assets folder.
class Table : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(chdir(VORLAN_ASSETS_DIR), 0);
        platform::headless::reset();
        platform::headless::setTimeLimit(3'600'000);
        Wimdows::Window("Vorlan", 650, 650);
        ASSERT_EQ(Wimdows::State(), Wimdows::STATE_ACTIVE);
        Wimdows::SetBuffering(true);
        design::DrawPlay();
        player = std::make_shared<Player>();
        std::shared_ptr<Player> p = player;
        hook = std::make_unique<scripted::SleepHook>([p](std::uint64_t now) { step(*p, now); });
    }
    void TearDown() override {
        hook.reset();
        Wimdows::KillWindow();
        platform::headless::reset();
    }
    void play(std::initializer_list<Point> places) {
        player->clicks.insert(player->clicks.end(), places.begin(), places.end());
    }
    // A new deal is told: the strong player forgets the last deal's bids.
    static void tellDeal() {
        events::Event e;
        e.kind = events::Kind::DEAL;
        e.seenBy = events::NO_SEAT;
        events::tell(e);
    }
    // The computer seats become the strong players.
    void seatStrongPlayers() {
        sitting.reset();
        computers = seats::Computers(true);
        sitting = std::make_unique<seats::Sitting>(lineup());
    }
    seats::Lineup lineup() {
        return {&screen, computers.seat[1].get(), computers.seat[2].get(), computers.seat[3].get()};
    }
    std::shared_ptr<Player> player;
    std::unique_ptr<scripted::SleepHook> hook;
    ScreenSeat screen;
    seats::Computers computers{false};
    std::unique_ptr<seats::Sitting> sitting = std::make_unique<seats::Sitting>(lineup());
};

// A dealt pack in the fresh order (suit by suit, two up to ace) with the owners of a random deal.
inline game::CardAr randomPack(std::mt19937& rng) {
    std::array<std::uint32_t, 52> owner{};
    for (std::uint32_t i = 0; i < 52; ++i) {
        owner[i] = i / 13;
    }
    std::shuffle(owner.begin(), owner.end(), rng);
    game::CardAr pack{};
    for (std::uint32_t i = 0; i < 52; ++i) {
        pack[i] =
            game::card{i % 13 + 1, static_cast<game::colorEN>(i / 13), owner[i], false, false};
    }
    return pack;
}

// What the computer players will bid with a pack, and its troel.
struct Deal {
    game::CardAr pack;
    Ask::TroelCheck troel;
    std::array<game::choice, 4> select; // indices 1..3
};

// The first random deal (fixed seed) that fits the wanted bids; fails the test if none turns up.
inline Deal findDeal(const std::function<bool(const Deal&)>& fits, std::uint32_t seed = 7) {
    std::mt19937 rng(seed);
    for (int tries = 0; tries < 3'000'000; ++tries) {
        Deal d{};
        d.pack = randomPack(rng);
        d.troel = Ask::CheckTroel(d.pack);
        for (std::uint32_t s = 1; s <= 3; ++s) {
            d.select[s] = Ask::selectcomputer(d.pack, s);
        }
        if (fits(d)) {
            return d;
        }
    }
    ADD_FAILURE() << "no deal with the wanted bids";
    return Deal{};
}

inline int computersBidding(const Deal& d, game::modesEN mode) {
    int n = 0;
    for (std::uint32_t s = 1; s <= 3; ++s) {
        n += d.select[s].mode == mode ? 1 : 0;
    }
    return n;
}

inline bool noTroel(const Deal& d) {
    return d.troel[0] == game::NOPLAYER;
}

// A bid of a mode in a suit, with up to two players and the tricks it needs.
inline game::choice bid(game::modesEN mode, game::colorEN kind = game::KLAV, std::uint32_t p0 = 4,
                        std::uint32_t p1 = 4, std::int32_t special = 0) {
    game::choice c{};
    c.mode = mode;
    c.kind = kind;
    c.player = {p0, p1, 4, 4};
    c.special = special;
    return c;
}

inline const std::vector<game::modesEN> allButtons{
    game::WACHT,     game::PAS,         game::VRAGEN,    game::MISERIE, game::ABONDANCE,
    game::GRMISERIE, game::ABONDANCE12, game::BLMISERIE, game::SOLO,    game::SOLOSLIM};

// The mode buttons the screen shows: those whose place is not plain table green.
inline std::set<game::modesEN> visibleButtons() {
    std::set<game::modesEN> shown;
    for (game::modesEN m : allButtons) {
        if (!isGreen(buttonOf(m))) {
            shown.insert(m);
        }
    }
    return shown;
}

} // namespace asktest

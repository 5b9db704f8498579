// SPDX-License-Identifier: GPL-3.0-or-later
// The scripted player's hands: the hook that runs it at every sleep of the program's main thread,
// a press that lasts until the next sleep, a limit on virtual time, and the cards of the human's
// hand it may play, as a player sees them on the table.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace scripted {

// Runs step at every sleep of the main thread from construction to destruction.
class SleepHook {
  public:
    explicit SleepHook(std::function<void(std::uint64_t nowMs)> step);
    ~SleepHook();
    SleepHook(const SleepHook&) = delete;
    SleepHook& operator=(const SleepHook&) = delete;
};

// A left press held until the player's next move, as a real press lasts a moment: the screens
// that poll the button see it down at one sleep and up at the next.
class Press {
  public:
    void press(std::int32_t x, std::int32_t y);
    // Releases a held press; true when there was one (it is the player's move at this sleep).
    bool release();

  private:
    bool holding_ = false;
    std::int32_t x_ = 0, y_ = 0;
};

// A limit on the virtual time from the first sleep seen: once it is passed the window is closed,
// so that a screen which never returns fails instead of hanging.
class TimeLimit {
  public:
    explicit TimeLimit(std::uint64_t limitMs) : limit_(limitMs) {}
    // Whether the limit is passed at now (or the caller's own limit is, with over); the window
    // is closed the first time.
    bool reached(std::uint64_t now, bool over = false);
    bool timedOut() const { return timedOut_; }
    std::uint64_t limit() const { return limit_; }

  private:
    std::uint64_t limit_;
    std::uint64_t start_ = 0;
    bool timedOut_ = false;
};

// The places in the human's hand (0-based, played cards counted) of the cards he holds, and of
// those he may play now: the led suit when he holds it, else any.
std::vector<std::uint32_t> heldCards();
std::vector<std::uint32_t> playableCards();

// The cards gone from the hands in the deal so far, and those lying on the table.
std::uint32_t playedCount();
std::uint32_t onTableCount();

} // namespace scripted

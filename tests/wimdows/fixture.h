// SPDX-License-Identifier: GPL-3.0-or-later
// A headless window for each test, and a left-press callback that records what it receives.
#pragma once

#include "platform/headless.h"
#include "wimdows/Wimdows.h"

#include <gtest/gtest.h>

#include <mutex>
#include <utility>
#include <vector>

namespace hl = platform::headless;

struct Press {
    std::int32_t x;
    std::int32_t y;
    bool leftDown; // MouseLeft() as the callback saw it
    bool operator==(const Press&) const = default;
};

inline std::mutex pressMutex;
inline std::vector<Press> presses;

inline void recordPress(std::int32_t x, std::int32_t y) {
    std::lock_guard lock(pressMutex);
    presses.push_back({x, y, Wimdows::MouseLeft()});
}

inline std::vector<Press> takePresses() {
    hl::drain();
    std::lock_guard lock(pressMutex);
    return std::exchange(presses, {});
}

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        hl::reset();
        takePresses();
        Wimdows::Window("Vorlan", 650, 650);
        ASSERT_EQ(Wimdows::State(), Wimdows::STATE_ACTIVE);
        hl::drain(); // the first repaint of a new window
    }
    void TearDown() override {
        Wimdows::KillWindow();
        hl::reset();
    }
};

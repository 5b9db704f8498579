// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/scripted/player.h"

#include "game/records.h"
#include "platform/headless.h"

#include <algorithm>
#include <utility>

namespace scripted {

namespace hl = platform::headless;

SleepHook::SleepHook(std::function<void(std::uint64_t nowMs)> step) {
    hl::setSleepHook(std::move(step));
}

SleepHook::~SleepHook() {
    hl::setSleepHook({});
}

void Press::press(std::int32_t x, std::int32_t y) {
    hl::press(x, y);
    holding_ = true;
    x_ = x;
    y_ = y;
}

bool Press::release() {
    if (!holding_) return false;
    hl::release(x_, y_);
    holding_ = false;
    return true;
}

bool TimeLimit::reached(std::uint64_t now, bool over) {
    if (start_ == 0) start_ = now + 1;
    if (now + 1 - start_ <= limit_ && !over) return false;
    if (!timedOut_) hl::closeWindow();
    timedOut_ = true;
    return true;
}

namespace {

// The cards of the human's hand that pass a test, by their place in it.
template <typename Test> std::vector<std::uint32_t> handPlaces(Test test) {
    std::vector<std::uint32_t> places;
    std::uint32_t k = 0;
    for (const game::card& c : game::playCards) {
        if (c.dealed != 0) continue;
        if (game::inHand(c) && test(c)) places.push_back(k);
        ++k;
    }
    return places;
}

} // namespace

std::vector<std::uint32_t> heldCards() {
    return handPlaces([](const game::card&) { return true; });
}

std::uint32_t playedCount() {
    return static_cast<std::uint32_t>(std::count_if(game::playCards.begin(), game::playCards.end(),
                                                    [](const game::card& c) { return c.played; }));
}

std::uint32_t onTableCount() {
    return static_cast<std::uint32_t>(
        std::count_if(game::playCards.begin(), game::playCards.end(),
                      [](const game::card& c) { return c.throwed && !c.played; }));
}

std::vector<std::uint32_t> playableCards() {
    // The t cards on the table were put there from seat 4 - t on, the leader's first.
    const std::uint32_t t = onTableCount();
    bool mustFollow = false;
    game::colorEN led = game::KLAV;
    if (t > 0 && t < 4) {
        for (const game::card& c : game::playCards)
            if (c.throwed && !c.played && c.dealed == 4 - t) led = c.color;
        for (const game::card& c : game::playCards)
            mustFollow = mustFollow || (c.dealed == 0 && game::inHand(c) && c.color == led);
    }
    return handPlaces([&](const game::card& c) { return !mustFollow || c.color == led; });
}

} // namespace scripted

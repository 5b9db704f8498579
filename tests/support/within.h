// SPDX-License-Identifier: GPL-3.0-or-later
// Waiting (really) for what another thread does, for at most a few seconds.
#pragma once

#include <chrono>
#include <thread>

namespace testsupport {

// Whether done() came to hold within a few seconds.
template <typename Done> bool within(Done done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
}

} // namespace testsupport

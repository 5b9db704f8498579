// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/StandardLib.h"

#include "game/pertable.h"

#include <chrono>
#include <iostream>
#include <random>

namespace StandardLib {

VORLAN_PER_TABLE bool gPseudoRandom = true;

namespace {

constexpr std::uint32_t FIRST_SEED = 94;
constexpr std::uint32_t MULTIPLIER = 351;
constexpr std::uint32_t INCREMENT = 138;
constexpr std::uint32_t MODULUS = 1013;
// The largest output of the generator, and the single-precision constant just below one that
// spreads its outputs over the interval without ever passing its top.
constexpr double LARGEST_OUTPUT = 1012.0;
constexpr double ALMOST_ONE = static_cast<double>(0.99999f);

VORLAN_PER_TABLE std::uint32_t gSeed = FIRST_SEED;
VORLAN_PER_TABLE std::mt19937 platform;

} // namespace

void Start() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    platform.seed(static_cast<std::uint32_t>(ticks));
    gPseudoRandom = true;
    gSeed = FIRST_SEED;
}

void SeedPlatformRandom(std::uint32_t seed) {
    platform.seed(seed);
}

std::uint32_t PseudoRandomCardGenerator() {
    std::uint32_t next = (MULTIPLIER * gSeed + INCREMENT) % MODULUS;
    // 509 maps onto itself; stepping past it keeps the sequence from standing still.
    if (next == gSeed) next = next + 1;
    gSeed = next;
    return next;
}

std::uint32_t RandomCard(std::uint32_t min, std::uint32_t max) {
    if (max < min) {
        std::cerr << "ERROR calling RandomCardFromInterval: min " << min << " is bigger than max "
                  << max << std::endl;
        return min;
    }
    if (gPseudoRandom) {
        const double r = PseudoRandomCardGenerator();
        const double f = (static_cast<double>(max - min) + ALMOST_ONE) / LARGEST_OUTPUT;
        return min + static_cast<std::uint32_t>(r * f);
    }
    std::uniform_int_distribution<std::uint32_t> spread(0, max - min);
    return min + spread(platform);
}

} // namespace StandardLib

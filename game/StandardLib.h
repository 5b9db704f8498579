// SPDX-License-Identifier: GPL-3.0-or-later
// The game's random source: a small generator of its own whose sequence repeats from run to
// run, and the platform generator seeded from the clock.
#pragma once

#include "game/pertable.h"

#include <cstdint>

namespace StandardLib {

// TRUE: RandomCard draws from the game's own generator; FALSE: from the platform generator.
// The first random deal of a run switches it off for good.
extern VORLAN_PER_TABLE bool gPseudoRandom;

// Module start: seeds the platform generator from the clock, switches the game's own generator
// on and sets its seed to 94.
void Start();

// A whole number in min..max. With max < min it writes the error line to standard error and
// returns min.
std::uint32_t RandomCard(std::uint32_t min, std::uint32_t max);

// The next output (0..1012) of the game's own generator; it is also its new state.
std::uint32_t PseudoRandomCardGenerator();

// Seeds the platform generator with a fixed value, so that tests and tools can repeat a run.
void SeedPlatformRandom(std::uint32_t seed);

} // namespace StandardLib

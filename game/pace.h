// SPDX-License-Identifier: GPL-3.0-or-later
// The pace of play: the one factor by which every shown pause of the game is stretched or
// shortened. Press pauses, polling and the intro keep their own times.
#pragma once

#include "persistence/settings.h"

#include <cstdint>

namespace game {

enum class Pace : std::uint8_t { RUSTIG, NORMAAL, SNEL };

// The factor in thousandths: rustig 1.6, normaal 1.0 (the game's own timing), snel 0.35.
constexpr std::uint32_t paceFactor(Pace pace) {
    switch (pace) {
    case Pace::RUSTIG:
        return 1600;
    case Pace::SNEL:
        return 350;
    default:
        return 1000;
    }
}

// A shown pause of ms at the given pace, rounded to the nearest millisecond.
constexpr std::uint32_t paced(std::uint32_t ms, Pace pace) {
    return static_cast<std::uint32_t>((std::uint64_t{ms} * paceFactor(pace) + 500) / 1000);
}

// The pace the player chose.
inline Pace chosenPace() {
    return static_cast<Pace>(settings::value(settings::SNELHEID));
}

} // namespace game

// SPDX-License-Identifier: GPL-3.0-or-later
// Module intro: the opening picture, uncovered as if written, until a key is pressed.
#pragma once

namespace intro {

// The intro's picture, which every start of the game needs.
inline constexpr const char* INTRO_PICTURE = "intro.bmp";

void playIntro();

} // namespace intro

// Module intro: the opening picture, uncovered as if written, until a key is pressed.
#pragma once

namespace intro {

void playIntro();

} // namespace intro

// SPDX-License-Identifier: GPL-3.0-or-later
// Both backends stop the program when no font can be found: the game cannot show its texts.
#pragma once

#include "platform/common.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform::common {

inline void requireFonts() {
    std::string error;
    if (loadFonts(error)) return;
    const std::string line = "Vorlan cannot start: " + error +
                             ". Install the DejaVu fonts (fonts-dejavu-core) and try again.";
    std::fprintf(stderr, "%s\n", line.c_str());
    platform::messageBox(line.c_str(), "Error");
    std::exit(1);
}

} // namespace platform::common

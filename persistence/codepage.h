// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own texts are single bytes in the window code page of the original platform:
// Latin-1, with typographic marks such as the dash in 0x80..0x9F. The files that other programs
// read (the history, the coach's marks) and the renderer take UTF-8. A library of its own,
// standing on nothing, so that the platform and the files convert the same way.
#pragma once

#include <string>
#include <string_view>

namespace codepage {

// The text in UTF-8.
std::string toUtf8(std::string_view text);

// The UTF-8 text in the game's code page, a character it has no byte for as '?'. False, and out
// untouched, when text is not UTF-8 (a file of an older version holds the code page's bytes).
bool fromUtf8(std::string_view text, std::string& out);

// The text of a file that may hold either: UTF-8 converted, anything else taken as it stands.
std::string fromFile(std::string_view text);

} // namespace codepage

// SPDX-License-Identifier: GPL-3.0-or-later
// The player's own folders of the game, by the XDG base-directory rule: the variable's value
// when it is an absolute path (a relative one is ignored), else its default below the home
// folder. The home is HOME when that is an absolute path, else the one the password database
// gives the user. A library of its own, standing on nothing, so that the settings, the save
// folder and the finder of the game's files all ask the same question the same way.
#pragma once

#include <string>

namespace xdg {

// The two kinds of folder the game keeps files in.
enum class Kind { Config, Data };

// The game's folder of that kind for this process: ${XDG_CONFIG_HOME:-~/.config}/vorlan or
// ${XDG_DATA_HOME:-~/.local/share}/vorlan; empty when no absolute folder can be found.
std::string gameFolder(Kind kind);

// The same from given values (null or empty meaning unset): the variable's value, HOME and the
// home of the user's account.
std::string gameFolder(Kind kind, const char* variable, const char* home, const char* accountHome);

// The home folder in the password database for this process's user; empty when there is none.
std::string accountHome();

} // namespace xdg

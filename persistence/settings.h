// SPDX-License-Identifier: GPL-3.0-or-later
// The player's settings, kept between runs in a small text file of its own:
// ${XDG_CONFIG_HOME:-$HOME/.config}/vorlan/settings.txt.
#pragma once

#include <string>

namespace fileSystem {

struct Settings {
    bool sterkeSpelers = false; // the computer seats are the strong players
    bool tips = true;           // the coach may give advice
};

// The settings file's path; empty when neither XDG_CONFIG_HOME nor HOME is set.
std::string settingsPath();

// The settings in the file; a missing or damaged file gives the defaults.
Settings readSettings(const std::string& path);

// Writes the settings to a temporary file beside path and renames it over path, so that the file
// is always either the old one or the new one whole; makes the folder when it is missing.
bool writeSettings(const std::string& path, const Settings& settings);

} // namespace fileSystem

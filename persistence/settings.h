// SPDX-License-Identifier: GPL-3.0-or-later
// The player's settings, kept between runs in a small text file of its own:
// ${XDG_CONFIG_HOME:-~/.config}/vorlan/settings.txt.
#pragma once

#include <cstddef>
#include <string>

namespace fileSystem {

struct Settings {
    bool sterkeSpelers = false; // the computer seats are the strong players
};

// The settings file's path; empty when no absolute config folder can be found.
std::string settingsPath();

// A settings file is a few lines; anything longer was not written by the game.
inline constexpr std::size_t LARGEST_SETTINGS_FILE = 4096;

// The settings a file's text gives; damaged text gives the defaults.
Settings parseSettings(const std::string& text);

// The text of the file that parseSettings reads back as settings.
std::string formatSettings(const Settings& settings);

// The settings in the file. Only a regular file of at most LARGEST_SETTINGS_FILE bytes is read,
// without waiting; a missing, damaged, oversized or special file gives the defaults.
Settings readSettings(const std::string& path);

// Writes the settings to a temporary file of its own beside path, flushes it to disk and renames
// it over path, so that the file is always either the old one or the new one whole; makes the
// folder when it is missing. False when the settings could not be kept.
bool writeSettings(const std::string& path, const Settings& settings);

} // namespace fileSystem

// SPDX-License-Identifier: GPL-3.0-or-later
// The player's settings, kept between runs in a small text file of its own:
// ${XDG_CONFIG_HOME:-~/.config}/vorlan/settings.txt, one "key value" line per setting.
#pragma once

#include "game/pace.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace fileSystem {

// The defaults are the game as it always played: built-in opponents at the normal pace, nothing
// played automatically, the two-colour deck.
struct Settings {
    bool sterkeSpelers = false; // the computer seats are the strong players
    game::Pace pace = game::Pace::NORMAAL;
    bool autoSingleCard = false; // the human's only playable card is played for them
    bool finishDecided = false;  // a deal whose points are fixed is played out quickly
    bool tips = true;            // the coach may give advice
    bool realPoints = false;     // zero-sum scoring
    bool fourColourDeck = false;

    bool operator==(const Settings&) const = default;
};

// The settings a file's text holds. A file that only has some of the lines (as the first
// programs wrote, with the strong switch alone) keeps the defaults for the others; a line it
// does not know is passed over; a known key with a value it may not have, a key given twice or
// a line that is not one key and one value makes the whole text damaged: the defaults.
Settings parseSettings(std::string_view text);

// The text of the settings file, every setting on its own line.
std::string formatSettings(const Settings& settings);

// The settings file's path; empty when no absolute config folder can be found.
std::string settingsPath();

// A settings file is a few lines; anything longer was not written by the game.
inline constexpr std::size_t LARGEST_SETTINGS_FILE = 4096;

// The settings in the file. Only a regular file of at most LARGEST_SETTINGS_FILE bytes is read,
// without waiting; a missing, damaged, oversized or special file gives the defaults.
Settings readSettings(const std::string& path);

// Writes the settings to a temporary file of its own beside path, flushes it to disk and renames
// it over path, so that the file is always either the old one or the new one whole; makes the
// folder when it is missing. False when the settings could not be kept.
bool writeSettings(const std::string& path, const Settings& settings);

} // namespace fileSystem

// SPDX-License-Identifier: GPL-3.0-or-later
// The settings page ("Instellingen"), opened from the main menu: a line per setting, each
// changed by a press on its value or by the keys, every change kept in the settings file at once.
#pragma once

#include <cstdint>
#include <string>

namespace settingspage {

// The file the settings are kept in; empty keeps them for this run only.
void useSettings(const std::string& path);

// Keeps the settings as the game holds them now in the file; false when it could not be written.
// The rules pages call it after their real-points switch.
bool keep();

// Whether the page offers the "Tips" line; it stays hidden (the setting kept as it is) until
// the program has a coach whose advice it switches.
void offerTips(bool shown);

// Shows the page until the player goes back to the main menu.
void settings();
// The page's left-click callback.
void settingsClick(std::int32_t x, std::int32_t y);

} // namespace settingspage

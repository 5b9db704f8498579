// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/settings.h"

#include "persistence/textio.h"
#include "persistence/xdg.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <sstream>
#include <vector>

namespace fileSystem {
namespace {

// A line that switches something on or off, with the words its two values are written as.
struct Switch {
    const char* key;
    const char* off;
    const char* on;
    bool Settings::*field;
};

constexpr std::array<Switch, 6> SWITCHES{{
    {"sterkespelers", "0", "1", &Settings::sterkeSpelers},
    {"enigekaart", "0", "1", &Settings::autoSingleCard},
    {"afronden", "0", "1", &Settings::finishDecided},
    {"tips", "0", "1", &Settings::tips},
    {"echtepunten", "0", "1", &Settings::realPoints},
    {"kaarten", "gewoon", "vierkleuren", &Settings::fourColourDeck},
}};

constexpr const char* PACE_KEY = "snelheid";
// Indexed by the pace.
constexpr std::array<const char*, 3> PACE_WORDS{"rustig", "normaal", "snel"};

// Reads one line's value into the record; false when the key has no such value. A key the
// program does not know is passed over.
bool readLine(Settings& s, const std::string& key, const std::string& value) {
    if (key == PACE_KEY) {
        for (std::size_t i = 0; i < PACE_WORDS.size(); ++i) {
            if (value == PACE_WORDS[i]) s.pace = static_cast<game::Pace>(i);
        }
        return value == PACE_WORDS[static_cast<std::size_t>(s.pace)];
    }
    for (const Switch& w : SWITCHES) {
        if (key != w.key) continue;
        if (value != w.off && value != w.on) return false;
        s.*w.field = value == w.on;
    }
    return true;
}

} // namespace

Settings parseSettings(std::string_view text) {
    Settings s;
    std::istringstream in{std::string(text)};
    std::string row;
    std::vector<std::string> seen;
    while (std::getline(in, row)) {
        std::istringstream words(row);
        std::string key;
        std::string value;
        std::string rest;
        if (!(words >> key)) continue; // a blank line
        if (!(words >> value) || (words >> rest)) return {};
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) return {};
        seen.push_back(key);
        if (!readLine(s, key, value)) return {};
    }
    return s;
}

std::string formatSettings(const Settings& settings) {
    const auto line = [](const char* key, const char* word) {
        return std::string(key) + ' ' + word + '\n';
    };
    std::string text;
    for (const Switch& w : SWITCHES)
        text += line(w.key, settings.*w.field ? w.on : w.off);
    return text + line(PACE_KEY, PACE_WORDS[static_cast<std::size_t>(settings.pace)]);
}

std::string settingsPath() {
    const std::string folder = xdg::gameFolder(xdg::Kind::Config);
    return folder.empty() ? folder : folder + "/settings.txt";
}

Settings readSettings(const std::string& path) {
    std::string text;
    std::string fault;
    if (!readRegularFile(path.c_str(), LARGEST_SETTINGS_FILE, text, fault)) return {};
    return parseSettings(text);
}

bool writeSettings(const std::string& path, const Settings& settings) {
    if (path.empty()) return false;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    return replaceFile(path, formatSettings(settings));
}

} // namespace fileSystem

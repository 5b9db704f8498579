// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/settings.h"

#include "persistence/textio.h"
#include "persistence/xdg.h"

#include <filesystem>
#include <sstream>

namespace fileSystem {
namespace {

constexpr const char* STRONG_KEY = "sterkespelers";

} // namespace

std::string settingsPath() {
    const std::string folder = xdg::gameFolder(xdg::Kind::Config);
    return folder.empty() ? folder : folder + "/settings.txt";
}

Settings parseSettings(const std::string& text) {
    Settings s;
    std::istringstream in(text);
    std::string key;
    std::string value;
    std::string rest;
    if (!(in >> key >> value) || key != STRONG_KEY || (value != "0" && value != "1") ||
        (in >> rest))
        return s;
    s.sterkeSpelers = value == "1";
    return s;
}

std::string formatSettings(const Settings& settings) {
    return std::string(STRONG_KEY) + ' ' + (settings.sterkeSpelers ? '1' : '0') + '\n';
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

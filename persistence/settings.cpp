// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/settings.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fileSystem {
namespace {

constexpr const char* STRONG_KEY = "sterkespelers";
constexpr const char* TIPS_KEY = "tips";

} // namespace

std::string settingsPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (config != nullptr && config[0] != '\0')
        base = config;
    else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
        base = std::string(home) + "/.config";
    else
        return {};
    return base + "/vorlan/settings.txt";
}

Settings readSettings(const std::string& path) {
    // One "key 0|1" line per setting, the strong switch first as the first programs wrote it;
    // anything else makes the file damaged.
    Settings s;
    std::ifstream in(path);
    std::string key;
    std::string value;
    std::string rest;
    if (!(in >> key >> value) || key != STRONG_KEY || (value != "0" && value != "1")) return {};
    s.sterkeSpelers = value == "1";
    if (!(in >> key)) return s;
    if (key != TIPS_KEY || !(in >> value) || (value != "0" && value != "1") || (in >> rest))
        return {};
    s.tips = value == "1";
    return s;
}

bool writeSettings(const std::string& path, const Settings& settings) {
    if (path.empty()) return false;
    std::error_code error;
    const std::filesystem::path target(path);
    std::filesystem::create_directories(target.parent_path(), error);
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << STRONG_KEY << ' ' << (settings.sterkeSpelers ? 1 : 0) << '\n';
        out << TIPS_KEY << ' ' << (settings.tips ? 1 : 0) << '\n';
        out.flush();
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::filesystem::rename(temporary, target, error);
    if (error) std::remove(temporary.c_str());
    return !error;
}

} // namespace fileSystem

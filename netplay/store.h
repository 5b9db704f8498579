// SPDX-License-Identifier: GPL-3.0-or-later
// What the game keeps of playing together, in ${XDG_CONFIG_HOME:-~/.config}/vorlan/
// samenspelen.txt beside the settings: the server's address (none: this computer), the
// player's name, the token of the last seat (to come back after a restart) and the fingerprint
// of every server certificate trusted on first use, by address.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace netplay {

inline constexpr const char* STORE_FILE = "samenspelen.txt";
inline constexpr std::size_t LARGEST_STORE = 65536;

struct Kept {
    std::string server; // "host" or "host:port"; empty: a table on this computer
    std::string name;   // UTF-8
    std::string token;  // the seat last given, empty when none
    std::map<std::string, std::string> known; // address -> fingerprint
};

// A line it does not know, or one too long, is passed over; a damaged file gives what it could
// read of it.
Kept parseKept(std::string_view text);
std::string formatKept(const Kept& k);

// The file's path; empty without a config folder.
std::string keptPath();
Kept readKept(const std::string& path);
bool writeKept(const std::string& path, const Kept& k);

} // namespace netplay

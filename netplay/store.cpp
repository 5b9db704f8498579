// SPDX-License-Identifier: GPL-3.0-or-later
#include "netplay/store.h"

#include "net/protocol.h"
#include "persistence/textio.h"
#include "persistence/xdg.h"

#include <filesystem>

namespace netplay {

namespace {

// Addresses, names and fingerprints never hold a blank or a line end; a value that would is
// not kept.
bool plain(std::string_view s) {
    return s.find_first_of(" \t\r\n") == std::string_view::npos && s.size() <= 256;
}

} // namespace

Kept parseKept(std::string_view text) {
    Kept k;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t blank = line.find(' ');
        if (blank == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, blank);
        const std::string_view rest = line.substr(blank + 1);
        std::string host;
        std::uint16_t port = 0;
        if (key == "server" && net::splitAddress(rest, host, port)) {
            k.server = std::string(rest);
        } else if (key == "naam" && net::nameFits(rest)) {
            k.name = std::string(rest);
        } else if (key == "token" && net::tokenFits(rest)) {
            k.token = std::string(rest);
        } else if (key == "bekend") {
            const std::size_t second = rest.find(' ');
            if (second == std::string_view::npos) continue;
            const std::string_view address = rest.substr(0, second);
            const std::string_view print = rest.substr(second + 1);
            if (net::splitAddress(address, host, port) && plain(print) && !print.empty())
                k.known[std::string(address)] = std::string(print);
        }
    }
    return k;
}

std::string formatKept(const Kept& k) {
    std::string text;
    if (!k.server.empty() && plain(k.server)) text += "server " + k.server + "\n";
    if (!k.name.empty() && net::nameFits(k.name)) text += "naam " + k.name + "\n";
    if (net::tokenFits(k.token)) text += "token " + k.token + "\n";
    for (const auto& [address, print] : k.known)
        if (plain(address) && plain(print)) text += "bekend " + address + " " + print + "\n";
    return text;
}

std::string keptPath() {
    const std::string folder = xdg::gameFolder(xdg::Kind::Config);
    return folder.empty() ? std::string() : (std::filesystem::path(folder) / STORE_FILE).string();
}

Kept readKept(const std::string& path) {
    std::string text;
    std::string fault;
    if (path.empty() || !fileSystem::readRegularFile(path.c_str(), LARGEST_STORE, text, fault))
        return {};
    return parseKept(text);
}

bool writeKept(const std::string& path, const Kept& k) {
    if (path.empty()) return false;
    std::error_code e;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), e);
    return fileSystem::replaceFile(path, formatKept(k));
}

} // namespace netplay

// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/xdg.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace xdg {
namespace {

bool absolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

struct KindNames {
    const char* variable;
    const char* belowHome;
};

KindNames namesOf(Kind kind) {
    return kind == Kind::Config ? KindNames{"XDG_CONFIG_HOME", ".config"}
                                : KindNames{"XDG_DATA_HOME", ".local/share"};
}

} // namespace

std::string gameFolder(Kind kind, const char* variable, const char* home, const char* accountHome) {
    if (absolute(variable)) return std::string(variable) + "/vorlan";
    const char* base = absolute(home) ? home : accountHome;
    if (!absolute(base)) return {};
    return std::string(base) + "/" + namesOf(kind).belowHome + "/vorlan";
}

std::string gameFolder(Kind kind) {
    const char* variable = std::getenv(namesOf(kind).variable);
    const char* home = std::getenv("HOME");
    if (absolute(variable) || absolute(home)) return gameFolder(kind, variable, home, nullptr);
    return gameFolder(kind, variable, home, accountHome().c_str());
}

std::string accountHome() {
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr)
        return {};
    return found->pw_dir;
}

} // namespace xdg

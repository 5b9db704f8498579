// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/datafiles.h"

#include "persistence/xdg.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

#ifndef VORLAN_INSTALLED_DATADIR
#define VORLAN_INSTALLED_DATADIR ""
#endif

namespace datafiles {
namespace {

namespace fs = std::filesystem;

struct InUse {
    // Guards folders, which useFolders may replace while another thread looks a file up.
    std::mutex m;
    std::vector<std::string> folders{WORKING_DIR};
};

// Built on the first call, so a lookup made during static initialisation elsewhere still finds a
// constructed list.
InUse& inUse() {
    static InUse u;
    return u;
}

// A folder named twice keeps its earliest place. The comparison is by text, so "/a" and "/a/"
// count as two folders.
void addFolder(std::vector<std::string>& list, const std::string& folder) {
    if (folder.empty() || std::find(list.begin(), list.end(), folder) != list.end()) return;
    list.push_back(folder);
}

std::string pathIn(const std::string& folder, const char* name) {
    return folder == WORKING_DIR ? std::string(name) : (fs::path(folder) / name).string();
}

// The error_code overload makes a missing or unreadable folder answer false instead of throwing.
bool isFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Linux only: the link points at the running program. If it cannot be read, the empty result makes
// searchFolders leave the relocated folder out.
std::string executableFolder() {
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.parent_path().string();
}

} // namespace

std::vector<std::string> searchFolders(const char* dataDirEnv, const std::string& installed,
                                       const std::string& exeFolder) {
    std::vector<std::string> list{WORKING_DIR};
    if (dataDirEnv != nullptr) addFolder(list, dataDirEnv);
    addFolder(list, installed);
    // An executable in /opt/v/bin gives /opt/v/share/vorlan.
    if (!exeFolder.empty())
        addFolder(list, (fs::path(exeFolder).parent_path() / "share" / "vorlan").string());
    return list;
}

std::vector<std::string> gameFolders() {
    return searchFolders(std::getenv("VORLAN_DATADIR"), VORLAN_INSTALLED_DATADIR,
                         executableFolder());
}

void useFolders(std::vector<std::string> folders) {
    std::lock_guard lock(inUse().m);
    inUse().folders = std::move(folders);
}

std::vector<std::string> folders() {
    std::lock_guard lock(inUse().m);
    return inUse().folders;
}

std::string folderOf(const std::vector<std::string>& folders, const char* name) {
    for (const std::string& folder : folders) {
        if (isFile(pathIn(folder, name))) return folder;
    }
    return {};
}

std::string find(const char* name) {
    if (std::strchr(name, '/') != nullptr) return name;
    // Held for the whole lookup, since folderOf walks the shared list by reference. Calling
    // folders() here would lock the same mutex twice.
    std::lock_guard lock(inUse().m);
    const std::string folder = folderOf(inUse().folders, name);
    return folder.empty() ? std::string(name) : pathIn(folder, name);
}

std::string userDataFolder() {
    return xdg::gameFolder(xdg::Kind::Data);
}

} // namespace datafiles

// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game's files are: a picture or deck file named by a bare name is looked up in a
// list of folders chosen once at start (the working directory first), and the saved game goes
// to the working directory or to the player's own data folder.
#pragma once

#include <string>
#include <vector>

namespace datafiles {

// The folder that stands for the working directory in a list of folders.
inline constexpr const char* WORKING_DIR = ".";

// The folders of an installed game, in the order they are searched: the working directory,
// dataDirEnv (the value of VORLAN_DATADIR, skipped when null or empty), the folder compiled in
// at configure time, and ../share/vorlan seen from the executable's folder (a relocated install).
// exeFolder empty leaves the last one out.
std::vector<std::string> searchFolders(const char* dataDirEnv, const std::string& installed,
                                       const std::string& exeFolder);

// searchFolders for this process: its environment, its compiled-in folder and its executable.
std::vector<std::string> gameFolders();

// Chosen once at start, before the window opens; until then only the working directory is
// searched.
void useFolders(std::vector<std::string> folders);
std::vector<std::string> folders();

// The first of folders that holds a file of that name, or an empty string.
std::string folderOf(const std::vector<std::string>& folders, const char* name);

// The path to open a file of that name at: a name holding a '/' as given, otherwise the name
// in the first folder in use that holds it, or the bare name when none does (so that opening it
// fails as it always did).
std::string find(const char* name);

// The player's own data folder of the game, where an installed game saves:
// ${XDG_DATA_HOME:-~/.local/share}/vorlan as xdg::gameFolder decides it; empty when no absolute
// folder can be found.
std::string userDataFolder();

} // namespace datafiles

// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/startup.h"

#include "persistence/fileSystem.h"
#include "persistence/savefile.h"
#include "platform/datafiles.h"
#include "screens/design.h"
#include "screens/intro.h"
#include "screens/vorlan.h"
#include "wimdows/Wimdows.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <getopt.h>
#include <vector>

#ifndef VORLAN_VERSION
#define VORLAN_VERSION "0"
#endif

namespace vorlan {
namespace {

constexpr const char* USAGE =
    "Usage: vorlan [OPTION]\n"
    "Belgian whist (kleurenwiezen) for one player against three computer players.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -v, --version  show the version and exit\n"
    "\n"
    "The mouse plays everything; so do the keys. Menu: Up, Down or Tab choose,\n"
    "Return or Space presses, F1 opens the rules, Ctrl+Q quits. Name: type it\n"
    "(accents too), Backspace erases, Return goes on, Escape returns. Bidding:\n"
    "Left, Right or Tab walk the choices, Return presses, H asks for a tip.\n"
    "Table: Left and Right walk the cards, Return plays, Ctrl+S saves, Escape\n"
    "stops, H asks for a tip, L (held) shows the last trick. Score sheet: Return\n"
    "goes on. Rules: Left and Right turn the pages, Space on the last one switches\n"
    "real points, Escape goes back. F11 switches full screen on and off.\n"
    "\n"
    "The menu's middle button, Instellingen, opens the settings: the opponents\n"
    "(gewoon or sterk), the pace, the only playable card played by itself, a\n"
    "certain deal played out quickly, the tips, real points and the four-colour\n"
    "deck. Up, Down or Tab choose a line, Right or Return moves its value on, Left\n"
    "back, Escape goes back; every change is kept in\n"
    "${XDG_CONFIG_HOME:-~/.config}/vorlan/settings.txt. The button under it,\n"
    "Statistieken, shows the games and deals played and opens their reviews.\n"
    "\n"
    "Environment: VORLAN_SCALE (1, 2 or 3) sets the device scale, else GDK_SCALE,\n"
    "QT_SCALE_FACTOR or Xft.dpi decide; VORLAN_DATADIR is a folder of pictures and\n"
    "deck files; XDG_CONFIG_HOME, XDG_DATA_HOME and HOME place the settings and the\n"
    "save (values that are not absolute paths are passed over).\n"
    "\n"
    "The pictures (*.bmp, 2x/, 3x/) and deck files (test.txt, troel.txt, solo.txt,\n"
    "soloslim.txt) are read from the working directory, $VORLAN_DATADIR, the\n"
    "installed data folder or ../share/vorlan seen from the program's folder. A\n"
    "game started from its pictures' own folder keeps save.txt there; an installed\n"
    "one keeps it in ${XDG_DATA_HOME:-~/.local/share}/vorlan. See vorlan(6).\n";

// The folders as a person reads them: the working directory by its full name.
std::string folderList(const std::vector<std::string>& folders) {
    std::string list;
    for (const std::string& folder : folders) {
        std::error_code error;
        const std::string shown = folder == datafiles::WORKING_DIR
                                      ? std::filesystem::current_path(error).string()
                                      : folder;
        list += (list.empty() ? "" : ", ") + (shown.empty() ? folder : shown);
    }
    return list;
}

// Every picture the screens draw, besides the cards (the window's icon is not needed: without
// it the desktop shows its own).
constexpr const char* PICTURES[] = {"intro.bmp",
                                    "vorlan.bmp",
                                    "play.bmp",
                                    "rules.bmp",
                                    "load.bmp",
                                    "quit.bmp",
                                    "instellingen.bmp",
                                    "titelinstellingen.bmp",
                                    "backDr.bmp",
                                    "save.bmp",
                                    "save_off.bmp",
                                    "quit2.bmp",
                                    "quit2_off.bmp",
                                    "Pas.bmp",
                                    "Wacht.bmp",
                                    "Vragen.bmp",
                                    "Miserie.bmp",
                                    "Abondance.bmp",
                                    "GRMiserie.bmp",
                                    "Abondance12.bmp",
                                    "BLMiserie.bmp",
                                    "Solo.bmp",
                                    "SoloSlim.bmp",
                                    "Pijl.bmp",
                                    "Kruis.bmp",
                                    "naamgaverder.bmp",
                                    "winner.bmp",
                                    "loser.bmp",
                                    "titelspelregels.bmp",
                                    "pijlspelregels.bmp",
                                    "pijlspelregels2.bmp",
                                    "anderepijlspelregels.bmp",
                                    "anderepijlspelregels2.bmp",
                                    "gamerules1.bmp",
                                    "gamerules2.bmp",
                                    "gamerules3.bmp",
                                    "gamerules4.bmp",
                                    "puntentelling.bmp",
                                    "puntentelling_aan.bmp",
                                    "hoofdmenu.bmp",
                                    "statistieken.bmp",
                                    "bekijkspel.bmp",
                                    "opnieuw.bmp",
                                    "samenspelen.bmp",
                                    "titelsamenspelen.bmp",
                                    "nieuwetafel.bmp",
                                    "aanschuiven.bmp",
                                    "beginnen.bmp",
                                    "Tip.bmp"};

// The pictures the game needs that none of the folders holds, in a list as a person reads it.
std::string missingPictures(const std::vector<std::string>& folders) {
    std::vector<std::string> names(std::begin(PICTURES), std::end(PICTURES));
    for (const char rank : std::string("23456789TJQKA"))
        for (const char suit : std::string("cdsh")) {
            names.push_back(std::string{rank, suit} + ".bmp");
            names.push_back(std::string{rank, suit} + design::FOUR_COLOUR_MARK + ".bmp");
        }
    std::string missing;
    for (const std::string& name : names) {
        if (datafiles::folderOf(folders, name.c_str()).empty())
            missing += (missing.empty() ? "" : ", ") + name;
    }
    return missing;
}

// One line on stderr and a message box.
void tellThePlayer(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    Wimdows::MessageBox(line.c_str(), "Vorlan");
}

// The option getopt_long refused, as the player typed it: a long one whole (also one given a
// value it does not take), a short one by its letter, even inside a group such as "-hx".
std::string wrongOption(const char* lastTaken) {
    const std::string last = lastTaken;
    if (optopt == 0 || (last.rfind("--", 0) == 0 && last.find('=') != std::string::npos))
        return last;
    return std::string("-") + static_cast<char>(optopt);
}

// Writes an answer to standard output; a write or close that fails (a full disk, a closed pipe)
// is said on stderr and ends with status 1, so that a script sees it.
int answer(const std::string& text) {
    errno = 0;
    const bool written = std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
    const bool closed = std::fclose(stdout) == 0;
    if (written && closed) return 0;
    std::fprintf(stderr, "vorlan: the answer could not be written: %s\n",
                 errno != 0 ? std::strerror(errno) : "write error");
    return 1;
}

} // namespace

// The pictures decide where the game's files are: found in the working directory, the game
// keeps its save there as it always did; found elsewhere, it is an installed game, which saves
// in the player's own data folder and never in the folder it was started from.
bool choosePlaces() {
    const std::vector<std::string> folders = datafiles::gameFolders();
    const std::string found = datafiles::folderOf(folders, intro::INTRO_PICTURE);
    if (found.empty()) {
        tellThePlayer(std::string("vorlan: the game's pictures were not found (no ") +
                      intro::INTRO_PICTURE + " in " + folderList(folders) + ")");
        return false;
    }
    // A picture missing now would be a blank card or an unlabelled button later.
    if (const std::string missing = missingPictures(folders); !missing.empty()) {
        tellThePlayer("vorlan: pictures of the game are missing (" + missing + " in none of " +
                      folderList(folders) + ")");
        return false;
    }
    datafiles::useFolders(folders);
    fileSystem::useFileFinder(datafiles::find);
    if (found != datafiles::WORKING_DIR) {
        // Without an absolute folder of the player's, saving fails rather than write elsewhere.
        const std::string folder = datafiles::userDataFolder();
        if (folder.empty())
            fileSystem::useNoSaveFolder();
        else
            fileSystem::useSaveFolder(folder);
    }
    return true;
}

Request readArguments(int argc, char** argv, std::string& wrong) {
    static const option LONG_OPTIONS[] = {{"help", no_argument, nullptr, 'h'},
                                          {"version", no_argument, nullptr, 'v'},
                                          {nullptr, 0, nullptr, 0}};
    Request request = Request::Play;
    opterr = 0; // the one line about a wrong argument is ours
    optind = 0; // a full new scan
    for (int c; (c = getopt_long(argc, argv, "hv", LONG_OPTIONS, nullptr)) != -1;) {
        if (c == 'h') {
            request = Request::Help;
        } else if (c == 'v' && request == Request::Play) {
            request = Request::Version;
        } else if (c == '?') {
            wrong = wrongOption(argv[optind - 1]);
            return Request::Wrong;
        }
    }
    if (optind < argc) {
        wrong = argv[optind];
        return Request::Wrong;
    }
    return request;
}

int start(int argc, char** argv) {
    std::string wrong;
    switch (readArguments(argc, argv, wrong)) {
    case Request::Help:
        return answer(USAGE);
    case Request::Version:
        return answer("vorlan " VORLAN_VERSION "\n");
    case Request::Wrong:
        std::fprintf(stderr, "vorlan: unknown argument '%s' (try 'vorlan --help')\n",
                     wrong.c_str());
        return 2;
    case Request::Play:
        break;
    }
    return choosePlaces() ? run() : 1;
}

} // namespace vorlan

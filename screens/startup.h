// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a user starts it: the command line, the places of the game's files, then the
// game itself.
#pragma once

#include <string>

namespace vorlan {

enum class Request { Play, Help, Version, Wrong };

// What the command line asks for; for Wrong, wrong is the argument that is not understood.
Request readArguments(int argc, char** argv, std::string& wrong);

// Where the game's files are, chosen once before the window opens: the folders searched for a
// bare name (pictures and deck files alike), and the save folder, which is the working
// directory when the pictures are found there and the player's own data folder otherwise. When
// the pictures are nowhere, or any picture the game draws is missing, one line on stderr and a
// message box name what is missing and where it was looked for, and the result is false.
bool choosePlaces();

// The whole program: --help and --version answer and end, any other argument ends with status
// 2; without arguments the pictures are looked for (status 1 when they are nowhere), the save
// place is chosen and the game runs. Returns the exit status.
int start(int argc, char** argv);

} // namespace vorlan

// SPDX-License-Identifier: GPL-3.0-or-later
// Module vorlan: the program body. Every module sets its start state, the window opens, the
// intro plays and the main menu returns until quit is chosen.
#pragma once

namespace vorlan {

// Returns the program's exit status.
int run();

} // namespace vorlan

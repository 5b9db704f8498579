// SPDX-License-Identifier: GPL-3.0-or-later
// The last trick on demand: while the human is to play, holding L or the right mouse button
// shows the trick taken before in the four trick slots, the winner's card outlined; letting go
// puts the table back exactly as it was.
#pragma once

#include "game/records.h"

#include <cstdint>

namespace game::lasttrick {

// The trick loop took a trick: its four cards are the pile's entries j - 4 .. j - 1, and winner
// took it. Before the first trick of a deal there is nothing to show.
void remember(const CardAr& pile, std::uint32_t j, std::uint32_t winner);
void forget();
// Whether a trick is remembered, so that holding L or the right button would show it.
bool any();

// Called while the human's card is awaited: shows the view while L or the right button is held,
// and takes it away once neither is.
void follow();
// Takes the view away if it is shown.
void end();
// Whether the view is on the table now; the hand takes no card meanwhile.
bool shown();

} // namespace game::lasttrick

// SPDX-License-Identifier: GPL-3.0-or-later
// At start: a game that was kept after its last trick and never finished (the program was
// closed, or the game stopped without a save) is offered to be continued.
#pragma once

namespace keptgame {

// Asks when there is such a game: going on plays it from where it was kept, beginning anew
// forgets it, and Escape leaves it for another start. Returns at once when there is none.
void offer();

} // namespace keptgame

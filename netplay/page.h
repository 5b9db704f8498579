// SPDX-License-Identifier: GPL-3.0-or-later
// The page "Samen spelen" of the main menu: the server's address (empty: a table on this
// computer, whose server the game starts), the player's name, "Nieuwe tafel" with the code it
// gives, "Aanschuiven" with a code typed beside it (or the seat kept from before), the seats, and
// for the host the kind of computers, the time for a decision and the start. Once the host
// starts, the game is played at this window; afterwards the page comes back.
#pragma once

namespace netplay {

void page();

} // namespace netplay

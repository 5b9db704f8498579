// SPDX-License-Identifier: GPL-3.0-or-later
// Module netgame: a game at a table over the network, at this window. The server's messages are
// drawn by the table, bidding and score-sheet code of a local game, the player's decisions are
// asked with the window's own screens (the human seat), and each deal goes to the history once
// it is scored, marked as played at a table. Nothing here decides a rule: the pack, the bids,
// the tricks and the points are what the server says; the cards the player does not hold are
// stand-ins until the server shows them.
#pragma once

#include "net/client.h"
#include "net/protocol.h"

#include <array>
#include <deque>
#include <string>

namespace netplay {

struct TableInfo {
    std::string code;
    std::string ownName;              // as the window writes it (Latin-1)
    std::array<std::string, 4> names; // the seats as this player sees them, Latin-1
    bool strong = false;
};

enum class Ending : std::uint8_t {
    OVER,   // the game ended
    LOST,   // the connection ended; why says how
    CLOSED, // the window closed
};

// Plays until the game ends or the connection does; `pending` holds messages that came before
// the game began to be drawn.
Ending playTable(net::Client& client, std::deque<net::ServerMessage>& pending,
                 const TableInfo& table, std::string& why);

// A name of the wire (UTF-8) as the window writes it (Latin-1; anything beyond it as '?'), and
// back.
std::string toWindow(const std::string& utf8);
std::string toWire(const std::string& latin1);

} // namespace netplay

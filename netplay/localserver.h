// SPDX-License-Identifier: GPL-3.0-or-later
// A table on this computer: the game's own vorlan-server, started as a child of its own session
// (it outlives the game, so that the host may close the game and come back, and stops by itself
// once it has held no table for ten minutes), with the certificate kept in the game's data
// folder, and this computer's addresses for friends on the same network.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace netplay {

struct LocalServer {
    bool running = false;
    std::uint16_t port = 0;
    std::string fingerprint; // of the certificate it serves
    std::string certificate; // PEM, which the game trusts for its own server
    std::string fault;       // why it could not be started
};

// A server answering on this computer's port already is taken as the game's own; otherwise one
// is started and waited for.
LocalServer startLocalServer(std::uint16_t port);

// This computer's addresses on its networks (IPv4, no loopback), each with the port: what the
// host gives friends.
std::vector<std::string> localAddresses(std::uint16_t port);

// Where vorlan-server is: beside the game's own program, else on PATH by name.
std::string serverProgram();

} // namespace netplay

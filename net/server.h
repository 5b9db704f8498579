// SPDX-License-Identifier: GPL-3.0-or-later
// Module server: the table server's network side. WebSocket over TLS (Boost.Beast and Asio with
// OpenSSL) on a few threads; each connection is held to the limits below, says hello, and is
// then a player of one table (see lobby.h and table.h). A table held by another server of the
// same directory is reached through this one.
#pragma once

#include "net/secure.h"
#include "net/table.h"

#include <cstdint>
#include <memory>
#include <string>

namespace net {

struct Limits {
    std::size_t maxMessage = MAX_CLIENT_MESSAGE;
    // A token bucket: this many messages a second, and at most burst at once.
    double rate = 20;
    double burst = 40;
    // A connection from which nothing came for this long is closed; half-way it is pinged, and
    // a client's pong counts, so this is also the heartbeat.
    std::uint32_t idleSeconds = 60;
    // The TLS and WebSocket handshakes and the hello must be done within this time.
    std::uint32_t helloSeconds = 10;
    // A connection that has said hello must sit down at a table within this time.
    std::uint32_t lobbySeconds = 300;
    // Refused messages after which a connection is closed.
    std::uint32_t faults = 20;
    std::uint32_t perAddress = 64;
    std::uint32_t connections = 20000;
    // Messages waiting for a slow reader after which its connection is closed.
    std::size_t queued = 1024;
};

struct ServerOptions {
    std::string bind = "::";
    std::uint16_t port = 7337; // 0: a free port of the system's choice, see Server::port
    secure::Identity identity;
    std::uint32_t threads = 0; // 0: half the cores, at least 2 and at most 8
    std::uint32_t maxTables = 5000;
    Limits limits;
    // How long a table nobody is connected to is kept for its players to come back.
    std::uint32_t keepSeconds = 1800;
    // The directory of tables shared with other servers: Redis's address, and this server's
    // address as the others reach it; no Redis host, no directory.
    std::string redisHost;
    std::uint16_t redisPort = 6379;
    std::string advertise;
    // The certificate (PEM) the servers of one directory trust each other by; empty: the
    // system's authorities.
    std::string peerAuthority;
};

class Server {
  public:
    Server(ServerOptions options, GameRunner runner);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Listens and serves on threads of its own; false with the reason when it cannot.
    bool start(std::string& fault);
    std::uint16_t port() const;
    // Says goodbye to every client, ends every table and joins the threads.
    void stop();
    std::size_t tables() const;
    std::size_t connections() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace net

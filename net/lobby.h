// SPDX-License-Identifier: GPL-3.0-or-later
// Module lobby: the server's tables by code, and what each connection's messages ask of them.
// A connection says hello first; then it creates a table, joins one by its code or resumes its
// seat by its token, and from then on speaks to its table alone.
#pragma once

#include "net/protocol.h"
#include "net/table.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace net {

// Where the tables of several servers are found (see directory.h); the lobby asks it whether a
// code is free, tells it the codes it holds, and learns which server holds a code it lacks.
class Registry {
  public:
    virtual ~Registry() = default;
    // Claims a code for this server; false when another server holds it.
    virtual bool claim(const std::string& code) = 0;
    virtual void release(const std::string& code) = 0;
    // The address of the server that holds a code, empty when none does.
    virtual std::string holder(const std::string& code) = 0;
    // This server's own address, as the others reach it.
    virtual std::string self() const = 0;
};

// The state of one connection in the lobby.
struct Link {
    bool hello = false;
    std::shared_ptr<Table> table;
    std::uint32_t seat = 4;
    std::uint32_t faults = 0; // refused messages so far
    // Set when the code or token belongs to a table of another server: the connection is
    // handed on to that server, with the message that led there.
    std::string elsewhere;
};

class Lobby {
  public:
    Lobby(GameRunner runner, std::uint32_t maxTables, Registry* registry = nullptr);
    ~Lobby();

    // One message of the connection, in the order they came. Replies go to the connection.
    void handle(Link& link, const ConnectionPtr& c, const ClientMessage& m);
    // The connection is gone: its seat goes to a computer.
    void gone(Link& link, const Connection* c);
    // Ends the tables that ended or that everybody left; `after` is how long a table without
    // any connection is kept for its players to come back.
    void sweep(std::chrono::steady_clock::duration after);
    // Ends every table; their connections are closed by the server.
    void stopAll();
    std::size_t tables() const;

  private:
    void refuse(Link& link, const ConnectionPtr& c, Fault f, std::uint32_t id = 0);
    std::shared_ptr<Table> find(const std::string& code);
    std::shared_ptr<Table> create();
    void seated(Link& link, const std::shared_ptr<Table>& t, const Table::Seated& s,
                const ConnectionPtr& c, std::uint32_t id);

    GameRunner runner_;
    std::uint32_t maxTables_;
    Registry* registry_;
    mutable std::mutex m_;
    std::map<std::string, std::shared_ptr<Table>> tables_;
};

// An ERROR message with its fault's text, and the field that failed after it.
std::shared_ptr<const std::string> errorMessage(Fault f, std::uint32_t id = 0,
                                                const std::string& field = "");

} // namespace net

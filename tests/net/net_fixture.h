// SPDX-License-Identifier: GPL-3.0-or-later
// What the network tests share: a server on a free loopback port with a certificate of its own,
// and a client that waits for the message it expects.
#pragma once

#include "net/client.h"
#include "net/protocol.h"
#include "net/secure.h"
#include "net/server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace nettest {

inline const net::secure::Identity& identity() {
    static const net::secure::Identity id = net::secure::makeIdentity("vorlan-test");
    return id;
}

inline net::ServerOptions loopbackOptions() {
    net::ServerOptions o;
    o.bind = "127.0.0.1";
    o.port = 0;
    o.identity = identity();
    o.threads = 2;
    // Scripted players answer at once, far quicker than the limit a person is held to.
    o.limits.rate = 10000;
    o.limits.burst = 10000;
    return o;
}

struct RunningServer {
    std::unique_ptr<net::Server> server;

    explicit RunningServer(net::ServerOptions o, net::GameRunner runner) {
        server = std::make_unique<net::Server>(std::move(o), std::move(runner));
        std::string fault;
        if (!server->start(fault)) ADD_FAILURE() << fault;
    }
    std::uint16_t port() const { return server->port(); }
};

// A player's connection that trusts the test certificate and reads messages one by one.
class Player {
  public:
    explicit Player(std::uint16_t port, const std::string& authority = identity().certificate) {
        net::ClientOptions o;
        o.host = "127.0.0.1";
        o.port = port;
        o.authority = authority;
        client.connect(o);
    }

    // The next event, or a CLOSED one when none comes in time.
    net::ClientEvent next(std::chrono::milliseconds most = std::chrono::seconds(10)) {
        net::ClientEvent e;
        if (!client.wait(e, most)) e.text = "nothing came";
        return e;
    }
    bool opened() { return next().kind == net::ClientEvent::Kind::OPENED; }
    // The next message of a type, passing over others; an empty message when it does not come.
    net::ServerMessage until(net::ServerType type,
                             std::chrono::milliseconds most = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + most;
        while (std::chrono::steady_clock::now() < end) {
            net::ClientEvent e = next(std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now()));
            if (e.kind == net::ClientEvent::Kind::CLOSED) {
                closedWith = e.text;
                break;
            }
            if (e.kind == net::ClientEvent::Kind::MESSAGE && e.message.type == type)
                return e.message;
        }
        net::ServerMessage none;
        none.type = net::ServerType::BYE;
        none.text = "no message of the type came";
        return none;
    }
    void send(const net::ClientMessage& m) { client.send(m); }
    void hello() {
        send(net::ClientMessage{});
        until(net::ServerType::WELCOME);
    }

    net::Client client;
    std::string closedWith;
};

inline net::ClientMessage create(const std::string& name) {
    net::ClientMessage m;
    m.type = net::ClientType::CREATE;
    m.name = name;
    return m;
}
inline net::ClientMessage join(const std::string& code, const std::string& name) {
    net::ClientMessage m;
    m.type = net::ClientType::JOIN;
    m.code = code;
    m.name = name;
    return m;
}
inline net::ClientMessage resume(const std::string& token) {
    net::ClientMessage m;
    m.type = net::ClientType::RESUME;
    m.token = token;
    return m;
}
inline net::ClientMessage start() {
    net::ClientMessage m;
    m.type = net::ClientType::START;
    return m;
}
inline net::ClientMessage cardAnswer(std::uint32_t id, std::uint32_t card) {
    net::ClientMessage m;
    m.type = net::ClientType::ANSWER;
    m.decision = net::Decision::CARD;
    m.id = id;
    m.card = card;
    return m;
}

} // namespace nettest

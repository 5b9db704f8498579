// SPDX-License-Identifier: GPL-3.0-or-later
// Module client: one connection to a table server, WebSocket over TLS, on a thread of its own (or
// on threads a few connections share). What happens comes back as events, in order: the
// connection opened, each message, the connection closed and why. The server's certificate is
// trusted when the system's authorities (or a given authority) vouch for it, or when it is the
// one kept for this address; a certificate seen for the first time is reported, and the
// connection waits until it is accepted.
#pragma once

#include "net/protocol.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace net {

struct ClientOptions {
    std::string host;
    std::uint16_t port = 7337;
    // The fingerprint kept for this address; a different certificate that no authority vouches
    // for is refused.
    std::string fingerprint;
    // A certificate (PEM) to trust besides the system's authorities; its holder's name is not
    // checked, as servers sharing one certificate are reached by their addresses.
    std::string authority;
    std::uint32_t connectSeconds = 10;
};

struct ClientEvent {
    enum class Kind : std::uint8_t { OPENED, UNKNOWN_CERTIFICATE, MESSAGE, CLOSED };
    Kind kind = Kind::CLOSED;
    ServerMessage message;   // MESSAGE
    std::string text;        // MESSAGE: as it came; CLOSED: why, in the player's words
    std::string fingerprint; // OPENED, UNKNOWN_CERTIFICATE: the server's certificate
};

// Threads that run several connections, for a tool that holds thousands.
class ClientThreads {
  public:
    explicit ClientThreads(std::uint32_t threads);
    ~ClientThreads();
    struct Impl;
    Impl& impl() { return *impl_; }

  private:
    std::unique_ptr<Impl> impl_;
};

class Client {
  public:
    explicit Client(ClientThreads* shared = nullptr);
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Events go to this function, on the connection's thread, instead of to wait().
    void onEvent(std::function<void(ClientEvent&&)> f);
    void connect(const ClientOptions& options);
    // After UNKNOWN_CERTIFICATE: the player compared the fingerprint and trusts it.
    void accept();
    void send(const ClientMessage& m);
    void sendText(std::string text);
    // The same, after a pause, as a player who thinks first.
    void sendAfter(std::string text, std::chrono::milliseconds pause);
    // The next event, waiting at most this long; false when none came.
    bool wait(ClientEvent& e, std::chrono::milliseconds most);
    // Closes the connection (a CLOSED event follows) and waits until it has.
    void close();

    struct Impl;

  private:
    std::unique_ptr<ClientThreads> own_; // the client's own thread, without shared ones
    std::shared_ptr<Impl> impl_;
};

} // namespace net

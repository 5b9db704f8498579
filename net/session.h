// SPDX-License-Identifier: GPL-3.0-or-later
// The server's side of one connection (inside the server module): the handshakes within their
// time, the limits on each message, the lobby's link, and the hand-over to another server.
#pragma once

#include "net/lobby.h"
#include "net/server.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <deque>
#include <memory>
#include <string>

namespace net {

class Client;
class ClientThreads;

// What the sessions share with the server that holds them.
struct Hub {
    virtual ~Hub() = default;
    virtual Lobby& lobby() = 0;
    virtual const Limits& limits() const = 0;
    virtual boost::asio::ssl::context& tlsContext() = 0;
    // The connection ended: its address counts one less.
    virtual void ended(const std::string& address) = 0;
    // A connection to the server holding another table, and the certificate the servers of
    // the directory trust each other by (empty: the system's authorities).
    virtual std::unique_ptr<Client> peerClient() = 0;
    virtual const std::string& peerAuthority() const = 0;
};

class Session : public Connection, public std::enable_shared_from_this<Session> {
  public:
    using Stream =
        boost::beast::websocket::stream<boost::beast::ssl_stream<boost::beast::tcp_stream>>;

    Session(boost::asio::ip::tcp::socket socket, Hub& hub, std::string address);
    ~Session() override;
    void run();

    void send(std::shared_ptr<const std::string> text) override;
    void close(Fault why, const std::string& text) override;

  private:
    void handshaken(boost::beast::error_code e);
    void accepted(boost::beast::error_code e);
    void read();
    void received(boost::beast::error_code e);
    void take(const std::string& text);
    bool withinRate();
    void queue(std::shared_ptr<const std::string> text);
    void write();
    void written(boost::beast::error_code e);
    void goodbye();
    void finish();
    void handOn(const std::string& text);
    void waitHello(std::chrono::seconds most);

    Stream ws_;
    Hub& hub_;
    std::string address_;
    boost::beast::flat_buffer buffer_;
    std::deque<std::shared_ptr<const std::string>> queue_;
    boost::asio::steady_timer timer_;
    Link link_;
    double tokens_;
    std::chrono::steady_clock::time_point refilled_;
    bool open_ = false;
    bool closing_ = false;
    bool finished_ = false;
    // A connection handed on to the server that holds its table.
    std::unique_ptr<Client> peer_;
};

} // namespace net

// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/session.h"

#include "net/client.h"

#include <boost/asio/post.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <algorithm>

namespace net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using error_code = beast::error_code;

Session::Session(asio::ip::tcp::socket socket, Hub& hub, std::string address)
    : ws_(std::move(socket), hub.tlsContext()), hub_(hub), address_(std::move(address)),
      timer_(ws_.get_executor()), tokens_(hub.limits().burst),
      refilled_(std::chrono::steady_clock::now()) {}

Session::~Session() {
    hub_.ended(address_);
}

void Session::run() {
    asio::dispatch(ws_.get_executor(), [self = shared_from_this()] {
        const auto most = std::chrono::seconds(self->hub_.limits().helloSeconds);
        // A connection that never finishes its TLS handshake is cut off at the hello's time.
        beast::get_lowest_layer(self->ws_).expires_after(most);
        self->ws_.next_layer().async_handshake(asio::ssl::stream_base::server,
                                               [self](error_code e) { self->handshaken(e); });
    });
}

void Session::handshaken(error_code e) {
    if (e) return finish();
    beast::get_lowest_layer(ws_).expires_never();
    const Limits& l = hub_.limits();
    websocket::stream_base::timeout t{};
    t.handshake_timeout = std::chrono::seconds(l.helloSeconds);
    t.idle_timeout = std::chrono::seconds(l.idleSeconds);
    t.keep_alive_pings = true;
    ws_.set_option(t);
    ws_.read_message_max(l.maxMessage);
    ws_.async_accept([self = shared_from_this()](error_code ec) { self->accepted(ec); });
}

void Session::waitHello(std::chrono::seconds most) {
    timer_.expires_after(most);
    timer_.async_wait([self = shared_from_this()](error_code e) {
        // Silent connections, and ones that never sit down, give their place to others.
        if (!e && !self->link_.table && !self->peer_) self->close(Fault::NO_HELLO, "");
    });
}

void Session::accepted(error_code e) {
    if (e) return finish();
    open_ = true;
    waitHello(std::chrono::seconds(hub_.limits().helloSeconds));
    read();
}

void Session::read() {
    ws_.async_read(buffer_,
                   [self = shared_from_this()](error_code e, std::size_t) { self->received(e); });
}

bool Session::withinRate() {
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - refilled_).count();
    refilled_ = now;
    const Limits& l = hub_.limits();
    tokens_ = std::min(l.burst, tokens_ + seconds * l.rate);
    if (tokens_ < 1) return false;
    tokens_ -= 1;
    return true;
}

void Session::received(error_code e) {
    if (e) return finish();
    if (!ws_.got_text()) {
        buffer_.consume(buffer_.size());
        send(errorMessage(Fault::NOT_JSON));
        ++link_.faults;
    } else {
        const std::string text = beast::buffers_to_string(buffer_.data());
        buffer_.consume(buffer_.size());
        if (!withinRate()) {
            close(Fault::RATE, errorText(Fault::RATE));
            return;
        }
        take(text);
    }
    if (link_.faults >= hub_.limits().faults) {
        close(Fault::BAD_FIELD, "Te veel foute berichten.");
        return;
    }
    if (!closing_) read();
}

void Session::take(const std::string& text) {
    const ClientParse p = parseClient(text);
    if (p.fault != Fault::NONE) {
        ++link_.faults;
        return send(errorMessage(p.fault, 0, p.detail));
    }
    // A handed-on connection's messages go on as they came, checked here first.
    if (peer_) return peer_->sendText(text);
    const bool wasHello = link_.hello;
    hub_.lobby().handle(link_, shared_from_this(), p.message);
    if (!wasHello && link_.hello) waitHello(std::chrono::seconds(hub_.limits().lobbySeconds));
    if (link_.table) timer_.cancel();
    if (!link_.elsewhere.empty()) handOn(text);
}

void Session::handOn(const std::string& text) {
    timer_.cancel();
    peer_ = hub_.peerClient();
    std::weak_ptr<Session> weak = weak_from_this();
    const auto first = std::make_shared<bool>(true);
    peer_->onEvent([weak, first, text](ClientEvent&& ev) {
        const auto self = weak.lock();
        if (!self) return;
        asio::post(self->ws_.get_executor(), [self, first, text, ev = std::move(ev)] {
            switch (ev.kind) {
            case ClientEvent::Kind::OPENED: {
                ClientMessage hello;
                self->peer_->send(hello);
                self->peer_->sendText(text);
                break;
            }
            case ClientEvent::Kind::MESSAGE:
                // The other server's welcome answers this server's hello, not the player's.
                if (*first && ev.message.type == ServerType::WELCOME) {
                    *first = false;
                    return;
                }
                self->queue(std::make_shared<const std::string>(ev.text));
                break;
            case ClientEvent::Kind::UNKNOWN_CERTIFICATE:
            case ClientEvent::Kind::CLOSED:
                self->close(Fault::NO_TABLE, ev.text);
                break;
            }
        });
    });
    ClientOptions o;
    o.authority = hub_.peerAuthority();
    if (!splitAddress(link_.elsewhere, o.host, o.port)) return close(Fault::NO_TABLE, "");
    peer_->connect(o);
}

void Session::send(std::shared_ptr<const std::string> text) {
    asio::post(ws_.get_executor(), [self = shared_from_this(), t = std::move(text)]() mutable {
        self->queue(std::move(t));
    });
}

void Session::queue(std::shared_ptr<const std::string> text) {
    if (closing_ || !open_) return;
    if (queue_.size() >= hub_.limits().queued) {
        // A reader that falls this far behind has gone; its seat goes to a computer.
        closing_ = true;
        beast::get_lowest_layer(ws_).close();
        return;
    }
    queue_.push_back(std::move(text));
    if (queue_.size() == 1) write();
}

void Session::write() {
    ws_.text(true);
    ws_.async_write(asio::buffer(*queue_.front()),
                    [self = shared_from_this()](error_code e, std::size_t) { self->written(e); });
}

void Session::written(error_code e) {
    if (e) return;
    queue_.pop_front();
    if (!queue_.empty()) return write();
    if (closing_) goodbye();
}

void Session::close(Fault why, const std::string& text) {
    asio::post(ws_.get_executor(), [self = shared_from_this(), why, text] {
        if (self->closing_ || !self->open_) {
            if (!self->open_) beast::get_lowest_layer(self->ws_).close();
            return;
        }
        ServerMessage bye;
        bye.type = ServerType::BYE;
        bye.fault = why;
        bye.text = text.empty() ? errorText(why) : text;
        self->queue(std::make_shared<const std::string>(encode(bye)));
        self->closing_ = true;
        // The goodbye follows once the queue is written.
    });
}

void Session::goodbye() {
    ws_.async_close(websocket::close_code::normal,
                    [self = shared_from_this()](error_code) { self->finish(); });
}

void Session::finish() {
    if (finished_) return;
    finished_ = true;
    open_ = false;
    timer_.cancel();
    hub_.lobby().gone(link_, this);
    if (peer_) peer_->onEvent(nullptr);
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().close(ignored);
}

} // namespace net

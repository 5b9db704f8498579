// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/client.h"

#include "net/secure.h"
#include "net/tls.h"

#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <openssl/x509v3.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

namespace {

// What the player is told when a connection cannot be made or ends.
constexpr const char* CANNOT_REACH = "De server is niet te bereiken.";
constexpr const char* CERTIFICATE_CHANGED =
    "Het certificaat van deze server is veranderd: de verbinding is niet veilig.";
constexpr const char* NOT_TRUSTED = "Het certificaat van de server is niet geldig.";
constexpr const char* CONNECTION_LOST = "De verbinding met de server is verbroken.";
constexpr const char* CLOSED_HERE = "De verbinding is gesloten.";
constexpr const char* NOT_A_SERVER = "Dit is geen tafelserver van Vorlan.";
constexpr std::uint32_t CLIENT_SILENCE_SECONDS = 90;

bool isAddress(const std::string& host) {
    error_code e;
    asio::ip::make_address(host, e);
    return !e;
}

} // namespace

struct ClientThreads::Impl {
    asio::io_context ioc;
    asio::executor_work_guard<asio::io_context::executor_type> work{ioc.get_executor()};
    std::vector<std::thread> threads;
};

ClientThreads::ClientThreads(std::uint32_t threads) : impl_(std::make_unique<Impl>()) {
    for (std::uint32_t i = 0; i < std::max(1u, threads); ++i)
        impl_->threads.emplace_back([this] { impl_->ioc.run(); });
}

ClientThreads::~ClientThreads() {
    impl_->work.reset();
    impl_->ioc.stop();
    for (std::thread& t : impl_->threads)
        t.join();
}

struct Client::Impl : std::enable_shared_from_this<Client::Impl> {
    using Stream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

    explicit Impl(asio::io_context& ioc)
        : strand(asio::make_strand(ioc)), resolver(strand), ssl(tls::clientContext()) {}

    asio::strand<asio::io_context::executor_type> strand;
    tcp::resolver resolver;
    std::shared_ptr<asio::ssl::context> ssl;
    std::optional<Stream> ws;
    ClientOptions options;
    beast::flat_buffer buffer;
    std::deque<std::string> outgoing;
    bool open = false;
    bool closing = false;
    bool verifiedByAuthority = false;
    std::string seenFingerprint;

    std::mutex m;
    std::condition_variable cv;
    std::deque<ClientEvent> events;
    std::function<void(ClientEvent&&)> callback;
    bool closed = false;
    bool started = false;

    void emit(ClientEvent e) {
        std::function<void(ClientEvent &&)> f;
        {
            std::lock_guard lock(m);
            if (closed) return;
            if (e.kind == ClientEvent::Kind::CLOSED) closed = true;
            f = callback;
            if (!f) events.push_back(std::move(e));
        }
        if (f) f(std::move(e));
        cv.notify_all();
    }

    void fail(const char* why) {
        open = false;
        emit({ClientEvent::Kind::CLOSED, {}, why, {}});
    }

    void start(const ClientOptions& o) {
        options = o;
        if (!o.authority.empty()) ssl = tls::clientContext(o.authority);
        ws.emplace(strand, *ssl);
        resolver.async_resolve(
            o.host, std::to_string(o.port),
            [self = shared_from_this()](error_code e, tcp::resolver::results_type r) {
                self->resolved(e, r);
            });
    }

    void resolved(error_code e, const tcp::resolver::results_type& r) {
        if (e || closing) return fail(CANNOT_REACH);
        beast::get_lowest_layer(*ws).expires_after(std::chrono::seconds(options.connectSeconds));
        beast::get_lowest_layer(*ws).async_connect(
            r, [self = shared_from_this()](error_code ec, const tcp::endpoint&) {
                self->connected(ec);
            });
    }

    // The certificate is checked by the chain and by the name (a host name, or an address)
    // unless a given authority stands for a group of servers; the handshake goes on either way
    // and the outcome is read after it.
    void prepareCheck() {
        SSL* s = ws->next_layer().native_handle();
        if (!isAddress(options.host)) SSL_set_tlsext_host_name(s, options.host.c_str());
        if (options.authority.empty()) {
            X509_VERIFY_PARAM* p = SSL_get0_param(s);
            if (isAddress(options.host))
                X509_VERIFY_PARAM_set1_ip_asc(p, options.host.c_str());
            else
                X509_VERIFY_PARAM_set1_host(p, options.host.c_str(), 0);
        }
        ws->next_layer().set_verify_mode(asio::ssl::verify_peer);
        ws->next_layer().set_verify_callback([](bool, asio::ssl::verify_context&) { return true; });
    }

    void connected(error_code e) {
        if (e || closing) return fail(CANNOT_REACH);
        // Small messages go out at once rather than wait to fill a packet.
        beast::get_lowest_layer(*ws).socket().set_option(tcp::no_delay(true), e);
        prepareCheck();
        ws->next_layer().async_handshake(
            asio::ssl::stream_base::client,
            [self = shared_from_this()](error_code ec) { self->handshaken(ec); });
    }

    void handshaken(error_code e) {
        if (e || closing) return fail(CANNOT_REACH);
        SSL* s = ws->next_layer().native_handle();
        X509* peer = SSL_get1_peer_certificate(s);
        if (peer == nullptr) return fail(NOT_TRUSTED);
        unsigned char* der = nullptr;
        const int n = i2d_X509(peer, &der);
        seenFingerprint = n > 0 ? secure::fingerprintDer(der, static_cast<std::size_t>(n)) : "";
        OPENSSL_free(der);
        X509_free(peer);
        verifiedByAuthority = SSL_get_verify_result(s) == X509_V_OK;
        if (verifiedByAuthority || seenFingerprint == options.fingerprint) return upgrade();
        if (!options.authority.empty()) return fail(NOT_TRUSTED);
        if (!options.fingerprint.empty()) return fail(CERTIFICATE_CHANGED);
        emit({ClientEvent::Kind::UNKNOWN_CERTIFICATE, {}, {}, seenFingerprint});
    }

    void upgrade() {
        beast::get_lowest_layer(*ws).expires_never();
        // A server that went without a word is noticed too: the client pings it once half the
        // silence is over, and gives up when the rest passes without an answer.
        websocket::stream_base::timeout t{};
        t.handshake_timeout = std::chrono::seconds(options.connectSeconds);
        t.idle_timeout = std::chrono::seconds(CLIENT_SILENCE_SECONDS);
        t.keep_alive_pings = true;
        ws->set_option(t);
        ws->read_message_max(MAX_SERVER_MESSAGE);
        ws->async_handshake(options.host, "/",
                            [self = shared_from_this()](error_code e) { self->upgraded(e); });
    }

    void upgraded(error_code e) {
        if (e || closing) return fail(NOT_A_SERVER);
        open = true;
        emit({ClientEvent::Kind::OPENED, {}, {}, seenFingerprint});
        read();
        if (!outgoing.empty()) write();
    }

    void read() {
        ws->async_read(
            buffer, [self = shared_from_this()](error_code e, std::size_t) { self->received(e); });
    }

    void received(error_code e) {
        if (e) return fail(closing ? CLOSED_HERE : CONNECTION_LOST);
        std::string text = beast::buffers_to_string(buffer.data());
        buffer.consume(buffer.size());
        ServerParse p = parseServer(text);
        if (p.fault != Fault::NONE) {
            // A server that speaks garbage is no server to play with.
            closeNow();
            return fail(NOT_A_SERVER);
        }
        emit({ClientEvent::Kind::MESSAGE, std::move(p.message), std::move(text), {}});
        read();
    }

    void queue(std::string text) {
        outgoing.push_back(std::move(text));
        if (open && outgoing.size() == 1) write();
    }

    void write() {
        ws->text(true);
        ws->async_write(
            asio::buffer(outgoing.front()),
            [self = shared_from_this()](error_code e, std::size_t) { self->written(e); });
    }

    void written(error_code e) {
        if (e) return;
        outgoing.pop_front();
        if (!outgoing.empty() && open) write();
    }

    void closeNow() {
        closing = true;
        if (!ws) return fail(CLOSED_HERE);
        if (open) {
            open = false;
            ws->async_close(websocket::close_code::normal, [self = shared_from_this()](error_code) {
                beast::get_lowest_layer(*self->ws).close();
                self->fail(CLOSED_HERE);
            });
        } else {
            resolver.cancel();
            beast::get_lowest_layer(*ws).close();
            fail(CLOSED_HERE);
        }
    }
};

Client::Client(ClientThreads* shared) {
    if (shared != nullptr) {
        impl_ = std::make_shared<Impl>(shared->impl().ioc);
        return;
    }
    own_ = std::make_unique<ClientThreads>(1);
    impl_ = std::make_shared<Impl>(own_->impl().ioc);
}

Client::~Client() {
    close();
    // The last handler lets go of the connection when its thread ends.
    impl_.reset();
    own_.reset();
}

void Client::onEvent(std::function<void(ClientEvent&&)> f) {
    std::lock_guard lock(impl_->m);
    impl_->callback = std::move(f);
}

void Client::connect(const ClientOptions& options) {
    {
        std::lock_guard lock(impl_->m);
        impl_->started = true;
    }
    asio::post(impl_->strand, [self = impl_, options] { self->start(options); });
}

void Client::accept() {
    asio::post(impl_->strand, [self = impl_] {
        if (!self->closing && !self->open) self->upgrade();
    });
}

void Client::send(const ClientMessage& m) {
    sendText(encode(m));
}

void Client::sendText(std::string text) {
    asio::post(impl_->strand, [self = impl_, t = std::move(text)]() mutable {
        if (!self->closing) self->queue(std::move(t));
    });
}

void Client::sendAfter(std::string text, std::chrono::milliseconds pause) {
    auto timer = std::make_shared<asio::steady_timer>(impl_->strand, pause);
    timer->async_wait([self = impl_, timer, t = std::move(text)](error_code e) mutable {
        if (!e && !self->closing) self->queue(std::move(t));
    });
}

bool Client::wait(ClientEvent& e, std::chrono::milliseconds most) {
    std::unique_lock lock(impl_->m);
    if (!impl_->cv.wait_for(lock, most, [&] { return !impl_->events.empty(); })) return false;
    e = std::move(impl_->events.front());
    impl_->events.pop_front();
    return true;
}

void Client::close() {
    {
        std::lock_guard lock(impl_->m);
        if (!impl_->started || impl_->closed) return;
    }
    asio::post(impl_->strand, [self = impl_] { self->closeNow(); });
    std::unique_lock lock(impl_->m);
    impl_->cv.wait_for(lock, std::chrono::seconds(5), [&] { return impl_->closed; });
}

} // namespace net

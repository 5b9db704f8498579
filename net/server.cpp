// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/server.h"

#include "net/client.h"
#include "net/directory.h"
#include "net/session.h"
#include "net/tls.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/v6_only.hpp>
#include <boost/asio/post.hpp>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace net {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

namespace {

// How often the tables are swept and the directory's entries renewed.
constexpr auto SWEEP_EVERY = std::chrono::seconds(5);
// How long the goodbyes of a stopping server may take before the connections are cut.
constexpr auto GOODBYE_TIME = std::chrono::seconds(2);

std::uint32_t threadsFor(std::uint32_t asked) {
    if (asked != 0) return asked;
    return std::clamp(std::thread::hardware_concurrency() / 2, 2u, 8u);
}

} // namespace

struct Server::Impl : Hub {
    // Declared first, ended last: a session that ends with the io context still counts itself
    // out here.
    std::mutex m;
    std::map<std::string, std::uint32_t> perAddress;
    std::vector<std::weak_ptr<Session>> sessions;
    std::size_t open = 0;
    bool stopped = false;
    std::condition_variable stopping;

    ServerOptions options;
    GameRunner runner;
    std::unique_ptr<Directory> directory;
    std::unique_ptr<Lobby> lobbyPtr;
    std::shared_ptr<asio::ssl::context> tls;
    std::unique_ptr<ClientThreads> peers;
    asio::io_context ioc;
    tcp::acceptor acceptor{ioc};
    std::vector<std::thread> threads;
    std::thread sweeper;
    std::uint16_t port = 0;

    Impl(ServerOptions o, GameRunner r) : options(std::move(o)), runner(std::move(r)) {}

    Lobby& lobby() override { return *lobbyPtr; }
    const Limits& limits() const override { return options.limits; }
    asio::ssl::context& tlsContext() override { return *tls; }

    void ended(const std::string& address) override {
        std::lock_guard lock(m);
        --open;
        if (--perAddress[address] == 0) perAddress.erase(address);
    }

    std::unique_ptr<Client> peerClient() override {
        std::lock_guard lock(m);
        if (!peers) peers = std::make_unique<ClientThreads>(2);
        return std::make_unique<Client>(peers.get());
    }
    const std::string& peerAuthority() const override { return options.peerAuthority; }

    // A new connection counts against its address and the whole server; past either limit it
    // is closed at once, before any TLS work is spent on it.
    bool admit(const std::string& address) {
        std::lock_guard lock(m);
        if (stopped || open >= options.limits.connections ||
            perAddress[address] >= options.limits.perAddress) {
            if (perAddress[address] == 0) perAddress.erase(address);
            return false;
        }
        ++open;
        ++perAddress[address];
        return true;
    }

    void accept() {
        acceptor.async_accept(asio::make_strand(ioc), [this](error_code e, tcp::socket s) {
            if (e == asio::error::operation_aborted) return;
            if (!e) {
                error_code ignored;
                const std::string address = s.remote_endpoint(ignored).address().to_string();
                // Small messages go out at once rather than wait to fill a packet.
                s.set_option(tcp::no_delay(true), ignored);
                if (admit(address)) {
                    auto session = std::make_shared<Session>(std::move(s), *this, address);
                    {
                        std::lock_guard lock(m);
                        std::erase_if(sessions, [](const auto& w) { return w.expired(); });
                        sessions.push_back(session);
                    }
                    session->run();
                }
            }
            accept();
        });
    }

    // Ends the tables that ended or that everybody left, and renews this server's entries in
    // the directory, until the server stops. Ending a table joins its thread, so this runs
    // beside the network.
    void sweep() {
        std::unique_lock lock(m);
        while (!stopping.wait_for(lock, SWEEP_EVERY, [this] { return stopped; })) {
            lock.unlock();
            lobbyPtr->sweep(std::chrono::seconds(options.keepSeconds));
            if (directory) directory->renew();
            lock.lock();
        }
    }

    bool listen(std::string& fault) {
        error_code e;
        const auto address = asio::ip::make_address(options.bind, e);
        if (e) {
            fault = "not an address to listen on: " + options.bind;
            return false;
        }
        const tcp::endpoint at(address, options.port);
        acceptor.open(at.protocol(), e);
        if (!e) acceptor.set_option(asio::socket_base::reuse_address(true), e);
        if (!e && at.address().is_v6()) acceptor.set_option(asio::ip::v6_only{false}, e);
        if (!e) acceptor.bind(at, e);
        if (!e) acceptor.listen(asio::socket_base::max_listen_connections, e);
        if (e) {
            fault = "cannot listen on port " + std::to_string(options.port) + ": " + e.message();
            return false;
        }
        port = acceptor.local_endpoint().port();
        return true;
    }
};

Server::Server(ServerOptions options, GameRunner runner)
    : impl_(std::make_unique<Impl>(std::move(options), std::move(runner))) {}

Server::~Server() {
    stop();
}

bool Server::start(std::string& fault) {
    Impl& s = *impl_;
    s.tls = tls::serverContext(s.options.identity, fault);
    if (!s.tls || !s.listen(fault)) return false;
    if (!s.options.redisHost.empty()) {
        std::string advertise = s.options.advertise;
        if (advertise.empty()) advertise = "127.0.0.1:" + std::to_string(s.port);
        s.directory =
            std::make_unique<Directory>(s.options.redisHost, s.options.redisPort, advertise);
        if (!s.directory->reachable(fault)) return false;
    }
    s.lobbyPtr = std::make_unique<Lobby>(s.runner, s.options.maxTables, s.directory.get());
    s.accept();
    s.sweeper = std::thread([&s] { s.sweep(); });
    for (std::uint32_t i = 0; i < threadsFor(s.options.threads); ++i)
        s.threads.emplace_back([&s] { s.ioc.run(); });
    return true;
}

std::uint16_t Server::port() const {
    return impl_->port;
}

void Server::stop() {
    Impl& s = *impl_;
    std::vector<std::shared_ptr<Session>> all;
    {
        std::lock_guard lock(s.m);
        if (s.stopped) return;
        s.stopped = true;
        s.stopping.notify_all();
        for (const auto& w : s.sessions)
            if (auto p = w.lock()) all.push_back(p);
    }
    asio::post(s.ioc, [&s] {
        error_code ignored;
        s.acceptor.close(ignored);
    });
    if (s.sweeper.joinable()) s.sweeper.join();
    for (const auto& p : all)
        p->close(Fault::NONE, "De server stopt.");
    all.clear();
    // The tables end while their players are told goodbye.
    if (s.lobbyPtr) s.lobbyPtr->stopAll();
    const auto until = std::chrono::steady_clock::now() + GOODBYE_TIME;
    while (connections() > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    s.ioc.stop();
    for (std::thread& t : s.threads)
        t.join();
    s.threads.clear();
    s.peers.reset();
}

std::size_t Server::tables() const {
    return impl_->lobbyPtr ? impl_->lobbyPtr->tables() : 0;
}

std::size_t Server::connections() const {
    std::lock_guard lock(impl_->m);
    return impl_->open;
}

} // namespace net

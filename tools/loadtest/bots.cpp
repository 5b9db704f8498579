// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/loadtest/bots.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <random>
#include <thread>

namespace loadtest {

using Clock = std::chrono::steady_clock;

struct Room::Shared {
    Shared(net::ClientThreads& t, std::uint16_t p, Pace pc) : threads(t), port(p), pace(pc) {}
    net::ClientThreads& threads;
    std::uint16_t port;
    Pace pace;
    std::atomic<std::uint32_t> started{0};
    std::atomic<bool> timing{false};
    std::atomic<bool> leaving{false};
    mutable std::mutex m;
    std::condition_variable progress;
    std::vector<double> cardTimes;
    std::vector<double> allTimes;
    std::size_t errors = 0, late = 0, lost = 0;
};

namespace {

// One player: its connection and what it waits for.
struct Bot {
    explicit Bot(net::ClientThreads& t) : client(&t) {}
    net::Client client;
    bool host = false;
    bool welcomed = false;
    bool joined = false;
    bool waiting = false; // an answer was sent, the server's next message is timed
    bool card = false;
    Clock::time_point sentAt;
    std::mt19937 random;
};

template <typename T> T pick(std::uint64_t bits, std::mt19937& r) {
    std::vector<T> choices;
    for (std::uint32_t i = 0; i < 64; ++i)
        if ((bits >> i & 1u) != 0) choices.push_back(static_cast<T>(i));
    if (choices.empty()) return T{};
    return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(r)];
}

// An allowed answer: mostly a pass, sometimes an ask, so that deals are bid and played.
net::ClientMessage answerTo(const net::Ask& a, std::mt19937& r) {
    net::ClientMessage m;
    m.type = net::ClientType::ANSWER;
    m.id = a.id;
    m.decision = a.decision;
    switch (a.decision) {
    case net::Decision::BID: {
        const bool ask = (a.modes >> game::VRAGEN & 1u) != 0 && r() % 3 == 0;
        const bool pass = (a.modes >> game::PAS & 1u) != 0;
        m.mode = ask ? game::VRAGEN : pass ? game::PAS : pick<game::modesEN>(a.modes, r);
        m.suit = a.suits != 0 ? pick<game::colorEN>(a.suits, r) : game::KLAV;
        break;
    }
    case net::Decision::TRUMP:
        m.suit = pick<game::colorEN>(a.suits, r);
        break;
    case net::Decision::GO_ON:
        m.on = r() % 2 == 0;
        break;
    case net::Decision::THROW_AWAY:
    case net::Decision::CARD:
        m.card = pick<std::uint32_t>(a.cards, r);
        break;
    }
    return m;
}

} // namespace

struct TableBots {
    TableBots(Room::Shared& s, std::uint32_t index) : shared(s) {
        for (std::uint32_t i = 0; i < 4; ++i) {
            bots[i] = std::make_unique<Bot>(s.threads);
            bots[i]->host = i == 0;
            bots[i]->random.seed(index * 4 + i + 1);
        }
    }

    Room::Shared& shared;
    std::array<std::unique_ptr<Bot>, 4> bots;
    std::mutex m;
    std::string code;
    bool startSent = false;

    void open() {
        for (std::uint32_t i = 0; i < 4; ++i) {
            Bot* b = bots[i].get();
            b->client.onEvent([this, b](net::ClientEvent&& e) { event(*b, e); });
            net::ClientOptions o;
            o.host = "127.0.0.1";
            o.port = shared.port;
            o.connectSeconds = 60;
            b->client.connect(o);
        }
    }

    void joinWhenReady(Bot& b) {
        if (b.host || b.joined || !b.welcomed || code.empty()) return;
        b.joined = true;
        net::ClientMessage j;
        j.type = net::ClientType::JOIN;
        j.code = code;
        j.name = "Speler";
        b.client.send(j);
    }

    void timed(Bot& b) {
        if (!b.waiting || Clock::now() < b.sentAt) return;
        b.waiting = false;
        if (!shared.timing) return;
        const double ms =
            std::chrono::duration<double, std::milli>(Clock::now() - b.sentAt).count();
        std::lock_guard lock(shared.m);
        shared.allTimes.push_back(ms);
        if (b.card) shared.cardTimes.push_back(ms);
    }

    void answer(Bot& b, const net::Ask& a) {
        const net::ClientMessage reply = answerTo(a, b.random);
        const auto pause = std::chrono::milliseconds(std::uniform_int_distribution<std::uint32_t>(
            shared.pace.lowMs, shared.pace.highMs)(b.random));
        b.waiting = true;
        b.card = a.decision == net::Decision::CARD;
        b.sentAt = Clock::now() + pause;
        b.client.sendAfter(net::encode(reply), pause);
    }

    void message(Bot& b, const net::ServerMessage& s) {
        timed(b);
        std::lock_guard lock(m);
        switch (s.type) {
        case net::ServerType::WELCOME: {
            b.welcomed = true;
            if (b.host) {
                net::ClientMessage c;
                c.type = net::ClientType::CREATE;
                c.name = "Gastheer";
                b.client.send(c);
            }
            joinWhenReady(b);
            break;
        }
        case net::ServerType::SEATED:
            if (b.host) {
                code = s.code;
                for (auto& other : bots)
                    joinWhenReady(*other);
            }
            break;
        case net::ServerType::TABLE: {
            const bool full = std::all_of(s.seats.begin(), s.seats.end(), [](const auto& seat) {
                return seat.kind == net::SeatKind::PLAYER;
            });
            if (b.host && full && !startSent && s.state == net::TableState::WAITING) {
                startSent = true;
                net::ClientMessage st;
                st.type = net::ClientType::START;
                b.client.send(st);
            }
            if (b.host && s.state == net::TableState::PLAYING && startSent) {
                startSent = false; // counted once
                ++shared.started;
                shared.progress.notify_all();
            }
            break;
        }
        case net::ServerType::ASK:
            answer(b, s.ask);
            break;
        case net::ServerType::ERROR: {
            std::lock_guard l(shared.m);
            ++shared.errors;
            break;
        }
        case net::ServerType::DECIDED: {
            std::lock_guard l(shared.m);
            ++shared.late;
            break;
        }
        default:
            break;
        }
    }

    void event(Bot& b, const net::ClientEvent& e) {
        switch (e.kind) {
        case net::ClientEvent::Kind::OPENED:
            b.client.send(net::ClientMessage{});
            break;
        case net::ClientEvent::Kind::MESSAGE:
            message(b, e.message);
            break;
        case net::ClientEvent::Kind::UNKNOWN_CERTIFICATE:
            // The server is the load program's own child: its certificate is trusted.
            b.client.accept();
            break;
        case net::ClientEvent::Kind::CLOSED:
            if (!shared.leaving) {
                std::lock_guard l(shared.m);
                ++shared.lost;
            }
            break;
        }
    }
};

Room::Room(net::ClientThreads& threads, std::uint16_t port, Pace pace)
    : shared_(std::make_unique<Shared>(threads, port, pace)) {}

Room::~Room() {
    leave();
}

double Room::seat(std::uint32_t tables) {
    const auto begin = Clock::now();
    // Tables are opened a batch at a time, as players would arrive over a while.
    constexpr std::uint32_t BATCH = 50;
    for (std::uint32_t t = 0; t < tables; ++t) {
        tables_.push_back(std::make_unique<TableBots>(*shared_, t));
        tables_.back()->open();
        if ((t + 1) % BATCH == 0) {
            std::unique_lock lock(shared_->m);
            shared_->progress.wait_for(lock, std::chrono::seconds(30),
                                       [&] { return shared_->started + BATCH / 2 > t; });
        }
    }
    std::unique_lock lock(shared_->m);
    shared_->progress.wait_for(lock, std::chrono::seconds(120),
                               [&] { return shared_->started >= tables; });
    return std::chrono::duration<double>(Clock::now() - begin).count();
}

std::uint32_t Room::tablesPlaying() const {
    return shared_->started;
}

void Room::play(std::chrono::seconds how) {
    shared_->timing = true;
    std::this_thread::sleep_for(how);
    shared_->timing = false;
}

namespace {

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    const auto k = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
}

} // namespace

Figures Room::figures() const {
    std::lock_guard lock(shared_->m);
    Figures f;
    f.answers = shared_->allTimes.size();
    f.cards = shared_->cardTimes.size();
    f.errors = shared_->errors;
    f.late = shared_->late;
    f.lost = shared_->lost;
    f.p50 = percentile(shared_->cardTimes, 0.50);
    f.p90 = percentile(shared_->cardTimes, 0.90);
    f.p99 = percentile(shared_->cardTimes, 0.99);
    f.max = percentile(shared_->cardTimes, 1.0);
    f.p99All = percentile(shared_->allTimes, 0.99);
    return f;
}

void Room::leave() {
    shared_->leaving = true;
    for (auto& t : tables_)
        for (auto& b : t->bots)
            b->client.onEvent(nullptr);
    tables_.clear();
}

} // namespace loadtest

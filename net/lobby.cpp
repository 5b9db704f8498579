// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/lobby.h"

#include "net/secure.h"

#include <vector>

namespace net {

namespace {

// A new code that is taken is drawn again; with 2^30 codes a few draws always do.
constexpr int CODE_DRAWS = 16;

} // namespace

std::shared_ptr<const std::string> errorMessage(Fault f, std::uint32_t id,
                                                const std::string& field) {
    ServerMessage m;
    m.type = ServerType::ERROR;
    m.fault = f;
    m.text = errorText(f);
    if (!field.empty()) m.text += " (" + field + ")";
    m.id = id;
    return std::make_shared<const std::string>(encode(m));
}

Lobby::Lobby(GameRunner runner, std::uint32_t maxTables, Registry* registry)
    : runner_(std::move(runner)), maxTables_(maxTables), registry_(registry) {}

Lobby::~Lobby() {
    stopAll();
}

void Lobby::refuse(Link& link, const ConnectionPtr& c, Fault f, std::uint32_t id) {
    ++link.faults;
    c->send(errorMessage(f, id));
}

std::shared_ptr<Table> Lobby::find(const std::string& code) {
    std::lock_guard lock(m_);
    const auto it = tables_.find(code);
    return it == tables_.end() ? nullptr : it->second;
}

std::shared_ptr<Table> Lobby::create() {
    for (int draw = 0; draw < CODE_DRAWS; ++draw) {
        const std::string code = secure::newCode();
        {
            std::lock_guard lock(m_);
            if (tables_.size() >= maxTables_) return nullptr;
            if (tables_.count(code) != 0) continue;
        }
        if (registry_ != nullptr && !registry_->claim(code)) continue;
        auto t = std::make_shared<Table>(code, runner_);
        std::lock_guard lock(m_);
        tables_.emplace(code, t);
        return t;
    }
    return nullptr;
}

void Lobby::seated(Link& link, const std::shared_ptr<Table>& t, const Table::Seated& s,
                   const ConnectionPtr& c, std::uint32_t id) {
    if (s.fault != Fault::NONE) {
        refuse(link, c, s.fault, id);
        return;
    }
    link.table = t;
    link.seat = s.seat;
}

void Lobby::handle(Link& link, const ConnectionPtr& c, const ClientMessage& m) {
    if (m.type == ClientType::HELLO) {
        if (link.hello) return refuse(link, c, Fault::NO_HELLO);
        if (m.version != PROTOCOL_VERSION) return refuse(link, c, Fault::VERSION);
        link.hello = true;
        ServerMessage w;
        w.type = ServerType::WELCOME;
        c->send(std::make_shared<const std::string>(encode(w)));
        return;
    }
    if (!link.hello) return refuse(link, c, Fault::NO_HELLO);
    const bool seatedNow = link.table != nullptr;
    switch (m.type) {
    case ClientType::CREATE: {
        if (seatedNow) return refuse(link, c, Fault::ALREADY_SEATED);
        auto t = create();
        if (!t) return refuse(link, c, Fault::SERVER_FULL);
        seated(link, t, t->join(m.name, c), c, 0);
        return;
    }
    case ClientType::JOIN:
    case ClientType::RESUME: {
        if (seatedNow) return refuse(link, c, Fault::ALREADY_SEATED);
        const std::string code =
            m.type == ClientType::JOIN ? m.code : m.token.substr(0, CODE_LENGTH);
        auto t = find(code);
        if (!t && registry_ != nullptr) {
            const std::string at = registry_->holder(code);
            if (!at.empty() && at != registry_->self()) {
                link.elsewhere = at;
                return;
            }
        }
        if (!t) return refuse(link, c, Fault::NO_TABLE);
        seated(link, t, m.type == ClientType::JOIN ? t->join(m.name, c) : t->resume(m.token, c), c,
               0);
        return;
    }
    default:
        break;
    }
    if (!seatedNow) return refuse(link, c, Fault::NOT_SEATED);
    Fault f = Fault::NONE;
    switch (m.type) {
    case ClientType::CONFIGURE:
        f = link.table->configure(link.seat, m.computers, m.timeLimit);
        break;
    case ClientType::START:
        f = link.table->start(link.seat);
        break;
    case ClientType::LEAVE:
        link.table->leave(link.seat, c.get());
        link.table.reset();
        link.seat = 4;
        break;
    case ClientType::ANSWER:
        f = link.table->answer(link.seat, m);
        break;
    default:
        break;
    }
    if (f != Fault::NONE) refuse(link, c, f, m.type == ClientType::ANSWER ? m.id : 0);
}

void Lobby::gone(Link& link, const Connection* c) {
    if (link.table) link.table->drop(link.seat, c);
    link.table.reset();
}

void Lobby::sweep(std::chrono::steady_clock::duration after) {
    std::vector<std::shared_ptr<Table>> done;
    {
        std::lock_guard lock(m_);
        for (auto it = tables_.begin(); it != tables_.end();) {
            if (it->second->forsaken(after) || (it->second->ended() && it->second->forsaken({}))) {
                done.push_back(it->second);
                it = tables_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const auto& t : done) {
        t->stop(Fault::NONE, "");
        if (registry_ != nullptr) registry_->release(t->code());
    }
}

void Lobby::stopAll() {
    std::map<std::string, std::shared_ptr<Table>> all;
    {
        std::lock_guard lock(m_);
        all.swap(tables_);
    }
    for (auto& [code, t] : all) {
        t->stop(Fault::NONE, "");
        if (registry_ != nullptr) registry_->release(code);
    }
}

std::size_t Lobby::tables() const {
    std::lock_guard lock(m_);
    return tables_.size();
}

} // namespace net

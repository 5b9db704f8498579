// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/table.h"

#include "net/secure.h"

#include <algorithm>

namespace net {

namespace {

// The computers' names, by the seat they take at the table; the first seat is always a player's.
constexpr std::array<const char*, 4> COMPUTER_NAMES{"", "FINRO", "DESCAN", "HOLMAR"};

std::shared_ptr<const std::string> shared(const ServerMessage& m) {
    return std::make_shared<const std::string>(encode(m));
}

template <typename T> std::array<T, 4> turned(const std::array<T, 4>& a, std::uint32_t own) {
    std::array<T, 4> b{};
    for (std::uint32_t s = 0; s < 4; ++s)
        b[viewed(s, own)] = a[s];
    return b;
}

// The secret part of a token, which alone is compared.
std::string_view secretOf(std::string_view token) {
    return token.size() > CODE_LENGTH ? token.substr(CODE_LENGTH + 1) : std::string_view{};
}

bool holds(std::uint64_t bits, std::uint32_t i) {
    return i < 64 && (bits >> i & 1u) != 0;
}

} // namespace

ServerMessage viewedBy(const ServerMessage& m, std::uint32_t own) {
    ServerMessage v = m;
    v.dealer = viewed(m.dealer, own);
    v.seat = viewed(m.seat, own);
    v.leader = viewed(m.leader, own);
    v.winner = viewed(m.winner, own);
    v.hostSeat = viewed(m.hostSeat, own);
    for (std::uint32_t& d : v.declarers)
        d = viewed(d, own);
    v.totals = turned(m.totals, own);
    v.taken = turned(m.taken, own);
    v.points = turned(m.points, own);
    v.seats = turned(m.seats, own);
    v.thrown = turned(m.thrown, own);
    for (game::puntenAr& row : v.sheet)
        row = turned(row, own);
    for (std::uint8_t& o : v.owners)
        o = static_cast<std::uint8_t>(viewed(o, own));
    v.ask.partner = viewed(m.ask.partner, own);
    v.ask.holder = viewed(m.ask.holder, own);
    for (game::choice& c : v.ask.bids)
        c.player[0] = viewed(c.player[0], own);
    return v;
}

Table::Table(std::string code, GameRunner runner)
    : code_(std::move(code)), runner_(std::move(runner)), lastEvent_(Clock::now()) {}

Table::~Table() {
    stop(Fault::NONE, "");
}

void Table::touch() {
    lastEvent_ = Clock::now();
}

ServerMessage Table::tableMessage(std::uint32_t seat) const {
    ServerMessage t;
    t.type = ServerType::TABLE;
    t.code = code_;
    t.state = state_;
    t.computers = computers_;
    t.timeLimit = timeLimit_;
    t.hostSeat = host_;
    for (std::uint32_t s = 0; s < 4; ++s) {
        const SeatState& st = seats_[s];
        t.seats[s] = {st.kind, st.kind == SeatKind::COMPUTER ? COMPUTER_NAMES[s] : st.name,
                      st.conn != nullptr};
    }
    return viewedBy(t, seat);
}

void Table::sendTo(std::uint32_t seat, const ServerMessage& viewedMessage, bool keep) {
    auto text = shared(viewedMessage);
    SeatState& st = seats_[seat];
    if (keep) st.record.push_back(text);
    if (st.conn) st.conn->send(std::move(text));
}

void Table::broadcastTable() {
    for (std::uint32_t s = 0; s < 4; ++s)
        if (seats_[s].conn) sendTo(s, tableMessage(s), false);
}

void Table::sit(std::uint32_t seat, const ConnectionPtr& c, bool host) {
    SeatState& st = seats_[seat];
    st.conn = c;
    st.token = secure::newToken(code_);
    ServerMessage m;
    m.type = ServerType::SEATED;
    m.code = code_;
    m.token = st.token;
    m.host = host;
    c->send(shared(m));
    touch();
    answered_.notify_all();
}

Table::Seated Table::join(const std::string& name, const ConnectionPtr& c) {
    std::lock_guard lock(m_);
    if (state_ != TableState::WAITING || stopping_) return {Fault::STARTED, 0};
    const auto it = std::find_if(seats_.begin(), seats_.end(),
                                 [](const SeatState& s) { return s.kind == SeatKind::OPEN; });
    if (it == seats_.end()) return {Fault::TABLE_FULL, 0};
    const auto seat = static_cast<std::uint32_t>(it - seats_.begin());
    it->kind = SeatKind::PLAYER;
    it->name = name;
    if (seat == 0) host_ = 0;
    sit(seat, c, seat == host_);
    broadcastTable();
    return {Fault::NONE, seat};
}

Table::Seated Table::resume(std::string_view token, const ConnectionPtr& c) {
    std::lock_guard lock(m_);
    if (stopping_) return {Fault::NO_TABLE, 0};
    // Every seat's secret is compared, so that the time taken tells nothing of which matched.
    std::uint32_t found = 4;
    for (std::uint32_t s = 0; s < 4; ++s) {
        const bool same = seats_[s].kind == SeatKind::PLAYER &&
                          secure::sameSecret(secretOf(seats_[s].token), secretOf(token));
        if (same) found = s;
    }
    if (found == 4) return {Fault::NO_TABLE, 0};
    SeatState& st = seats_[found];
    if (st.conn && st.conn != c) st.conn->close(Fault::NONE, "Je speelt nu in een ander venster.");
    sit(found, c, found == host_);
    c->send(shared(tableMessage(found)));
    for (const auto& text : st.record)
        c->send(text);
    const Question& q = questions_[found];
    if (q.open) {
        ServerMessage m;
        m.type = ServerType::ASK;
        m.ask = q.ask;
        const auto left =
            std::chrono::duration_cast<std::chrono::seconds>(q.deadline - Clock::now());
        m.ask.seconds = static_cast<std::uint32_t>(std::max<std::int64_t>(1, left.count()));
        c->send(shared(viewedBy(m, found)));
    }
    broadcastTable();
    return {Fault::NONE, found};
}

void Table::drop(std::uint32_t seat, const Connection* c) {
    std::lock_guard lock(m_);
    if (seat >= 4 || seats_[seat].conn.get() != c) return;
    seats_[seat].conn.reset();
    // A host who leaves before the start hands the table to the next player still there.
    if (state_ == TableState::WAITING && seat == host_) {
        for (std::uint32_t k = 1; k < 4; ++k) {
            const std::uint32_t next = (seat + k) % 4;
            if (seats_[next].conn) {
                host_ = next;
                break;
            }
        }
    }
    touch();
    answered_.notify_all();
    broadcastTable();
}

void Table::leave(std::uint32_t seat, const Connection* c) {
    drop(seat, c);
}

Fault Table::configure(std::uint32_t seat, Computers kind, std::uint32_t seconds) {
    std::lock_guard lock(m_);
    if (seat != host_) return Fault::NOT_HOST;
    if (state_ != TableState::WAITING) return Fault::STARTED;
    computers_ = kind;
    timeLimit_ = std::clamp(seconds, MIN_TIME_LIMIT, MAX_TIME_LIMIT);
    touch();
    broadcastTable();
    return Fault::NONE;
}

Fault Table::start(std::uint32_t seat) {
    std::lock_guard lock(m_);
    if (seat != host_) return Fault::NOT_HOST;
    if (state_ != TableState::WAITING) return Fault::STARTED;
    for (SeatState& s : seats_)
        if (s.kind == SeatKind::OPEN) s.kind = SeatKind::COMPUTER;
    state_ = TableState::PLAYING;
    touch();
    broadcastTable();
    game_ = std::thread([this] { runner_(*this); });
    return Fault::NONE;
}

bool Table::allows(const Ask& a, const ClientMessage& m) const {
    if (m.decision != a.decision) return false;
    switch (a.decision) {
    case Decision::BID:
        // A suit is read only for a bid that names one.
        return holds(a.modes, m.mode) &&
               (a.suits == 0 || holds(a.suits, m.suit) || m.mode < game::VRAGEN);
    case Decision::TRUMP:
        return holds(a.suits, m.suit);
    case Decision::GO_ON:
        return true;
    case Decision::THROW_AWAY:
    case Decision::CARD:
        return holds(a.cards, m.card);
    }
    return false;
}

Fault Table::answer(std::uint32_t seat, const ClientMessage& m) {
    std::lock_guard lock(m_);
    if (seat >= 4) return Fault::NOT_SEATED;
    Question& q = questions_[seat];
    if (!q.open || q.ask.id != m.id || q.answer) return Fault::NOT_ASKED;
    if (!allows(q.ask, m)) return Fault::REFUSED;
    q.answer = Answer{m.mode, m.suit, m.on, m.card};
    touch();
    answered_.notify_all();
    return Fault::NONE;
}

void Table::stop(Fault why, const std::string& text) {
    {
        std::lock_guard lock(m_);
        stopping_ = true;
        answered_.notify_all();
    }
    if (game_.joinable() && game_.get_id() != std::this_thread::get_id()) game_.join();
    std::lock_guard lock(m_);
    for (SeatState& s : seats_) {
        if (s.conn && why != Fault::NONE) s.conn->close(why, text);
        s.conn.reset();
    }
}

bool Table::forsaken(Clock::duration after) const {
    std::lock_guard lock(m_);
    const bool anyone = std::any_of(seats_.begin(), seats_.end(),
                                    [](const SeatState& s) { return s.conn != nullptr; });
    return !anyone && Clock::now() - lastEvent_ > after;
}

bool Table::ended() const {
    std::lock_guard lock(m_);
    return state_ == TableState::ENDED;
}

Table::Setup Table::setup() const {
    std::lock_guard lock(m_);
    Setup s{};
    for (std::uint32_t k = 0; k < 4; ++k) {
        s.kinds[k] = seats_[k].kind;
        s.names[k] = seats_[k].kind == SeatKind::COMPUTER ? COMPUTER_NAMES[k] : seats_[k].name;
    }
    s.computers = computers_;
    return s;
}

void Table::tell(std::uint32_t seenBy, const ServerMessage& m) {
    std::lock_guard lock(m_);
    for (std::uint32_t s = 0; s < 4; ++s) {
        if ((seenBy >> s & 1u) == 0 || seats_[s].kind != SeatKind::PLAYER) continue;
        if (m.type == ServerType::DEAL) seats_[s].record.clear();
        sendTo(s, viewedBy(m, s), true);
    }
}

std::optional<Answer> Table::ask(std::uint32_t seat, Ask a) {
    std::unique_lock lock(m_);
    if (seat >= 4 || stopping_ || !seats_[seat].conn) return std::nullopt;
    Question& q = questions_[seat];
    a.id = nextId_++;
    a.seconds = timeLimit_;
    q = {true, a, Clock::now() + std::chrono::seconds(timeLimit_), std::nullopt};
    ServerMessage m;
    m.type = ServerType::ASK;
    m.ask = a;
    sendTo(seat, viewedBy(m, seat), false);
    answered_.wait_until(lock, q.deadline,
                         [&] { return q.answer || stopping_ || !seats_[seat].conn; });
    std::optional<Answer> got = q.answer;
    q.open = false;
    if (!got && seats_[seat].conn) {
        ServerMessage d;
        d.type = ServerType::DECIDED;
        d.id = a.id;
        sendTo(seat, d, false);
    }
    return got;
}

void Table::awaitPlayers() {
    std::unique_lock lock(m_);
    answered_.wait(lock, [&] {
        return stopping_.load() ||
               std::any_of(seats_.begin(), seats_.end(),
                           [](const SeatState& s) { return s.conn != nullptr; });
    });
}

void Table::finished() {
    std::lock_guard lock(m_);
    state_ = TableState::ENDED;
    touch();
    broadcastTable();
}

} // namespace net

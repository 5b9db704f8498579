// SPDX-License-Identifier: GPL-3.0-or-later
// Module table: one table of the server. Four seats, each open, a player (connected or away) or
// a computer; the host's choices; and, once started, the game on a thread of its own, which
// tells the seats what happened and asks the players for their decisions. The table is the only
// place a player's answer enters the game: an answer is taken only for the question open for
// its seat, and only when the rules allowed it.
#pragma once

#include "net/protocol.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace net {

// One client as a table sees it: messages go to it from any thread.
class Connection {
  public:
    virtual ~Connection() = default;
    virtual void send(std::shared_ptr<const std::string> text) = 0;
    // Says goodbye with a reason and closes; the connection leaves its table by itself.
    virtual void close(Fault why, const std::string& text) = 0;
};
using ConnectionPtr = std::shared_ptr<Connection>;

class Table;
// Runs a whole game at the table on the calling thread (the table's own), telling and asking
// through the table; it returns when the game ends or the table stops.
using GameRunner = std::function<void(Table&)>;

// What a player answered, in the fields of its decision.
struct Answer {
    game::modesEN mode = game::PAS;
    game::colorEN suit = game::KLAV;
    bool on = false;
    std::uint32_t card = game::NOCARD;
};

class Table {
  public:
    using Clock = std::chrono::steady_clock;

    Table(std::string code, GameRunner runner);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const std::string& code() const { return code_; }

    // ---- from the lobby (network threads) ----
    struct Seated {
        Fault fault = Fault::NONE;
        std::uint32_t seat = 0;
    };
    // The first free seat for a new player; the first player is the host.
    Seated join(const std::string& name, const ConnectionPtr& c);
    // The seat whose token this is, on this connection; the seat's token changes, so that the
    // old one is good no more. Another connection on that seat is closed.
    Seated resume(std::string_view token, const ConnectionPtr& c);
    // The connection left or was lost: its seat goes to a computer at once.
    void drop(std::uint32_t seat, const Connection* c);
    // The seat goes to a computer until its player resumes.
    void leave(std::uint32_t seat, const Connection* c);
    Fault configure(std::uint32_t seat, Computers kind, std::uint32_t seconds);
    Fault start(std::uint32_t seat);
    // An answer to question `id`: NOT_ASKED unless it is the one open for the seat, REFUSED
    // unless the rules allow it (the question then stays open).
    Fault answer(std::uint32_t seat, const ClientMessage& m);
    // Ends the game (a computer plays nothing more) and joins its thread; every connection is
    // told why and closed.
    void stop(Fault why, const std::string& text);
    // Whether nobody is connected and nothing has happened for this long.
    bool forsaken(Clock::duration after) const;
    bool ended() const;

    // ---- from the game (the table's thread) ----
    struct Setup {
        std::array<SeatKind, 4> kinds;
        std::array<std::string, 4> names;
        Computers computers;
    };
    Setup setup() const;
    // A message for the seats in `seenBy` (a bit per seat), its seats numbered as the table
    // does; each seat gets it numbered from its own view. A DEAL begins a new deal for the
    // seat's record of it, which a resuming player is sent again.
    void tell(std::uint32_t seenBy, const ServerMessage& m);
    // Asks a player for a decision and waits; no answer (the player away, the time up, the
    // table stopping) is nullopt, and the caller lets a computer decide, which the player is told
    // with DECIDED. The ask's seats are numbered as the table does.
    std::optional<Answer> ask(std::uint32_t seat, Ask a);
    bool stopping() const { return stopping_.load(); }
    // Waits while no player is connected: a table everybody left waits for them to come back
    // rather than play on among computers; returns at once when the table stops.
    void awaitPlayers();
    void finished(); // the game ran to its end

  private:
    struct SeatState {
        SeatKind kind = SeatKind::OPEN;
        std::string name;
        std::string token;
        ConnectionPtr conn;
        // What this seat was sent of the current game: the TABLE is sent fresh, the rest from
        // the last DEAL (and the standing before it) again on a resume.
        std::vector<std::shared_ptr<const std::string>> record;
    };
    struct Question {
        bool open = false;
        Ask ask;
        Clock::time_point deadline{};
        std::optional<Answer> answer;
    };

    ServerMessage tableMessage(std::uint32_t seat) const;
    void broadcastTable();
    void sendTo(std::uint32_t seat, const ServerMessage& viewedMessage, bool keep);
    void sit(std::uint32_t seat, const ConnectionPtr& c, bool host);
    bool allows(const Ask& a, const ClientMessage& m) const;
    void touch();

    const std::string code_;
    GameRunner runner_;
    mutable std::mutex m_;
    std::condition_variable answered_;
    std::array<SeatState, 4> seats_{};
    std::array<Question, 4> questions_{};
    std::uint32_t host_ = 0;
    Computers computers_ = Computers::BUILT_IN;
    std::uint32_t timeLimit_ = DEFAULT_TIME_LIMIT;
    TableState state_ = TableState::WAITING;
    std::uint32_t nextId_ = 1;
    Clock::time_point lastEvent_;
    std::atomic<bool> stopping_{false};
    std::thread game_;
};

// A message as the receiver at `own` sees it: every seat in it numbered from that seat.
ServerMessage viewedBy(const ServerMessage& m, std::uint32_t own);

} // namespace net

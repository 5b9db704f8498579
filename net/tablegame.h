// SPDX-License-Identifier: GPL-3.0-or-later
// Module tablegame: a table's game on the server, played by the game's own driver, bidding and
// rules headless on the table's thread. A player's seat is a remote seat: its question goes to
// the player with what the rules allow, and the answer comes back checked; a player who is away
// or too late is answered for by a computer of the table's kind. What happens at the table goes
// to each player as the events' seats allow it, nothing else.
#pragma once

#include "game/dealing.h"
#include "net/table.h"
#include "seats/events.h"
#include "seats/seats.h"

#include <memory>
#include <optional>

namespace tablegame {

// The runner of a table server: a whole game at the table, on the calling thread, every deal
// dealt from `below` (the system's secure source unless a test gives its own).
net::GameRunner runner(game::RandomBelow below = nullptr);

// The seat of a player at the table; `computer` answers when the player does not.
class RemoteSeat : public seats::Seat {
  public:
    RemoteSeat(net::Table& table, std::uint32_t seat, std::unique_ptr<seats::Seat> computer);
    seats::Kind kind() const override { return seats::Kind::REMOTE; }
    game::choice bid(const seats::BidQuestion& q) override;
    game::colorEN trump(const seats::TrumpQuestion& q) override;
    bool goOn(const seats::GoOnQuestion& q) override;
    std::uint32_t throwAway(const seats::ThrowQuestion& q) override;
    std::uint32_t card(const seats::CardQuestion& q) override;
    void heard(const events::Event& e) override { computer_->heard(e); }

  private:
    // The player's answer, or none: then the computer answers. A stopping table ends the game.
    std::optional<net::Answer> ask(const net::Ask& a);

    net::Table& table_;
    std::uint32_t me_;
    std::unique_ptr<seats::Seat> computer_;
};

// Tells the table's players what happened: every event to the seats it names, turned into the
// protocol's messages. Of the deal's whole pack only its number and dealer go out, until the
// deal is over.
class TableListener : public events::Listener {
  public:
    explicit TableListener(net::Table& table) : table_(table) {}
    void heard(const events::Event& e) override;

  private:
    net::Table& table_;
    net::ServerMessage deal_; // the deal's public facts, told with each seat's hand
    game::CardAr pack_{};
    std::array<std::uint32_t, 4> thrown_{};
    game::puntenAr totals_{};
    std::vector<game::puntenAr> sheet_; // the totals after each deal played, newest first
};

} // namespace tablegame

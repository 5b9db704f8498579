// SPDX-License-Identifier: GPL-3.0-or-later
// Inside module netgame: the state of the game at this window, from one message to the next.
#pragma once

#include "netplay/netgame.h"

#include "game/human_seat.h"
#include "game/record.h"
#include "seats/events.h"

#include <vector>

namespace netplay {

class NetGame {
  public:
    NetGame(net::Client& client, const TableInfo& table);
    // Draws or answers one message; false once the game or the connection has ended.
    bool take(const net::ServerMessage& m, Ending& ending, std::string& why);

  private:
    void deal(const net::ServerMessage& m);
    void bid(const net::ServerMessage& m);
    void contract(const net::ServerMessage& m);
    void played(const net::ServerMessage& m);
    void trick(const net::ServerMessage& m);
    void open(const net::ServerMessage& m);
    void thrown(const net::ServerMessage& m);
    void score(const net::ServerMessage& m);
    void end(const net::ServerMessage& m);
    void seats(const net::ServerMessage& m);
    void place(std::uint32_t card, std::uint32_t seat);
    // The player's decision, asked with the window's screens, held to what the server allows.
    void ask(const net::Ask& a);
    net::ClientMessage askBid(const net::Ask& a);
    net::ClientMessage askTrump(const net::Ask& a);
    net::ClientMessage askGoOn(const net::Ask& a);
    net::ClientMessage askThrow(const net::Ask& a);
    net::ClientMessage askCard(const net::Ask& a);

    net::Client& client_;
    TableInfo table_;
    game::bitmapNaam naam_{};
    game::HumanSeat human_;
    game::GameRecorder recorder_;
    // The deal under way: what the server told, and the events for its record in the history,
    // which is made once the deal is over and its whole pack is shown.
    std::uint32_t number_ = 0;
    std::uint32_t dealer_ = 0;
    game::puntenAr totals_{};
    game::bijhoudenpuntenAR sheet_{};
    std::uint64_t known_ = 0; // cards whose owner this seat knows
    net::ServerMessage contract_;
    std::array<std::uint32_t, 4> wie_{};
    game::puntenAr taken_{};
    std::uint32_t leader_ = 0;
    std::vector<events::Event> told_;
    game::choice top_{};
    std::uint32_t topSeat_ = game::NOPLAYER;
    bool troelShown_ = false;
    std::array<bool, 4> connected_{true, true, true, true};
};

} // namespace netplay

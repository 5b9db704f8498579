// SPDX-License-Identifier: GPL-3.0-or-later
// The load program's players: four a table, each a connection of its own that answers every
// question with an allowed choice after a human pause, and times the server's answer.
#pragma once

#include "net/client.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace loadtest {

struct Pace {
    std::uint32_t lowMs;
    std::uint32_t highMs;
};

struct Figures {
    std::size_t answers = 0;
    std::size_t cards = 0;
    std::size_t errors = 0;
    std::size_t late = 0;
    std::size_t lost = 0;
    double p50 = 0, p90 = 0, p99 = 0, max = 0; // of the cards, in milliseconds
    double p99All = 0;                         // of every answer
};

struct TableBots;

class Room {
  public:
    Room(net::ClientThreads& threads, std::uint16_t port, Pace pace);
    ~Room();
    // Seats `tables` tables of four and starts them; the seconds it took.
    double seat(std::uint32_t tables);
    std::uint32_t tablesPlaying() const;
    // Lets the tables play for this long, timing every answer.
    void play(std::chrono::seconds how);
    Figures figures() const;
    // Every player leaves.
    void leave();

    struct Shared;

  private:
    std::unique_ptr<Shared> shared_;
    std::vector<std::unique_ptr<TableBots>> tables_;
};

} // namespace loadtest

// SPDX-License-Identifier: GPL-3.0-or-later
#include "seats/seats.h"

#include "game/pertable.h"
#include "sterk/sterk.h"

namespace seats {
namespace {

VORLAN_PER_TABLE Lineup table{};

// The strong player keeps what the table has shown of the auction, for its seats and for the
// coach: a new deal forgets the last one's bids. Each seated seat hears what its seat may see.
class Table : public events::Listener {
  public:
    void heard(const events::Event& e) override {
        if (e.kind == events::Kind::DEAL) sterk::newAuction();
        if (e.kind == events::Kind::BID) sterk::hear(e.bid);
        for (std::uint32_t s = 0; s < 4; ++s)
            if (table[s] != nullptr && events::seenBy(e, s)) table[s]->heard(e);
    }
} tableListener;

// The strong player reads which seats bid and play as it does, and which by the built-in rules.
void tellStrongSeats() {
    std::uint32_t strong = 0;
    for (std::uint32_t s = 0; s < 4; ++s)
        strong |= table[s] != nullptr && table[s]->kind() == Kind::STRONG ? 1u << s : 0u;
    sterk::settings.seats = strong;
}

} // namespace

Seat& seat(std::uint32_t s) {
    return *table[s % 4];
}

Seat* at(std::uint32_t s) {
    return s < 4 ? table[s] : nullptr;
}

bool anyStrong() {
    for (const Seat* s : table)
        if (s != nullptr && s->kind() == Kind::STRONG) return true;
    return false;
}

Sitting::Sitting(const Lineup& lineup) : before_(table) {
    for (std::uint32_t s = 0; s < 4; ++s)
        if (lineup[s] != nullptr) table[s] = lineup[s];
    events::listen(tableListener);
    tellStrongSeats();
}

Sitting::~Sitting() {
    table = before_;
    tellStrongSeats();
}

} // namespace seats

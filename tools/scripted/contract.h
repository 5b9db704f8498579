// SPDX-License-Identifier: GPL-3.0-or-later
// The contract box and the trick counts of the card table, as the screen reader reads them.
#pragma once

#include "game/records.h"

#include <array>
#include <cstdint>
#include <string>

namespace scripted {

// The contract as the contract box shows it. kind is known only for contracts with a trump.
struct Contract {
    game::modesEN mode = game::PAS;
    game::colorEN kind = game::KLAV;
    bool kindShown = false;
    std::array<std::uint32_t, 4> player{4, 4, 4, 4};
    std::int32_t special = 0;
};

// Reads the contract box; false (and why) when it does not show a contract.
bool readContract(Contract& c, std::string& why);
std::string describe(const Contract& c);

// The trick count the table shows for a seat, tried against one expected value.
bool tricksShown(std::uint32_t seat, std::int32_t count);

} // namespace scripted

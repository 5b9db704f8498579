// SPDX-License-Identifier: GPL-3.0-or-later
// The table's words for the guidance lines: contracts, suits and players as a sentence names
// them (the bid lines and the contract box keep their own capitals).
#pragma once

#include "game/records.h"

#include <array>
#include <cstdint>
#include <string>

namespace words {

// "vragen", "grote miserie", "abondance 12", ...; "pas" and "wacht" for those two.
const char* contractName(game::modesEN mode);
// "klaveren", "koeken", "schoppen", "harten".
const char* suitName(game::colorEN suit);
// "jij" for seat 0, else the computer player's name in capitals.
const char* seatName(std::uint32_t seat);
// A contract with its trump where it has one: "vragen in harten", "solo slim".
std::string contractText(game::modesEN mode, game::colorEN suit);
// The seats listed (4 ends the list), joined as a sentence: "FINRO, DESCAN en jij".
std::string seatList(const std::array<std::uint32_t, 4>& seats);

} // namespace words

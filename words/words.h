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
// "jij" for seat 0, else the computer player's name in capitals, or at a table over the
// network the name of whoever sits there.
const char* seatName(std::uint32_t seat);
// At a table over the network the other seats have the names of the players there (and of the
// computers that sit in the empty seats); while such a game is drawn, the table, the bidding
// and the score sheet name them so. Empty names, as a game at this window has them, leave the
// computer players' own.
void nameSeats(const std::array<std::string, 4>& names);
// The name seat 1, 2 or 3 has at such a table; nullptr at a game at this window.
const char* playerAt(std::uint32_t seat);
// A contract with its trump where it has one: "vragen in harten", "solo slim".
std::string contractText(game::modesEN mode, game::colorEN suit);
// The seats listed (4 ends the list), joined as a sentence: "FINRO, DESCAN en jij".
std::string seatList(const std::array<std::uint32_t, 4>& seats);

// What a deal was, for the foot of the score sheet: the contract, its players (the human last),
// the tricks made and needed, and whether it was made ("Vragen in harten — DESCAN en jij: 9
// van 8 slagen, gehaald"); in a misery each player's own outcome. Empty when nobody played.
// wiegaat marks the contract's players with 1, slagen are the tricks taken by seat.
std::string dealSummary(game::modesEN mode, game::colorEN trump,
                        const std::array<std::uint32_t, 4>& wiegaat, const game::puntenAr& slagen,
                        std::int32_t slagennodig);
// Who won the game, with the points: the human when his total reached 50, else the highest
// total ("HOLMAR wint met 52 punten"; a tie names both).
std::string winnerLine(const game::puntenAr& totals);

// During the card play: whose turn it is, and why a card the player pressed may not be played.
std::string turnLine(std::uint32_t seat);
std::string mustFollow(game::colorEN suit);

// At the end of a game: a new one with the same name and opponents.
inline constexpr const char* NEW_GAME_BUTTON = "Nieuwe partij";

// The take-back: the button at the table, and the mark of a deal with a take-back in the review
// and on the statistics page.
inline constexpr const char* TAKE_BACK_BUTTON = "Terug";
inline constexpr const char* TAKEN_BACK_MARK = "Met terugnemen gespeeld";
// The review's button that goes back where the review was opened from.
inline constexpr const char* REVIEW_BACK_BUTTON = "Terug";

// The game kept after every trick: the question at the next start and its answers.
inline constexpr const char* KEPT_GAME_QUESTION = "Je vorige partij werd niet afgemaakt.";
inline constexpr const char* KEPT_GAME_ASK = "Wil je ze verder spelen waar ze stopte?";
inline constexpr const char* KEPT_GAME_GO_ON = "Verder spelen";
inline constexpr const char* KEPT_GAME_DROP = "Nieuw beginnen";

} // namespace words

// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of one trick over a pack: which card a seat may play now and who takes the trick.
// Pure rules: nothing is drawn or waited for, and only a broken computer choice is reported.
#pragma once

#include "game/records.h"

#include <cstdint>
#include <string>

namespace game {

// Whether seat may play pack[idx] now, in the trick led by leader: the card must be in the
// seat's hand, and it must be of the led suit whenever the seat holds that suit. The led suit is
// that of the leader's card on the table; without it the seat leads and any card of its hand goes.
bool mayPlay(const CardAr& pack, std::uint32_t seat, std::uint32_t idx, std::uint32_t leader);

// The winner of the trick on the table (the cards marked throwed): the highest trump when a seat
// other than the leader played one in a contract with trumps, else the highest card of the led
// suit. The led suit is that of the leader's card, or of the first card on the table in pack
// order. Returns leader when the table is empty.
std::uint32_t trickWinner(const CardAr& pack, colorEN trump, modesEN mode, std::uint32_t leader);

// The computer's chosen card when seat may play it; otherwise the fault is reported (see
// setIllegalCardHook) and the seat's first card in pack order that it may play is returned, or
// NOCARD when its hand is empty (an empty hand choosing NOCARD is no fault).
std::uint32_t checkedCard(const CardAr& pack, std::uint32_t seat, std::uint32_t chosen,
                          std::uint32_t leader);

// Receives the position of a broken computer choice: the seat, the leader, the chosen card, the
// cards on the table and the seat's hand, as one line of text.
using IllegalCardHook = void (*)(const std::string& position);

// Replaces what happens to a broken choice; nullptr restores the build's own way: a strict build
// (VORLAN_STRICT, set for Debug and the sanitizer builds) stops in stopOnIllegalCard, a release
// build plays the first card that fits without a word. Set before the game runs.
void setIllegalCardHook(IllegalCardHook hook);

// Writes the position to stderr and aborts the program.
[[noreturn]] void stopOnIllegalCard(const std::string& position);

// How many broken computer choices were met since the program started.
std::uint32_t illegalCardsSeen();

} // namespace game

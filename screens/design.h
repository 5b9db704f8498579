// SPDX-License-Identifier: GPL-3.0-or-later
// Module design: the fixed furniture of the screens and the card table, seen from the human's
// seat at the bottom. Every procedure draws from its arguments into the back buffer and, except
// the two rectangle procedures, brings the window up to date at once.
#pragma once

#include "game/pace.h"
#include "game/records.h"
#include "screens/layout.h"

#include <array>
#include <cstdint>
#include <string>

namespace design {

// A picture button in its normal look: a dark green shadow one pixel on the top and left and four
// on the right and bottom.
void drawButton(const char* text, std::uint32_t x, std::uint32_t y, std::uint32_t lengt,
                std::uint32_t high);
// The same button pushed in; it covers exactly the area drawButton covers.
void drawButtonClick(const char* text, std::uint32_t x, std::uint32_t y, std::uint32_t lengt,
                     std::uint32_t high);
// A button drawn over the whole of its zone.
void drawButton(const char* picture, const layout::Zone& zone);
// A press shown on a button: its pushed look, a pause of ms, its normal look again. Called from
// the screens' click handlers on the window thread, and by the bidding on the main thread.
void pressButton(const char* picture, const layout::Zone& zone, std::uint32_t ms);

// A shown pause that sets the pace of play (a bid shown, an auction step, a trick on the table):
// ms at the normal pace, stretched or shortened by the pace given, the player's by default.
void shownPause(std::uint32_t ms, game::Pace pace = game::chosenPace());

// The whole window in table green.
void clearScreen();
// The title picture.
void drawHead();
// The four-colour deck's faces are named as the others with this mark before the extension:
// "Td_vk.bmp".
inline constexpr const char* FOUR_COLOUR_MARK = "_vk";
// The picture to load for a card picture's name in the deck the player chose; the back is the
// same in both decks.
std::string deckPicture(const char* c);
// One card picture at (x, y): 50 x 70 when staand (upright), 70 x 50 sideways, from the deck
// the player chose.
void drawCard(std::uint32_t x, std::uint32_t y, const char* c, bool staand);
// The four trick counts, indexed by seat.
void drawSlagen(std::array<std::int32_t, 4> slagen);
// The four hands in pack order; cards that left a hand leave their place empty.
void drawPlayCards(game::CardAr playerCards, game::modesEN mode,
                   std::array<std::uint32_t, 4> wiegaat);
// The empty table: green, the four hand zones and the four trick slots.
void DrawPlay();
// The four hand zones, empty (no window update).
void DrawPlayRectangle();
// The four trick slots, empty (no window update).
void DrawThrownRectangle();
// A line of text across the middle of the table, above the top trick slot, in light yellow.
void drawTableNote(const char* text);
// The human's name and the three computer players' names.
void drawName(const char* naam);

// A line of text in style 1 inside a zone, at its top: from its left edge, centred, or ending at
// its right edge; a text too long for the zone is cut at its end. Nothing is erased first and
// the window is not brought up to date.
enum class Align : std::uint8_t { LEFT, CENTRE, RIGHT };
void writeLine(const char* text, const layout::Zone& zone, std::uint32_t ink,
               Align align = Align::LEFT);
// Fills a zone with a colour (no window update).
void fillZone(const layout::Zone& zone, std::uint32_t color);

} // namespace design

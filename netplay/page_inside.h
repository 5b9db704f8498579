// SPDX-License-Identifier: GPL-3.0-or-later
// Inside the page "Samen spelen": what it shows, and its drawing.
#pragma once

#include "net/protocol.h"
#include "screens/layout.h"

#include <array>
#include <string>
#include <vector>

namespace netplay {

// A line to type in: what it holds (Latin-1, as the window writes it) and how much it takes.
struct Field {
    layout::Zone zone;
    std::string text;
    std::size_t most;
    bool upper;       // a code: capitals only
    const char* hint; // shown in grey while nothing is typed
};

// The places the focus walks, in order.
enum Stop : std::uint8_t { SERVER, NAME, NEW, JOIN, CODE, COMPUTERS, TIME, START, MENU, STOPS };

struct View {
    std::array<Field, 3> fields{}; // SERVER, NAME, CODE
    std::vector<std::string> notes;
    bool seated = false;
    bool host = false;
    net::ServerMessage table; // the last TABLE, as this player sees it
};

Field& fieldOf(View& v, Stop s);
const layout::Zone& zoneOf(Stop s);
// Whether the focus may stop there now: the host's choices only for the host at a waiting table.
bool shown(const View& v, Stop s);

void drawPage(const View& v);
void drawField(const Field& f, bool focused);

} // namespace netplay

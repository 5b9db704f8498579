// SPDX-License-Identifier: GPL-3.0-or-later
// The bidding as the table shows it: the dealer line, each seat's bid and auction level, the
// contract box, and the erasing of what the bidding drew.
#include "bidding/askdisplay.h"
#include "bidding/Ask.h"
#include "game/pertable.h"

#include "screens/design.h"
#include "wimdows/Wimdows.h"
#include "words/words.h"

#include <algorithm>
#include <array>
#include <optional>

namespace Ask {

namespace {

constexpr std::uint32_t CONTRACT_BOX = 10;

// The pace of the bidding: a pressed button, each bid or contract shown, and the extra pause
// when everybody passed and the cards are dealt again.
constexpr std::uint32_t PRESS_MS = 100;
constexpr std::uint32_t BID_SHOWN_MS = 600;
constexpr std::uint32_t DEALT_AGAIN_MS = 500;

struct Point {
    std::int32_t x;
    std::int32_t y;
};

// A seat's bid line: where its text starts (the suit name follows 100 pixels on, the level
// 200), and the rows it erases. The rows stop short of the seat's hand zone, whose frame and
// first card lie right against the line.
struct BidLine {
    Point origin;
    std::int32_t top;
    std::int32_t bottom;
};
constexpr std::array<BidLine, 4> bidLine{{
    {{180, 529}, 528, 548},
    {{31, 160}, 159, 179},
    {{180, 101}, 102, 121},
    {{429, 160}, 159, 179},
}};

// The contract box, top right, clear of the top hand's frame and the right hand's first card.
constexpr std::int32_t BOX_LEFT = 471;
constexpr std::int32_t BOX_BOTTOM = 179;

constexpr std::array<const char*, 11> modesStr{
    "         WACHT", "           PAS", "              ", "       MISERIE",
    "  ABONDANCE:  ", " GROTE MISERIE", "ABOND 12:  ",    "      TROEL:  ",
    " BLOTE MISERIE", "       SOLO:  ", "      SOLOSLIM",
};
constexpr std::array<const char*, 4> colorStr{"KLAVEREN", "KOEKEN", "SCHOPPEN", "HARTEN"};
constexpr std::array<const char*, 4> acePicture{"Ac.bmp", "Ad.bmp", "As.bmp", "Ah.bmp"};
constexpr std::array<const char*, 4> playerLine{
    "Player1:  ", "Player2:  ", "Player3:  ", "Player4:  "};
constexpr const char* NO_SUIT = "   ";

// The right seat's bid line runs under the contract box, whose fill erases it. While the box
// leaves that line free (three players or fewer), HOLMAR's last bid and level are shown again.
constexpr std::uint32_t RIGHT_SEAT = 3;
struct RightSeatBid {
    bool kept = false; // a bidding phase is open
    std::optional<game::choice> bid;
    std::optional<std::uint32_t> level;
    bool besideContract = false; // shown again beside the contract, into the box's columns
};
VORLAN_PER_TABLE RightSeatBid rightSeat;
// The level last written on the human's bid line this bidding phase.
VORLAN_PER_TABLE std::uint32_t levelOfHuman = 0;

const char* modeText(game::modesEN mode) {
    return mode < modesStr.size() ? modesStr[mode] : modesStr[game::PAS];
}

// Six characters for every seat, so that the lines stay aligned; at a table over the network
// the other seats' names, as they are.
const char* playerName(std::uint32_t seat) {
    constexpr std::array<const char*, 4> names{"YOU   ", "FINRO ", "DESCAN", "HOLMAR"};
    if (const char* player = words::playerAt(seat)) return player;
    return seat < names.size() ? names[seat] : "      ";
}

// A bid names a suit when it plays with trump; a troel only once its trump has been chosen.
bool showsSuit(const game::choice& keus) {
    switch (keus.mode) {
    case game::VRAGEN:
    case game::ABONDANCE:
    case game::ABONDANCE12:
    case game::SOLO:
        return keus.kind < colorStr.size();
    case game::TROEL:
        return keus.special != 4 && keus.kind < colorStr.size();
    default:
        return false;
    }
}

std::uint32_t playersListed(const game::choice& keus) {
    std::uint32_t n = 0;
    while (n < keus.player.size() && keus.player[n] != game::NOPLAYER) {
        ++n;
    }
    return n;
}

void fillGreen(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    Wimdows::Rectangle(x0, y0, x1, y1, Wimdows::TABLE_GREEN, true);
}

// The player lines, the tricks to make and the trump ace under the contract's mode.
void writeContract(const game::choice& keus) {
    using layout::CONTRACT_VALUE;
    using layout::contractLine;
    const std::uint32_t n = playersListed(keus);
    if (n == 0) {
        Wimdows::Text(" Er wordt herdeeld!!!", contractLine(1).x, contractLine(1).y);
        design::shownPause(DEALT_AGAIN_MS);
    }
    for (std::uint32_t j = 0; j < n; ++j) {
        const layout::Point at = contractLine(2 + j);
        Wimdows::Text(playerLine[j], at.x, at.y);
        Wimdows::Text(playerName(keus.player[j]), at.x + CONTRACT_VALUE, at.y);
    }
    if (keus.mode == game::VRAGEN || (keus.mode == game::TROEL && keus.special != 4)) {
        const layout::Point at = contractLine(1);
        Wimdows::Text("#Slagen:  ", at.x, at.y);
        Wimdows::TextInt(keus.special, at.x + CONTRACT_VALUE, at.y);
    }
    if (showsSuit(keus)) {
        design::drawCard(static_cast<std::uint32_t>(layout::CONTRACT_ACE.x),
                         static_cast<std::uint32_t>(layout::CONTRACT_ACE.y), acePicture[keus.kind],
                         true);
    }
}

} // namespace

VORLAN_PER_TABLE CoachView coachView;

void OpenBidLines() {
    rightSeat = {};
    rightSeat.kept = true;
    levelOfHuman = 0;
}

std::uint32_t humanLevel() {
    return levelOfHuman;
}

void Click(const char* text, std::uint32_t x, std::uint32_t y, std::uint32_t lengt,
           std::uint32_t breed) {
    design::pressButton(text,
                        {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
                         static_cast<std::int32_t>(lengt), static_cast<std::int32_t>(breed),
                         layout::Edges::INCLUDED},
                        PRESS_MS);
}

void Click(const char* text, const layout::Zone& zone) {
    Click(text, static_cast<std::uint32_t>(zone.x), static_cast<std::uint32_t>(zone.y),
          static_cast<std::uint32_t>(zone.width), static_cast<std::uint32_t>(zone.height));
}

void Write_dealer(std::uint32_t dealer) {
    // A dealer written again (a deal dealt anew) replaces the one before instead of overprinting.
    fillGreen(30, 609, 178, 629);
    Wimdows::SetFont(1, Wimdows::DEALER_WHITE);
    Wimdows::Text("dealer:", 30, 609);
    Wimdows::Text(playerName(dealer), 100, 609);
}

namespace {

void drawBid(const game::choice& keus, std::uint32_t i) {
    const Point o = bidLine[i].origin;
    Wimdows::SetFont(1, Wimdows::BID_BLUE);
    fillGreen(o.x - 1, bidLine[i].top, o.x + 220, bidLine[i].bottom);
    Wimdows::Text(modeText(keus.mode), o.x, o.y);
    Wimdows::Text(showsSuit(keus) ? colorStr[keus.kind] : NO_SUIT, o.x + 100, o.y);
}

void drawLevel(std::uint32_t i, std::uint32_t slagen) {
    const std::int32_t x = bidLine[i].origin.x + 200;
    const std::int32_t y = bidLine[i].origin.y;
    Wimdows::SetFont(1, Wimdows::LEVEL_PURPLE);
    fillGreen(x - 1, bidLine[i].top, x + 20, bidLine[i].bottom);
    Wimdows::TextCard(slagen, x, y);
}

void showRightSeatAgain(const game::choice& contract) {
    if (playersListed(contract) == contract.player.size()) {
        return; // the fourth player line lies on the bid line; HOLMAR is listed there anyway
    }
    if (rightSeat.bid) {
        drawBid(*rightSeat.bid, RIGHT_SEAT);
    }
    if (rightSeat.level) {
        drawLevel(RIGHT_SEAT, *rightSeat.level);
    }
    rightSeat.besideContract = rightSeat.bid || rightSeat.level;
}

} // namespace

void Write_mode(game::choice keus, std::uint32_t i) {
    if (i >= bidLine.size() && i != CONTRACT_BOX) {
        return;
    }
    if (i == CONTRACT_BOX) {
        Wimdows::SetFont(1, Wimdows::BID_BLUE);
        fillGreen(BOX_LEFT, 0, layout::WINDOW_SIZE, BOX_BOTTOM);
        Wimdows::Text(modeText(keus.mode), layout::CONTRACT_TEXT.x, layout::CONTRACT_TEXT.y);
        writeContract(keus);
        showRightSeatAgain(keus);
    } else {
        drawBid(keus, i);
        if (i == RIGHT_SEAT && rightSeat.kept) {
            rightSeat.bid = keus;
            rightSeat.level.reset();
        }
    }
    Wimdows::UpdateWindow();
    design::shownPause(BID_SHOWN_MS);
}

void Write_bied(std::uint32_t i, std::uint32_t slagen) {
    if (i >= bidLine.size()) {
        return;
    }
    drawLevel(i, slagen);
    if (i == 0) levelOfHuman = slagen;
    if (i == RIGHT_SEAT && rightSeat.kept) {
        rightSeat.level = slagen;
    }
}

void Clear_Buttons() {
    fillGreen(118, 177, 224, 473);
    fillGreen(416, 177, 522, 473);
    design::DrawThrownRectangle();
}

void Clear_Ask() {
    // The right seat's bid line reaches into the contract box, whose fourth player line it
    // would cut; the box is left whole, and its fill has already erased that part of the bid.
    for (const BidLine& b : bidLine) {
        const Point o = b.origin;
        fillGreen(o.x, std::max(o.y, b.top), std::min(o.x + 220, BOX_LEFT - 1), b.bottom);
    }
    // A bid shown again beside the contract lies in rows the box leaves free.
    if (rightSeat.besideContract) {
        const BidLine& b = bidLine[RIGHT_SEAT];
        fillGreen(BOX_LEFT, std::max(b.origin.y, b.top), b.origin.x + 220, b.bottom);
    }
    rightSeat = {};
    eraseStatus();
    eraseAceLabels();
    eraseAuctionLevel();
    Clear_Buttons();
    fillGreen(200, 200, 500, 500);
    design::DrawThrownRectangle();
    fillGreen(397, 496, 433, 532);
    fillGreen(457, 496, 493, 532);
    fillGreen(130, 150, 455, 170);
    // The strip under the human's hand, on both sides of its frame and above the dealer line.
    fillGreen(30, 589, 179, 608);
    fillGreen(471, 589, 549, 608);
}

} // namespace Ask

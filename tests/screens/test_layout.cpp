// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/layout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

struct Named {
    std::string name;
    layout::Zone zone;
};

// The pixels a zone holds, as an inclusive span per axis.
struct Span {
    std::int32_t x0, y0, x1, y1;
};

Span heldPixels(const layout::Zone& z) {
    const std::int32_t in = z.edges == layout::Edges::EXCLUDED ? 1 : 0;
    return {z.x + in, z.y + in, z.x + z.width - in, z.y + z.height - in};
}

bool overlap(const layout::Zone& a, const layout::Zone& b) {
    const Span p = heldPixels(a);
    const Span q = heldPixels(b);
    return p.x0 <= q.x1 && q.x0 <= p.x1 && p.y0 <= q.y1 && q.y0 <= p.y1;
}

std::vector<Named> handCards() {
    std::vector<Named> cards;
    for (std::uint32_t k = 0; k < layout::HAND_SIZE; ++k)
        cards.push_back({"card " + std::to_string(k), layout::handCard(k)});
    return cards;
}

// What one screen shows at once, so what a press or a keyboard focus must tell apart.
std::vector<std::vector<Named>> screens() {
    // The bidding shows its mode buttons or, once a suit is to be chosen, the aces with what
    // each means; never both. Its status lines stay.
    const std::vector<Named> biddingTableBase{{"save", layout::TABLE_SAVE},
                                              {"quit", layout::TABLE_QUIT},
                                              {"hand", layout::HAND},
                                              {"status", layout::BID_STATUS},
                                              {"highest bid", layout::BID_HIGHEST}};
    std::vector<Named> furniture;
    for (std::uint32_t seat = 0; seat < 4; ++seat) {
        const auto zoneOf = [](const layout::Box& b) {
            return layout::Zone{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0, layout::Edges::INCLUDED};
        };
        // The human's hand zone is the hand's click area above.
        if (seat > 0)
            furniture.push_back(
                {"hand zone " + std::to_string(seat), zoneOf(layout::seats[seat].handZone)});
        furniture.push_back(
            {"count box " + std::to_string(seat), zoneOf(layout::seats[seat].countBox)});
    }
    const layout::Box& t = layout::TIP_LINE;
    const layout::Zone tipLine{t.x0, t.y0, t.x1 - t.x0 + 1, t.y1 - t.y0 + 1,
                               layout::Edges::INCLUDED};
    std::vector<Named> biddingTable = biddingTableBase;
    biddingTable.insert(biddingTable.end(), furniture.begin(), furniture.end());
    // The auction asks with its arrow and cross once the mode buttons are away.
    std::vector<Named> auction = biddingTable;
    auction.push_back({"arrow", layout::AUCTION_ARROW});
    auction.push_back({"cross", layout::AUCTION_CROSS});
    auction.push_back({"arrow level", layout::ARROW_LEVEL});
    auction.push_back({"cross level", layout::CROSS_LEVEL});
    auction.push_back({"tip", layout::TIP});
    auction.push_back({"tip line", tipLine});
    std::vector<Named> bidding = biddingTable;
    for (std::size_t m = 0; m < layout::bidButton.size(); ++m)
        if (layout::bidButton[m].width > 0)
            bidding.push_back({"mode " + std::to_string(m), layout::bidButton[m]});
    std::vector<Named> suitChoice = biddingTable;
    for (std::size_t s = 0; s < layout::aceSlot.size(); ++s) {
        suitChoice.push_back({"ace " + std::to_string(s), layout::aceSlot[s]});
        suitChoice.push_back({"ace label " + std::to_string(s), layout::aceLabel[s]});
    }
    suitChoice.push_back({"tip", layout::TIP});
    suitChoice.push_back({"tip line", tipLine});
    bidding.push_back({"tip", layout::TIP});
    bidding.push_back({"tip line", tipLine});

    std::vector<Named> table = handCards();
    table.push_back({"save", layout::TABLE_SAVE});
    table.push_back({"quit", layout::TABLE_QUIT});
    table.push_back({"last-trick hint", layout::TABLE_HINT});
    table.insert(table.end(), furniture.begin(), furniture.end());
    table.push_back({"tip", layout::TIP});
    table.push_back({"tip line", tipLine});
    for (std::uint32_t seat = 0; seat < 4; ++seat)
        table.push_back({"trick " + std::to_string(seat), layout::trickCard(seat)});

    std::vector<Named> stopPanel;
    for (std::size_t i = 0; i < layout::stopAnswer.size(); ++i)
        stopPanel.push_back({"answer " + std::to_string(i), layout::stopAnswer[i]});

    std::vector<Named> together{
        {"server", layout::TOGETHER_SERVER}, {"name", layout::TOGETHER_NAME},
        {"new table", layout::TOGETHER_NEW}, {"join", layout::TOGETHER_JOIN},
        {"code", layout::TOGETHER_CODE},     {"computers", layout::TOGETHER_COMPUTERS},
        {"time", layout::TOGETHER_TIME},     {"start", layout::TOGETHER_START},
        {"menu", layout::TOGETHER_MENU}};
    for (std::uint32_t k = 0; k < layout::TOGETHER_NOTES; ++k)
        together.push_back({"note " + std::to_string(k), layout::togetherNote(k)});
    for (std::uint32_t k = 0; k < 4; ++k)
        together.push_back({"seat " + std::to_string(k), layout::togetherSeat(k)});

    return {
        {{"play", layout::MENU_PLAY},
         {"rules", layout::MENU_RULES},
         {"load", layout::MENU_LOAD},
         {"quit", layout::MENU_QUIT},
         {"settings", layout::MENU_SETTINGS},
         {"statistics", layout::MENU_STATISTICS},
         {"together", layout::MENU_TOGETHER}},
        {{"left", layout::RULES_LEFT},
         {"right", layout::RULES_RIGHT},
         {"menu", layout::RULES_MENU},
         {"real points", layout::RULES_REAL_POINTS}},
        {{"sheet", layout::SHEET_CONTINUE},
         {"summary", layout::SHEET_SUMMARY},
         {"review", layout::SHEET_REVIEW}},
        {{"sheet", layout::SHEET_CONTINUE},
         {"summary", layout::SHEET_SUMMARY},
         {"winner", layout::END_WINNER},
         {"end picture", layout::END_BANNER},
         {"go on", layout::TABLE_HINT}},
        {{"name", layout::NAME_CONTINUE}},
        bidding,
        auction,
        suitChoice,
        table,
        stopPanel,
        together,
    };
}

TEST(Layout, EveryZoneLiesInTheWindowAndHoldsItsMiddle) {
    for (const auto& screen : screens()) {
        for (const Named& n : screen) {
            const Span s = heldPixels(n.zone);
            EXPECT_TRUE(s.x0 >= 0 && s.y0 >= 0 && s.x1 < 650 && s.y1 < 650) << n.name;
            const layout::Point m = n.zone.middle();
            EXPECT_TRUE(n.zone.holds(m.x, m.y)) << n.name;
        }
    }
}

// The stop panel holds its answers, with room for its question above them.
TEST(Layout, StopPanelHoldsItsAnswers) {
    const layout::Zone& p = layout::STOP_PANEL;
    for (const layout::Zone& a : layout::stopAnswer) {
        EXPECT_GT(a.x, p.x);
        EXPECT_GE(a.y, p.y + 30);
        EXPECT_LT(a.x + a.width, p.x + p.width);
        EXPECT_LT(a.y + a.height, p.y + p.height);
    }
}

TEST(Layout, NoTwoZonesOfOneScreenShareAPixel) {
    for (const auto& screen : screens()) {
        for (std::size_t i = 0; i < screen.size(); ++i)
            for (std::size_t j = i + 1; j < screen.size(); ++j)
                EXPECT_FALSE(overlap(screen[i].zone, screen[j].zone))
                    << screen[i].name << " and " << screen[j].name;
    }
}

// Pressing an edge counts on the menu and in the bidding, not on the table, the rules pages or
// the sheet.
TEST(Layout, EdgesCountWhereTheScreenSaysSo) {
    const layout::Zone& play = layout::MENU_PLAY;
    EXPECT_TRUE(play.holds(play.x, play.y));
    EXPECT_TRUE(play.holds(play.x + play.width, play.y + play.height));
    EXPECT_FALSE(play.holds(play.x + play.width + 1, play.y));
    const layout::Zone& save = layout::TABLE_SAVE;
    EXPECT_FALSE(save.holds(save.x, save.y + 1));
    EXPECT_FALSE(save.holds(save.x + 1, save.y + save.height));
    EXPECT_TRUE(save.holds(save.x + 1, save.y + 1));
    EXPECT_TRUE(save.holds(save.x + save.width - 1, save.y + save.height - 1));
    EXPECT_FALSE(layout::NO_ZONE.holds(-1, -1));
}

// The card places of the human's hand follow one another and together span its click area.
TEST(Layout, HandCardsTileTheHand) {
    std::int32_t x = layout::HAND.x;
    for (std::uint32_t k = 0; k < layout::HAND_SIZE; ++k) {
        const layout::Zone card = layout::handCard(k);
        EXPECT_EQ(card.x, x) << k;
        EXPECT_EQ(card.y, layout::HAND.y) << k;
        EXPECT_EQ(card.height, layout::HAND.height) << k;
        x = card.x + (k + 1 < layout::HAND_SIZE ? card.width : layout::CARD_SHORT);
    }
    EXPECT_EQ(x, layout::HAND.x + layout::HAND.width);
}

// A card played to the table stands upright at the top-left corner of its seat's red slot, which
// reaches one pixel past it; an owner past 2 is the right-hand seat.
TEST(Layout, TrickCardsLieInTheirSlots) {
    struct Case {
        std::uint32_t seat;
        std::int32_t x, y;
    };
    const Case cases[] = {
        {0, 300, 355}, {1, 245, 290}, {2, 300, 225}, {3, 355, 290}, {7, 355, 290}};
    for (const Case& c : cases) {
        const layout::Zone card = layout::trickCard(c.seat);
        EXPECT_EQ(card.x, c.x) << c.seat;
        EXPECT_EQ(card.y, c.y) << c.seat;
        EXPECT_EQ(card.width, 50) << c.seat;
        EXPECT_EQ(card.height, 70) << c.seat;
        const layout::Box& slot = layout::seats[std::min(c.seat, 3u)].slot;
        EXPECT_EQ(slot.x1 - slot.x0, 50) << c.seat;
        EXPECT_EQ(slot.y1 - slot.y0, 70) << c.seat;
    }
}

// The coach's mark reaches five pixels before an ace and seven past its size, the focus less:
// no label of an ace runs under either, at any ace, so that neither cuts a letter off.
TEST(Layout, AceLabelsKeepClearOfTheOutlinesRoundTheAces) {
    for (std::size_t label = 0; label < layout::aceLabel.size(); ++label) {
        for (std::size_t ace = 0; ace < layout::aceSlot.size(); ++ace) {
            const layout::Zone& a = layout::aceSlot[ace];
            const layout::Zone outline{a.x - 5, a.y - 5, a.width + 12, a.height + 12,
                                       layout::Edges::INCLUDED};
            EXPECT_FALSE(overlap(layout::aceLabel[label], outline)) << label << " " << ace;
        }
    }
}

} // namespace

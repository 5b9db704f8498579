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
    std::vector<Named> bidding{{"save", layout::TABLE_SAVE},
                               {"quit", layout::TABLE_QUIT},
                               {"hand", layout::HAND},
                               {"arrow", layout::AUCTION_ARROW},
                               {"cross", layout::AUCTION_CROSS}};
    for (std::size_t m = 0; m < layout::bidButton.size(); ++m)
        if (layout::bidButton[m].width > 0)
            bidding.push_back({"mode " + std::to_string(m), layout::bidButton[m]});
    for (std::size_t s = 0; s < layout::aceSlot.size(); ++s)
        bidding.push_back({"ace " + std::to_string(s), layout::aceSlot[s]});
    bidding.push_back({"tip", layout::TIP});

    std::vector<Named> table = handCards();
    table.push_back({"save", layout::TABLE_SAVE});
    table.push_back({"quit", layout::TABLE_QUIT});
    table.push_back({"tip", layout::TIP});
    for (std::uint32_t seat = 0; seat < 4; ++seat)
        table.push_back({"trick " + std::to_string(seat), layout::trickCard(seat)});

    return {
        {{"play", layout::MENU_PLAY},
         {"rules", layout::MENU_RULES},
         {"load", layout::MENU_LOAD},
         {"quit", layout::MENU_QUIT},
         {"settings", layout::MENU_SETTINGS}},
        {{"left", layout::RULES_LEFT},
         {"right", layout::RULES_RIGHT},
         {"menu", layout::RULES_MENU},
         {"real points", layout::RULES_REAL_POINTS}},
        {{"sheet", layout::SHEET_CONTINUE}},
        {{"name", layout::NAME_CONTINUE}},
        bidding,
        table,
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

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard focus: nothing is drawn before a key has moved it; then a 2-pixel outline in its
// own colour surrounds the place, and moving or hiding it puts back every pixel it covered.
#include "screens/focus.h"

#include "platform/headless.h"
#include "screens/design.h"
#include "screens/layout.h"
#include "tests/screens/screen_script.h"
#include "wimdows/Wimdows.h"

#include <gtest/gtest.h>

namespace {

namespace hl = platform::headless;
constexpr std::uint32_t OUTLINE = hl::toPixel(focus::OUTLINE_COLOR);

class Focus : public ::testing::Test {
  protected:
    void SetUp() override { screentest::openGameWindow(); }
    void TearDown() override { Wimdows::KillWindow(); }
};

std::size_t outlinePixels() {
    std::size_t n = 0;
    for (std::uint32_t p : hl::shownFrame().pixels)
        n += p == OUTLINE ? 1u : 0u;
    return n;
}

TEST_F(Focus, DrawnOnlyOnceMovedAndErasedWithoutATrace) {
    // A table with a hand and the buttons, under the places the focus will visit.
    design::DrawPlay();
    game::CardAr pack{};
    for (std::uint32_t i = 0; i < 52; ++i)
        pack[i] = {i % 13 + 1, static_cast<game::colorEN>(i / 13), i % 4, false, false};
    design::drawPlayCards(pack, game::VRAGEN, {0, 0, 0, 0});
    design::drawButton("save.bmp", layout::TABLE_SAVE);
    Wimdows::UpdateWindow();
    const std::vector<std::uint32_t> table = hl::shownFrame().pixels;

    // Before any key that moves it, showing the focus draws nothing: a mouse player's screen.
    focus::show(layout::handCard(3));
    EXPECT_EQ(hl::shownFrame().pixels, table);
    EXPECT_FALSE(focus::drawn());

    focus::Stroke right;
    right.key = focus::RIGHT;
    focus::Stroke backTab;
    backTab.key = focus::TAB;
    backTab.shift = true;
    EXPECT_EQ(focus::stepOf(right), 1);
    EXPECT_EQ(focus::stepOf(backTab), -1);
    EXPECT_EQ(focus::moved(0, 4, -1), 3u);
    EXPECT_EQ(focus::moved(3, 4, 1), 0u);

    const layout::Zone card = layout::handCard(3);
    focus::show(card);
    EXPECT_TRUE(focus::drawn());
    // Two pixels wide all round, three pixels before the place and five past it.
    EXPECT_EQ(hl::shownPixel(card.x - 3, card.y + 30), OUTLINE);
    EXPECT_EQ(hl::shownPixel(card.x - 2, card.y + 30), OUTLINE);
    EXPECT_NE(hl::shownPixel(card.x - 1, card.y + 30), OUTLINE);
    EXPECT_EQ(hl::shownPixel(card.x + card.width + 5, card.y + 30), OUTLINE);
    EXPECT_EQ(outlinePixels(), 2u * 2u * (static_cast<std::size_t>(card.width) + 9u) +
                                   2u * 2u * (static_cast<std::size_t>(card.height) + 5u));

    // Moving it puts the card's neighbours back; hiding it leaves the table as it was.
    focus::show(layout::TABLE_SAVE);
    EXPECT_EQ(hl::shownPixel(card.x - 3, card.y + 30),
              table[static_cast<std::size_t>((card.y + 30) * 650 + card.x - 3)]);
    focus::hide();
    EXPECT_FALSE(focus::drawn());
    EXPECT_EQ(hl::shownFrame().pixels, table);
}

} // namespace

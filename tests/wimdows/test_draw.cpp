// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixture.h"
#include "wimdows/internal.h"

#include <array>
#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace Wimdows;

namespace {

// Colours passed to Wimdows hold red in the lowest byte and blue in the third, so this is 176 *
// 65536. Back buffer pixels have red and blue the other way round, which is why comparisons go
// through hl::toPixel.
constexpr std::uint32_t BLUE = 0xB00000; // (0, 0, 176)

// Takes a fresh copy of the whole back buffer at each call. at() checks only the combined index,
// so x must lie within the width: one past it would read the next row.
std::uint32_t backPixel(std::int32_t x, std::int32_t y) {
    const platform::Image back = hl::backBuffer();
    return back.pixels.at(static_cast<std::size_t>(y) * back.width + static_cast<std::size_t>(x));
}

// The set of pixels of the back buffer that have the colour, as a bounding box and a count.
struct Coverage {
    // The empty box starts inside out, so the first pixel found sets all four sides through min
    // and max. If none is found it stays as it is, with a count of 0.
    std::int32_t x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
    int count = 0;
};

// Both corners of the box are included. The count equals the box's area only if the colour fills
// it, which is how a filled rectangle is told from an outline.
Coverage coverage(std::uint32_t color) {
    const platform::Image back = hl::backBuffer();
    Coverage c;
    for (std::uint32_t y = 0; y < back.height; ++y) {
        for (std::uint32_t x = 0; x < back.width; ++x) {
            if (back.pixels[y * back.width + x] != hl::toPixel(color)) continue;
            const auto sx = static_cast<std::int32_t>(x), sy = static_cast<std::int32_t>(y);
            c = {std::min(c.x0, sx), std::min(c.y0, sy), std::max(c.x1, sx), std::max(c.y1, sy),
                 c.count + 1};
        }
    }
    return c;
}

} // namespace

// A component above 255 must not spill into the next one: unclamped, 300 would come out as red 44
// plus one step of green. The last case shows the weights 1, 256 and 65536.
TEST(Colours, RgbColorClampsEachComponent) {
    EXPECT_EQ(RgbColor(300, 0, 0), 255u);
    EXPECT_EQ(RgbColor(255, 0, 0), 255u);
    EXPECT_EQ(RgbColor(0, 176, 0), 45056u);
    EXPECT_EQ(RgbColor(0, 176, 0), TABLE_GREEN);
    EXPECT_EQ(RgbColor(1000, 1000, 1000), 0xFFFFFFu);
    EXPECT_EQ(RgbColor(15, 36, 7), 15u + 256u * 36u + 65536u * 7u);
}

// The length counts the minus sign, so -7 has 2. INT32_MIN is among the cases because its positive
// value does not fit in 32 bits.
TEST(Numbers, IntlenAndInt2Char) {
    const std::vector<std::pair<std::int32_t, std::string>> cases{{0, "0"},
                                                                  {9, "9"},
                                                                  {10, "10"},
                                                                  {-7, "-7"},
                                                                  {-15, "-15"},
                                                                  {12, "12"},
                                                                  {-100, "-100"},
                                                                  {INT32_MAX, "2147483647"},
                                                                  {INT32_MIN, "-2147483648"}};
    for (const auto& [nr, text] : cases) {
        EXPECT_EQ(intlen(nr), static_cast<std::int32_t>(text.size())) << nr;
        char buf[16];
        // Filling the buffer first makes a missing terminator show up as trailing x characters.
        // The longest text has 11 characters, so 16 bytes hold it with its terminator.
        std::memset(buf, 'x', sizeof buf);
        Int2Char(buf, nr);
        EXPECT_EQ(std::string(buf), text) << nr;
    }
}

TEST_F(WindowTest, RectangleCornersInAnyOrderBothIncluded) {
    struct Case {
        std::int32_t x0, y0, x1, y1;
        Coverage expected;
    };
    // The counts follow from included corners: x from 10 to 12 and y from 5 to 20 is 3 * 16, and
    // the bottom-right case keeps columns 640 to 649 and rows 645 to 649, 10 * 5 = 50.
    const std::vector<Case> cases{
        {10, 10, 10, 10, {10, 10, 10, 10, 1}},
        {12, 20, 10, 5, {10, 5, 12, 20, 3 * 16}},
        {-5, -5, 2, 3, {0, 0, 2, 3, 3 * 4}},             // clipped at the top-left
        {640, 645, 700, 9000, {640, 645, 649, 649, 50}}, // and at the bottom-right
        {700, 10, 800, 20, {INT_MAX, INT_MAX, -1, -1, 0}},
        {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, {0, 0, 649, 649, 650 * 650}},
    };
    for (const Case& c : cases) {
        // Wipes the red of the previous case, which coverage() would otherwise count too.
        Rectangle(0, 0, 649, 649, 0, true);
        Rectangle(c.x0, c.y0, c.x1, c.y1, TABLE_RED, true);
        const Coverage got = coverage(TABLE_RED);
        EXPECT_EQ(got.count, c.expected.count) << c.x0 << "," << c.y0;
        if (c.expected.count == 0) continue;
        EXPECT_EQ(got.x0, c.expected.x0);
        EXPECT_EQ(got.y0, c.expected.y0);
        EXPECT_EQ(got.x1, c.expected.x1);
        EXPECT_EQ(got.y1, c.expected.y1);
    }
}

// The corners come with x reversed and span 11 columns by 21 rows. The top and bottom lines take
// 11 pixels each, and the sides add 19 each, since their end pixels already belong to those lines.
TEST_F(WindowTest, OutlineOuterEdgeIsTheGivenCorners) {
    Rectangle(0, 0, 649, 649, TABLE_GREEN, true);
    Rectangle(30, 40, 20, 60, BLUE, false);
    const Coverage c = coverage(BLUE);
    EXPECT_EQ(c.x0, 20);
    EXPECT_EQ(c.y0, 40);
    EXPECT_EQ(c.x1, 30);
    EXPECT_EQ(c.y1, 60);
    EXPECT_EQ(c.count, 2 * 11 + 2 * 19); // a one-pixel line along each edge
    EXPECT_EQ(backPixel(25, 50), hl::toPixel(TABLE_GREEN));
    EXPECT_EQ(backPixel(21, 41), hl::toPixel(TABLE_GREEN));
    EXPECT_EQ(backPixel(20, 41), hl::toPixel(BLUE));
}

TEST_F(WindowTest, ColourTopByteIsIgnored) {
    Rectangle(0, 0, 3, 3, 0xFF0000B0, true);
    SetFont(1, 0xFF000000);
    EXPECT_EQ(backPixel(1, 1), hl::toPixel(TABLE_RED));
}

// The area shown is given as a corner and a size: columns 5 to 7 are 3 wide and rows 6 to 9 are 4
// high.
TEST_F(WindowTest, WithoutBufferingEachOperationShowsItsAreaAtOnce) {
    Rectangle(5, 6, 7, 9, TABLE_RED, true);
    EXPECT_EQ(hl::shownPixel(7, 9), hl::toPixel(TABLE_RED));
    const platform::Area a = hl::lastPresentedArea();
    EXPECT_EQ(a.x, 5);
    EXPECT_EQ(a.y, 6);
    EXPECT_EQ(a.width, 3u);
    EXPECT_EQ(a.height, 4u);
}

TEST_F(WindowTest, WithBufferingOnlyUpdateWindowShowsAndOnlyTheDrawnArea) {
    SetBuffering(true);
    const std::uint64_t before = hl::presentCount();
    Rectangle(100, 100, 110, 120, TABLE_RED, true);
    Rectangle(300, 50, 290, 60, BLUE, false);
    EXPECT_EQ(hl::shownPixel(105, 105), 0u);
    EXPECT_EQ(hl::presentCount(), before);
    UpdateWindow();
    EXPECT_EQ(hl::shownPixel(105, 105), hl::toPixel(TABLE_RED));
    EXPECT_EQ(hl::shownPixel(290, 55), hl::toPixel(BLUE));
    // Two areas far apart are copied each on its own, not with the gap between them.
    EXPECT_EQ(hl::presentCount(), before + 2);
    // The last copy is that of the second rectangle, its reversed x put in order: 290 to 300 is 11
    // columns and 50 to 60 is 11 rows.
    const platform::Area a = hl::lastPresentedArea();
    EXPECT_EQ(a.x, 290);
    EXPECT_EQ(a.y, 50);
    EXPECT_EQ(a.width, 11u);
    EXPECT_EQ(a.height, 11u);
    UpdateWindow(); // nothing new: nothing to copy
    EXPECT_EQ(hl::presentCount(), before + 2);
}

// The first two rectangles share no pixel, as one ends at column 19 and the other starts at 20,
// yet they count as touching. The third lies within their joint box, so a single copy of 20 x 10
// remains.
TEST_F(WindowTest, UpdateWindowJoinsTouchingAreasAndShowsEveryArea) {
    SetBuffering(true);
    std::uint64_t before = hl::presentCount();
    // Side by side and overlapping: one copy of the box around them.
    Rectangle(10, 10, 19, 19, TABLE_RED, true);
    Rectangle(20, 10, 29, 19, BLUE, true);
    Rectangle(15, 15, 25, 19, TABLE_RED, true);
    UpdateWindow();
    EXPECT_EQ(hl::presentCount(), before + 1);
    const platform::Area a = hl::lastPresentedArea();
    EXPECT_EQ(a.x, 10);
    EXPECT_EQ(a.width, 20u);
    EXPECT_EQ(a.height, 10u);

    // More far-apart areas than the boxes kept: some are joined, none is lost.
    before = hl::presentCount();
    constexpr std::size_t most = Wimdows::detail::DirtyArea::MOST;
    std::vector<std::array<std::int32_t, 2>> corners;
    // Neighbours are 50 columns apart and 300 rows up or down, so no two squares touch. Each
    // centre, at x = 15 + 50 * k, has to lie inside the 650-pixel window to be checked below, so k
    // may be 12 at most and MOST may not exceed 10 with these numbers.
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(most) + 3; ++k)
        corners.push_back({5 + 50 * k, (k % 2) * 300});
    for (const auto& c : corners)
        Rectangle(c[0], c[1], c[0] + 20, c[1] + 20, BLUE, true);
    UpdateWindow();
    EXPECT_LE(hl::presentCount(), before + most);
    for (const auto& c : corners)
        EXPECT_EQ(hl::shownPixel(c[0] + 10, c[1] + 10), hl::toPixel(BLUE)) << c[0] << "," << c[1];
}

// What was drawn while buffering must be shown when it is switched off, for the operations that
// follow show only their own areas.
TEST_F(WindowTest, SwitchingBufferingOffFirstShowsWhatWasComposed) {
    SetBuffering(true);
    Rectangle(0, 0, 20, 20, TABLE_RED, true);
    EXPECT_EQ(hl::shownPixel(3, 3), 0u);
    SetBuffering(false);
    EXPECT_EQ(hl::shownPixel(3, 3), hl::toPixel(TABLE_RED));
}

// Uses plain TEST because the WindowTest fixture would already have opened a window, so it has to
// reset, open and close by itself.
TEST(Buffering, SetBufferingBeforeTheWindowChangesNothing) {
    hl::reset();
    SetBuffering(true);
    Window("Vorlan", 650, 650);
    Rectangle(0, 0, 1, 1, TABLE_RED, true); // still unbuffered: shown at once
    EXPECT_EQ(hl::shownPixel(0, 0), hl::toPixel(TABLE_RED));
    KillWindow();
    hl::reset();
}

// Whatever is drawn, after UpdateWindow the window shows exactly the back buffer.
TEST_F(WindowTest, ShownFrameEqualsBackBufferAfterEveryUpdate) {
    SetBuffering(true);
    std::mt19937 rng(7);
    // The range runs past the window on both sides, so clipped and wholly invisible drawing also
    // goes into the areas that UpdateWindow collects.
    std::uniform_int_distribution<std::int32_t> coord(-50, 700);
    SetFont(1, 0xFFFFFF);
    for (int round = 0; round < 60; ++round) {
        const int ops = 1 + round % 4;
        for (int i = 0; i < ops; ++i) {
            const std::int32_t x = coord(rng), y = coord(rng);
            // Only the third operation of a round is text, so rounds of three or four operations
            // mix text with rectangles. The product x * y stays below 500000 and cannot overflow.
            if (i % 3 == 2) {
                TextInt(x * y, x, y);
            } else {
                Rectangle(x, y, coord(rng), coord(rng), rng() & 0xFFFFFF, (rng() & 1) != 0);
            }
        }
        UpdateWindow();
        // Compares whole frames, so an area that was drawn but not marked for copying fails in the
        // round where it happens.
        ASSERT_EQ(hl::shownFrame().pixels, hl::backBuffer().pixels) << "round " << round;
    }
}

// The measured size must enclose the drawn glyphs, as the screens place text by it. The upper
// limit of 20 on the height keeps a line within a table row.
TEST_F(WindowTest, TextLeavesTheBackgroundAndFitsTableRows) {
    Rectangle(0, 0, 649, 649, TABLE_GREEN, true);
    SetFont(1, 0);
    std::uint32_t w = 0, h = 0;
    GetTextSize("Slagen: ", 1, w, h);
    EXPECT_GT(w, 20u);
    EXPECT_GT(h, 10u);
    EXPECT_LE(h, 20u);
    Text("Slagen: ", 40, 40);
    const Coverage black = coverage(0);
    EXPECT_GT(black.count, 20);
    EXPECT_GE(black.x0, 40);
    EXPECT_GE(black.y0, 40);
    EXPECT_LT(black.x1, 40 + static_cast<std::int32_t>(w));
    EXPECT_LT(black.y1, 40 + static_cast<std::int32_t>(h));
    // Transparent background: most of the text's box keeps the table green.
    EXPECT_GT(coverage(TABLE_GREEN).count, 650 * 650 - static_cast<int>(w * h) / 2);
}

// Styles 0 and 7 lie on either side of the valid range and must measure the same, while style 1
// must differ in width, or the first comparison would prove nothing.
TEST_F(WindowTest, StylesOutsideOneToFiveGiveTheDefaultFace) {
    std::uint32_t w0 = 0, h0 = 0, w7 = 0, h7 = 0, w1 = 0, h1 = 0;
    GetTextSize("Vorlan 123", 0, w0, h0);
    GetTextSize("Vorlan 123", 7, w7, h7);
    GetTextSize("Vorlan 123", 1, w1, h1);
    EXPECT_EQ(w0, w7);
    EXPECT_EQ(h0, h7);
    EXPECT_NE(w0, w1);
    std::uint32_t w = 0, h = 0;
    for (std::uint32_t style = 2; style <= 5; ++style) {
        GetTextSize("Vorlan 123", style, w, h);
        EXPECT_GT(w, 0u) << style;
        EXPECT_LE(h, 20u) << style;
    }
}

// Each number must give the same pixels as its text drawn at the same place. The value 4294967295
// would come out as -1 if TextCard treated it as signed.
TEST_F(WindowTest, NumbersDrawAsTheirText) {
    SetBuffering(true);
    SetFont(1, 0xFFFFFF);
    const std::vector<std::pair<std::string, std::function<void()>>> cases{
        {"0", [] { TextInt(0, 10, 10); }},
        {"-7", [] { TextInt(-7, 10, 10); }},
        {"12", [] { TextCard(12, 10, 10); }},
        {"4294967295", [] { TextCard(4294967295u, 10, 10); }},
    };
    for (const auto& [text, draw] : cases) {
        Rectangle(0, 0, 100, 40, 0, true);
        Text(text.c_str(), 10, 10);
        const platform::Image expected = hl::backBuffer();
        // The text has to be wiped before the number is drawn, since its remaining glyphs could
        // hide a number that draws too little or nothing.
        Rectangle(0, 0, 100, 40, 0, true);
        draw();
        EXPECT_EQ(hl::backBuffer().pixels, expected.pixels) << text;
    }
}

// A new window's back buffer is black and the font is white, so a single glyph pixel would lower
// the count. Buffering is off, so even an empty copy to the window would raise presentCount().
TEST_F(WindowTest, EmptyTextDrawsNothing) {
    const std::uint64_t before = hl::presentCount();
    SetFont(1, 0xFFFFFF);
    Text("", 10, 10);
    EXPECT_EQ(coverage(0).count, 650 * 650);
    EXPECT_EQ(hl::presentCount(), before);
}

// An area saved and put back is what it was, however much was drawn over it; an area reaching
// past the window is cut to it.
TEST_F(WindowTest, SavedAreaComesBackExactly) {
    SetBuffering(true);
    Rectangle(0, 0, 649, 649, TABLE_GREEN, true);
    Rectangle(100, 100, 140, 130, TABLE_RED, true);
    UpdateWindow();
    const std::vector<std::uint32_t> before = hl::backBuffer().pixels;
    const SavedArea area = SaveArea(90, 90, 150, 150);
    const SavedArea edge = SaveArea(600, 600, 700, 700);
    EXPECT_EQ(edge.x1, 649);
    // Blackens both saved areas and the space between them. Pixel (160, 160) lies past the first
    // area, which ends at 150, and before the second, which starts at 600, so it must stay black
    // after both are restored.
    Rectangle(80, 80, 649, 649, 0, true);
    RestoreArea(area);
    RestoreArea(edge);
    UpdateWindow();
    const std::vector<std::uint32_t> after = hl::backBuffer().pixels;
    for (std::int32_t y = 90; y <= 150; ++y)
        for (std::int32_t x = 90; x <= 150; ++x) {
            const auto i = static_cast<std::size_t>(y * 650 + x);
            ASSERT_EQ(after[i], before[i]) << x << "," << y;
        }
    EXPECT_EQ(after[649 * 650 + 649], before[649 * 650 + 649]);
    EXPECT_EQ(after[160 * 650 + 160], 0u) << "outside the saved areas the drawing stays";
}

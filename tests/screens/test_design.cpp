// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/design.h"

#include "platform/headless.h"
#include "tests/screens/table_pictures.h"
#include "wimdows/Wimdows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace tablepictures;
namespace hl = platform::headless;

// A point in logical pixels, x to the right and y downwards. For a picture or a line of text it is
// the top left corner.
struct Corner {
    std::int32_t x;
    std::int32_t y;
};

// Both corners belong to the area: x1 and y1 are the last column and row inside it, so tests look
// one pixel past them for the surroundings. A width is x1 - x0 + 1.
struct Rect {
    std::int32_t x0, y0, x1, y1;
};

// The table as a player sees it, seat by seat (bottom, left, top, right).
struct SeatGeometry {
    // Top left of the card drawn first; the next ones follow at steps of 20 pixels, along x when
    // upright is true and along y when it is false.
    Corner firstCard;
    bool upright;
    Rect zone;
    Rect countBox;
    Rect surround;
    Rect slot;
    Corner name;
};

// The index is the seat number that a card's dealed field holds, so the order of the entries
// matters. The numbers are written out here rather than taken from the layout code, which lets the
// tests notice a shift there. Bottom seat: thirteen cards take 12 * 20 + 50 = 290 pixels, columns
// 180 to 469, and the zone's right edge stands just past them at 470.
const SeatGeometry kSeats[4] = {
    {{180, 550},
     true,
     {180, 549, 470, 619},
     {294, 529, 365, 548},
     {298, 353, 352, 427},
     {300, 355, 350, 425},
     {295, 510}},
    {{30, 180},
     false,
     {31, 180, 101, 470},
     {29, 473, 100, 492},
     {243, 288, 297, 362},
     {245, 290, 295, 360},
     {30, 494}},
    {{180, 30},
     true,
     {180, 31, 470, 101},
     {294, 103, 365, 122},
     {298, 223, 352, 297},
     {300, 225, 350, 295},
     {295, 124}},
    {{550, 180},
     false,
     {549, 180, 619, 470},
     {549, 473, 620, 492},
     {353, 288, 407, 362},
     {355, 290, 405, 360},
     {550, 494}},
};

// Gives each test a newly opened 650 x 650 window over the solid-colour pictures. Drawing is
// buffered, so a test sees a change once the window has been updated.
class TableDrawing : public ::testing::Test {
  protected:
    // Runs once per suite and leaves the process in the picture directory, where bare names such
    // as "As.bmp" are found. Derived fixtures run it again; the directory name holds the process
    // id, so they rewrite the same files.
    static void SetUpTestSuite() { enterPictureDir("vorlan_design_test"); }
    void SetUp() override {
        hl::reset();
        Wimdows::Window("Vorlan", 650, 650);
        Wimdows::SetBuffering(true);
    }
    void TearDown() override { Wimdows::KillWindow(); }

    // Drains pending window work first, then reads the frame on show, not the drawing buffer.
    // Coordinates are device pixels, which matters once the scale is not 1.
    static std::uint32_t shown(std::int32_t x, std::int32_t y) {
        hl::drain();
        return hl::shownPixel(x, y);
    }

    // Whether a dark (text) pixel lies in the area.
    static bool hasText(Rect r) {
        hl::drain();
        for (std::int32_t y = r.y0; y <= r.y1; ++y) {
            for (std::int32_t x = r.x0; x <= r.x1; ++x) {
                const std::uint32_t p = hl::shownPixel(x, y);
                // All three channels must be dark. The table's green and red each have one channel
                // at 176 and so do not count, but the button shadow (15, 36, 7) would: keep
                // shadows out of the area searched.
                if (((p >> 16) & 255) < 70 && ((p >> 8) & 255) < 70 && (p & 255) < 70) {
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_F(TableDrawing, EmptyTableHasZonesAndSlotsWhereTheGeometrySays) {
    design::DrawPlay();
    for (const SeatGeometry& s : kSeats) {
        const Rect& sl = s.slot;
        const Rect& su = s.surround;
        EXPECT_EQ(shown(sl.x0, sl.y0), RED);
        EXPECT_EQ(shown(sl.x1, sl.y1), RED);
        EXPECT_EQ(shown(sl.x0 - 1, sl.y0 - 1), GREEN);
        EXPECT_EQ(shown(sl.x1 + 1, sl.y1 + 1), GREEN);
        EXPECT_EQ(shown(su.x0, su.y0), GREEN);
        EXPECT_EQ(shown(su.x1, su.y1), GREEN);
        const Rect& z = s.zone;
        EXPECT_EQ(shown(z.x0, z.y0), RED);
        EXPECT_EQ(shown(z.x1, z.y1), RED);
        // The middle of the bottom edge, besides the two corners, tells a drawn frame from mere
        // corner marks; one pixel further in the zone must be green again.
        EXPECT_EQ(shown((z.x0 + z.x1) / 2, z.y1), RED);
        EXPECT_EQ(shown(z.x0 + 1, z.y0 + 1), GREEN);
        EXPECT_EQ(shown((z.x0 + z.x1) / 2, (z.y0 + z.y1) / 2), GREEN);
        EXPECT_EQ(shown(z.x1 + 1, z.y1 + 1), GREEN);
    }
    EXPECT_EQ(shown(0, 0), GREEN);
    EXPECT_EQ(shown(649, 649), GREEN);
}

TEST_F(TableDrawing, RectangleProceduresLeaveTheUpdateToTheCaller) {
    design::clearScreen();
    hl::drain(); // a repaint pending since the window opened would show the buffer as it is
    design::DrawThrownRectangle();
    design::DrawPlayRectangle();
    // Both rectangles are in the buffer by now, yet the old green must still show even though
    // shown() drains: the explicit update below is what brings them out.
    EXPECT_EQ(shown(300, 225), GREEN);
    EXPECT_EQ(shown(180, 549), GREEN);
    Wimdows::UpdateWindow();
    EXPECT_EQ(shown(300, 225), RED);
    EXPECT_EQ(shown(180, 549), RED);
}

TEST_F(TableDrawing, CardIsScaledToItsOrientation) {
    design::clearScreen();
    design::drawCard(100, 100, "As.bmp", true);
    design::drawCard(300, 100, "As.bmp", false);
    // The ace has number 13, as ranks count from the two as 1. Its 10 x 14 picture must fill 50 x
    // 70 upright, columns 100 to 149 and rows 100 to 169, and 70 x 50 lying down, columns 300 to
    // 369 and rows 100 to 149.
    const std::uint32_t ace = faceColor(game::SCHO, 13);
    EXPECT_EQ(shown(100, 100), ace);
    EXPECT_EQ(shown(149, 169), ace);
    EXPECT_EQ(shown(150, 100), GREEN);
    EXPECT_EQ(shown(100, 170), GREEN);
    EXPECT_EQ(shown(369, 149), ace);
    EXPECT_EQ(shown(370, 100), GREEN);
    EXPECT_EQ(shown(300, 150), GREEN);
}

// A picture that cannot be read is never drawn as nothing: a plain stand-in of the card's size,
// outlined, with the file's name on it.
TEST_F(TableDrawing, AnUnreadablePictureIsDrawnAsAStandInWithItsName) {
    design::clearScreen();
    design::drawCard(500, 500, "missing.bmp", true);
    EXPECT_EQ(shown(500, 500), 0u) << "outlined";
    EXPECT_EQ(shown(549, 569), 0u);
    EXPECT_EQ(shown(545, 565), 0xDCDCDCu) << "plain inside";
    EXPECT_EQ(shown(550, 500), GREEN) << "no bigger than the card";
    EXPECT_EQ(shown(500, 570), GREEN);
    // Counts black pixels in a strip that starts two pixels inside the card's edge, so that the
    // outline checked above is not taken for lettering.
    int ink = 0;
    for (std::int32_t y = 502; y < 520; ++y)
        for (std::int32_t x = 502; x < 548; ++x)
            ink += shown(x, y) == 0u ? 1 : 0;
    EXPECT_GT(ink, 20) << "the name is written on it";
}

// What a player should see at a point of a hand: the last drawn card covering it, else the zone.
struct HandCase {
    const char* name;
    game::modesEN mode;
    // One entry per seat. In BLMISERIE a 1 turns that seat's hand face up; in the other modes the
    // test expects it to have no effect on the picture.
    std::array<std::uint32_t, 4> wiegaat;
    // An index is suit * 13 + number - 1 in the fresh pack: 14 is number 2 of suit 1.
    std::vector<std::uint32_t> gone;    // pack indices played
    std::vector<std::uint32_t> onTable; // pack indices thrown on the table
    // The default 4 matches no seat, since seats run from 0 to 3.
    std::uint32_t emptySeat = 4;        // a seat whose every card has been played
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HandCase; failures then print the case's name instead of its bytes.
void PrintTo(const HandCase& c, std::ostream* os) {
    *os << c.name;
}

class HandDrawing : public TableDrawing, public ::testing::WithParamInterface<HandCase> {};

// Works out the expected picture from the pack itself and compares it with the screen along the
// middle line of each hand.
TEST_P(HandDrawing, EveryPointOfEveryHandShowsTheRightPicture) {
    const HandCase& hc = GetParam();
    game::CardAr pack = freshPack();
    std::vector<std::uint32_t> order(52);
    std::iota(order.begin(), order.end(), 0u);
    // A fixed seed gives every case the same deal. The order may still differ between standard
    // libraries, so nothing below relies on which card goes where.
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    for (std::uint32_t i = 0; i < 52; ++i) {
        pack[order[i]].dealed = i % 4;
        pack[order[i]].played = pack[order[i]].dealed == hc.emptySeat;
    }
    for (std::uint32_t i : hc.gone) {
        pack[i].played = true;
    }
    for (std::uint32_t i : hc.onTable) {
        pack[i].throwed = true;
    }
    design::DrawPlay();
    design::drawPlayCards(pack, hc.mode, hc.wiegaat);

    for (std::uint32_t seat = 0; seat < 4; ++seat) {
        // Collects the seat's cards in pack order, including those played or thrown: a card that
        // is gone keeps its place k, and the hand shows a gap instead of closing up.
        std::vector<std::uint32_t> hand;
        for (std::uint32_t i = 0; i < 52; ++i) {
            if (pack[i].dealed == seat) {
                hand.push_back(i);
            }
        }
        ASSERT_EQ(hand.size(), 13u);
        const SeatGeometry& g = kSeats[seat];
        const bool faceUp = seat == 0 || (hc.mode == game::BLMISERIE && hc.wiegaat[seat] == 1);
        // Samples at 5, 15, ... 285 give two points in each 20-pixel strip and stay clear of card
        // edges, which lie at multiples of 10.
        for (std::int32_t along = 5; along < 290; along += 10) {
            std::uint32_t expected = GREEN;
            for (std::uint32_t k = 0; k < 13; ++k) {
                const game::card& c = pack[hand[k]];
                const std::int32_t start = static_cast<std::int32_t>(20 * k);
                // A later card overwrites an earlier one, as it does on the table. At along 45
                // cards 0, 1 and 2 all reach the point and 2 wins; if 2 is gone, card 1 shows
                // there.
                if (game::inHand(c) && along >= start && along < start + 50) {
                    expected = faceUp ? faceColor(c.color, c.number) : BACK;
                }
            }
            // The 35 is half a card's length of 70, which puts the line through the middle of the
            // cards.
            const std::int32_t x = g.upright ? g.firstCard.x + along : g.firstCard.x + 35;
            const std::int32_t y = g.upright ? g.firstCard.y + 35 : g.firstCard.y + along;
            ASSERT_EQ(shown(x, y), expected) << hc.name << " seat " << seat << " along " << along;
        }
    }
}

// Cases that leave out the last value have no empty seat. The names become part of the test names,
// so they may hold letters and digits but no spaces.
INSTANTIATE_TEST_SUITE_P(
    Modes, HandDrawing,
    ::testing::Values(
        HandCase{"fullHands", game::VRAGEN, {1, 1, 0, 0}, {}, {}},
        HandCase{"gapsAndTable", game::SOLO, {1, 0, 0, 0}, {0, 7, 14, 21, 28, 35, 51, 50}, {9, 10}},
        HandCase{"openMiserieDeclarers", game::BLMISERIE, {0, 1, 0, 1}, {3, 4}, {}},
        HandCase{"openMiserieHumanOnly", game::BLMISERIE, {1, 0, 0, 0}, {}, {12}},
        HandCase{"closedMiserie", game::MISERIE, {0, 1, 1, 1}, {}, {}},
        HandCase{"seatTwoEmpty", game::TROEL, {1, 0, 1, 0}, {}, {}, 2},
        HandCase{"humanEmpty", game::BLMISERIE, {0, 1, 1, 1}, {}, {}, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TableDrawing, PressedButtonAndNormalButtonCoverEachOther) {
    const std::int32_t x = 100;
    const std::int32_t y = 200;
    // Copies the button with a margin beyond its shadow, which spans x - 1 to x + 93, so that a
    // leftover pixel of the other look shows up in the comparison.
    auto snapshot = [&] {
        hl::drain();
        std::vector<std::uint32_t> area;
        for (std::int32_t py = y - 3; py <= y + 35; ++py) {
            for (std::int32_t px = x - 3; px <= x + 95; ++px) {
                area.push_back(hl::shownPixel(px, py));
            }
        }
        return area;
    };
    design::clearScreen();
    design::drawButton("save.bmp", x, y, 90, 30);
    const auto normal = snapshot();
    EXPECT_EQ(shown(x - 1, y - 1), SHADOW);
    EXPECT_EQ(shown(x, y), SAVE);
    EXPECT_EQ(shown(x + 89, y + 29), SAVE);
    EXPECT_EQ(shown(x + 90, y + 30), SHADOW);
    EXPECT_EQ(shown(x + 93, y + 33), SHADOW);
    EXPECT_EQ(shown(x + 94, y + 34), GREEN);
    EXPECT_EQ(shown(x - 2, y - 2), GREEN);

    design::drawButtonClick("save.bmp", x, y, 90, 30);
    const auto pressed = snapshot();
    // Pressed, the picture moves two pixels right and down: x + 1 turns from picture to shadow,
    // and x + 91 from shadow to picture.
    EXPECT_EQ(shown(x + 1, y + 1), SHADOW);
    EXPECT_EQ(shown(x + 2, y + 2), SAVE);
    EXPECT_EQ(shown(x + 91, y + 31), SAVE);
    EXPECT_EQ(shown(x + 92, y + 32), SHADOW);
    EXPECT_EQ(shown(x + 94, y + 34), GREEN);

    design::drawButton("save.bmp", x, y, 90, 30);
    // The first normal look was drawn on a cleared table and this one over a pressed button;
    // equality means that nothing of the pressed look remains.
    EXPECT_EQ(snapshot(), normal);
    design::drawButtonClick("save.bmp", x, y, 90, 30);
    EXPECT_EQ(snapshot(), pressed);
}

// A press shows the pushed look for exactly the pause asked for, then the normal look.
TEST_F(TableDrawing, PressedButtonShowsItsPushedLookDuringThePause) {
    const layout::Zone zone{100, 200, 90, 30, layout::Edges::EXCLUDED};
    design::clearScreen();
    design::drawButton("save.bmp", zone);
    hl::drain();
    std::vector<std::uint32_t> duringPause;
    // Runs while pressButton sleeps. The three points are ones where the pushed and normal looks
    // differ or the picture's new corner lies.
    hl::setSleepHook([&](std::uint64_t) {
        duringPause = {hl::shownPixel(101, 201), hl::shownPixel(102, 202),
                       hl::shownPixel(191, 231)};
    });
    const std::uint64_t start = platform::nowMs();
    design::pressButton("save.bmp", zone, 70);
    const std::uint64_t took = platform::nowMs() - start;
    // The hook holds a reference to the local duringPause, so it must be removed before the test
    // returns.
    hl::setSleepHook({});
    EXPECT_EQ(took, 70u);
    EXPECT_EQ(duringPause, (std::vector<std::uint32_t>{SHADOW, SAVE, SAVE}));
    EXPECT_EQ(shown(101, 201), SAVE);
    EXPECT_EQ(shown(100, 200), SAVE);
    EXPECT_EQ(shown(191, 231), SHADOW);
}

TEST_F(TableDrawing, TrickCountsEraseTheirBoxAndWriteLabelAndCount) {
    design::clearScreen();
    // A red ground makes the erased green box visible; on the usual green table its edges could
    // not be told from their surroundings.
    Wimdows::Rectangle(0, 0, 649, 649, Wimdows::TABLE_RED, true);
    Wimdows::UpdateWindow();
    design::drawSlagen({3, 10, 0, 12});
    for (const SeatGeometry& s : kSeats) {
        const Rect& b = s.countBox;
        EXPECT_EQ(shown(b.x0, b.y0), GREEN);
        EXPECT_EQ(shown(b.x1, b.y1), GREEN);
        EXPECT_EQ(shown(b.x0 - 1, b.y0), RED);
        EXPECT_EQ(shown(b.x1 + 1, b.y1), RED);
        EXPECT_EQ(shown(b.x0, b.y1 + 1), RED);
        EXPECT_TRUE(hasText({b.x0 + 1, b.y0 + 1, b.x0 + 40, b.y1})) << b.x0 << "," << b.y0;
        // The label is sought in the first 40 pixels and the count from 54 onwards, so one cannot
        // pass for the other. The counts include 0, which must be written too, and two-digit
        // numbers.
        EXPECT_TRUE(hasText({b.x0 + 54, b.y0 + 1, b.x1, b.y1})) << b.x0 << "," << b.y0;
    }
}

TEST_F(TableDrawing, NamesAndHeadingStandInTheirPlaces) {
    design::clearScreen();
    design::drawName("Anna");
    for (const SeatGeometry& s : kSeats) {
        EXPECT_TRUE(hasText({s.name.x, s.name.y, s.name.x + 40, s.name.y + 16}));
        EXPECT_FALSE(hasText({s.name.x - 20, s.name.y - 20, s.name.x - 1, s.name.y - 1}));
    }
    design::drawHead();
    // The heading covers 500 x 120 pixels, columns 75 to 574 and rows 45 to 164, which leaves 75
    // columns free on both sides of the 650.
    EXPECT_EQ(shown(75, 45), HEAD);
    EXPECT_EQ(shown(574, 164), HEAD);
    EXPECT_EQ(shown(74, 45), GREEN);
    EXPECT_EQ(shown(575, 164), GREEN);
    EXPECT_EQ(shown(75, 165), GREEN);
}

// At a device scale of 2 the table stands where the geometry says, at twice the coordinates:
// each logical pixel a 2 x 2 block, a frame two device pixels wide.
class ScaledTableDrawing : public TableDrawing {
  protected:
    void SetUp() override {
        ::setenv("VORLAN_SCALE", "2", 1);
        // The variable has to be set before this call, which resets the platform and opens the
        // window.
        TableDrawing::SetUp();
    }
    void TearDown() override {
        // Closes the window while the scale is still set; removing the variable afterwards keeps
        // the 2 from reaching later suites in the same process.
        TableDrawing::TearDown();
        ::unsetenv("VORLAN_SCALE");
    }
};

TEST_F(ScaledTableDrawing, SlotsZonesAndCardsStandAtTwiceTheirCoordinates) {
    design::DrawPlay();
    for (const SeatGeometry& s : kSeats) {
        const Rect& sl = s.slot;
        EXPECT_EQ(shown(2 * sl.x0, 2 * sl.y0), RED);
        // The last logical pixel n covers device pixels 2n and 2n + 1: a slot ending at 350 is red
        // up to 701 and green from 702.
        EXPECT_EQ(shown(2 * sl.x1 + 1, 2 * sl.y1 + 1), RED);
        EXPECT_EQ(shown(2 * sl.x0 - 1, 2 * sl.y0 - 1), GREEN);
        EXPECT_EQ(shown(2 * sl.x1 + 2, 2 * sl.y1 + 2), GREEN);
        const Rect& z = s.zone;
        EXPECT_EQ(shown(2 * z.x0, 2 * z.y0), RED);
        EXPECT_EQ(shown(2 * z.x0 + 1, 2 * z.y0 + 1), RED);
        EXPECT_EQ(shown(2 * z.x0 + 2, 2 * z.y0 + 2), GREEN);
        EXPECT_EQ(shown(2 * z.x1 + 1, 2 * z.y1 + 1), RED);
        EXPECT_EQ(shown(2 * z.x1 + 2, 2 * z.y1 + 2), GREEN);
        // The sum of the two edges is twice their midpoint, so this is the zone's centre in device
        // pixels: 180 + 470 = 650 for logical 325.
        EXPECT_EQ(shown(z.x0 + z.x1, z.y0 + z.y1), GREEN);
    }
    design::drawCard(100, 100, "As.bmp", true);
    const std::uint32_t ace = faceColor(game::SCHO, 13);
    EXPECT_EQ(shown(200, 200), ace);
    EXPECT_EQ(shown(299, 339), ace);
    EXPECT_EQ(shown(300, 200), GREEN);
    EXPECT_EQ(shown(200, 340), GREEN);
    // The last device pixel of a window of 2 * 650 = 1300 a side: the green must reach the far
    // corner.
    EXPECT_EQ(shown(1299, 1299), GREEN);
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixture.h"
#include "tests/support/solid_bmp.h"

#include "wimdows/internal.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace Wimdows;

namespace {

// Test processes run side by side: each writes files of its own.
std::string tempFile(const std::string& name) {
    return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name))
        .string();
}

// A 24-bit BMP of one colour (0x00RRGGBB), bottom-up rows padded to four bytes.
std::string writeBmp(const std::string& name, std::int32_t w, std::int32_t h, std::uint32_t rgb) {
    const std::string path = tempFile(name);
    testsupport::writeSolidBmp(path, static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h),
                               rgb);
    return path;
}

// Opens a window for each test through WindowTest and writes one solid 50 x 70 picture; load()
// takes a new slot at each call, though the file is the same, so successive loads give 1, 2, 3.
class BitmapTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        file = writeBmp("vorlan_test_card.bmp", 50, 70, 0x123456);
    }
    std::uint32_t load() { return LoadBitmap(file.c_str(), 10, 10); }
    std::string file;
};

} // namespace

// A handle is its slot's number counted from one. Destroying 2 leaves a gap below the live 3, so
// the count stays 3 and the next load fills the gap.
TEST_F(BitmapTest, DestroyedSlotIsReusedLowestFirst) {
    EXPECT_EQ(load(), 1u);
    EXPECT_EQ(load(), 2u);
    EXPECT_EQ(load(), 3u);
    DestroyBitmap(2);
    EXPECT_EQ(detail::BitmapSlots(), 3u);
    EXPECT_EQ(load(), 2u);
    EXPECT_EQ(detail::BitmapSlots(), 3u);
}

// Destroying 2 only leaves a gap; destroying 3 then drops both free slots at the end, from three
// to one. Further on, 1 is a gap until 2 goes, and the table becomes empty.
TEST_F(BitmapTest, TrailingFreeSlotsAreDropped) {
    load(), load(), load();
    DestroyBitmap(2);
    DestroyBitmap(3);
    EXPECT_EQ(detail::BitmapSlots(), 1u);
    EXPECT_EQ(load(), 2u);
    DestroyBitmap(1);
    DestroyBitmap(2);
    EXPECT_EQ(detail::BitmapSlots(), 0u);
    EXPECT_EQ(load(), 1u);
}

// With two bitmaps loaded, 3 is the first number past the table, and 0 is what a failed load
// returns.
TEST_F(BitmapTest, InvalidHandlesAreIgnored) {
    const std::uint32_t a = load();
    const std::uint32_t b = load();
    for (std::uint32_t handle : {0u, 3u, 99u, 0xFFFFFFFFu}) {
        DestroyBitmap(handle);
        DrawBitmap(handle, 0, 0);
    }
    DestroyBitmap(a);
    DestroyBitmap(a); // the second time does nothing
    // The slot of a is free but still counted, because b sits above it.
    EXPECT_EQ(detail::BitmapSlots(), 2u);
    DrawBitmap(a, 0, 0);
    EXPECT_EQ(hl::backBuffer().pixels.at(0), 0u);
    DrawBitmap(b, 0, 0);
    EXPECT_EQ(hl::backBuffer().pixels.at(0), 0x123456u);
}

// A failed load takes no slot, whether the file is missing, is not a picture or has a null name:
// the count stays at the one bitmap loaded first.
TEST_F(BitmapTest, MissingOrForeignFileGivesHandleZeroAndLeavesTheTable) {
    load();
    EXPECT_EQ(LoadBitmap("/nonexistent/card.bmp", 50, 70), 0u);
    const std::string text = tempFile("vorlan_not.bmp");
    std::ofstream(text) << "not a picture at all, just some text in a file";
    EXPECT_EQ(LoadBitmap(text.c_str(), 50, 70), 0u);
    EXPECT_EQ(LoadBitmap(nullptr, 50, 70), 0u);
    EXPECT_EQ(detail::BitmapSlots(), 1u);
}

// The file is stretched to 70 x 50. Its single colour survives scaling, so every pixel inside the
// box can be compared exactly, and every pixel outside must still be green.
TEST_F(BitmapTest, DrawsExactlyTheLoadedSizeWhateverTheFileSize) {
    Rectangle(0, 0, 649, 649, TABLE_GREEN, true);
    const std::uint32_t b = LoadBitmap(file.c_str(), 70, 50); // the file is 50 x 70
    DrawBitmap(b, 100, 200);
    DestroyBitmap(b);
    const platform::Image back = hl::backBuffer();
    int count = 0;
    for (std::uint32_t y = 0; y < 650; ++y) {
        for (std::uint32_t x = 0; x < 650; ++x) {
            const bool inside = x >= 100 && x < 170 && y >= 200 && y < 250;
            const std::uint32_t p = back.pixels[y * 650 + x];
            EXPECT_EQ(p, inside ? 0x123456u : hl::toPixel(TABLE_GREEN)) << x << "," << y;
            count += inside ? 1 : 0;
            // Stops at the first wrong pixel; otherwise one misplaced picture could print
            // thousands of failures.
            if (::testing::Test::HasFailure()) return;
        }
    }
    EXPECT_EQ(count, 70 * 50);
}

TEST_F(BitmapTest, ClippedAtTheEdgesAndZeroSizeDrawsNothing) {
    const std::uint32_t b = LoadBitmap(file.c_str(), 50, 70);
    // Of the 50 columns from -20 on, 0 to 29 are visible; of the 70 rows from 630 on, 630 to 649
    // are. Column 30 and row 629 are therefore the first untouched ones.
    DrawBitmap(b, -20, 630);
    const platform::Image back = hl::backBuffer();
    EXPECT_EQ(back.pixels[649 * 650 + 0], 0x123456u);
    EXPECT_EQ(back.pixels[649 * 650 + 29], 0x123456u);
    EXPECT_EQ(back.pixels[649 * 650 + 30], 0u);
    EXPECT_EQ(back.pixels[629 * 650 + 0], 0u);
    const std::uint32_t none = LoadBitmap(file.c_str(), 0, 70);
    EXPECT_NE(none, 0u); // the file is fine; there is just nothing to draw
    DrawBitmap(none, 300, 300);
    EXPECT_EQ(hl::backBuffer().pixels[300 * 650 + 300], 0u);
}

TEST_F(BitmapTest, BitmapsGoWithTheWindow) {
    const std::uint32_t b = load();
    KillWindow();
    EXPECT_EQ(detail::BitmapSlots(), 0u);
    Window("Vorlan", 650, 650);
    DrawBitmap(b, 0, 0); // a handle of the old window is stale
    EXPECT_EQ(hl::backBuffer().pixels.at(0), 0u);
}

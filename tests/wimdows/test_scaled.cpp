// SPDX-License-Identifier: GPL-3.0-or-later
// Module Wimdows at a device scale of 2: the screens draw and are clicked in logical pixels,
// and every logical pixel becomes a 2 x 2 block of the back buffer.
#include "tests/wimdows/fixture.h"

#include "platform/platform.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

class ScaledWindow : public WindowTest {
  protected:
    void SetUp() override {
        ::setenv("VORLAN_SCALE", "2", 1);
        WindowTest::SetUp();
    }
    void TearDown() override {
        WindowTest::TearDown();
        ::unsetenv("VORLAN_SCALE");
    }
    static std::uint32_t at(std::int32_t x, std::int32_t y) {
        Wimdows::UpdateWindow();
        hl::drain();
        return hl::shownPixel(x, y);
    }
};

constexpr std::uint32_t RED = hl::toPixel(Wimdows::TABLE_RED);
constexpr std::uint32_t GREEN = hl::toPixel(Wimdows::TABLE_GREEN);

} // namespace

TEST_F(ScaledWindow, TheBackBufferIsTwiceTheClientSizeEachWay) {
    const platform::Image frame = hl::backBuffer();
    EXPECT_EQ(frame.width, 1300u);
    EXPECT_EQ(frame.height, 1300u);
}

TEST_F(ScaledWindow, ARectangleCoversItsLogicalPixelsTwiceAsLarge) {
    Wimdows::Rectangle(0, 0, 649, 649, Wimdows::TABLE_GREEN, true);
    Wimdows::Rectangle(10, 10, 10, 10, Wimdows::TABLE_RED, true);
    for (auto [x, y] : {std::pair{20, 20}, {21, 20}, {20, 21}, {21, 21}})
        EXPECT_EQ(at(x, y), RED) << x << "," << y;
    for (auto [x, y] : {std::pair{19, 20}, {22, 21}, {20, 19}, {21, 22}})
        EXPECT_EQ(at(x, y), GREEN) << x << "," << y;
    // An outline is one logical pixel wide: two device pixels.
    Wimdows::Rectangle(100, 100, 120, 110, Wimdows::TABLE_RED, false);
    EXPECT_EQ(at(200, 200), RED);
    EXPECT_EQ(at(201, 201), RED);
    EXPECT_EQ(at(202, 202), GREEN);
    EXPECT_EQ(at(241, 221), RED);
    EXPECT_EQ(at(240, 220), RED);
    EXPECT_EQ(at(239, 219), GREEN);
    EXPECT_EQ(at(242, 222), GREEN);
    // The last logical pixel reaches the buffer's last device pixel, and no further.
    Wimdows::Rectangle(640, 640, 700, 700, Wimdows::TABLE_RED, true);
    EXPECT_EQ(at(1299, 1299), RED);
    EXPECT_EQ(at(1279, 1279), GREEN);
}

// A picture of the 2x set is drawn pixel for pixel at twice the logical position.
TEST_F(ScaledWindow, APictureComesFromItsSharpSetPixelForPixel) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("vorlan_scaled_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "2x");
    platform::Image sharp{6, 4, std::vector<std::uint32_t>(24)};
    for (std::uint32_t i = 0; i < 24; ++i)
        sharp.pixels[i] = 0x0A0000u * (i + 1) + 0x37u;
    ASSERT_TRUE(hl::writePng(sharp, (dir / "2x/pic.png").string()));
    const std::string file = (dir / "pic.bmp").string();
    const std::uint32_t bitmap = Wimdows::LoadBitmap(file.c_str(), 3, 2);
    ASSERT_NE(bitmap, 0u);
    Wimdows::Rectangle(0, 0, 649, 649, Wimdows::TABLE_GREEN, true);
    Wimdows::DrawBitmap(bitmap, 40, 30);
    Wimdows::DestroyBitmap(bitmap);
    for (std::int32_t y = 0; y < 4; ++y)
        for (std::int32_t x = 0; x < 6; ++x)
            EXPECT_EQ(at(80 + x, 60 + y), sharp.pixels[static_cast<std::size_t>(y * 6 + x)]);
    EXPECT_EQ(at(86, 60), GREEN);
    EXPECT_EQ(at(79, 60), GREEN);
    std::filesystem::remove_all(dir);
}

// The screens measure and click in logical pixels whatever the scale. A text is measured as the
// larger face draws it, which may reach a pixel or two past the logical face, never less.
TEST_F(ScaledWindow, TextSizesAndClicksStayLogical) {
    for (const char* text : {"Slagen: 13", "Tip: harten tien \x97 gemiddeld 2,4 punten"}) {
        std::uint32_t w2 = 0, h2 = 0;
        Wimdows::GetTextSize(text, 1, w2, h2);
        std::uint32_t w1 = 0, h1 = 0;
        platform::measureText(1, text, w1, h1);
        EXPECT_GE(w2, w1) << text;
        EXPECT_LE(w2, w1 + w1 / 20 + 2) << text;
        EXPECT_GE(h2, h1) << text;
        EXPECT_LE(h2, h1 + 2) << text;
        // What is drawn stays inside the measured size, at the device scale.
        Wimdows::Rectangle(0, 0, 649, 99, Wimdows::TABLE_GREEN, true);
        Wimdows::SetFont(1, Wimdows::BLACK);
        Wimdows::Text(text, 20, 20);
        Wimdows::UpdateWindow();
        hl::drain();
        const platform::Image& f = hl::shownFrame();
        for (std::uint32_t y = 0; y < 200; ++y)
            for (std::uint32_t x = 0; x < f.width; ++x) {
                const bool inside = x >= 40 && x < 40 + 2 * w2 && y >= 40 && y < 40 + 2 * h2;
                if (!inside) {
                    ASSERT_EQ(f.pixels[y * f.width + x], 0x00B000u) << x << "," << y;
                }
            }
    }
    Wimdows::OnMouseLeft(recordPress);
    hl::click(649, 10);
    EXPECT_EQ(takePresses(), (std::vector<Press>{{649, 10, true}}));
}

// A saved area comes back exactly, its text at the device scale included.
TEST_F(ScaledWindow, ASavedAreaComesBackPixelForPixel) {
    Wimdows::Rectangle(0, 0, 649, 649, Wimdows::TABLE_GREEN, true);
    Wimdows::SetFont(1, 0);
    Wimdows::Text("Slagen: 13", 100, 100);
    const platform::Image before = hl::backBuffer();
    const Wimdows::SavedArea saved = Wimdows::SaveArea(90, 95, 200, 125);
    EXPECT_EQ(saved.pixels.size(), std::size_t{222} * 62);
    Wimdows::Rectangle(0, 0, 649, 649, Wimdows::TABLE_RED, true);
    Wimdows::RestoreArea(saved);
    const platform::Image after = hl::backBuffer();
    for (std::uint32_t y = 190; y < 252; ++y)
        for (std::uint32_t x = 180; x < 402; ++x)
            ASSERT_EQ(after.pixels[y * 1300 + x], before.pixels[y * 1300 + x]) << x << "," << y;
    EXPECT_EQ(after.pixels[189 * 1300 + 180], RED);
    EXPECT_EQ(after.pixels[190 * 1300 + 402], RED);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The device scale: how it is chosen, how window positions map back to logical pixels, which
// picture set a load takes, and text set at the scale rather than enlarged.
#include "platform/common.h"
#include "platform/headless.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using platform::Image;
using platform::common::View;

TEST(DeviceScale, TheGamesOwnSettingThenTheDesktopsThenOne) {
    struct Case {
        const char* vorlan;
        const char* gdk;
        const char* qt;
        double dpi;
        std::uint32_t scale;
    } cases[] = {
        {nullptr, nullptr, nullptr, 0, 1},
        {"2", nullptr, nullptr, 0, 2},
        {"3", "1", "1", 96, 3},
        {"1", "2", "2", 192, 1},   // the game's own setting wins, even against a scaled desktop
        {"7", "2", nullptr, 0, 2}, // not a scale of the game: the desktop's counts
        {"2.5", nullptr, nullptr, 0, 1},
        {"", nullptr, "1.5", 0, 2}, // rounded
        {nullptr, nullptr, "1.25", 0, 1},
        {nullptr, "0", nullptr, 192, 2}, // an unusable variable passes on to the next
        {nullptr, nullptr, nullptr, 192, 2},
        {nullptr, nullptr, nullptr, 120, 1},
        {nullptr, nullptr, nullptr, 144, 2},
        {nullptr, "4", nullptr, 0, 3}, // kept within the scales there are sets for
        {nullptr, nullptr, "abc", 400, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::common::wantedScale(c.vorlan, c.gdk, c.qt, c.dpi), c.scale)
            << (c.vorlan ? c.vorlan : "-") << " " << (c.gdk ? c.gdk : "-") << " "
            << (c.qt ? c.qt : "-") << " " << c.dpi;
    }
}

TEST(DeviceScale, CappedSoThatTheWindowFitsTheUsableArea) {
    struct Case {
        std::uint32_t wanted, usableWidth, usableHeight, scale;
    } cases[] = {
        {3, 3840, 2112, 3}, {3, 3840, 1990, 2}, {2, 3840, 2112, 2}, {2, 1920, 1050, 1},
        {2, 2560, 1400, 2}, {3, 2560, 1400, 2}, {3, 640, 480, 1},   {1, 3840, 2112, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::common::fittingScale(c.wanted, 650, 650, c.usableWidth, c.usableHeight),
                  c.scale)
            << c.wanted << " on " << c.usableWidth << " x " << c.usableHeight;
    }
}

TEST(WindowView, TheTableKeepsItsShapeCentredBetweenBars) {
    struct Case {
        std::uint32_t width, height;
        View view;
    } cases[] = {
        {650, 650, {0, 0, 650, 650}},       {1300, 1300, {0, 0, 1300, 1300}},
        {2000, 1300, {350, 0, 1300, 1300}}, {1300, 2000, {0, 350, 1300, 1300}},
        {1301, 1300, {0, 0, 1300, 1300}},   {440, 440, {0, 0, 440, 440}},
        {3840, 2160, {840, 0, 2160, 2160}},
    };
    for (const Case& c : cases) {
        const View v = platform::common::viewFor(c.width, c.height, 650, 650);
        EXPECT_EQ(v.x, c.view.x) << c.width << " x " << c.height;
        EXPECT_EQ(v.y, c.view.y) << c.width << " x " << c.height;
        EXPECT_EQ(v.width, c.view.width) << c.width << " x " << c.height;
        EXPECT_EQ(v.height, c.view.height) << c.width << " x " << c.height;
    }
}

// Clicks in window pixels reach the screens in logical pixels through the same view the picture
// is drawn into; the bars and everything outside the window fall outside the client area.
TEST(WindowView, ClicksMapBackToLogicalPixels) {
    struct Case {
        const char* what;
        std::uint32_t width, height;
        std::int32_t wx, wy, lx, ly;
    } cases[] = {
        {"scale 1", 650, 650, 0, 0, 0, 0},
        {"scale 1, far corner", 650, 650, 649, 649, 649, 649},
        {"scale 1, left of and above", 650, 650, -1, -5, -1, -5},
        {"scale 1, right of", 650, 650, 700, 10, 700, 10},
        {"scale 2", 1300, 1300, 1, 1, 0, 0},
        {"scale 2, next pixel", 1300, 1300, 2, 3, 1, 1},
        {"scale 2, far corner", 1300, 1300, 1299, 1299, 649, 649},
        {"scale 2, just left of", 1300, 1300, -1, 10, -1, 5},
        {"scale 2, further left", 1300, 1300, -3, 10, -2, 5},
        {"scale 3", 1950, 1950, 5, 1949, 1, 649},
        {"wide, left bar", 2000, 1300, 349, 100, -1, 50},
        {"wide, table's first column", 2000, 1300, 350, 0, 0, 0},
        {"wide, table's last column", 2000, 1300, 1649, 1299, 649, 649},
        {"wide, right bar", 2000, 1300, 1650, 100, 650, 50},
        {"wide, window's right edge", 2000, 1300, 1999, 0, 824, 0},
        {"tall, top bar", 1300, 2000, 100, 349, 50, -1},
        {"tall, bottom bar", 1300, 2000, 100, 1650, 50, 650},
        {"between scales", 1000, 1000, 500, 999, 325, 649},
        {"small screen", 440, 440, 439, 220, 649, 325},
        {"full screen 4K", 3840, 2160, 840, 2159, 0, 649},
        {"full screen 4K, left of the window", 3840, 2160, -100, 0, -283, 0},
    };
    for (const Case& c : cases) {
        const View v = platform::common::viewFor(c.width, c.height, 650, 650);
        std::int32_t lx = 0, ly = 0;
        platform::common::toLogical(v, 650, 650, c.wx, c.wy, lx, ly);
        EXPECT_EQ(lx, c.lx) << c.what;
        EXPECT_EQ(ly, c.ly) << c.what;
    }
}

namespace {

// A scratch folder of pictures: pic.bmp, a solid red 4 x 2 picture, and sets beside it.
class PictureSets : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vorlan_sets_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "2x");
        fs::create_directories(dir_ / "3x");
        writeBmp(dir_ / "pic.bmp", 4, 2, 0xFF0000);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static void writeBmp(const fs::path& path, std::uint32_t w, std::uint32_t h,
                         std::uint32_t rgb) {
        const std::uint32_t row = (w * 3 + 3) / 4 * 4;
        std::vector<unsigned char> b(54 + row * h, 0);
        auto put = [&](std::size_t at, std::uint32_t v, int n) {
            for (int i = 0; i < n; ++i)
                b[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
        };
        b[0] = 'B', b[1] = 'M';
        put(2, static_cast<std::uint32_t>(b.size()), 4), put(10, 54, 4), put(14, 40, 4);
        put(18, w, 4), put(22, h, 4), put(26, 1, 2), put(28, 24, 2);
        for (std::uint32_t y = 0; y < h; ++y)
            for (std::uint32_t x = 0; x < w; ++x)
                put(54 + std::size_t{y} * row + std::size_t{x} * 3, rgb, 3);
        writeBytes(path, b);
    }

    static void writeBytes(const fs::path& path, const std::vector<unsigned char>& bytes) {
        if (std::FILE* f = std::fopen(path.string().c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
    }

    // A picture of w x h whose every pixel differs from its neighbours: any scaling shows.
    static Image pattern(std::uint32_t w, std::uint32_t h) {
        Image img{w, h, std::vector<std::uint32_t>(std::size_t{w} * h)};
        for (std::uint32_t i = 0; i < img.pixels.size(); ++i)
            img.pixels[i] = (i * 0x0A1B2Cu + 0x102030u) & 0xFFFFFF;
        return img;
    }

    std::string pic() const { return (dir_ / "pic.bmp").string(); }
    fs::path dir_;
};

} // namespace

TEST_F(PictureSets, EachScaleTakesItsOwnSetPixelForPixel) {
    const Image two = pattern(8, 4);
    const Image three = pattern(12, 6);
    ASSERT_TRUE(platform::headless::writePng(two, (dir_ / "2x/pic.png").string()));
    ASSERT_TRUE(platform::headless::writePng(three, (dir_ / "3x/pic.png").string()));
    Image got;
    ASSERT_TRUE(platform::loadPicture(pic().c_str(), 4, 2, got, 2));
    EXPECT_EQ(got.pixels, two.pixels);
    ASSERT_TRUE(platform::loadPicture(pic().c_str(), 4, 2, got, 3));
    EXPECT_EQ(got.pixels, three.pixels);
    ASSERT_TRUE(platform::loadPicture(pic().c_str(), 4, 2, got, 1));
    EXPECT_EQ(got.pixels, std::vector<std::uint32_t>(8, 0xFF0000));
    EXPECT_EQ(platform::common::setFile("a/b/intro.bmp", 2), "a/b/2x/intro.png");
    EXPECT_EQ(platform::common::setFile("intro.bmp", 3), "3x/intro.png");
}

// Without its own set a scale takes the next larger set, then a smaller one, then the BMP file,
// scaled to its size; a set picture that is refused counts as missing.
TEST_F(PictureSets, AMissingOrRefusedPictureFallsBackToTheBestOtherSet) {
    // Left half black, right half white, in the 3x set only.
    Image halves{12, 6, std::vector<std::uint32_t>(72, 0)};
    for (std::uint32_t i = 0; i < 72; ++i)
        halves.pixels[i] = i % 12 < 6 ? 0x000000 : 0xFFFFFF;
    ASSERT_TRUE(platform::headless::writePng(halves, (dir_ / "3x/pic.png").string()));
    Image got;
    ASSERT_TRUE(platform::loadPicture(pic().c_str(), 4, 2, got, 2));
    ASSERT_EQ(got.width, 8u);
    ASSERT_EQ(got.height, 4u);
    EXPECT_EQ(got.pixels[0], 0x000000u);
    EXPECT_EQ(got.pixels[7], 0xFFFFFFu);
    // A PNG that promises 30000 x 30000 in 2x, the 3x one cut short: the BMP it is.
    std::vector<unsigned char> hostile{0x89, 'P', 'N',  'G',  '\r', '\n', 0x1A, '\n', 0,    0,
                                       0,    13,  'I',  'H',  'D',  'R',  0,    0,    0x75, 0x30,
                                       0,    0,   0x75, 0x30, 8,    2,    0,    0,    0};
    writeBytes(dir_ / "2x/pic.png", hostile);
    const auto full = fs::file_size(dir_ / "3x/pic.png");
    fs::resize_file(dir_ / "3x/pic.png", full / 2);
    ASSERT_TRUE(platform::loadPicture(pic().c_str(), 4, 2, got, 2));
    EXPECT_EQ(got.pixels, std::vector<std::uint32_t>(32, 0xFF0000));
    Image direct;
    EXPECT_FALSE(platform::common::decodePng((dir_ / "2x/pic.png").string().c_str(), direct));
    EXPECT_FALSE(platform::common::decodePng((dir_ / "3x/pic.png").string().c_str(), direct));
    // No set at all: the BMP file, scaled up smoothly.
    fs::remove_all(dir_ / "2x");
    fs::remove_all(dir_ / "3x");
    ASSERT_TRUE(platform::loadPicture(pic().c_str(), 4, 2, got, 3));
    EXPECT_EQ(got.pixels, std::vector<std::uint32_t>(72, 0xFF0000));
}

namespace {

// The text's ink as a grey map: how far each pixel is from the white background.
std::vector<int> inkOf(const std::vector<std::uint32_t>& buf) {
    std::vector<int> ink(buf.size());
    for (std::size_t i = 0; i < buf.size(); ++i)
        ink[i] = 255 - static_cast<int>(buf[i] & 0xFF);
    return ink;
}

} // namespace

// At scale 2 the face is set at twice its size: the line is twice as large, and it is not the
// 1x line with every pixel doubled, which would make every 2 x 2 block one colour.
TEST(ScaledText, IsSetAtTwiceTheSizeNotEnlarged) {
    constexpr std::uint32_t W = 240, H = 60;
    std::vector<std::uint32_t> one(W * H, 0xFFFFFF), two(W * H, 0xFFFFFF);
    const platform::Area a1 = platform::drawText(one.data(), W, H, 1, 0, 3, 4, "Slagen: 13");
    const platform::Area a2 = platform::drawText(two.data(), W, H, 1, 0, 3, 4, "Slagen: 13", 2);
    EXPECT_EQ(a2.x, 6);
    EXPECT_EQ(a2.y, 8);
    EXPECT_NEAR(a2.width, 2.0 * a1.width, 0.15 * a1.width);
    EXPECT_NEAR(a2.height, 2.0 * a1.height, 0.15 * a1.height);
    const std::vector<int> ink = inkOf(two);
    int mixed = 0;
    for (std::uint32_t y = 0; y + 1 < H; y += 2) {
        for (std::uint32_t x = 0; x + 1 < W; x += 2) {
            const int p = ink[y * W + x];
            if (ink[y * W + x + 1] != p || ink[(y + 1) * W + x] != p ||
                ink[(y + 1) * W + x + 1] != p)
                ++mixed;
        }
    }
    EXPECT_GT(mixed, 100);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/common.h"
#include "platform/platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using platform::Image;

namespace {

// Test processes run side by side: each writes files of its own.
std::string tempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name))
        .string();
}

// Saves a picture through SDL in the given pixel format (8-bit paletted, 24 or 32 bits).
std::string saveBmp(const std::string& name, const Image& img, Uint32 format) {
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(img.pixels.data()), static_cast<int>(img.width),
        static_cast<int>(img.height), 32, static_cast<int>(img.width * 4), SDL_PIXELFORMAT_RGB888);
    SDL_Surface* out = nullptr;
    if (format == SDL_PIXELFORMAT_INDEX8) {
        out = SDL_CreateRGBSurfaceWithFormat(0, rgb->w, rgb->h, 8, format);
        SDL_Color colors[256]{};
        for (std::size_t i = 0; i < img.pixels.size() && i < 256; ++i) {
            const std::uint32_t p = img.pixels[i];
            colors[i] = {Uint8(p >> 16), Uint8(p >> 8), Uint8(p), 255};
            static_cast<Uint8*>(
                out->pixels)[(i / img.width) * static_cast<std::size_t>(out->pitch) +
                             i % img.width] = Uint8(i);
        }
        SDL_SetPaletteColors(out->format->palette, colors, 0, 256);
    } else {
        out = SDL_ConvertSurfaceFormat(rgb, format, 0);
    }
    const std::string path = tempPath(name);
    EXPECT_EQ(SDL_SaveBMP(out, path.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(out);
    SDL_FreeSurface(rgb);
    return path;
}

const Image sample{3, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0x102030, 0xFFFFFF, 0x000000}};

} // namespace

TEST(Bmp, CommonBitDepthsLoadToTheSamePixels) {
    for (Uint32 format :
         {SDL_PIXELFORMAT_INDEX8, SDL_PIXELFORMAT_BGR24, SDL_PIXELFORMAT_ARGB8888}) {
        const std::string path = saveBmp("vorlan_depth.bmp", sample, format);
        Image got;
        ASSERT_TRUE(platform::loadPicture(path.c_str(), 3, 2, got))
            << SDL_GetPixelFormatName(format);
        EXPECT_EQ(got.pixels, sample.pixels) << SDL_GetPixelFormatName(format);
    }
}

TEST(Bmp, MissingForeignAndOversizedLoadsFail) {
    Image got;
    EXPECT_FALSE(platform::loadPicture(tempPath("vorlan_missing_file.bmp").c_str(), 5, 5, got));
    const std::string text = tempPath("vorlan_text.bmp");
    std::ofstream(text) << "BM but no picture";
    EXPECT_FALSE(platform::loadPicture(text.c_str(), 5, 5, got));
    const std::string good = saveBmp("vorlan_good.bmp", sample, SDL_PIXELFORMAT_BGR24);
    EXPECT_FALSE(platform::loadPicture(good.c_str(), 100000, 100000, got));
    EXPECT_TRUE(platform::loadPicture(good.c_str(), 0, 0, got));
    EXPECT_TRUE(got.pixels.empty());
}

// Pictures loaded again and again are kept decoded, but never at the cost of a stale picture.
TEST(Bmp, ReloadsFollowTheFileAsItIsNow) {
    const Image other{3, 2, {0x000000, 0x111111, 0x222222, 0x333333, 0x444444, 0x555555}};
    const std::string path = saveBmp("vorlan_reload.bmp", sample, SDL_PIXELFORMAT_BGR24);
    Image got;
    ASSERT_TRUE(platform::loadPicture(path.c_str(), 3, 2, got));
    ASSERT_TRUE(platform::loadPicture(path.c_str(), 3, 2, got));
    EXPECT_EQ(got.pixels, sample.pixels);
    // Rewritten in place with a picture of the same size: the new picture is shown.
    saveBmp("vorlan_reload.bmp", other, SDL_PIXELFORMAT_BGR24);
    ASSERT_TRUE(platform::loadPicture(path.c_str(), 3, 2, got));
    EXPECT_EQ(got.pixels, other.pixels);
    // The same file at another size is scaled for that size.
    ASSERT_TRUE(platform::loadPicture(path.c_str(), 6, 4, got));
    EXPECT_EQ(got.width, 6u);
    EXPECT_EQ(got.pixels.size(), 24u);
    std::filesystem::remove(path);
    EXPECT_FALSE(platform::loadPicture(path.c_str(), 3, 2, got));
}

TEST(Scale, ShrinkingAveragesTheCoveredArea) {
    // A 4 x 4 picture of 2 x 2 blocks shrinks to one pixel per block; 3 to 2 mixes.
    Image checker{4, 4, {}};
    for (std::uint32_t y = 0; y < 4; ++y)
        for (std::uint32_t x = 0; x < 4; ++x)
            checker.pixels.push_back(((x / 2 + y / 2) % 2) != 0 ? 0xFFFFFF : 0x000000);
    Image out;
    platform::common::scaleImage(checker, 2, 2, out);
    EXPECT_EQ(out.pixels, (std::vector<std::uint32_t>{0, 0xFFFFFF, 0xFFFFFF, 0}));
    platform::common::scaleImage(checker, 1, 1, out);
    EXPECT_EQ(out.pixels, (std::vector<std::uint32_t>{0x808080}));
    const Image row{3, 1, {0x000000, 0x000000, 0xFF0000}};
    platform::common::scaleImage(row, 2, 1, out);
    // Each output pixel covers 1.5 source pixels: (0 + 0.5 * 0) and (0.5 * 0 + 255) / 1.5.
    EXPECT_EQ(out.pixels, (std::vector<std::uint32_t>{0x000000, 0xAA0000}));
}

TEST(Scale, StrongShrinkStillAveragesHalfBlackHalfWhite) {
    // Hundreds of source pixels per output pixel: the middle of three covers as much black
    // as white, and one pixel for the whole row is the mean grey.
    for (std::uint32_t width : {300u, 600u, 1000u, 2000u}) {
        Image row{width, 1, {}};
        for (std::uint32_t x = 0; x < width; ++x)
            row.pixels.push_back(x < width / 2 ? 0x000000 : 0xFFFFFF);
        for (std::uint32_t to : {1u, 3u}) {
            Image out;
            platform::common::scaleImage(row, to, 1, out);
            const std::uint32_t mid = out.pixels[to / 2];
            for (int shift : {0, 8, 16})
                EXPECT_NEAR(static_cast<int>(mid >> shift & 0xFF), 128, 2) << width << " to " << to;
            EXPECT_EQ(out.pixels.front(), to == 1 ? mid : 0x000000u) << width;
            EXPECT_EQ(out.pixels.back(), to == 1 ? mid : 0xFFFFFFu) << width;
        }
    }
}

TEST(Scale, GrowingInterpolatesBetweenPixelCentres) {
    const Image row{2, 1, {0x000000, 0xFFFFFF}};
    Image out;
    platform::common::scaleImage(row, 4, 1, out);
    EXPECT_EQ(out.pixels, (std::vector<std::uint32_t>{0x000000, 0x404040, 0xBFBFBF, 0xFFFFFF}));
    platform::common::scaleImage(row, 2, 3, out); // one direction grows, the other stays
    EXPECT_EQ(out.pixels, (std::vector<std::uint32_t>{0, 0xFFFFFF, 0, 0xFFFFFF, 0, 0xFFFFFF}));
}

TEST(Scale, OneColourStaysThatColourAtAnySize) {
    const Image solid{7, 5, std::vector<std::uint32_t>(35, 0x2B7A11)};
    for (auto [w, h] : {std::pair{1u, 1u}, {3u, 9u}, {50u, 70u}, {13u, 2u}}) {
        Image out;
        platform::common::scaleImage(solid, w, h, out);
        EXPECT_EQ(out.pixels, std::vector<std::uint32_t>(std::size_t{w} * h, 0x2B7A11)) << w;
    }
}

TEST(Text, GlyphsBlendOntoTheBufferAndAreClipped) {
    std::vector<std::uint32_t> buf(200 * 40, 0x00B000);
    const platform::Area a = platform::drawText(buf.data(), 200, 40, 1, 0x000000, 5, 5, "Slagen:");
    std::uint32_t w = 0, h = 0;
    platform::measureText(1, "Slagen:", w, h);
    EXPECT_EQ(a.x, 5);
    EXPECT_EQ(a.y, 5);
    EXPECT_EQ(a.width, w);
    EXPECT_EQ(a.height, h);
    int ink = 0, blended = 0, untouched = 0;
    for (std::uint32_t p : buf) {
        ink += p == 0 ? 1 : 0;
        blended += p != 0 && p != 0x00B000 ? 1 : 0;
        untouched += p == 0x00B000 ? 1 : 0;
    }
    EXPECT_GT(ink, 20);
    EXPECT_GT(blended, 0); // anti-aliased edges mix the text colour with the green
    EXPECT_GT(untouched, 200 * 40 - static_cast<int>(w * h));
    const platform::Area clipped =
        platform::drawText(buf.data(), 200, 40, 1, 0xFFFFFF, -10, 30, "Slagen:");
    EXPECT_EQ(clipped.x, 0);
    EXPECT_EQ(clipped.y, 30);
    EXPECT_EQ(clipped.height, 10u);
    const platform::Area outside =
        platform::drawText(buf.data(), 200, 40, 1, 0xFFFFFF, 500, 500, "Slagen:");
    EXPECT_EQ(outside.width, 0u);
}

// A line written again, in another colour or style, is the same shape only where it should be.
TEST(Text, RepeatedLinesKeepTheirShapeTakeTheirColourAndFollowTheStyle) {
    constexpr std::uint32_t W = 120, H = 30, BG = 0x00B000;
    auto draw = [=](std::uint32_t style, std::uint32_t rgb) {
        std::vector<std::uint32_t> buf(W * H, BG);
        platform::drawText(buf.data(), W, H, style, rgb, 2, 2, "Slagen: 13");
        return buf;
    };
    const auto black = draw(1, 0x000000);
    const auto red = draw(1, 0xFF0000);
    ASSERT_EQ(draw(1, 0x000000), black);
    int full = 0;
    for (std::size_t i = 0; i < black.size(); ++i) {
        EXPECT_EQ(black[i] == BG, red[i] == BG) << "pixel " << i;
        if (black[i] == 0x000000) {
            EXPECT_EQ(red[i], 0xFF0000u) << "pixel " << i;
            ++full;
        }
    }
    EXPECT_GT(full, 20);
    EXPECT_NE(draw(2, 0x000000), black); // the fixed face
}

TEST(Text, SingleByteAccentsRenderAndEmptyTextIsNothing) {
    std::vector<std::uint32_t> buf(100 * 30, 0);
    EXPECT_GT(platform::drawText(buf.data(), 100, 30, 1, 0xFFFFFF, 0, 0, "\xE9\xE8").width, 0u);
    EXPECT_EQ(platform::drawText(buf.data(), 100, 30, 1, 0xFFFFFF, 0, 0, "").width, 0u);
    std::uint32_t w = 1, h = 1;
    platform::measureText(1, "", w, h);
    EXPECT_EQ(w, 0u);
}

// Without any font the game cannot show its texts: it says so and ends with a failure.
TEST(TextDeathTest, NoFontEndsTheProgramWithAFailure) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string conf = tempPath("vorlan_no_fonts.conf");
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    const auto measureWithoutFonts = [&conf] {
        setenv("FONTCONFIG_FILE", conf.c_str(), 1);
        setenv("XDG_CACHE_HOME", "/nonexistent", 1);
        std::uint32_t w = 0, h = 0;
        platform::measureText(1, "Slagen", w, h);
    };
    EXPECT_EXIT(measureWithoutFonts(), ::testing::ExitedWithCode(1), "");
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Picture files made to hurt the game: refused from their header, before any pixel is decoded,
// at the cost of a few small allocations, and never read again while they stay as they are.
#include "platform/common.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Every allocation of this program, by the game's code and by SDL, is counted and measured.
std::atomic<std::size_t> largest{0};

void note(std::size_t n) {
    std::size_t cur = largest.load();
    while (n > cur && !largest.compare_exchange_weak(cur, n)) {
    }
}

std::atomic<std::size_t> failAbove{0}; // 0: no allocation fails

} // namespace

// The replaced pair below allocates with malloc and frees with free, which the compiler cannot
// see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    note(n);
    const std::size_t limit = failAbove.load();
    if (limit != 0 && n > limit) throw std::bad_alloc();
    if (void* p = std::malloc(n != 0 ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

SDL_malloc_func sdlMalloc;
SDL_calloc_func sdlCalloc;
SDL_realloc_func sdlRealloc;
SDL_free_func sdlFree;

void* countedMalloc(size_t n) {
    note(n);
    return sdlMalloc(n);
}
void* countedCalloc(size_t count, size_t n) {
    note(count * n);
    return sdlCalloc(count, n);
}
void* countedRealloc(void* p, size_t n) {
    note(n);
    return sdlRealloc(p, n);
}

void countSdl() {
    static const bool done = [] {
        SDL_GetMemoryFunctions(&sdlMalloc, &sdlCalloc, &sdlRealloc, &sdlFree);
        return SDL_SetMemoryFunctions(countedMalloc, countedCalloc, countedRealloc, sdlFree) == 0;
    }();
    ASSERT_TRUE(done);
}

// The parts of a BMP file a hostile one plays with.
struct Bmp {
    std::int32_t width = 4;
    std::int32_t height = 2;
    std::uint16_t bpp = 24;
    std::uint32_t compression = 0;
    std::uint32_t info = 40;
    std::uint16_t planes = 1;
    std::uint32_t colours = 0;
    std::int64_t offsetShift = 0; // added to the true pixel offset
    std::size_t paletteEntries = 0;
    std::vector<std::uint8_t> pixels;
};

Bmp bmp(std::int32_t width, std::int32_t height, std::uint16_t bpp, std::uint32_t compression) {
    Bmp b;
    b.width = width, b.height = height, b.bpp = bpp, b.compression = compression;
    return b;
}

std::vector<std::uint8_t> bytesOf(const Bmp& b) {
    std::vector<std::uint8_t> d(14 + std::max<std::uint32_t>(b.info, 40), 0);
    auto put = [&](std::size_t at, std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i)
            d[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    const std::size_t offset = d.size() + 4 * b.paletteEntries;
    d[0] = 'B', d[1] = 'M';
    put(2, offset + b.pixels.size(), 4);
    put(10, static_cast<std::uint64_t>(static_cast<std::int64_t>(offset) + b.offsetShift), 4);
    put(14, b.info, 4);
    put(18, static_cast<std::uint32_t>(b.width), 4);
    put(22, static_cast<std::uint32_t>(b.height), 4);
    put(26, b.planes, 2);
    put(28, b.bpp, 2);
    put(30, b.compression, 4);
    put(34, b.pixels.size(), 4);
    put(46, b.colours, 4);
    d.resize(offset, 0);
    d.insert(d.end(), b.pixels.begin(), b.pixels.end());
    return d;
}

std::string writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::string path =
        (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name))
            .string();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f != nullptr) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    return path;
}

std::vector<std::uint8_t> rows24(std::size_t width, std::size_t height) {
    return std::vector<std::uint8_t>((width * 3 + 3) / 4 * 4 * height, 0x40);
}

struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
};

std::vector<Case> hostileCases() {
    // 1,080 bytes: 8-bit run-length, 30000 x 30000, its 256 colours and an end of picture.
    Bmp rle = bmp(30000, 30000, 8, 1);
    rle.paletteEntries = 256;
    rle.pixels = {0, 1};
    // 154 bytes: 24-bit, 30000 x 30000, and 100 bytes of pixels.
    Bmp flat = bmp(30000, 30000, 24, 0);
    flat.pixels.assign(100, 0);
    Bmp truncated = bmp(100, 100, 24, 0);
    truncated.pixels.assign(100, 0);
    Bmp oneBit = bmp(4096, 4096, 1, 0); // a 2 MB file of 16 million pixels, over the source bounds
    oneBit.paletteEntries = 2;
    oneBit.pixels.assign(4096 / 8 * 4096, 0);
    Bmp wide = bmp(5000, 1, 24, 0);
    wide.pixels = rows24(5000, 1);
    std::vector<Case> cases{
        {"8-bit run-length, 30000 x 30000", bytesOf(rle)}, {"24-bit, 30000 x 30000", bytesOf(flat)},
        {"24-bit rows cut short", bytesOf(truncated)},     {"16 million pixels", bytesOf(oneBit)},
        {"wider than any picture", bytesOf(wide)},         {"only the signature", {'B', 'M'}},
    };
    // One field at a time spoils a good 4 x 2 picture.
    auto spoilt = [&](const char* what, auto change) {
        Bmp b;
        b.pixels = rows24(4, 2);
        change(b);
        cases.push_back({what, bytesOf(b)});
    };
    spoilt("no width", [](Bmp& b) { b.width = 0; });
    spoilt("negative width", [](Bmp& b) { b.width = -4; });
    spoilt("no height", [](Bmp& b) { b.height = 0; });
    spoilt("the most negative height", [](Bmp& b) { b.height = INT32_MIN; });
    spoilt("7 bits a pixel", [](Bmp& b) { b.bpp = 7; });
    spoilt("64 bits a pixel", [](Bmp& b) { b.bpp = 64; });
    spoilt("two planes", [](Bmp& b) { b.planes = 2; });
    spoilt("JPEG inside", [](Bmp& b) { b.compression = 4; });
    spoilt("run-length on 24 bits", [](Bmp& b) { b.compression = 1; });
    spoilt("pixels beyond the file", [](Bmp& b) { b.offsetShift = 1000; });
    spoilt("pixels inside the header", [](Bmp& b) { b.offsetShift = -20; });
    spoilt("header of 200 bytes", [](Bmp& b) { b.info = 200; });
    spoilt("1000 colours of 8 bits", [](Bmp& b) {
        b.bpp = 8, b.colours = 1000, b.paletteEntries = 256;
        b.pixels.assign(8, 0);
    });
    spoilt("top-down run-length", [](Bmp& b) {
        b.bpp = 8, b.compression = 1, b.height = -2, b.paletteEntries = 256;
        b.pixels = {4, 0, 0, 0, 4, 0, 0, 1};
    });
    return cases;
}

} // namespace

TEST(HostilePicture, RefusedFromTheHeaderWithLittleMemoryAndNotReadAgain) {
    countSdl();
    int n = 0;
    for (const Case& c : hostileCases()) {
        // Each case a file of its own, so that none can pass for another one's unchanged file.
        const std::string path =
            writeFile("vorlan_hostile_" + std::to_string(n++) + ".bmp", c.bytes);
        platform::Image got;
        largest = 0;
        EXPECT_FALSE(platform::common::loadPicture(path.c_str(), 650, 650, got)) << c.what;
        EXPECT_LT(largest.load(), 64u * 1024) << c.what;
        // The unchanged file is known to be refused: it is not read again, which would begin
        // with a buffer for its header (138 bytes, more than the path takes).
        largest = 0;
        EXPECT_FALSE(platform::common::loadPicture(path.c_str(), 50, 70, got)) << c.what;
        EXPECT_LT(largest.load(), 128u) << c.what;
        std::filesystem::remove(path);
    }
}

// The checks must not refuse the proper pictures the hostile ones imitate.
TEST(HostilePicture, ProperRunLengthAndTopDownPicturesStillLoad) {
    Bmp rle = bmp(4, 2, 8, 1);
    rle.paletteEntries = 256;
    rle.pixels = {4, 0, 0, 0, 2, 1, 2, 0, 0, 1}; // bottom row colour 0, top row 1 1 0 0
    std::vector<std::uint8_t> bytes = bytesOf(rle);
    const std::size_t palette = 14 + 40;
    bytes[palette + 2] = 0xFF; // colour 0 red
    bytes[palette + 5] = 0xFF; // colour 1 green
    const std::string path = writeFile("vorlan_rle.bmp", bytes);
    platform::Image got;
    ASSERT_TRUE(platform::common::loadPicture(path.c_str(), 4, 2, got));
    EXPECT_EQ(got.pixels, (std::vector<std::uint32_t>{0x00FF00, 0x00FF00, 0xFF0000, 0xFF0000,
                                                      0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000}));
    Bmp topDown = bmp(1, -2, 24, 0);
    topDown.pixels = {0x00, 0x00, 0xFF, 0, 0xFF, 0x00, 0x00, 0}; // red row above a blue one
    const std::string down = writeFile("vorlan_topdown.bmp", bytesOf(topDown));
    ASSERT_TRUE(platform::common::loadPicture(down.c_str(), 1, 2, got));
    EXPECT_EQ(got.pixels, (std::vector<std::uint32_t>{0xFF0000, 0x0000FF}));
    std::filesystem::remove(path);
    std::filesystem::remove(down);
}

// A file refused once loads as soon as it is replaced by a proper picture.
TEST(HostilePicture, ARefusedFileLoadsOnceItIsMended) {
    Bmp bad = bmp(30000, 30000, 24, 0);
    bad.pixels.assign(100, 0);
    const std::string path = writeFile("vorlan_mended.bmp", bytesOf(bad));
    platform::Image got;
    EXPECT_FALSE(platform::common::loadPicture(path.c_str(), 4, 2, got));
    Bmp good;
    good.pixels = rows24(4, 2);
    writeFile("vorlan_mended.bmp", bytesOf(good));
    ASSERT_TRUE(platform::common::loadPicture(path.c_str(), 4, 2, got));
    EXPECT_EQ(got.pixels, std::vector<std::uint32_t>(8, 0x404040));
    std::filesystem::remove(path);
}

// Out of memory while decoding and scaling: the loader reports a failure instead of throwing.
TEST(HostilePicture, NoExceptionLeavesTheLoader) {
    Bmp big = bmp(300, 300, 24, 0);
    big.pixels = rows24(300, 300);
    const std::string path = writeFile("vorlan_no_memory.bmp", bytesOf(big));
    platform::Image got;
    failAbove = 100 * 1024;
    bool loaded = true;
    EXPECT_NO_THROW(loaded = platform::common::loadPicture(path.c_str(), 200, 200, got));
    failAbove = 0;
    EXPECT_FALSE(loaded);
    std::filesystem::remove(path);
}

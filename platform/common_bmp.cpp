// SPDX-License-Identifier: GPL-3.0-or-later
// The BMP reader: the header is read and checked first, and only a picture within the source
// bounds is handed to SDL's decoder, with no more of the file than its pixels can need.
#include "platform/common.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace platform::common {

namespace {

std::uint32_t le(const std::uint8_t* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

// Copy a surface into an image in the 0x00RRGGBB layout: straight into the image where the
// format allows, through a converted surface for palettes.
bool readSurface(SDL_Surface* loaded, Image& out) {
    out.width = static_cast<std::uint32_t>(loaded->w);
    out.height = static_cast<std::uint32_t>(loaded->h);
    out.pixels.resize(std::size_t{out.width} * out.height);
    const int pitch = static_cast<int>(out.width * 4);
    if (!SDL_ISPIXELFORMAT_INDEXED(loaded->format->format)) {
        if (SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels,
                              loaded->pitch, SDL_PIXELFORMAT_RGB888, out.pixels.data(),
                              pitch) != 0) {
            return false;
        }
    } else {
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
        if (rgb == nullptr) return false;
        const auto* base = static_cast<const std::uint8_t*>(rgb->pixels);
        for (std::uint32_t row = 0; row < out.height; ++row) {
            std::memcpy(out.pixels.data() + std::size_t{row} * out.width,
                        base + static_cast<std::ptrdiff_t>(row) * rgb->pitch,
                        std::size_t{out.width} * 4);
        }
        SDL_FreeSurface(rgb);
    }
    for (std::uint32_t& p : out.pixels)
        p &= 0xFFFFFF;
    return true;
}

// The bytes of the file from its start, at most `count` of them.
bool readStart(const char* file, std::uint64_t count, std::vector<std::uint8_t>& bytes) {
    std::FILE* f = std::fopen(file, "rb");
    if (f == nullptr) return false;
    bytes.resize(static_cast<std::size_t>(count));
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    return true;
}

// The file header and the largest information header (with its colour masks).
constexpr std::size_t HEADER_BYTES = 14 + 124;

} // namespace

bool sourceFits(std::uint64_t width, std::uint64_t height) {
    return width > 0 && height > 0 && width <= MAX_SOURCE_SIDE && height <= MAX_SOURCE_SIDE &&
           width * height <= MAX_SOURCE_PIXELS;
}

bool readBmpHeader(const std::uint8_t* b, std::size_t size, std::uint64_t fileSize,
                   PictureHeader& out) {
    if (size < 26 || b[0] != 'B' || b[1] != 'M') return false;
    const std::uint32_t offset = le(b + 10, 4);
    const std::uint32_t info = le(b + 14, 4);
    std::int64_t width = 0, height = 0;
    std::uint32_t planes = 0, bpp = 0, compression = 0, colours = 0;
    if (info == 12) {
        width = static_cast<std::int16_t>(le(b + 18, 2));
        height = static_cast<std::int16_t>(le(b + 20, 2));
        planes = le(b + 22, 2);
        bpp = le(b + 24, 2);
    } else if (info >= 40 && info <= 124 && size >= 14 + 40) {
        width = static_cast<std::int32_t>(le(b + 18, 4));
        height = static_cast<std::int32_t>(le(b + 22, 4));
        planes = le(b + 26, 2);
        bpp = le(b + 28, 2);
        compression = le(b + 30, 4);
        colours = le(b + 46, 4);
    } else {
        return false;
    }
    // A negative height stores the rows top-down, which run-length pictures cannot do.
    const bool topDown = height < 0;
    const auto rows = static_cast<std::uint64_t>(topDown ? -height : height);
    if (planes != 1 || width <= 0 || !sourceFits(static_cast<std::uint64_t>(width), rows))
        return false;
    const auto w = static_cast<std::uint64_t>(width);
    bool runs = false;
    switch (compression) {
    case 0:
        if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
        break;
    case 1: // RLE8
    case 2: // RLE4
        if (bpp != (compression == 1 ? 8u : 4u) || topDown) return false;
        runs = true;
        break;
    case 3: // colour masks
    case 6:
        if (bpp != 16 && bpp != 32) return false;
        break;
    default:
        return false;
    }
    if (bpp <= 8 && colours > (1u << bpp)) return false;
    if (offset < 14 + info || offset >= fileSize) return false;
    // Run-length data takes at most two bytes a pixel (runs of one) and a row end per row.
    const std::uint64_t pixelBytes =
        runs ? 2 * w * rows + 2 * rows + 2 : (w * bpp + 31) / 32 * 4 * rows;
    if (!runs && offset + pixelBytes > fileSize) return false;
    out = {static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(rows), offset + pixelBytes};
    return true;
}

bool decodeBmp(const char* file, std::uint64_t fileSize, Image& out) {
    std::vector<std::uint8_t> bytes;
    if (!readStart(file, HEADER_BYTES, bytes)) return false;
    PictureHeader header;
    if (!readBmpHeader(bytes.data(), bytes.size(), fileSize, header)) return false;
    if (!readStart(file, std::min(fileSize, header.mostBytes), bytes)) return false;
    std::lock_guard lock(surfaceMutex());
    SDL_Surface* loaded =
        SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    std::vector<std::uint8_t>().swap(bytes); // a big picture need not be held three times
    if (loaded == nullptr) return false;
    const bool ok = static_cast<std::uint32_t>(loaded->w) == header.width &&
                    static_cast<std::uint32_t>(loaded->h) == header.height &&
                    readSurface(loaded, out);
    SDL_FreeSurface(loaded);
    return ok;
}

} // namespace platform::common

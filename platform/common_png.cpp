// SPDX-License-Identifier: GPL-3.0-or-later
// The PNG reader of the sharp picture sets, through libpng: the header is read and checked
// first, and only a picture within the source bounds is decoded.
#include "platform/common.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace platform::common {

namespace {

// Ancillary chunks (text, profiles) are never needed; none may take much memory either.
constexpr png_alloc_size_t MOST_CHUNK_BYTES = 1u << 20;

[[noreturn]] void onError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// Any PNG to 0x00RRGGBB words: palettes and grey expanded, 16 bits cut to 8, alpha dropped
// (the sets are opaque), and bytes in the order of a little-endian word.
void wantWords(png_structp png, png_infop info) {
    const png_byte type = png_get_color_type(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    if ((type & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    png_set_strip_alpha(png);
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

// Everything that may be jumped out of lives outside this function, which holds no object
// with a destructor of its own.
bool readInto(std::FILE* f, png_structp png, png_infop info, Image& out,
              std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_init_io(png, f);
    png_set_user_limits(png, MAX_SOURCE_SIDE, MAX_SOURCE_SIDE);
    png_set_chunk_malloc_max(png, MOST_CHUNK_BYTES);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (!sourceFits(width, height) || rows.size() != height ||
        out.pixels.size() != std::size_t{width} * height)
        return false;
    wantWords(png, info);
    if (png_get_rowbytes(png, info) != std::size_t{width} * 4) return false;
    out.width = width;
    out.height = height;
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(out.pixels.data() + std::size_t{y} * width);
    png_read_image(png, rows.data());
    return true;
}

// The size the header gives, without decoding anything; false for a header out of bounds.
bool peekSize(std::FILE* f, std::uint32_t& width, std::uint32_t& height) {
    png_byte head[24];
    if (std::fread(head, 1, sizeof head, f) != sizeof head || png_sig_cmp(head, 0, 8) != 0 ||
        std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    width = png_get_uint_32(head + 16);
    height = png_get_uint_32(head + 20);
    std::rewind(f);
    return sourceFits(width, height);
}

} // namespace

bool decodePng(const char* file, Image& out) {
    const std::unique_ptr<std::FILE, decltype(&std::fclose)> f(std::fopen(file, "rb"),
                                                               &std::fclose);
    std::uint32_t width = 0, height = 0;
    if (f == nullptr || !peekSize(f.get(), width, height)) return false;
    // The memory for the pixels is taken before libpng runs, so that no exception can cross
    // its frames.
    out.pixels.assign(std::size_t{width} * height, 0);
    std::vector<png_bytep> rows(height);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    const bool ok = info != nullptr && readInto(f.get(), png, info, out, rows) &&
                    out.width == width && out.height == height;
    png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
    if (!ok) out = {};
    return ok;
}

} // namespace platform::common

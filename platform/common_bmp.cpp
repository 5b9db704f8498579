#include "platform/common.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::common {

namespace {

// One output pixel of a scaled row or column: the weighted source pixels it is made of.
struct Tap {
    std::uint32_t first = 0;  // first source index
    std::uint32_t offset = 0; // where its weights start in the weight list
    std::uint32_t count = 0;
};

struct Axis {
    std::vector<Tap> taps;
    std::vector<float> weights;
};

// Shrinking averages the source area each output pixel covers; growing interpolates between
// the two nearest source pixel centres.
Axis makeAxis(std::uint32_t src, std::uint32_t dst) {
    Axis axis;
    axis.taps.resize(dst);
    const double ratio = static_cast<double>(src) / dst;
    for (std::uint32_t i = 0; i < dst; ++i) {
        Tap& tap = axis.taps[i];
        tap.offset = static_cast<std::uint32_t>(axis.weights.size());
        if (dst < src) {
            const double lo = i * ratio;
            const double hi = (i + 1) * ratio;
            tap.first = static_cast<std::uint32_t>(lo);
            const auto last = std::min(static_cast<std::uint32_t>(std::ceil(hi)), src);
            for (std::uint32_t s = tap.first; s < last; ++s) {
                const double cover = std::min<double>(s + 1, hi) - std::max<double>(s, lo);
                axis.weights.push_back(static_cast<float>(cover / ratio));
            }
        } else {
            const double pos = std::clamp((i + 0.5) * ratio - 0.5, 0.0, src - 1.0);
            tap.first = std::min(static_cast<std::uint32_t>(pos), src - 1);
            const double frac = pos - tap.first;
            axis.weights.push_back(static_cast<float>(1.0 - frac));
            if (tap.first + 1 < src) axis.weights.push_back(static_cast<float>(frac));
        }
        tap.count = static_cast<std::uint32_t>(axis.weights.size()) - tap.offset;
    }
    return axis;
}

struct Rgb {
    float r = 0;
    float g = 0;
    float b = 0;
};

std::uint32_t pack(const Rgb& c) {
    auto channel = [](float v) {
        return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L));
    };
    return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

// Copy a surface in the 0x00RRGGBB layout into an image.
bool readSurface(SDL_Surface* loaded, Image& out) {
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    if (rgb == nullptr) return false;
    out.width = static_cast<std::uint32_t>(rgb->w);
    out.height = static_cast<std::uint32_t>(rgb->h);
    out.pixels.resize(std::size_t{out.width} * out.height);
    const auto* base = static_cast<const std::uint8_t*>(rgb->pixels);
    for (std::uint32_t row = 0; row < out.height; ++row) {
        std::memcpy(out.pixels.data() + std::size_t{row} * out.width, base + row * rgb->pitch,
                    std::size_t{out.width} * 4);
    }
    SDL_FreeSurface(rgb);
    for (std::uint32_t& p : out.pixels) p &= 0xFFFFFF;
    return true;
}

} // namespace

void scaleImage(const Image& src, std::uint32_t width, std::uint32_t height, Image& out) {
    out.width = width;
    out.height = height;
    out.pixels.assign(std::size_t{width} * height, 0);
    if (width == 0 || height == 0 || src.width == 0 || src.height == 0) return;
    if (width == src.width && height == src.height) {
        out.pixels = src.pixels;
        return;
    }
    const Axis across = makeAxis(src.width, width);
    const Axis down = makeAxis(src.height, height);
    // First every source row to the new width, then every column to the new height.
    std::vector<Rgb> rows(std::size_t{width} * src.height);
    for (std::uint32_t y = 0; y < src.height; ++y) {
        const std::uint32_t* line = src.pixels.data() + std::size_t{y} * src.width;
        for (std::uint32_t x = 0; x < width; ++x) {
            const Tap& tap = across.taps[x];
            Rgb sum;
            for (std::uint32_t k = 0; k < tap.count; ++k) {
                const std::uint32_t p = line[tap.first + k];
                const float w = across.weights[tap.offset + k];
                sum.r += w * static_cast<float>((p >> 16) & 0xFF);
                sum.g += w * static_cast<float>((p >> 8) & 0xFF);
                sum.b += w * static_cast<float>(p & 0xFF);
            }
            rows[std::size_t{y} * width + x] = sum;
        }
    }
    for (std::uint32_t y = 0; y < height; ++y) {
        const Tap& tap = down.taps[y];
        for (std::uint32_t x = 0; x < width; ++x) {
            Rgb sum;
            for (std::uint32_t k = 0; k < tap.count; ++k) {
                const Rgb& p = rows[std::size_t{tap.first + k} * width + x];
                const float w = down.weights[tap.offset + k];
                sum.r += w * p.r;
                sum.g += w * p.g;
                sum.b += w * p.b;
            }
            out.pixels[std::size_t{y} * width + x] = pack(sum);
        }
    }
}

bool loadBmp(const char* file, std::uint32_t width, std::uint32_t height, Image& out) {
    if (file == nullptr || width > MAX_SIDE || height > MAX_SIDE ||
        std::uint64_t{width} * height > MAX_PIXELS) {
        return false;
    }
    SDL_Surface* loaded = SDL_LoadBMP(file);
    if (loaded == nullptr) return false;
    Image picture;
    const bool ok = loaded->w > 0 && loaded->h > 0 && readSurface(loaded, picture);
    SDL_FreeSurface(loaded);
    if (!ok) return false;
    scaleImage(picture, width, height, out);
    return true;
}

} // namespace platform::common

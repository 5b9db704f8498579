#include "platform/common.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::common {

namespace {

// Weights are fixed-point numbers of ONE; those of one output pixel add up to ONE exactly.
constexpr std::int32_t ONE = 1 << 12;

// One output pixel of a scaled row or column: the weighted source pixels it is made of.
struct Tap {
    std::uint32_t first = 0;  // first source index
    std::uint32_t offset = 0; // where its weights start in the weight list
    std::uint32_t count = 0;
};

struct Axis {
    std::vector<Tap> taps;
    std::vector<std::int32_t> weights;
};

// Shrinking averages the source area each output pixel covers; growing interpolates between
// the two nearest source pixel centres.
Axis makeAxis(std::uint32_t src, std::uint32_t dst) {
    Axis axis;
    axis.taps.resize(dst);
    const double ratio = static_cast<double>(src) / dst;
    std::vector<double> w;
    for (std::uint32_t i = 0; i < dst; ++i) {
        Tap& tap = axis.taps[i];
        w.clear();
        if (dst < src) {
            const double lo = i * ratio;
            const double hi = (i + 1) * ratio;
            tap.first = static_cast<std::uint32_t>(lo);
            const auto last = std::min(static_cast<std::uint32_t>(std::ceil(hi)), src);
            for (std::uint32_t s = tap.first; s < last; ++s)
                w.push_back((std::min<double>(s + 1, hi) - std::max<double>(s, lo)) / ratio);
        } else {
            const double pos = std::clamp((i + 0.5) * ratio - 0.5, 0.0, src - 1.0);
            tap.first = std::min(static_cast<std::uint32_t>(pos), src - 1);
            const double frac = pos - tap.first;
            w.push_back(1.0 - frac);
            if (tap.first + 1 < src) w.push_back(frac);
        }
        tap.offset = static_cast<std::uint32_t>(axis.weights.size());
        tap.count = static_cast<std::uint32_t>(w.size());
        std::int32_t sum = 0;
        for (double v : w) {
            axis.weights.push_back(static_cast<std::int32_t>(std::lround(v * ONE)));
            sum += axis.weights.back();
        }
        // Rounding must not change the sum: the biggest weight takes the difference.
        auto first = axis.weights.begin() + tap.offset;
        *std::max_element(first, axis.weights.end()) += ONE - sum;
    }
    return axis;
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
    // First the columns to the new height, a whole row at a time, then each row to the new
    // width. The rows in between hold each channel on its own, with 8 extra bits (0..65280).
    const std::uint32_t sw = src.width;
    std::vector<std::uint32_t> mid(std::size_t{sw} * height * 3);
    const Axis down = makeAxis(src.height, height);
    for (std::uint32_t y = 0; y < height; ++y) {
        const Tap& tap = down.taps[y];
        std::uint32_t* r = mid.data() + std::size_t{y} * sw * 3;
        std::uint32_t* g = r + sw;
        std::uint32_t* b = g + sw;
        for (std::uint32_t k = 0; k < tap.count; ++k) {
            const std::uint32_t* line = src.pixels.data() + std::size_t{tap.first + k} * sw;
            const auto w = static_cast<std::uint32_t>(down.weights[tap.offset + k]);
            for (std::uint32_t x = 0; x < sw; ++x) {
                r[x] += w * (line[x] >> 16 & 0xFF);
                g[x] += w * (line[x] >> 8 & 0xFF);
                b[x] += w * (line[x] & 0xFF);
            }
        }
        for (std::uint32_t x = 0; x < 3 * sw; ++x) r[x] = (r[x] + 8) >> 4;
    }
    const Axis across = makeAxis(sw, width);
    constexpr std::uint32_t HALF = 1u << 19;
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint32_t* r = mid.data() + std::size_t{y} * sw * 3;
        const std::uint32_t* g = r + sw;
        const std::uint32_t* b = g + sw;
        std::uint32_t* to = out.pixels.data() + std::size_t{y} * width;
        for (std::uint32_t x = 0; x < width; ++x) {
            const Tap& tap = across.taps[x];
            const std::int32_t* w = across.weights.data() + tap.offset;
            std::uint32_t sr = HALF, sg = HALF, sb = HALF;
            for (std::uint32_t k = 0; k < tap.count; ++k) {
                const auto wk = static_cast<std::uint32_t>(w[k]);
                sr += wk * r[tap.first + k];
                sg += wk * g[tap.first + k];
                sb += wk * b[tap.first + k];
            }
            to[x] = (sr >> 20) << 16 | (sg >> 20) << 8 | (sb >> 20);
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

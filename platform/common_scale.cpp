// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/common.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace platform::common {

namespace {

// Weights are fixed-point numbers of ONE; those of one output pixel add up to ONE exactly,
// so that red and blue can be weighted in one multiplication without running into each other.
constexpr std::int32_t ONE = 1 << 8;

// One output pixel of a scaled row or column: the weighted source pixels it is made of.
struct Tap {
    std::uint32_t first = 0;  // first source index
    std::uint32_t offset = 0; // where its weights start in the weight list
    std::uint32_t count = 0;
};

struct Axis {
    std::vector<Tap> taps;
    std::vector<std::int32_t> weights;
    std::uint32_t fixedCount = 0; // when every tap has this many weights, else 0
};

// Give every tap as many weights as the longest (zero weights on pixels inside the source),
// when that is at most three, so that rows can be scaled with loops of a fixed length.
void padTaps(Axis& axis, std::uint32_t src) {
    std::uint32_t most = 0;
    for (const Tap& t : axis.taps)
        most = std::max(most, t.count);
    if (most > 3 || most > src) return;
    std::vector<std::int32_t> weights;
    for (Tap& t : axis.taps) {
        const std::uint32_t first = std::min(t.first, src - most);
        const std::uint32_t offset = static_cast<std::uint32_t>(weights.size());
        for (std::uint32_t k = 0; k < most; ++k) {
            const std::uint32_t s = first + k;
            weights.push_back(
                s >= t.first && s < t.first + t.count ? axis.weights[t.offset + (s - t.first)] : 0);
        }
        t = {first, offset, most};
    }
    axis.weights = std::move(weights);
    axis.fixedCount = most;
}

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
        // Each weight is the step between the rounded running sums, so that none is negative
        // and they add up to ONE exactly, however many source pixels a strong shrink averages.
        double running = 0;
        std::int32_t before = 0;
        for (std::size_t k = 0; k < w.size(); ++k) {
            running += w[k];
            const std::int32_t upTo =
                k + 1 == w.size()
                    ? ONE
                    : std::clamp(static_cast<std::int32_t>(std::lround(running * ONE)), before,
                                 ONE);
            axis.weights.push_back(upTo - before);
            before = upTo;
        }
    }
    padTaps(axis, src);
    return axis;
}

// The few sizes the screens load pictures at come back all the time: each thread keeps the
// axes it made last.
const Axis& axisFor(std::uint32_t src, std::uint32_t dst) {
    struct Cached {
        std::uint32_t src = 0;
        std::uint32_t dst = 0;
        Axis axis;
    };
    thread_local std::array<Cached, 8> cache{};
    thread_local std::size_t next = 0;
    for (const Cached& c : cache) {
        if (c.src == src && c.dst == dst) return c.axis;
    }
    Cached& slot = cache[next];
    next = (next + 1) % cache.size();
    slot = {src, dst, makeAxis(src, dst)};
    return slot.axis;
}

constexpr std::uint32_t RB = 0x00FF00FF;
constexpr std::uint32_t G = 0x0000FF00;

// The weighted sums of red and blue (in one word) and of green, back to one pixel.
inline std::uint32_t packSums(std::uint32_t rb, std::uint32_t g) {
    return ((rb + 0x00800080) >> 8 & RB) | ((g + 0x00008000) >> 8 & G);
}

// Add a weighted source row to the row sums; kept apart so that it vectorises.
void addRow(const std::uint32_t* __restrict line, std::uint32_t w, std::uint32_t* __restrict rb,
            std::uint32_t* __restrict g, std::uint32_t n) {
    for (std::uint32_t i = 0; i < n; ++i) {
        rb[i] += w * (line[i] & RB);
        g[i] += w * (line[i] & G);
    }
}

template <std::uint32_t K>
void scaleRowFixed(const Axis& axis, const std::uint32_t* line, std::uint32_t* to,
                   std::uint32_t width) {
    for (std::uint32_t x = 0; x < width; ++x) {
        const Tap& tap = axis.taps[x];
        const std::int32_t* w = axis.weights.data() + tap.offset;
        std::uint32_t sumRb = 0, sumG = 0;
        for (std::uint32_t k = 0; k < K; ++k) {
            const std::uint32_t p = line[tap.first + k];
            const auto wk = static_cast<std::uint32_t>(w[k]);
            sumRb += wk * (p & RB);
            sumG += wk * (p & G);
        }
        to[x] = packSums(sumRb, sumG);
    }
}

// One row to the new width; the common tap counts get loops of a fixed length.
void scaleRow(const Axis& axis, const std::uint32_t* line, std::uint32_t* to, std::uint32_t width) {
    switch (axis.fixedCount) {
    case 1:
        return scaleRowFixed<1>(axis, line, to, width);
    case 2:
        return scaleRowFixed<2>(axis, line, to, width);
    case 3:
        return scaleRowFixed<3>(axis, line, to, width);
    default:
        break;
    }
    for (std::uint32_t x = 0; x < width; ++x) {
        const Tap& tap = axis.taps[x];
        const std::int32_t* w = axis.weights.data() + tap.offset;
        std::uint32_t sumRb = 0, sumG = 0;
        for (std::uint32_t k = 0; k < tap.count; ++k) {
            const std::uint32_t p = line[tap.first + k];
            const auto wk = static_cast<std::uint32_t>(w[k]);
            sumRb += wk * (p & RB);
            sumG += wk * (p & G);
        }
        to[x] = packSums(sumRb, sumG);
    }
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
    // width.
    const std::uint32_t sw = src.width;
    std::vector<std::uint32_t> mid(std::size_t{sw} * height);
    std::vector<std::uint32_t> rb(sw);
    std::vector<std::uint32_t> g(sw);
    const Axis& down = axisFor(src.height, height);
    for (std::uint32_t y = 0; y < height; ++y) {
        const Tap& tap = down.taps[y];
        std::fill(rb.begin(), rb.end(), 0);
        std::fill(g.begin(), g.end(), 0);
        for (std::uint32_t k = 0; k < tap.count; ++k) {
            addRow(src.pixels.data() + std::size_t{tap.first + k} * sw,
                   static_cast<std::uint32_t>(down.weights[tap.offset + k]), rb.data(), g.data(),
                   sw);
        }
        std::uint32_t* to = mid.data() + std::size_t{y} * sw;
        for (std::uint32_t x = 0; x < sw; ++x)
            to[x] = packSums(rb[x], g[x]);
    }
    if (width == sw) {
        out.pixels = std::move(mid);
        return;
    }
    const Axis& across = axisFor(sw, width);
    for (std::uint32_t y = 0; y < height; ++y) {
        scaleRow(across, mid.data() + std::size_t{y} * sw,
                 out.pixels.data() + std::size_t{y} * width, width);
    }
}

} // namespace platform::common

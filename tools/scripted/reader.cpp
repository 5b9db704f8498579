// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/scripted/reader.h"

#include "platform/headless.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace scripted {
namespace {

namespace hl = platform::headless;

struct Rendered {
    std::uint32_t textWidth = 0;
    std::uint32_t width = 0; // with the margin
    std::uint32_t height = 0;
    std::vector<std::uint32_t> pixels;
};

// Text is rendered once per text, colour, background and margin, and kept.
const Rendered& render(const std::string& text, std::uint32_t rgb, std::uint32_t bg,
                       std::uint32_t margin) {
    static std::map<std::tuple<std::string, std::uint32_t, std::uint32_t, std::uint32_t>, Rendered>
        cache;
    const auto key = std::make_tuple(text, rgb, bg, margin);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    Rendered r;
    platform::measureText(1, text.c_str(), r.textWidth, r.height);
    r.width = r.textWidth + margin;
    r.pixels.assign(std::size_t{r.width} * r.height, bg);
    platform::drawText(r.pixels.data(), r.width, r.height, 1, rgb, 0, 0, text.c_str());
    return cache.emplace(key, std::move(r)).first->second;
}

// A pixel of a frame, 0 outside it.
std::uint32_t pixelOf(const platform::Image& f, std::int64_t x, std::int64_t y) {
    if (x < 0 || y < 0 || x >= f.width || y >= f.height) return 0;
    return f.pixels[static_cast<std::size_t>(y) * f.width + static_cast<std::size_t>(x)];
}

} // namespace

std::uint32_t pixel(std::int32_t x, std::int32_t y) {
    return hl::shownPixel(x, y);
}

bool textShown(const std::string& text, std::int32_t x, std::int32_t y, std::uint32_t rgb,
               std::uint32_t bg, TextLook look) {
    const Rendered& r = render(text, rgb, bg, look.margin);
    bool shown = true;
    hl::lookAtShownFrame([&](const platform::Image& frame) {
        const std::uint32_t w =
            std::min(r.width, static_cast<std::uint32_t>(std::max(0, look.limit - x)));
        if (x < 0 || y < 0 || static_cast<std::uint32_t>(x) + w > frame.width ||
            static_cast<std::uint32_t>(y) + r.height > frame.height) {
            shown = false;
            return;
        }
        for (std::uint32_t py = 0; py < r.height && shown; ++py) {
            const std::uint32_t* row =
                frame.pixels.data() +
                (std::size_t{py} + static_cast<std::uint32_t>(y)) * frame.width +
                static_cast<std::uint32_t>(x);
            const std::uint32_t* want = r.pixels.data() + std::size_t{py} * r.width;
            for (std::uint32_t px = look.skip; px < w && shown; ++px)
                shown = (look.inkOnly && px < r.textWidth && want[px] == bg) || row[px] == want[px];
        }
    });
    return shown;
}

std::optional<std::int32_t> numberShown(std::int32_t x, std::int32_t y, std::uint32_t rgb,
                                        std::uint32_t bg, std::int32_t lo, std::int32_t hi,
                                        TextLook look) {
    for (std::int32_t v = lo; v <= hi; ++v)
        if (textShown(std::to_string(v), x, y, rgb, bg, look)) return v;
    return std::nullopt;
}

const platform::Image& picture(const std::string& file, std::uint32_t w, std::uint32_t h) {
    static std::map<std::tuple<std::string, std::uint32_t, std::uint32_t>, platform::Image> cache;
    const auto key = std::make_tuple(file, w, h);
    auto it = cache.find(key);
    if (it == cache.end()) {
        platform::Image img;
        if (!platform::loadPicture(file.c_str(), w, h, img)) img = platform::Image{};
        it = cache.emplace(key, std::move(img)).first;
    }
    return it->second;
}

bool pictureShown(const std::string& file, std::int32_t x, std::int32_t y, std::uint32_t w,
                  std::uint32_t h, double share, std::uint32_t stride, std::uint32_t rows) {
    const platform::Image& img = picture(file, w, h);
    if (img.pixels.empty()) return false;
    const std::uint32_t lastRow = rows == 0 ? h : rows;
    std::uint32_t same = 0, total = 0;
    hl::lookAtShownFrame([&](const platform::Image& frame) {
        for (std::uint32_t cy = 0; cy < lastRow; cy += stride)
            for (std::uint32_t cx = 0; cx < w; cx += stride) {
                const std::int64_t fx = x + static_cast<std::int64_t>(cx);
                const std::int64_t fy = y + static_cast<std::int64_t>(cy);
                if (fx < 0 || fy < 0 || fx >= frame.width || fy >= frame.height) continue;
                ++total;
                same += pixelOf(frame, fx, fy) == img.pixels[std::size_t{cy} * w + cx] ? 1u : 0u;
            }
    });
    return total > 0 && same >= share * total;
}

int pixelsWhere(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                bool (*test)(std::uint32_t pixel)) {
    int n = 0;
    hl::lookAtShownFrame([&](const platform::Image& frame) {
        for (std::int32_t y = y0; y <= y1; ++y)
            for (std::int32_t x = x0; x <= x1; ++x)
                n += test(pixelOf(frame, x, y)) ? 1 : 0;
    });
    return n;
}

std::vector<std::uint32_t> block(std::int32_t x0, std::int32_t y0, std::int32_t x1,
                                 std::int32_t y1) {
    std::vector<std::uint32_t> v;
    hl::lookAtShownFrame([&](const platform::Image& frame) {
        for (std::int32_t y = y0; y <= y1; ++y)
            for (std::int32_t x = x0; x <= x1; ++x)
                v.push_back(pixelOf(frame, x, y));
    });
    return v;
}

bool dark(std::uint32_t p) {
    return ((p >> 16) & 0xFF) < 60 && ((p >> 8) & 0xFF) < 60 && (p & 0xFF) < 60;
}

bool bluish(std::uint32_t p) {
    const std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return b > 60 && b > r + 40 && b > g + 40;
}

} // namespace scripted

// SPDX-License-Identifier: GPL-3.0-or-later
// The back buffer: buffering, rectangles, colours and text.
#include "wimdows/Wimdows.h"

#include "platform/platform.h"
#include "wimdows/internal.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <limits>

namespace Wimdows {

namespace detail {

bool drawable() {
    const Module& m = mod();
    return m.window.state == STATE_ACTIVE && !m.buffer.empty();
}

namespace {

std::int64_t areaOf(const DirtyBox& b) {
    return (b.x1 - b.x0) * (b.y1 - b.y0);
}

DirtyBox unite(const DirtyBox& a, const DirtyBox& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Joining costs nothing when the joined box is no larger than the two apart.
bool joinsFreely(const DirtyBox& a, const DirtyBox& b) {
    return areaOf(unite(a, b)) <= areaOf(a) + areaOf(b);
}

void removeBox(DirtyArea& d, std::size_t i) {
    d.boxes[i] = d.boxes[d.count - 1];
    --d.count;
}

// Add a box, joining it with any box it overlaps, touches or sits beside; when all places are
// taken, with the box whose growth is least.
void addBox(DirtyArea& d, DirtyBox box) {
    for (;;) {
        std::size_t join = d.count;
        for (std::size_t i = 0; i < d.count && join == d.count; ++i) {
            if (joinsFreely(d.boxes[i], box)) join = i;
        }
        if (join == d.count && d.count == DirtyArea::MOST) {
            std::int64_t least = std::numeric_limits<std::int64_t>::max();
            for (std::size_t i = 0; i < d.count; ++i) {
                const std::int64_t growth = areaOf(unite(d.boxes[i], box)) - areaOf(d.boxes[i]);
                if (growth < least) least = growth, join = i;
            }
        }
        if (join == d.count) break;
        box = unite(box, d.boxes[join]);
        removeBox(d, join);
    }
    d.boxes[d.count++] = box;
}

void presentBox(const DirtyBox& b) {
    Module& m = mod();
    platform::present(m.buffer.data(), m.bufWidth, m.bufHeight,
                      {static_cast<std::int32_t>(b.x0), static_cast<std::int32_t>(b.y0),
                       static_cast<std::uint32_t>(b.x1 - b.x0),
                       static_cast<std::uint32_t>(b.y1 - b.y0)});
}

} // namespace

void changed(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    Module& m = mod();
    x0 = std::max<std::int64_t>(x0, 0);
    y0 = std::max<std::int64_t>(y0, 0);
    x1 = std::min<std::int64_t>(x1, m.bufWidth);
    y1 = std::min<std::int64_t>(y1, m.bufHeight);
    if (x0 >= x1 || y0 >= y1) return;
    if (!m.buffering) {
        presentBox({x0, y0, x1, y1});
        return;
    }
    addBox(m.dirty, {x0, y0, x1, y1});
}

void showDirty() {
    Module& m = mod();
    const DirtyArea d = m.dirty;
    m.dirty = {};
    for (std::size_t i = 0; i < d.count; ++i)
        presentBox(d.boxes[i]);
}

void SetDraw(DrawStruct& draw, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
             std::uint32_t color, bool fill) {
    draw.x0 = std::min(x0, x1);
    draw.x1 = std::max(x0, x1);
    draw.y0 = std::min(y0, y1);
    draw.y1 = std::max(y0, y1);
    draw.color = CreateColor(color);
    draw.fill = fill;
}

namespace {

// Fill logical columns x0..x1 and rows y0..y1 (both inclusive), each logical pixel a square of
// the device scale, clipped to the buffer.
void fillSpan(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
              std::uint32_t pixel) {
    Module& m = mod();
    const std::int64_t s = m.scale;
    x0 = std::max<std::int64_t>(x0 * s, 0);
    y0 = std::max<std::int64_t>(y0 * s, 0);
    x1 = std::min<std::int64_t>((x1 + 1) * s - 1, std::int64_t{m.bufWidth} - 1);
    y1 = std::min<std::int64_t>((y1 + 1) * s - 1, std::int64_t{m.bufHeight} - 1);
    if (x0 > x1 || y0 > y1) return;
    // The first row is filled pixel by pixel, the others are copies of it.
    std::uint32_t* first = m.buffer.data() + y0 * m.bufWidth + x0;
    const auto count = static_cast<std::size_t>(x1 - x0 + 1);
    std::fill(first, first + count, pixel);
    for (std::int64_t y = y0 + 1; y <= y1; ++y)
        std::memcpy(first + (y - y0) * m.bufWidth, first, count * sizeof(std::uint32_t));
}

} // namespace

// Only rectangles are ever requested; both given corners lie inside the drawn rectangle.
void DrawObject(const DrawStruct& draw) {
    if (draw.object != DR_RECT) return;
    const std::uint32_t pixel = PixelOf(draw.color);
    if (draw.fill) {
        fillSpan(draw.x0, draw.y0, draw.x1, draw.y1, pixel);
        return;
    }
    fillSpan(draw.x0, draw.y0, draw.x1, draw.y0, pixel);
    fillSpan(draw.x0, draw.y1, draw.x1, draw.y1, pixel);
    fillSpan(draw.x0, draw.y0, draw.x0, draw.y1, pixel);
    fillSpan(draw.x1, draw.y0, draw.x1, draw.y1, pixel);
}

void UpdateDC(const DrawStruct& draw) {
    DrawObject(draw);
    const std::int64_t s = mod().scale;
    changed(draw.x0 * s, draw.y0 * s, (std::int64_t{draw.x1} + 1) * s,
            (std::int64_t{draw.y1} + 1) * s);
}

} // namespace detail

using detail::mod;

void SetBuffering(bool state) {
    auto& m = mod();
    std::lock_guard lock(m.drawing);
    if (!detail::drawable()) return;
    // Switching off first shows what was composed so far.
    if (m.buffering && !state) detail::showDirty();
    m.buffering = state;
}

// The logical area is kept at the device scale, so that it comes back exactly.
SavedArea SaveArea(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    auto& m = mod();
    std::lock_guard lock(m.drawing);
    SavedArea area;
    if (!detail::drawable()) return area;
    const auto w = static_cast<std::int32_t>(m.window.xlen);
    const auto h = static_cast<std::int32_t>(m.window.ylen);
    area = {std::clamp(x0, 0, w - 1),
            std::clamp(y0, 0, h - 1),
            std::clamp(x1, 0, w - 1),
            std::clamp(y1, 0, h - 1),
            {}};
    const std::int64_t s = m.scale;
    for (std::int64_t y = area.y0 * s; y < (area.y1 + 1) * s; ++y) {
        const auto row = m.buffer.begin() + static_cast<std::ptrdiff_t>(y * m.bufWidth);
        area.pixels.insert(area.pixels.end(), row + area.x0 * s, row + (area.x1 + 1) * s);
    }
    return area;
}

void RestoreArea(const SavedArea& area) {
    auto& m = mod();
    std::lock_guard lock(m.drawing);
    const std::int64_t s = m.scale;
    const std::int64_t width = (std::int64_t{area.x1} - area.x0 + 1) * s;
    const std::int64_t height = (std::int64_t{area.y1} - area.y0 + 1) * s;
    if (!detail::drawable() || width <= 0 || height <= 0 ||
        area.y1 >= static_cast<std::int32_t>(m.window.ylen) ||
        area.x1 >= static_cast<std::int32_t>(m.window.xlen) ||
        area.pixels.size() != static_cast<std::size_t>(width * height))
        return;
    for (std::int64_t row = 0; row < height; ++row) {
        const auto from = area.pixels.begin() + static_cast<std::ptrdiff_t>(row * width);
        std::copy(from, from + width,
                  m.buffer.begin() +
                      static_cast<std::ptrdiff_t>((area.y0 * s + row) * m.bufWidth + area.x0 * s));
    }
    detail::changed(area.x0 * s, area.y0 * s, area.x0 * s + width, area.y0 * s + height);
}

void Darken(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    auto& m = mod();
    std::lock_guard lock(m.drawing);
    if (!detail::drawable()) return;
    const auto w = static_cast<std::int32_t>(m.window.xlen);
    const auto h = static_cast<std::int32_t>(m.window.ylen);
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, w - 1);
    y1 = std::min(y1, h - 1);
    if (x0 > x1 || y0 > y1) return;
    const std::int64_t s = m.scale;
    for (std::int64_t y = y0 * s; y < (y1 + 1) * s; ++y) {
        for (std::int64_t x = x0 * s; x < (x1 + 1) * s; ++x) {
            std::uint32_t& p = m.buffer[static_cast<std::size_t>(y * m.bufWidth + x)];
            std::uint32_t out = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                out |= ((((p >> shift) & 0xFF) * 9) / 16) << shift;
            }
            p = out;
        }
    }
    detail::changed(x0 * s, y0 * s, (x1 + 1) * s, (y1 + 1) * s);
}

void UpdateWindow() {
    std::lock_guard lock(mod().drawing);
    if (detail::drawable()) detail::showDirty();
}

void Rectangle(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
               std::uint32_t color, bool fill) {
    std::lock_guard lock(mod().drawing);
    if (!detail::drawable()) return;
    detail::DrawStruct draw;
    detail::SetDraw(draw, x0, y0, x1, y1, color, fill);
    draw.object = detail::DR_RECT;
    detail::UpdateDC(draw);
}

void SetFont(std::uint32_t style, std::uint32_t color) {
    auto& m = mod();
    std::lock_guard lock(m.drawing);
    m.font.style = style;
    m.font.color = detail::CreateColor(color);
}

// Only the glyphs are painted; what lies behind them stays.
void Text(const char* text, std::int32_t x, std::int32_t y) {
    auto& m = mod();
    std::lock_guard lock(m.drawing);
    if (!detail::drawable() || text == nullptr || *text == '\0') return;
    const platform::Area a =
        platform::drawText(m.buffer.data(), m.bufWidth, m.bufHeight, m.font.style,
                           detail::PixelOf(m.font.color), x, y, text, m.scale);
    if (a.width == 0 || a.height == 0) return;
    detail::changed(a.x, a.y, std::int64_t{a.x} + a.width, std::int64_t{a.y} + a.height);
}

void TextInt(std::int32_t number, std::int32_t x, std::int32_t y) {
    std::array<char, 12> text{}; // "-2147483648" and its NUL
    Int2Char(text.data(), number);
    Text(text.data(), x, y);
}

void TextCard(std::uint32_t number, std::int32_t x, std::int32_t y) {
    if (number <= static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
        TextInt(static_cast<std::int32_t>(number), x, y);
        return;
    }
    std::array<char, 11> text{}; // beyond the signed range still the number itself
    std::snprintf(text.data(), text.size(), "%u", number);
    Text(text.data(), x, y);
}

void GetTextSize(const char* text, std::uint32_t style, std::uint32_t& width,
                 std::uint32_t& height) {
    width = 0;
    height = 0;
    std::lock_guard lock(mod().drawing);
    if (!detail::drawable() || text == nullptr) return;
    platform::measureText(style, text, width, height, mod().scale);
}

} // namespace Wimdows

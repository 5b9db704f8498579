// SPDX-License-Identifier: GPL-3.0-or-later
// The device scale a window is drawn at, and where its picture stands in a window of any size.
#include "platform/common.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform::common {

namespace {

// A scale factor as a desktop gives it, rounded; 0 when it is not a number above zero.
std::uint32_t rounded(double factor) {
    if (!(factor > 0) || !std::isfinite(factor)) return 0;
    return static_cast<std::uint32_t>(std::clamp(std::lround(factor), 1L, long{MOST_SCALE}));
}

double number(const char* text) {
    if (text == nullptr || *text == '\0') return 0;
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    return end != nullptr && *end == '\0' ? v : 0;
}

std::int32_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return static_cast<std::int32_t>(q);
}

} // namespace

std::uint32_t wantedScale(const char* vorlan, const char* gdk, const char* qt, double xftDpi) {
    const double own = number(vorlan);
    if (own == 1 || own == 2 || own == 3) return static_cast<std::uint32_t>(own);
    for (const double factor : {number(gdk), number(qt), xftDpi / 96}) {
        if (const std::uint32_t s = rounded(factor); s != 0) return s;
    }
    return 1;
}

std::uint32_t fittingScale(std::uint32_t wanted, std::uint32_t width, std::uint32_t height,
                           std::uint32_t usableWidth, std::uint32_t usableHeight) {
    for (std::uint32_t s = std::min(wanted, MOST_SCALE); s > 1; --s) {
        if (std::uint64_t{width} * s <= usableWidth &&
            std::uint64_t{height} * s + TITLE_ROOM <= usableHeight)
            return s;
    }
    return 1;
}

View viewFor(std::uint32_t windowWidth, std::uint32_t windowHeight, std::uint32_t logicalWidth,
             std::uint32_t logicalHeight) {
    if (logicalWidth == 0 || logicalHeight == 0) return {};
    // The height the full width would need decides which side the bars are on.
    const std::uint64_t byWidth = std::uint64_t{windowWidth} * logicalHeight / logicalWidth;
    View v;
    if (byWidth <= windowHeight) {
        v.width = windowWidth;
        v.height = static_cast<std::uint32_t>(byWidth);
    } else {
        v.width =
            static_cast<std::uint32_t>(std::uint64_t{windowHeight} * logicalWidth / logicalHeight);
        v.height = windowHeight;
    }
    v.x = static_cast<std::int32_t>((windowWidth - v.width) / 2);
    v.y = static_cast<std::int32_t>((windowHeight - v.height) / 2);
    return v;
}

void toLogical(const View& view, std::uint32_t logicalWidth, std::uint32_t logicalHeight,
               std::int32_t wx, std::int32_t wy, std::int32_t& lx, std::int32_t& ly) {
    if (view.width == 0 || view.height == 0) {
        lx = -1, ly = -1;
        return;
    }
    // The logical pixel under the window pixel's centre.
    lx = floorDiv(((std::int64_t{wx} - view.x) * 2 + 1) * logicalWidth,
                  std::int64_t{view.width} * 2);
    ly = floorDiv(((std::int64_t{wy} - view.y) * 2 + 1) * logicalHeight,
                  std::int64_t{view.height} * 2);
}

} // namespace platform::common

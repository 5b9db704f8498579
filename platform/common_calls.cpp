// SPDX-License-Identifier: GPL-3.0-or-later
// The calls of the platform layer that both backends make the same way: pictures and text are
// drawn into memory by the common part, whatever shows the result.
#include "platform/common.h"
#include "platform/fonts_required.h"
#include "platform/platform.h"

namespace platform {

bool loadPicture(const char* file, std::uint32_t width, std::uint32_t height, Image& out,
                 std::uint32_t scale) {
    return common::loadPicture(file, width, height, out, scale);
}

Area drawText(std::uint32_t* buffer, std::uint32_t bufWidth, std::uint32_t bufHeight,
              std::uint32_t style, std::uint32_t rgb, std::int32_t x, std::int32_t y,
              const char* text, std::uint32_t scale) {
    common::requireFonts();
    return common::drawText(buffer, bufWidth, bufHeight, style, rgb, x, y, text, scale);
}

void measureText(std::uint32_t style, const char* text, std::uint32_t& width, std::uint32_t& height,
                 std::uint32_t scale) {
    common::requireFonts();
    common::measureText(style, text, width, height, scale);
}

} // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
// The bitmap registry: pictures loaded at a size, drawn and destroyed by handle.
#include "wimdows/Wimdows.h"

#include "platform/platform.h"
#include "wimdows/internal.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Wimdows {

namespace detail {

namespace {

// The lowest free slot takes the picture, or a new one at the end; the handle is slot + 1.
std::uint32_t AddBitmap(platform::Image&& picture, std::uint32_t width, std::uint32_t height) {
    auto& bit = mod().bit;
    auto slot = std::find_if(bit.begin(), bit.end(), [](const BitStruct& b) { return !b.hbit; });
    if (slot == bit.end()) slot = bit.insert(bit.end(), BitStruct{});
    *slot = BitStruct{true, std::move(picture), width, height};
    return static_cast<std::uint32_t>(slot - bit.begin()) + 1;
}

// Free a slot; when it was the last, the table shrinks to end with a used slot.
void DelBitmap(std::uint32_t del) {
    auto& bit = mod().bit;
    bit[del] = BitStruct{};
    if (del + 1 != bit.size()) return;
    while (!bit.empty() && !bit.back().hbit)
        bit.pop_back();
    if (bit.empty()) std::vector<BitStruct>().swap(bit);
}

const BitStruct* slotOf(std::uint32_t bitmap) {
    const auto& bit = mod().bit;
    if (bitmap < 1 || bitmap > bit.size() || !bit[bitmap - 1].hbit) return nullptr;
    return &bit[bitmap - 1];
}

} // namespace

void releaseBitmaps() {
    std::vector<BitStruct>().swap(mod().bit);
}

std::uint32_t BitmapSlots() {
    std::lock_guard lock(mod().drawing);
    return static_cast<std::uint32_t>(mod().bit.size());
}

} // namespace detail

using detail::mod;

std::uint32_t LoadBitmap(const char* file, std::uint32_t width, std::uint32_t height) {
    // Reading and scaling the file needs no exclusion; only the registry does.
    platform::Image picture;
    if (!platform::loadPicture(file, width, height, picture, mod().scale)) return 0;
    std::lock_guard lock(mod().drawing);
    return detail::AddBitmap(std::move(picture), width, height);
}

// An opaque copy: every pixel of the picture replaces what was there; the rest is clipped.
void DrawBitmap(std::uint32_t bitmap, std::int32_t x, std::int32_t y) {
    auto& m = mod();
    std::lock_guard lock(m.drawing);
    const detail::BitStruct* b = detail::slotOf(bitmap);
    if (!detail::drawable() || b == nullptr || b->width == 0 || b->height == 0) return;
    // The picture holds the loaded size at the device scale it was loaded for.
    const platform::Image& p = b->picture;
    const std::int64_t left = std::int64_t{x} * m.scale;
    const std::int64_t top = std::int64_t{y} * m.scale;
    const std::int64_t x0 = std::max<std::int64_t>(left, 0);
    const std::int64_t y0 = std::max<std::int64_t>(top, 0);
    const std::int64_t x1 = std::min<std::int64_t>(left + p.width, m.bufWidth);
    const std::int64_t y1 = std::min<std::int64_t>(top + p.height, m.bufHeight);
    if (x0 >= x1 || y0 >= y1) return;
    for (std::int64_t row = y0; row < y1; ++row) {
        const std::uint32_t* src = p.pixels.data() + (row - top) * p.width + (x0 - left);
        std::memcpy(m.buffer.data() + row * m.bufWidth + x0, src,
                    static_cast<std::size_t>(x1 - x0) * 4);
    }
    detail::changed(x0, y0, x1, y1);
}

void DestroyBitmap(std::uint32_t bitmap) {
    std::lock_guard lock(mod().drawing);
    if (detail::slotOf(bitmap) != nullptr) detail::DelBitmap(bitmap - 1);
}

void DrawPicture(const char* file, std::uint32_t width, std::uint32_t height, std::int32_t x,
                 std::int32_t y) {
    if (const std::uint32_t bitmap = LoadBitmap(file, width, height); bitmap != 0) {
        DrawBitmap(bitmap, x, y);
        DestroyBitmap(bitmap);
        return;
    }
    if (width == 0 || height == 0) return;
    const std::int32_t right = x + static_cast<std::int32_t>(width) - 1;
    const std::int32_t bottom = y + static_cast<std::int32_t>(height) - 1;
    Rectangle(x, y, right, bottom, DIALOG_GREY, true);
    Rectangle(x, y, right, bottom, BLACK, false);
    // The name without its folder and ".bmp", cut to the stand-in's width, in black and without
    // touching the font the screens set.
    std::string name = file != nullptr ? file : "";
    name.erase(0, name.rfind('/') + 1);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".bmp") == 0)
        name.resize(name.size() - 4);
    for (std::uint32_t w = 0, h = 0; !name.empty(); name.pop_back()) {
        platform::measureText(1, name.c_str(), w, h);
        if (w + 6 <= width) break;
    }
    auto& m = mod();
    std::lock_guard lock(m.drawing);
    if (!detail::drawable() || name.empty()) return;
    const platform::Area a =
        platform::drawText(m.buffer.data(), m.bufWidth, m.bufHeight, 1, detail::PixelOf(BLACK),
                           x + 3, y + 3, name.c_str(), m.scale);
    if (a.width != 0 && a.height != 0)
        detail::changed(a.x, a.y, std::int64_t{a.x} + a.width, std::int64_t{a.y} + a.height);
}

} // namespace Wimdows

// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/codepage.h"

#include <array>
#include <cstdint>

namespace codepage {
namespace {

// The characters of the bytes 0x80..0x9F; where the code page has none the byte stands for
// itself, as in Latin-1.
constexpr std::array<std::uint16_t, 32> WINDOWS_MARKS{
    0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

void put(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

char byteOf(std::uint32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t i = 0; i < WINDOWS_MARKS.size(); ++i)
        if (WINDOWS_MARKS[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

// The next character of UTF-8 text at i, moving i past it; false for a broken sequence, a
// character in a longer form than it needs, or a surrogate.
bool next(std::string_view text, std::size_t& i, std::uint32_t& c) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    std::uint32_t least = 0;
    if (lead < 0x80) {
        c = lead;
    } else if (lead >= 0xC2 && lead < 0xE0) {
        length = 2, c = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3, c = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        length = 4, c = lead & 0x07u, least = 0x10000;
    } else {
        return false;
    }
    if (text.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) return false;
        c = c << 6 | (b & 0x3Fu);
    }
    i += length;
    return c >= least && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

} // namespace

std::string toUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        put(out, byte >= 0x80 && byte < 0xA0 ? WINDOWS_MARKS[byte - 0x80] : byte);
    }
    return out;
}

bool fromUtf8(std::string_view text, std::string& out) {
    std::string read;
    read.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::uint32_t c = 0;
        if (!next(text, i, c)) return false;
        read.push_back(byteOf(c));
    }
    out = std::move(read);
    return true;
}

std::string fromFile(std::string_view text) {
    std::string out;
    return fromUtf8(text, out) ? out : std::string(text);
}

} // namespace codepage

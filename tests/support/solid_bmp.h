// SPDX-License-Identifier: GPL-3.0-or-later
// A one-colour picture written as a Windows BMP file (24-bit, uncompressed, rows bottom-up and
// padded to four bytes), for tests that need a picture file whose every pixel is known.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace testsupport {

inline void writeSolidBmp(const std::filesystem::path& path, std::uint32_t width,
                          std::uint32_t height, std::uint32_t rgb) {
    const std::uint32_t row = (width * 3 + 3) / 4 * 4;
    const std::uint32_t dataSize = row * height;
    std::vector<unsigned char> b(54 + dataSize, 0);
    auto put = [&](std::size_t at, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, 54 + dataSize, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, width, 4);
    put(22, height, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, dataSize, 4);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            put(54 + std::size_t{y} * row + std::size_t{x} * 3, rgb, 3);
    if (std::FILE* f = std::fopen(path.string().c_str(), "wb")) {
        std::fwrite(b.data(), 1, b.size(), f);
        std::fclose(f);
    }
}

} // namespace testsupport

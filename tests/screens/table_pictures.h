// Test pictures for the card table: every card face, the back and each button a solid colour of
// its own, written as BMP files into a scratch directory that becomes the working directory. A
// pixel then tells exactly which picture lies where.
#pragma once

#include "game/records.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace tablepictures {

inline constexpr std::uint32_t BACK = 0x5A3C1E;
inline constexpr std::uint32_t SAVE = 0xFAFA00;
inline constexpr std::uint32_t QUIT = 0x00FAFA;
inline constexpr std::uint32_t HEAD = 0xFA00FA;
inline constexpr std::uint32_t GREEN = 0x00B000;
inline constexpr std::uint32_t RED = 0xB00000;
inline constexpr std::uint32_t SHADOW = 0x0F2407;

// The colour of a card's face: its suit and rank in the red channel, unlike any table colour.
inline std::uint32_t faceColor(game::colorEN suit, std::uint32_t number) {
    const std::uint32_t code = static_cast<std::uint32_t>(suit) * 13 + number; // 1..52
    return ((20 + 4 * code) << 16) | (64 << 8) | 200;
}

inline void writeSolidBmp(const std::filesystem::path& path, std::uint32_t rgb) {
    const std::uint32_t w = 10;
    const std::uint32_t h = 14;
    const std::uint32_t row = (w * 3 + 3) / 4 * 4;
    const std::uint32_t dataSize = row * h;
    std::vector<unsigned char> b(54 + dataSize, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            b[at + i] = static_cast<unsigned char>(v >> (8 * i));
        }
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, 54 + dataSize);
    put32(10, 54);
    put32(14, 40);
    put32(18, w);
    put32(22, h);
    b[26] = 1;
    b[28] = 24;
    put32(34, dataSize);
    for (std::uint32_t y = 0; y < h; ++y) {
        for (std::uint32_t x = 0; x < w; ++x) {
            const std::size_t at = 54 + y * row + x * 3;
            b[at] = static_cast<unsigned char>(rgb);
            b[at + 1] = static_cast<unsigned char>(rgb >> 8);
            b[at + 2] = static_cast<unsigned char>(rgb >> 16);
        }
    }
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    if (f != nullptr) {
        std::fwrite(b.data(), 1, b.size(), f);
        std::fclose(f);
    }
}

// Writes the pictures into a fresh scratch directory and makes it the working directory.
inline std::filesystem::path enterPictureDir(const std::string& name) {
    const auto dir =
        std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (std::uint32_t s = 0; s < 4; ++s) {
        for (std::uint32_t n = 1; n <= 13; ++n) {
            const game::card c{n, static_cast<game::colorEN>(s), 0, false, false};
            writeSolidBmp(dir / game::chooseCard(c).data(), faceColor(c.color, n));
        }
    }
    writeSolidBmp(dir / "backDr.bmp", BACK);
    writeSolidBmp(dir / "save.bmp", SAVE);
    writeSolidBmp(dir / "quit2.bmp", QUIT);
    writeSolidBmp(dir / "vorlan.bmp", HEAD);
    std::filesystem::current_path(dir);
    return dir;
}

// A fresh pack (clubs, diamonds, spades, hearts, each from the two up to the ace), nobody's yet.
inline game::CardAr freshPack() {
    game::CardAr pack{};
    for (std::uint32_t i = 0; i < 52; ++i) {
        pack[i] = {i % 13 + 1, static_cast<game::colorEN>(i / 13), 4, false, false};
    }
    return pack;
}

} // namespace tablepictures

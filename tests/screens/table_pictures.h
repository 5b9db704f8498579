// SPDX-License-Identifier: GPL-3.0-or-later
// Test pictures for the card table: every card face, the back and each button a solid colour of
// its own, written as BMP files into a scratch directory that becomes the working directory. A
// pixel then tells exactly which picture lies where.
#pragma once

#include "game/records.h"
#include "tests/support/solid_bmp.h"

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
    testsupport::writeSolidBmp(path, 10, 14, rgb);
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

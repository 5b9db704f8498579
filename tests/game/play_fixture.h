// SPDX-License-Identifier: GPL-3.0-or-later
// The working directory of a headless game test: a scratch folder with copies of the game's
// pictures (or plain stand-ins where they are missing), so that pictures load and "save.txt" is
// written there, and the headless window opened as the program opens it.
#pragma once

#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/support/solid_bmp.h"
#include "wimdows/Wimdows.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace playtest {

namespace fs = std::filesystem;
namespace hl = platform::headless;

// A one-colour stand-in picture; the layer scales it to the size it is loaded at.
inline void writeSolidBmp(const fs::path& path, std::uint32_t rgb) {
    testsupport::writeSolidBmp(path, 8, 8, rgb);
}

// Enters a fresh scratch folder holding the game's pictures and deck files.
inline fs::path enterGameDir(const std::string& name) {
    char pattern[256];
    std::snprintf(pattern, sizeof pattern, "%s/%s_XXXXXX", fs::temp_directory_path().c_str(),
                  name.c_str());
    const fs::path dir = mkdtemp(pattern);
    std::error_code error;
    if (fs::is_directory(VORLAN_ASSETS_DIR, error))
        for (const auto& entry : fs::directory_iterator(VORLAN_ASSETS_DIR))
            if (entry.is_regular_file())
                fs::copy_file(entry.path(), dir / entry.path().filename(), error);
    // Stand-ins for the pictures these tests look at, when the real ones are not there yet.
    const struct {
        const char* file;
        std::uint32_t rgb;
    } standIns[] = {
        {"naamgaverder.bmp", 0x3050D0}, {"winner.bmp", 0xE0C000}, {"loser.bmp", 0x602080}};
    for (const auto& s : standIns)
        if (!fs::exists(dir / s.file)) writeSolidBmp(dir / s.file, s.rgb);
    fs::current_path(dir);
    return dir;
}

inline void openWindow() {
    hl::reset();
    Wimdows::Window("Vorlan", 650, 650);
    Wimdows::SetBuffering(true);
}

// Whether the shown frame holds, at (x, y), exactly the picture `file` loaded at w x h.
inline bool showsPicture(const char* file, std::uint32_t w, std::uint32_t h, std::int32_t x,
                         std::int32_t y) {
    platform::Image picture;
    if (!platform::loadPicture(file, w, h, picture)) return false;
    for (std::uint32_t py = 0; py < h; py += 7)
        for (std::uint32_t px = 0; px < w; px += 7)
            if (hl::shownPixel(x + static_cast<std::int32_t>(px),
                               y + static_cast<std::int32_t>(py)) != picture.pixels[py * w + px])
                return false;
    return true;
}

// Whether a dark (text) pixel lies in the area of the shown frame.
inline bool hasDark(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    for (std::int32_t y = y0; y <= y1; ++y)
        for (std::int32_t x = x0; x <= x1; ++x) {
            const std::uint32_t p = hl::shownPixel(x, y);
            if (((p >> 16) & 255) < 90 && ((p >> 8) & 255) < 90 && (p & 255) < 90) return true;
        }
    return false;
}

// Where the tests leave the pictures they write for a person to look at.
inline std::string pngPath(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / "vorlan_pictures";
    std::error_code error;
    fs::create_directories(dir, error);
    return (dir / (name + ".png")).string();
}

} // namespace playtest

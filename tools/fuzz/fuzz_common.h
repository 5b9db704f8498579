// SPDX-License-Identifier: GPL-3.0-or-later
// What both file-reader fuzz targets share: a working directory of their own (the readers open
// files by bare name) and a way to put the fuzzer's bytes into a file there.
#pragma once

#include "game/records.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fuzz {

// A fresh directory, in memory when the machine offers one, so that the many small writes of a
// fuzzing run cost nothing.
inline void enterWorkDir() {
    const std::filesystem::path base =
        std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string path = (base / "vorlan-fuzz-XXXXXX").string();
    if (mkdtemp(path.data()) == nullptr || chdir(path.c_str()) != 0) std::abort();
}

inline void writeFile(const char* name, const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(name, "wb");
    if (f == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

inline bool sameCard(const game::card& a, const game::card& b) {
    return a.number == b.number && a.color == b.color && a.dealed == b.dealed &&
           a.played == b.played && a.throwed == b.throwed;
}

inline bool samePack(const game::CardAr& a, const game::CardAr& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!sameCard(a[i], b[i])) return false;
    return true;
}

// A pack no reader ever produces, to see that a refused file leaves its argument alone.
inline game::CardAr sentinelPack() {
    game::CardAr pack{};
    for (std::size_t i = 0; i < pack.size(); ++i)
        pack[i] = game::card{77, game::HART, 9, true, true};
    return pack;
}

} // namespace fuzz

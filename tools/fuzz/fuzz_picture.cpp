// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target for the picture loader: whatever a picture file holds (a BMP file or the PNG of a
// set), the loader either refuses it or gives a picture of exactly the requested size, and what
// the BMP decoder accepts is what the header check let through, at the size the header gave.
#include "platform/common.h"
#include "tools/fuzz/fuzz_common.h"

#include <cstdlib>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::enterWorkDir();
    std::filesystem::create_directory("2x");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform::common;
    // A name of its own for every input, so that no input passes for an earlier unchanged file.
    static unsigned long count = 0;
    const std::string stem = "picture" + std::to_string(count++ % 1000);
    const std::string name = stem + ".bmp";
    const std::string set = "2x/" + stem + ".png";
    fuzz::writeFile(name.c_str(), data, size);
    fuzz::writeFile(set.c_str(), data, size);
    PictureHeader header;
    const bool fits = readBmpHeader(data, size, size, header);
    platform::Image decoded;
    if (decodeBmp(name.c_str(), size, decoded)) {
        if (!fits || decoded.width != header.width || decoded.height != header.height ||
            decoded.pixels.size() != std::size_t{decoded.width} * decoded.height) {
            std::abort();
        }
    }
    platform::Image card;
    if (platform::common::loadPicture(name.c_str(), 50, 70, card) &&
        (card.width != 50 || card.height != 70 || card.pixels.size() != 50u * 70u)) {
        std::abort();
    }
    platform::Image sharp;
    if (decodePng(set.c_str(), sharp) &&
        (!sourceFits(sharp.width, sharp.height) ||
         sharp.pixels.size() != std::size_t{sharp.width} * sharp.height)) {
        std::abort();
    }
    if (platform::common::loadPicture(name.c_str(), 50, 70, card, 2) &&
        (card.width != 100 || card.height != 140 || card.pixels.size() != 100u * 140u)) {
        std::abort();
    }
    std::remove(name.c_str());
    std::remove(set.c_str());
    return 0;
}

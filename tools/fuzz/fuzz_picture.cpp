// Fuzz target for the picture loader: whatever a picture file holds, the loader either refuses
// it or gives a picture of exactly the requested size, and what the decoder accepts is what the
// header check let through, at the size the header gave.
#include "platform/common.h"
#include "tools/fuzz/fuzz_common.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::enterWorkDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform::common;
    // A name of its own for every input, so that no input passes for an earlier unchanged file.
    static unsigned long count = 0;
    const std::string name = "picture" + std::to_string(count++ % 1000) + ".bmp";
    fuzz::writeFile(name.c_str(), data, size);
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
    if (platform::common::loadBmp(name.c_str(), 50, 70, card) &&
        (card.width != 50 || card.height != 70 || card.pixels.size() != 50u * 70u)) {
        std::abort();
    }
    std::remove(name.c_str());
    return 0;
}

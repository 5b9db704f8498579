// SPDX-License-Identifier: GPL-3.0-or-later
// A small PNG writer: 8-bit RGB, rows unfiltered, the image data in stored deflate blocks.
#include "platform/headless.h"

#include <array>
#include <cstdio>

namespace platform::headless {

namespace {

// Entry n is what eight shift steps make of the byte n, so crc32 can take a whole byte per lookup.
// For n = 128, seven plain shifts leave 1 and the eighth gives 0xEDB88320.
std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

// Sums from offset from to the end of data, which lets chunk check bytes already appended to its
// output without copying them.
std::uint32_t crc32(const std::vector<std::uint8_t>& data, std::size_t from) {
    static const std::array<std::uint32_t, 256> table = makeCrcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = from; i < data.size(); ++i)
        c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Highest byte first, the order PNG uses for its numbers and zlib for its closing sum.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// A chunk: length, type, data, and the CRC of type and data.
void chunk(std::vector<std::uint8_t>& out, const char* type,
           const std::vector<std::uint8_t>& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    // Taken after the length is written, because the CRC must leave the length out.
    const std::size_t start = out.size();
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(type[i]));
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(out, start));
}

// A zlib stream of stored blocks (at most 65535 bytes each) ending with the Adler-32 sum.
std::vector<std::uint8_t> zlibStored(const std::vector<std::uint8_t>& raw) {
    std::vector<std::uint8_t> z{0x78, 0x01};
    std::size_t pos = 0;
    // The body runs once even for empty input, since a stream needs a final block. 70000 bytes
    // make blocks of 65535 and 4465.
    do {
        const std::size_t len = std::min<std::size_t>(raw.size() - pos, 65535);
        const bool last = pos + len == raw.size();
        // Bit 0 marks the last block and the two zero bits above it mean stored; the rest pads to
        // the byte boundary where the length must start.
        z.push_back(last ? 1 : 0);
        // Length and then its complement, low byte first, unlike put32: 4465 (0x1171) gives 71 11
        // 8E EE.
        z.push_back(static_cast<std::uint8_t>(len));
        z.push_back(static_cast<std::uint8_t>(len >> 8));
        z.push_back(static_cast<std::uint8_t>(~len));
        z.push_back(static_cast<std::uint8_t>(~len >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
                 raw.begin() + static_cast<std::ptrdiff_t>(pos + len));
        pos += len;
    } while (pos < raw.size());
    // Both sums stay below 65521, so each fits its 16-bit half when they are joined.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, b << 16 | a);
    return z;
}

} // namespace

bool writePng(const Image& image, const std::string& path) {
    // A pixel count that does not match the size would make the loops below read outside the
    // vector.
    if (image.width == 0 || image.height == 0 ||
        image.pixels.size() != std::size_t{image.width} * image.height) {
        return false;
    }
    std::vector<std::uint8_t> raw;
    raw.reserve((std::size_t{image.width} * 3 + 1) * image.height);
    for (std::uint32_t y = 0; y < image.height; ++y) {
        raw.push_back(0); // filter type: none
        for (std::uint32_t x = 0; x < image.width; ++x) {
            const std::uint32_t p = image.pixels[std::size_t{y} * image.width + x];
            raw.push_back(static_cast<std::uint8_t>(p >> 16));
            raw.push_back(static_cast<std::uint8_t>(p >> 8));
            raw.push_back(static_cast<std::uint8_t>(p));
        }
    }
    std::vector<std::uint8_t> header;
    put32(header, image.width);
    put32(header, image.height);
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8 bits, RGB, deflate, no filter, no interlace
    std::vector<std::uint8_t> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    chunk(file, "IHDR", header);
    chunk(file, "IDAT", zlibStored(raw));
    chunk(file, "IEND", {});
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool written = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    // fclose comes first so that the file is closed even after a short write; it also reports
    // errors in flushing buffered data.
    return std::fclose(f) == 0 && written;
}

} // namespace platform::headless

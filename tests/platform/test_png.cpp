// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/headless.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Reads four bytes, highest first, starting at the given index. Each byte is widened to unsigned
// before its shift, because a byte of 0x80 or more moved up by 24 would not fit a signed int.
std::uint32_t be32(const Bytes& b, std::size_t at) {
    return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 |
           std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

// Bit by bit, independent of the writer's table.
std::uint32_t slowCrc(const Bytes& b, std::size_t from, std::size_t to) {
    std::uint32_t c = 0xFFFFFFFF;
    for (std::size_t i = from; i < to; ++i) {
        c ^= b[i];
        // 0 - (c & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
        // mixed in without a branch.
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320 & (0 - (c & 1)));
    }
    return ~c;
}

struct Chunk {
    std::string type;
    Bytes data;
};

// Splits a PNG into its chunks, checking every CRC on the way.
std::vector<Chunk> chunks(const Bytes& file) {
    const Bytes signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), file.begin()));
    std::vector<Chunk> out;
    // A chunk without data still takes 12 bytes: length, type and CRC, four each.
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t len = be32(file, at);
        const unsigned char* p = file.data() + at;
        Chunk c{std::string(p + 4, p + 8), Bytes(p + 8, p + 8 + len)};
        // The CRC covers the type and the data but not the length, hence the start at + 4.
        EXPECT_EQ(be32(file, at + 8 + len), slowCrc(file, at + 4, at + 8 + len)) << c.type;
        out.push_back(c);
        at += 12 + len;
    }
    return out;
}

// Undoes the zlib stream of stored blocks, checking its header, block lengths and Adler-32.
Bytes inflateStored(const Bytes& z) {
    // The two header bytes, read as one big-endian number, must divide by 31: 0x78 0x01 is 30721,
    // or 31 * 991.
    EXPECT_EQ((z[0] * 256 + z[1]) % 31, 0);
    EXPECT_EQ(z[0] & 0x0F, 8);
    Bytes raw;
    std::size_t at = 2;
    for (bool last = false; !last;) {
        // at() throws past the end, so a stream without a final block cannot loop on.
        last = (z.at(at) & 1) != 0;
        EXPECT_EQ(z[at] >> 1, 0) << "stored block";
        // Block lengths are little-endian, unlike the PNG fields and the Adler-32 that be32 reads.
        const unsigned len = z[at + 1] | unsigned{z[at + 2]} << 8;
        const unsigned nlen = z[at + 3] | unsigned{z[at + 4]} << 8;
        EXPECT_EQ(len ^ 0xFFFF, nlen);
        raw.insert(raw.end(), z.data() + at + 5, z.data() + at + 5 + len);
        at += 5 + len;
    }
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw)
        a = (a + byte) % 65521, b = (b + a) % 65521;
    EXPECT_EQ(be32(z, at), b << 16 | a);
    EXPECT_EQ(at + 4, z.size());
    return raw;
}

} // namespace

TEST(Png, RoundTripOfSmallAndMultiBlockPictures) {
    for (std::uint32_t w : {1u, 3u, 300u}) {
        // 100 rows of 1 + 900 bytes make 90100, and one stored block holds at most 65535.
        const std::uint32_t h = w == 300 ? 100 : 2; // 300 x 100 needs two stored blocks
        platform::Image img{w, h, {}};
        for (std::uint32_t i = 0; i < w * h; ++i)
            img.pixels.push_back(i * 2654435761u & 0xFFFFFF);
        const std::string path = (std::filesystem::temp_directory_path() /
                                  (std::to_string(::getpid()) + "_vorlan_test.png"))
                                     .string();
        ASSERT_TRUE(platform::headless::writePng(img, path));
        const std::vector<Chunk> cs = chunks(readFile(path));
        // Exactly three chunks means that all the picture data sits in a single IDAT.
        ASSERT_EQ(cs.size(), 3u);
        EXPECT_EQ(cs[0].type, "IHDR");
        EXPECT_EQ(be32(cs[0].data, 0), w);
        EXPECT_EQ(be32(cs[0].data, 4), h);
        // Eight bits a sample and colour type 2, plain RGB without a palette or alpha.
        EXPECT_EQ(cs[0].data[8], 8);
        EXPECT_EQ(cs[0].data[9], 2);
        EXPECT_EQ(cs[1].type, "IDAT");
        EXPECT_EQ(cs[2].type, "IEND");
        const Bytes raw = inflateStored(cs[1].data);
        ASSERT_EQ(raw.size(), (w * 3 + 1) * h);
        for (std::uint32_t y = 0; y < h; ++y) {
            // Filter type 0 leaves the row's bytes unchanged, so they can be compared with the
            // pixels directly.
            EXPECT_EQ(raw[y * (w * 3 + 1)], 0);
            for (std::uint32_t x = 0; x < w; ++x) {
                const std::size_t at = y * (w * 3 + 1) + 1 + x * 3;
                const std::uint32_t p =
                    std::uint32_t{raw[at]} << 16 | std::uint32_t{raw[at + 1]} << 8 | raw[at + 2];
                ASSERT_EQ(p, img.pixels[y * w + x]);
            }
        }
    }
}

TEST(Png, RefusesEmptyOrInconsistentPicturesAndUnwritablePaths) {
    EXPECT_FALSE(platform::headless::writePng({}, "/tmp/vorlan_empty.png"));
    // Three pixels where 2 x 2 needs four.
    EXPECT_FALSE(platform::headless::writePng({2, 2, {1, 2, 3}}, "/tmp/vorlan_bad.png"));
    // The picture itself is valid here, so only the path can cause the refusal.
    EXPECT_FALSE(platform::headless::writePng({1, 1, {0}}, "/nonexistent/dir/x.png"));
}

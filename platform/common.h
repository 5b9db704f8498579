// What both backends share: the text faces (SDL2_ttf, found through fontconfig) and the BMP
// reader with its scaling. Only the backends include this header.
#pragma once

#include "platform/platform.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

namespace platform::common {

// SDL's surfaces share pixel formats between threads: every use of SDL surfaces (BMP
// reading, text rendering, pixel conversion) happens under this mutex.
std::mutex& surfaceMutex();

// Open every text face once; false and a reason when no font can be found.
bool loadFonts(std::string& error);
// Close the faces again (the next text call opens them anew).
void releaseFonts();

// Both need loadFonts to have succeeded.
Area drawText(std::uint32_t* buffer, std::uint32_t bufWidth, std::uint32_t bufHeight,
              std::uint32_t style, std::uint32_t rgb, std::int32_t x, std::int32_t y,
              const char* text);
void measureText(std::uint32_t style, const char* text, std::uint32_t& width,
                 std::uint32_t& height);

// The largest picture a load may ask for; larger requests fail like an unreadable file.
constexpr std::uint32_t MAX_SIDE = 8192;
constexpr std::uint64_t MAX_PIXELS = 16u * 1024u * 1024u;
// The largest picture a file may hold (the 3x intro is 1950 x 1950): its header is checked
// before anything is decoded, and a larger one is refused like a damaged file.
constexpr std::uint32_t MAX_SOURCE_SIDE = 4096;
constexpr std::uint64_t MAX_SOURCE_PIXELS = 2048u * 2048u;
bool sourceFits(std::uint64_t width, std::uint64_t height);

// What a picture file's header promises, read before any pixel is decoded.
struct PictureHeader {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint64_t mostBytes = 0; // the most of the file the decoder can need
};
// False for anything but a BMP header within the source bounds that fits the file's size.
bool readBmpHeader(const std::uint8_t* bytes, std::size_t size, std::uint64_t fileSize,
                   PictureHeader& out);
// Decode a BMP file of that size, header checked first; false if it is refused or damaged.
bool decodeBmp(const char* file, std::uint64_t fileSize, Image& out);

// Load a picture scaled to width x height; never throws, and a file that was refused is not
// read again until it changes.
bool loadBmp(const char* file, std::uint32_t width, std::uint32_t height, Image& out);
// Scale a picture to width x height: area averaging where it shrinks, bilinear where it grows,
// each direction on its own.
void scaleImage(const Image& src, std::uint32_t width, std::uint32_t height, Image& out);

} // namespace platform::common

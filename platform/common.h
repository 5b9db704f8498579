// What both backends share: the text faces (SDL2_ttf, found through fontconfig) and the BMP
// reader with its scaling. Only the backends include this header.
#pragma once

#include "platform/platform.h"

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

bool loadBmp(const char* file, std::uint32_t width, std::uint32_t height, Image& out);
// Scale a picture to width x height: area averaging where it shrinks, bilinear where it grows,
// each direction on its own.
void scaleImage(const Image& src, std::uint32_t width, std::uint32_t height, Image& out);

} // namespace platform::common

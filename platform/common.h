// SPDX-License-Identifier: GPL-3.0-or-later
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
              const char* text, std::uint32_t scale);
void measureText(std::uint32_t style, const char* text, std::uint32_t& width, std::uint32_t& height,
                 std::uint32_t scale);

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

// Decode a PNG file (through libpng), header checked first; false if refused or damaged.
bool decodePng(const char* file, Image& out);

// Load a picture for width x height logical pixels at a device scale (see platform.h); never
// throws, and a file that was refused is not read again until it changes.
bool loadPicture(const char* file, std::uint32_t width, std::uint32_t height, Image& out,
                 std::uint32_t scale = 1);
// The file of a picture's set for a device scale: "2x/intro.png" beside "intro.bmp".
std::string setFile(const char* file, std::uint32_t scale);

// The device scales the layer draws at.
constexpr std::uint32_t MOST_SCALE = 3;
// The scale the environment asks for: VORLAN_SCALE (1..3) when it is set to one of those,
// else the desktop's: GDK_SCALE, QT_SCALE_FACTOR, or the X resource Xft.dpi / 96, rounded and
// kept within 1..3. Null or 0 for what is not set.
std::uint32_t wantedScale(const char* vorlan, const char* gdk, const char* qt, double xftDpi);
// The largest scale up to `wanted` at which a client area of width x height fits into the
// usable area with room for the window's title bar; 1 when none does.
std::uint32_t fittingScale(std::uint32_t wanted, std::uint32_t width, std::uint32_t height,
                           std::uint32_t usableWidth, std::uint32_t usableHeight);
// Room left above the client area for a title bar when a window is fitted to a display.
constexpr std::uint32_t TITLE_ROOM = 48;

// Where the picture of the client area stands in a window of another size: the largest
// rectangle of the client area's shape, centred; bars of table green fill the rest.
struct View {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};
View viewFor(std::uint32_t windowWidth, std::uint32_t windowHeight, std::uint32_t logicalWidth,
             std::uint32_t logicalHeight);
// A window position back to logical coordinates; positions in the bars or outside the window
// fall outside the client area (negative left of and above it).
void toLogical(const View& view, std::uint32_t logicalWidth, std::uint32_t logicalHeight,
               std::int32_t wx, std::int32_t wy, std::int32_t& lx, std::int32_t& ly);
// Scale a picture to width x height: area averaging where it shrinks, bilinear where it grows,
// each direction on its own.
void scaleImage(const Image& src, std::uint32_t width, std::uint32_t height, Image& out);

// The characters of a piece of typed UTF-8 text that the game can show and keep: the printable
// ones of Latin-1 (blanks, letters with accents, punctuation), as their Latin-1 codes; control
// characters, characters beyond Latin-1 and broken sequences are left out.
std::vector<std::uint32_t> typedCharacters(const char* utf8);

} // namespace platform::common

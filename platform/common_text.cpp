// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/common.h"

#include "persistence/codepage.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

namespace platform::common {

namespace {

struct Face {
    const char* pattern; // fontconfig name of the face
    int pixels;          // point size at 72 dpi, so about the line height in pixels
};

// Style 1 is what the screens write with; its lines must fit rows of 20 pixels, and a label
// such as "Slagen: " must end before the number written 53 pixels further on.
// Index 0 stands for every style outside 1..5.
constexpr std::array<Face, 6> faces{{
    {"DejaVu Sans:style=Book", 11},      // the default interface face
    {"DejaVu Sans:style=Bold", 11},      // the proportional system face
    {"DejaVu Sans Mono:style=Bold", 13}, // the fixed system face
    {"DejaVu Sans:style=Book", 12},      // the variable ANSI face
    {"DejaVu Sans Mono:style=Book", 12}, // the fixed ANSI face
    {"DejaVu Sans Mono:style=Book", 13}, // the fixed OEM face
}};

// Every face's file is found at once; a face is opened the first time it is used (the screens
// use style 1 only, and each open face costs memory).
std::array<std::string, faces.size()> files;
// By device scale - 1: at scale s a face is opened at s times its size.
std::array<std::array<TTF_Font*, faces.size()>, MOST_SCALE> opened{};
bool ready = false;

bool findFile(const char* pattern, std::string& file) {
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (pat == nullptr) return false;
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    bool found = false;
    FcChar8* path = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
        file = reinterpret_cast<const char*>(path);
        found = true;
    }
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(pat);
    return found;
}

// A rendered line as coverage, one byte a pixel: the same few texts (the trick counts, the
// names, the bidding lines) are written again and again, in whatever colour.
struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
};

constexpr std::size_t MOST_LINES = 256;
std::map<std::tuple<std::uint32_t, std::uint32_t, std::string>, Coverage> lines;

void closeAll() {
    lines.clear();
    for (auto& scaled : opened) {
        for (TTF_Font*& f : scaled) {
            if (f != nullptr) TTF_CloseFont(f);
            f = nullptr;
        }
    }
    if (TTF_WasInit() != 0) TTF_Quit();
    ready = false;
}

bool openAll(std::string& error) {
    if (TTF_Init() != 0) {
        error = std::string("the font renderer could not start: ") + TTF_GetError();
        return false;
    }
    if (FcInit() == FcFalse) {
        error = "fontconfig could not be initialised";
        TTF_Quit();
        return false;
    }
    bool ok = true;
    for (std::size_t i = 0; i < faces.size() && ok; ++i) {
        if (!findFile(faces[i].pattern, files[i])) {
            error = std::string("no font found for \"") + faces[i].pattern + "\"";
            ok = false;
        }
    }
    // The files are known; fontconfig's tables are not needed any more.
    FcFini();
    malloc_trim(0);
    // The screens' own style must open; the others fall back to it if they cannot.
    if (ok && (opened[0][1] = TTF_OpenFont(files[1].c_str(), faces[1].pixels)) == nullptr) {
        error = "the font " + files[1] + " could not be opened: " + TTF_GetError();
        ok = false;
    }
    if (!ok) closeAll();
    return ok;
}

TTF_Font* faceOf(std::uint32_t style, std::uint32_t scale = 1) {
    const std::size_t i = style >= 1 && style <= 5 ? style : 0;
    auto& at = opened[std::clamp<std::uint32_t>(scale, 1, MOST_SCALE) - 1];
    if (at[i] == nullptr) {
        at[i] = TTF_OpenFont(files[i].c_str(), faces[i].pixels * static_cast<int>(scale));
    }
    if (at[i] != nullptr) return at[i];
    return at[1] != nullptr ? at[1] : opened[0][1];
}

} // namespace

std::vector<std::uint32_t> typedCharacters(const char* utf8) {
    std::vector<std::uint32_t> out;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p != 0) {
        std::uint32_t code = *p;
        std::size_t length = 1;
        if (code >= 0xC0 && code < 0xE0) {
            length = 2;
            code &= 0x1F;
        } else if (code >= 0xE0 && code < 0xF0) {
            length = 3;
            code &= 0x0F;
        } else if (code >= 0xF0) {
            length = 4;
            code &= 0x07;
        } else if (code >= 0x80) {
            code = 0; // a continuation byte where a character should start
        }
        bool whole = true;
        for (std::size_t i = 1; i < length && whole; ++i) {
            whole = (p[i] & 0xC0) == 0x80;
            if (whole) code = code << 6 | (p[i] & 0x3Fu);
        }
        if (!whole) length = 1;
        whole = whole && (length != 2 || code >= 0x80); // no letter in a longer form than it needs
        const bool printable = (code >= 0x20 && code < 0x7F) || (code >= 0xA0 && code <= 0xFF);
        if (whole && printable) out.push_back(code);
        p += length;
    }
    return out;
}

namespace {

std::uint32_t blend(std::uint32_t dst, std::uint32_t src, std::uint32_t alpha) {
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t d = (dst >> shift) & 0xFF;
        const std::uint32_t s = (src >> shift) & 0xFF;
        out |= ((s * alpha + d * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

// The coverage of a line of text, rendered the first time it is asked for.
const Coverage* coverageOf(std::uint32_t style, std::uint32_t scale, const char* text) {
    auto key = std::make_tuple(style, scale, std::string(text));
    if (auto it = lines.find(key); it != lines.end()) return &it->second;
    SDL_Surface* line = TTF_RenderUTF8_Blended(faceOf(style, scale), codepage::toUtf8(text).c_str(),
                                               SDL_Color{255, 255, 255, 255});
    if (line == nullptr) return nullptr;
    Coverage c;
    if (line->format->format == SDL_PIXELFORMAT_ARGB8888 && line->w > 0 && line->h > 0) {
        c.width = line->w;
        c.height = line->h;
        c.alpha.resize(std::size_t(line->w) * std::size_t(line->h));
        const auto* base = static_cast<const std::uint8_t*>(line->pixels);
        for (int row = 0; row < line->h; ++row) {
            const auto* src = reinterpret_cast<const std::uint32_t*>(base + row * line->pitch);
            for (int col = 0; col < line->w; ++col)
                c.alpha[std::size_t(row) * std::size_t(line->w) + std::size_t(col)] =
                    static_cast<std::uint8_t>(src[col] >> 24);
        }
    }
    SDL_FreeSurface(line);
    if (lines.size() >= MOST_LINES) lines.clear();
    return &lines.emplace(std::move(key), std::move(c)).first->second;
}

// Blend a line's coverage in one colour onto the buffer.
Area blit(const Coverage& line, std::uint32_t* buffer, std::uint32_t bufWidth,
          std::uint32_t bufHeight, std::uint32_t rgb, std::int32_t x, std::int32_t y) {
    const std::int64_t x0 = std::max<std::int64_t>(x, 0);
    const std::int64_t y0 = std::max<std::int64_t>(y, 0);
    const std::int64_t x1 = std::min<std::int64_t>(std::int64_t{x} + line.width, bufWidth);
    const std::int64_t y1 = std::min<std::int64_t>(std::int64_t{y} + line.height, bufHeight);
    if (x0 >= x1 || y0 >= y1) return {};
    for (std::int64_t row = y0; row < y1; ++row) {
        const std::uint8_t* src = line.alpha.data() + (row - y) * line.width;
        std::uint32_t* dst = buffer + row * bufWidth;
        for (std::int64_t col = x0; col < x1; ++col) {
            const std::uint32_t alpha = src[col - x];
            if (alpha == 255) {
                dst[col] = rgb;
            } else if (alpha != 0) {
                dst[col] = blend(dst[col], rgb, alpha);
            }
        }
    }
    return {static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0),
            static_cast<std::uint32_t>(x1 - x0), static_cast<std::uint32_t>(y1 - y0)};
}

} // namespace

std::mutex& surfaceMutex() {
    static std::mutex& m = *new std::mutex; // also guards the faces, which are not thread-safe
    return m;
}

bool loadFonts(std::string& error) {
    std::lock_guard lock(surfaceMutex());
    if (!ready) ready = openAll(error);
    return ready;
}

void releaseFonts() {
    std::lock_guard lock(surfaceMutex());
    closeAll();
}

Area drawText(std::uint32_t* buffer, std::uint32_t bufWidth, std::uint32_t bufHeight,
              std::uint32_t style, std::uint32_t rgb, std::int32_t x, std::int32_t y,
              const char* text, std::uint32_t scale) {
    if (text == nullptr || *text == '\0' || scale < 1 || scale > MOST_SCALE) return {};
    std::lock_guard lock(surfaceMutex());
    if (!ready) return {};
    const Coverage* line = coverageOf(style, scale, text);
    if (line == nullptr) return {};
    const auto s = static_cast<std::int64_t>(scale);
    return blit(*line, buffer, bufWidth, bufHeight, rgb & 0xFFFFFF,
                static_cast<std::int32_t>(std::clamp<std::int64_t>(x * s, INT32_MIN, INT32_MAX)),
                static_cast<std::int32_t>(std::clamp<std::int64_t>(y * s, INT32_MIN, INT32_MAX)));
}

void measureText(std::uint32_t style, const char* text, std::uint32_t& width, std::uint32_t& height,
                 std::uint32_t scale) {
    width = 0;
    height = 0;
    std::lock_guard lock(surfaceMutex());
    if (!ready || text == nullptr) return;
    const std::string line = codepage::toUtf8(text);
    const auto s = std::clamp<std::uint32_t>(scale, 1, MOST_SCALE);
    for (std::uint32_t at : {1u, s}) {
        int w = 0;
        int h = 0;
        if (TTF_SizeUTF8(faceOf(style, at), line.c_str(), &w, &h) != 0) continue;
        width = std::max(width, (static_cast<std::uint32_t>(std::max(w, 0)) + at - 1) / at);
        height = std::max(height, (static_cast<std::uint32_t>(std::max(h, 0)) + at - 1) / at);
    }
}

} // namespace platform::common

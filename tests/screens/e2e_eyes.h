// The eyes of the end-to-end player: what the shown frame says, read from its pixels only, as a
// person at the table would read it. Pictures are compared with the same files the game loads.
#pragma once

#include "platform/headless.h"
#include "platform/platform.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace e2e {

namespace hl = platform::headless;

constexpr std::uint32_t GREEN = 0x00B000;  // the table
constexpr std::uint32_t RED = 0xB00000;    // hand zone frames and trick slots
constexpr std::uint32_t SHEET = 0xC0C0C0;  // the score sheet
constexpr std::uint32_t DIALOG = 0xDCDCDC; // the name dialog
constexpr std::uint32_t BLACK = 0x000000;
constexpr std::uint32_t BLUE = 0x0000B0;       // the bids and the contract
constexpr std::uint32_t INTRO_GREY = 0x464646; // the cover of the intro

enum class Screen {
    Unknown, // a message on an empty table, or something no player could name
    Intro,
    Menu,
    NameEntry,
    Bidding,
    ThrowAway,
    Trick,
    ScoreSheet,
    Winner,
    Loser,
    Rules,
};

inline const char* nameOf(Screen s) {
    constexpr const char* names[] = {"unknown", "intro",      "menu",  "name entry",
                                     "bidding", "throw-away", "trick", "score sheet",
                                     "winner",  "loser",      "rules"};
    return names[static_cast<int>(s)];
}

// A pixel of the shown frame (read in the sleep hook, while the window thread is idle); 0 outside.
inline std::uint32_t px(std::int32_t x, std::int32_t y) {
    const platform::Image& f = hl::shownFrame();
    if (x < 0 || y < 0 || static_cast<std::uint32_t>(x) >= f.width ||
        static_cast<std::uint32_t>(y) >= f.height)
        return 0;
    return f.pixels[static_cast<std::size_t>(y) * f.width + static_cast<std::size_t>(x)];
}

// A picture as the game loads it, scaled to the size it is drawn at.
inline const platform::Image& picture(const std::string& file, std::uint32_t w, std::uint32_t h) {
    static std::map<std::tuple<std::string, std::uint32_t, std::uint32_t>, platform::Image> cache;
    auto key = std::make_tuple(file, w, h);
    auto it = cache.find(key);
    if (it == cache.end()) {
        platform::Image img;
        if (!platform::loadBmp(file.c_str(), w, h, img)) img = platform::Image{};
        it = cache.emplace(key, std::move(img)).first;
    }
    return it->second;
}

// Whether the frame shows (most of) a picture drawn at (x, y): at least `share` of a sample of its
// pixels (every `stride`-th column and row, inside the window) are equal. With `rows` set, only
// the picture's first rows count, for pictures partly covered by design or still being revealed.
inline bool shows(const std::string& file, std::int32_t x, std::int32_t y, std::uint32_t w,
                  std::uint32_t h, double share = 0.9, std::uint32_t stride = 3,
                  std::uint32_t rows = 0) {
    const platform::Image& img = picture(file, w, h);
    if (img.pixels.empty()) return false;
    const std::uint32_t lastRow = rows == 0 ? h : rows;
    std::uint32_t same = 0, total = 0;
    for (std::uint32_t cy = 0; cy < lastRow; cy += stride)
        for (std::uint32_t cx = 0; cx < w; cx += stride) {
            const std::int32_t fx = x + static_cast<std::int32_t>(cx);
            const std::int32_t fy = y + static_cast<std::int32_t>(cy);
            if (fx < 0 || fy < 0 || fx >= 650 || fy >= 650) continue;
            ++total;
            same += px(fx, fy) == img.pixels[cy * w + cx] ? 1u : 0u;
        }
    return total > 0 && same >= share * total;
}

// Pixels close to black in a rectangle (both corners included): text written in black.
inline int darkPixels(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    int n = 0;
    for (std::int32_t y = y0; y <= y1; ++y)
        for (std::int32_t x = x0; x <= x1; ++x) {
            const std::uint32_t c = px(x, y);
            n += ((c >> 16) & 0xFF) < 60 && ((c >> 8) & 0xFF) < 60 && (c & 0xFF) < 60;
        }
    return n;
}

// Whether `text` in the system font and `rgb` (0x00RRGGBB) stands at (x, y) on a plain `bg`:
// every pixel of its ink as the font draws it, and nothing more written right after it. Only the
// ink counts, so a frame line next to the text does not matter.
inline bool textAt(const std::string& text, std::int32_t x, std::int32_t y, std::uint32_t rgb,
                   std::uint32_t bg) {
    struct Rendered {
        std::uint32_t width = 0, bufWidth = 0;
        std::vector<std::uint32_t> pixels;
    };
    static std::map<std::tuple<std::string, std::uint32_t, std::uint32_t>, Rendered> cache;
    auto key = std::make_tuple(text, rgb, bg);
    auto it = cache.find(key);
    if (it == cache.end()) {
        Rendered r;
        std::uint32_t h = 0;
        platform::measureText(1, text.c_str(), r.width, h);
        r.bufWidth = r.width + 8;
        r.pixels.assign(r.bufWidth * h, bg);
        platform::drawText(r.pixels.data(), r.bufWidth, h, 1, rgb, 0, 0, text.c_str());
        it = cache.emplace(key, std::move(r)).first;
    }
    const Rendered& r = it->second;
    for (std::uint32_t i = 0; i < r.pixels.size(); ++i) {
        const std::uint32_t cx = i % r.bufWidth;
        if (r.pixels[i] == bg && cx < r.width) continue;
        if (px(x + static_cast<std::int32_t>(cx), y + static_cast<std::int32_t>(i / r.bufWidth)) !=
            r.pixels[i])
            return false;
    }
    return true;
}

// The number written at (x, y) in black on the score sheet, if it is one of lo..hi.
inline std::optional<std::int32_t> numberAt(std::int32_t x, std::int32_t y, std::int32_t lo = -999,
                                            std::int32_t hi = 999) {
    for (std::int32_t v = lo; v <= hi; ++v)
        if (textAt(std::to_string(v), x, y, BLACK, SHEET)) return v;
    return std::nullopt;
}

// --- The places of the screens ---

struct Point {
    std::int32_t x;
    std::int32_t y;
};

struct Button {
    const char* file;
    Point at;
};

// The menu buttons, 120 x 50: play, rules, load, quit.
constexpr Button menuButtons[4] = {{"play.bmp", {130, 250}},
                                   {"rules.bmp", {400, 250}},
                                   {"load.bmp", {130, 400}},
                                   {"quit.bmp", {400, 400}}};

// The bidding's mode buttons, 100 x 30, in the order of the game's modes (no button for a troel).
constexpr Button modeButtons[11] = {{"Wacht.bmp", {121, 180}},       {"Pas.bmp", {419, 440}},
                                    {"Vragen.bmp", {121, 245}},      {"Miserie.bmp", {121, 310}},
                                    {"Abondance.bmp", {121, 375}},   {"GRMiserie.bmp", {121, 440}},
                                    {"Abondance12.bmp", {419, 180}}, {nullptr, {0, 0}},
                                    {"BLMiserie.bmp", {419, 245}},   {"Solo.bmp", {419, 310}},
                                    {"SoloSlim.bmp", {419, 375}}};

// The aces of the suit choice, 50 x 70, by suit: clubs, diamonds, spades, hearts.
constexpr Button aces[4] = {
    {"Ac.bmp", {298, 223}}, {"Ad.bmp", {357, 288}}, {"As.bmp", {298, 357}}, {"Ah.bmp", {243, 288}}};

constexpr Button arrow{"Pijl.bmp", {400, 499}};  // go on in the auction
constexpr Button cross{"Kruis.bmp", {460, 499}}; // drop out

inline Point centre(const Button& b, std::int32_t w, std::int32_t h) {
    return {b.at.x + w / 2, b.at.y + h / 2};
}

// The x a player clicks to take the k-th card (0-based) of his hand: the visible strip of each
// card, and the whole of the rightmost one.
inline std::int32_t handColumnX(std::uint32_t k) {
    return k < 12 ? 190 + 20 * static_cast<std::int32_t>(k) : 450;
}
constexpr std::int32_t HAND_Y = 590;

// The trick slots' top-left corners by seat; a card covers all but the slot's last column and row.
constexpr Point slots[4] = {{300, 355}, {245, 290}, {300, 225}, {355, 290}};

// A slot is empty when its red shows where a card would lie.
inline bool slotEmpty(std::uint32_t seat) {
    const Point s = slots[seat];
    return px(s.x + 5, s.y + 5) == RED && px(s.x + 25, s.y + 35) == RED &&
           px(s.x + 44, s.y + 64) == RED;
}

inline int cardsOnTable() {
    int n = 0;
    for (std::uint32_t s = 0; s < 4; ++s)
        n += slotEmpty(s) ? 0 : 1;
    return n;
}

// The rules page shown (1..5), read from its picture, or 0.
inline int rulesPage() {
    constexpr const char* pages[5] = {"gamerules1.bmp", "gamerules2.bmp", "gamerules3.bmp",
                                      "gamerules4.bmp", "puntentelling.bmp"};
    for (int p = 0; p < 5; ++p)
        if (shows(pages[p], 0, 130, 650, 500, 0.95, 7, 480)) return p + 1;
    return 0;
}

// Which screen is up.
inline Screen look() {
    if (shows("intro.bmp", 1, 1, 650, 650, 0.95, 3, 50)) return Screen::Intro;
    if (shows("titelspelregels.bmp", 73, 20, 505, 55)) return Screen::Rules;
    if (shows("winner.bmp", 125, 275, 400, 100)) return Screen::Winner;
    if (shows("loser.bmp", 125, 275, 400, 100)) return Screen::Loser;
    if (px(105, 130) == SHEET && px(99, 124) == BLACK &&
        shows("naamgaverder.bmp", 470, 495, 70, 20))
        return Screen::ScoreSheet;
    if (px(205, 280) == DIALOG && px(199, 274) == BLACK) return Screen::NameEntry;
    if (shows("vorlan.bmp", 75, 45, 500, 120)) return Screen::Menu;
    if (px(470, 600) == RED && px(101, 300) == RED) {
        if (shows("save.bmp", 15, 15, 90, 30) || shows("save.bmp", 17, 17, 90, 30, 0.8))
            return Screen::Trick;
        if (darkPixels(120, 150, 400, 168) > 30) return Screen::ThrowAway;
        return Screen::Bidding;
    }
    return Screen::Unknown;
}

} // namespace e2e

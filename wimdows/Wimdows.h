// Module Wimdows: the game window on a thread of its own, the back buffer, rectangles, text,
// bitmaps, mouse and keyboard input. The only module that talks to the platform.
#pragma once

#include <cstdint>

namespace Wimdows {

enum WinState : std::uint8_t { STATE_DEAD = 0, STATE_ACTIVE = 1, STATE_ERROR = 2 };

using MouseProc = void (*)(std::int32_t x, std::int32_t y);

// Window thread and input.
void Window(const char* title, std::uint32_t x, std::uint32_t y);
void KillWindow();
WinState State();
bool GetKeyPressed(std::uint32_t& key);
void FlushKeys();
void MousePos(std::int32_t& x, std::int32_t& y);
bool MouseLeft();
void OnMouseLeft(MouseProc proc);

// Drawing and text. Colours are red + 256 * green + 65536 * blue.
void SetBuffering(bool state);
void UpdateWindow();
void Rectangle(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
               std::uint32_t color, bool fill);
void SetFont(std::uint32_t style, std::uint32_t color);
void Text(const char* text, std::int32_t x, std::int32_t y);
void TextInt(std::int32_t number, std::int32_t x, std::int32_t y);
void TextCard(std::uint32_t number, std::int32_t x, std::int32_t y);
void GetTextSize(const char* text, std::uint32_t style, std::uint32_t& width,
                 std::uint32_t& height);
std::int32_t intlen(std::int32_t nr);
void Int2Char(char* chp, std::int32_t nr);

// Bitmap registry: handles 1 and up, 0 means none.
std::uint32_t LoadBitmap(const char* file, std::uint32_t width, std::uint32_t height);
void DrawBitmap(std::uint32_t bitmap, std::int32_t x, std::int32_t y);
void DestroyBitmap(std::uint32_t bitmap);

// A pause of the calling thread (every pause and polling loop of the game goes through it).
void Sleep(std::uint32_t ms);
// A pause until the window has handled a mouse event that came after the previous WaitMouse,
// or ms have passed, whichever is first. On virtual time it is one sleep of at most 2 ms.
void WaitMouse(std::uint32_t ms);
constexpr std::uint32_t MOUSE_STEP_MS = 2;

// A colour from its red, green and blue parts, each held to 0..255.
constexpr std::uint32_t RgbColor(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return (r < 255 ? r : 255) + 256 * (g < 255 ? g : 255) + 65536 * (b < 255 ? b : 255);
}

// The palette: every colour the screens draw with, named for its use.
constexpr std::uint32_t TABLE_GREEN = RgbColor(0, 176, 0);
constexpr std::uint32_t TABLE_RED = RgbColor(176, 0, 0); // trick slots, hand frames, covered aces
constexpr std::uint32_t BUTTON_SHADOW = RgbColor(15, 36, 7);
constexpr std::uint32_t BLACK = RgbColor(0, 0, 0); // text and the score sheet's lines
constexpr std::uint32_t DEALER_WHITE = RgbColor(255, 255, 255);
constexpr std::uint32_t BID_BLUE = RgbColor(0, 0, 176);        // bids and the contract box
constexpr std::uint32_t LEVEL_PURPLE = RgbColor(128, 0, 128);  // auction levels
constexpr std::uint32_t SHEET_GREY = RgbColor(192, 192, 192);  // score sheet, real-points text
constexpr std::uint32_t DIALOG_GREY = RgbColor(220, 220, 220); // the name dialog
constexpr std::uint32_t INTRO_GREY = RgbColor(70, 70, 70);     // the intro's cover
constexpr std::uint32_t RULES_GREEN = RgbColor(0, 128, 0);     // the rules pages' ground

} // namespace Wimdows

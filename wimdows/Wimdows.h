// SPDX-License-Identifier: GPL-3.0-or-later
// Module Wimdows: the game window on a thread of its own, the back buffer, rectangles, text,
// bitmaps, mouse and keyboard input. The only module that talks to the platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Wimdows {

enum WinState : std::uint8_t { STATE_DEAD = 0, STATE_ACTIVE = 1, STATE_ERROR = 2 };

using MouseProc = void (*)(std::int32_t x, std::int32_t y);

// Window thread and input. The program body runs on the main thread; the mouse callbacks run on
// the window thread.

// Main thread: start the window thread and open a window with an x by y client area, closing
// one that is open first; returns once the window is up. When it cannot be set up the SDL
// backend ends the process, the headless one returns with State() STATE_DEAD. From a callback
// it does nothing.
void Window(const char* title, std::uint32_t x, std::uint32_t y);
// Main thread: close the window and wait until its thread has ended (bitmaps, keys and mouse
// callbacks go with it); without a window it only collects a finished thread. From a callback
// it only asks, and the window closes once the callback has returned.
void KillWindow();
// Any thread: whether the window is up; STATE_DEAD before the first Window and once it closed.
WinState State();
// Main thread: work that must not be cut off (a save being written) holds the end of the
// program while it runs: a window the player closes meanwhile closes at once, but the program
// ends only once every hold is released. Each HoldExit(true) is ended by one HoldExit(false).
void HoldExit(bool on);
// Main thread: take the oldest key pressed (a virtual-key code, 0..255) from the queue; false
// when none is waiting. The queue empties when the window closes.
bool GetKeyPressed(std::uint32_t& key);
// Main thread: the oldest queued key press with the modifiers held when it was made (KEY_SHIFT,
// KEY_CTRL added to the virtual-key code); it leaves the queue as GetKeyPressed would take it.
constexpr std::uint32_t KEY_SHIFT = 0x100;
constexpr std::uint32_t KEY_CTRL = 0x200;
bool GetKeyStroke(std::uint32_t& stroke);
// Main thread: the oldest entry of the queue, key press or character typed: a character (the
// platform's text input, letters with accents included) comes as KEY_TYPED plus its Latin-1
// code, a key press as GetKeyStroke gives it. GetKeyStroke and GetKeyPressed pass over the
// characters.
constexpr std::uint32_t KEY_TYPED = 0x400;
bool GetTyped(std::uint32_t& entry);
// Any thread: whether a key (virtual-key code) is held down now.
bool KeyHeld(std::uint32_t key);
// Any thread: whether the right button is held down now.
bool MouseRight();
// Main thread: drop every key waiting in the queue.
void FlushKeys();
// Any thread: where the mouse last moved in the client area, each coordinate as its low 16 bits
// (a position left of or above the window reads near 65535); 0, 0 without a window.
void MousePos(std::int32_t& x, std::int32_t& y);
// Any thread: whether the left button is held now (a double click alone does not count).
bool MouseLeft();
// Main thread: every left press is also kept until it is taken, so that a wait sees a press
// however short it was. ForgetPresses drops those kept so far; TakePress gives the oldest kept
// press at the position MousePos gave at the time, false when none is left. Closing the window
// drops them.
void ForgetPresses();
bool TakePress(std::int32_t& x, std::int32_t& y);
// Main thread: the callback for a left press, called on the window thread with the press
// position as MousePos gives it; null removes it, and closing the window clears it.
void OnMouseLeft(MouseProc proc);

// Drawing and text, from the main thread or a callback; the calls exclude one another. Colours
// are red + 256 * green + 65536 * blue; coordinates are client pixels, and whatever falls
// outside the window is clipped. Without a window nothing is drawn. At a device scale of 2 or 3
// each client pixel is drawn as that many pixels each way, text and pictures at that size too.

// Any thread: on, drawing collects in the back buffer until UpdateWindow; off (as every window
// starts), it is shown as it is drawn, and switching off first shows what was collected.
void SetBuffering(bool state);
// Any thread: show what was drawn since the window was last brought up to date.
void UpdateWindow();
// Any thread: the rectangle with corners (x0, y0) and (x1, y1), in any order and both inside
// it: filled, or its one-pixel outline.
void Rectangle(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
               std::uint32_t color, bool fill);
// Any thread: the style (1..5, any other the default face) and colour of the next Text calls;
// kept over a closed window.
void SetFont(std::uint32_t style, std::uint32_t color);
// Any thread: text with its top-left corner at (x, y); only the glyphs are painted, blended onto
// what is there. A null or empty text draws nothing.
void Text(const char* text, std::int32_t x, std::int32_t y);
// Any thread: number in decimal, as Text.
void TextInt(std::int32_t number, std::int32_t x, std::int32_t y);
// Any thread: an unsigned number (a card's rank) in decimal, as Text.
void TextCard(std::uint32_t number, std::int32_t x, std::int32_t y);
// Any thread: the pixel size text would take in style, as it is drawn at the window's device
// scale (whole client pixels, never less than at scale 1); 0 by 0 without a window or for null.
void GetTextSize(const char* text, std::uint32_t style, std::uint32_t& width,
                 std::uint32_t& height);
// Any thread: the characters nr takes in decimal, its minus sign included.
std::int32_t intlen(std::int32_t nr);
// Any thread: nr in decimal and a NUL into chp, which holds at least intlen(nr) + 1 characters.
void Int2Char(char* chp, std::int32_t nr);

// Bitmap registry: handles 1 and up, 0 means none.

// Any thread: read a BMP file scaled to width x height into a new handle (the lowest free one);
// 0 when the file is missing or no BMP. At a device scale the picture comes from that scale's
// set when there is one ("2x/intro.png" beside "intro.bmp"). Every handle goes when the window
// closes.
std::uint32_t LoadBitmap(const char* file, std::uint32_t width, std::uint32_t height);
// Any thread: an opaque copy of the bitmap with its top-left corner at (x, y); an unknown
// handle draws nothing.
void DrawBitmap(std::uint32_t bitmap, std::int32_t x, std::int32_t y);
// Any thread: free the handle for a later LoadBitmap; an unknown handle is ignored.
void DestroyBitmap(std::uint32_t bitmap);
// Any thread: a picture file loaded at width x height, drawn at (x, y) and released. A file that
// cannot be read is drawn as a plain stand-in of that size with the picture's name on it, never
// as nothing.
void DrawPicture(const char* file, std::uint32_t width, std::uint32_t height, std::int32_t x,
                 std::int32_t y);

// Any thread: a modal message box with one OK button; without a display it shows nothing.
void MessageBox(const char* text, const char* caption);

// Any thread: a pause of the calling thread (every pause and polling loop of the game goes
// through it); on virtual time the clock moves on instead.
void Sleep(std::uint32_t ms);
// Main thread: a pause until the window has handled a mouse event that came after the previous
// WaitMouse, or ms have passed, whichever is first. On virtual time it is one sleep of at most
// 2 ms.
void WaitMouse(std::uint32_t ms);
constexpr std::uint32_t MOUSE_STEP_MS = 2;
// A pause of ms that ends early once the window has handled a key or mouse event. On virtual
// time it is the plain sleep of ms, during which every event arrives.
void WaitInput(std::uint32_t ms);

// A copy of an area of the back buffer (corners included), to put back exactly as it was after
// something has been shown over it for a while.
struct SavedArea {
    std::int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    std::vector<std::uint32_t> pixels;
};
SavedArea SaveArea(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);
// Puts a saved area back (no window update of its own).
void RestoreArea(const SavedArea& area);
// Lays a dark veil over an area (corners included): every colour keeps 9/16 of its strength, so
// that what lies below stays recognisable (no window update of its own).
void Darken(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);

// What a scripted player (the tests, the soak player) reads of the input state, from the main
// thread or a sleep hook.
// The handler the last OnMouseLeft registered; nullptr when none, and once the window has closed.
MouseProc MouseLeftHandler();
// The keys typed and not yet taken by GetKeyPressed; 0 once the window has closed.
std::size_t KeysWaiting();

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
constexpr std::uint32_t NOTE_YELLOW = RgbColor(255, 255, 160); // a note on the table

} // namespace Wimdows

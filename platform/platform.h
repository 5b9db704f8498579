// SPDX-License-Identifier: GPL-3.0-or-later
// Our own small stand-in for the windowing platform. Only module Wimdows calls it.
// Two backends implement it: SDL2 (the real window) and headless (tests and tools).
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

enum class EventKind : std::uint8_t {
    None,
    MouseMove,
    LeftDown,
    LeftUp,
    LeftDouble, // a second left press within the double-click time and distance
    RightDown,
    RightUp,
    KeyDown,      // auto-repeats included; key is a virtual-key code
    Close,        // the player closed the window (title bar's close button)
    CloseRequest, // the program asked for the window to close (requestClose)
    Expose,       // the window must be repainted
    KeyUp,        // a key was released; key is its virtual-key code
    Text,         // a character typed (the platform's text input); key is its Latin-1 code
};

// Added to a KeyDown's virtual-key code for the modifiers held at the time.
constexpr std::uint32_t KEY_SHIFT_HELD = 0x100;
constexpr std::uint32_t KEY_CTRL_HELD = 0x200;

struct Event {
    EventKind kind = EventKind::None;
    std::int32_t x = 0; // client coordinates, negative left of or above the window
    std::int32_t y = 0;
    std::uint32_t key = 0;
};

// A picture in memory: 0x00RRGGBB pixels, row by row from the top.
struct Image {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint32_t> pixels;
};

// An area of a picture: columns x .. x + width - 1, rows y .. y + height - 1.
struct Area {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Window thread: open the window with the given client size in logical pixels; on success the
// real client size is written back, with the device scale: the number of device pixels a
// logical pixel takes each way (1, 2 or 3), which the back buffer and every picture and text
// drawn into it follow. Events carry logical coordinates. False and a reason on failure.
bool openWindow(const char* title, std::uint32_t& width, std::uint32_t& height,
                std::uint32_t& scale, std::string& error);
// Main thread: the window could not be set up. The SDL backend prints the reason and ends the
// process with a non-zero status; the headless one records it and returns.
void windowFailed(const std::string& reason);
// Window thread: block until the next event arrives (never spins).
Event waitEvent();
// Any thread: ask the window thread to close the window (it receives a CloseRequest event).
void requestClose();
// Any thread, under the drawing exclusion: bring the area of the shown frame up to date with
// the same area of a picture of the client size in device pixels. It never waits for the display;
// the window thread shows the latest frame and may merge frames that come faster than it can show
// them.
void present(const std::uint32_t* pixels, std::uint32_t width, std::uint32_t height, Area area);
// Window thread: keep or release the mouse while a button is held.
void captureMouse(bool on);
// Window thread: close the window and release the backend.
void closeWindow();
// Window thread, after everything is released: the player closed the window. The SDL
// backend ends the process with status 0; the headless one makes the main thread's next
// sleep throw headless::WindowClosed so that a test can unwind the program body.
void windowGone();
// Window thread: the back buffer of the open window (null when it goes), and the mutex that
// guards it; the headless backend uses it to write the back buffer out.
void attachBackBuffer(const std::uint32_t* pixels, std::uint32_t width, std::uint32_t height,
                      std::mutex* guard);
// Any thread: a modal message box with one OK button, when there is a display to show it on.
void messageBox(const char* text, const char* caption);
// Any thread: sleep; the headless backend advances a virtual clock instead.
void sleepMs(std::uint32_t ms);
// Whether time is virtual (the headless backend), where every event arrives during a sleep.
bool virtualTime();
// Milliseconds since an arbitrary start (virtual on the headless backend).
std::uint64_t nowMs();

// The window's icon, a BMP among the game's pictures.
inline constexpr const char* ICON_FILE = "icon.bmp";

// Load a picture for width x height logical pixels at a device scale, so scale * width x
// scale * height pixels: from the file's set for that scale ("2x/intro.png" beside
// "intro.bmp") when there is one, else from the best other set or the BMP file itself, scaled
// smoothly. False if no picture can be read.
bool loadPicture(const char* file, std::uint32_t width, std::uint32_t height, Image& out,
                 std::uint32_t scale = 1);
// Draw text of a style (1..5; others the default face) into a 0x00RRGGBB buffer, blended
// onto what is there, (x, y) the top-left corner in logical pixels; at a device scale the
// face is set at that many times its size. Returns the changed area in buffer pixels, clipped.
Area drawText(std::uint32_t* buffer, std::uint32_t bufWidth, std::uint32_t bufHeight,
              std::uint32_t style, std::uint32_t rgb, std::int32_t x, std::int32_t y,
              const char* text, std::uint32_t scale = 1);
// Width and height of text in a style, in logical pixels. At a device scale the face set at
// that size may reach a little further than the logical face: the size is then that of the
// larger face, rounded up to whole logical pixels, and never less than the logical one.
void measureText(std::uint32_t style, const char* text, std::uint32_t& width, std::uint32_t& height,
                 std::uint32_t scale = 1);

} // namespace platform

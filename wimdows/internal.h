// SPDX-License-Identifier: GPL-3.0-or-later
// Module Wimdows' own state and helpers, shared by its window, drawing and bitmap parts.
// Other modules include Wimdows.h only.
#pragma once

#include "platform/platform.h"
#include "wimdows/Wimdows.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Wimdows::detail {

struct WinStruct {
    std::atomic<WinState> state{STATE_DEAD};
    std::string class_;     // the title: the window's class name and caption
    std::uint32_t xlen = 0; // client width (the real one once the window is up)
    std::uint32_t ylen = 0; // client height
    std::string failure;    // why the window thread could not set the window up
};

struct MouseStruct {
    std::int32_t x = 0; // last mouse move, 0..65535 each; guarded by Module::input
    std::int32_t y = 0;
    std::atomic<bool> left{false};
    std::atomic<bool> right{false};
    std::atomic<bool> onLeftDown{false};
    std::atomic<bool> onLeftUp{false};
    std::atomic<bool> onRightDown{false};
    std::atomic<bool> onRightUp{false};
    std::atomic<bool> onDouble{false};
    // The record keeps all five callbacks, but only the left press's can be registered
    // (OnMouseLeft); the other four stay off.
    std::atomic<MouseProc> LeftDownProc{nullptr};
    std::atomic<MouseProc> LeftUpProc{nullptr};
    std::atomic<MouseProc> RightDownProc{nullptr};
    std::atomic<MouseProc> RightUpProc{nullptr};
    std::atomic<MouseProc> DoubleProc{nullptr};
};

enum DrawType : std::uint8_t { DR_LINE = 0, DR_RECT = 1, DR_ELLIPSE = 2, DR_ARC = 3, DR_PIE = 4 };

// A shape request; it lives on the caller's stack for one drawing call.
struct DrawStruct {
    DrawType object = DR_RECT;
    std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0; // bounding corners, x0 <= x1 and y0 <= y1
    std::int32_t x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    std::uint32_t r = 0;
    float a0 = 0, a1 = 0;
    std::uint32_t color = 0;
    bool fill = false;
};

struct FontStruct {
    std::uint32_t style = 0;
    std::uint32_t color = 0;
};

// One registry slot; a free slot has hbit false. The size is the logical one the picture was
// loaded at; the picture itself holds it at the device scale.
struct BitStruct {
    bool hbit = false;
    platform::Image picture;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// A box of the back buffer; x1, y1 exclusive.
struct DirtyBox {
    std::int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The part of the back buffer drawn since the window last showed it, as a few boxes: the
// trick counts and hand zones sit at the four sides, and one box around them would copy the
// whole table.
struct DirtyArea {
    static constexpr std::size_t MOST = 8;
    std::array<DirtyBox, MOST> boxes{};
    std::size_t count = 0;
};

struct Module {
    WinStruct window;
    MouseStruct mouse;
    // Replaces the main thread's guard flag: the key queue and the mouse position pair are
    // only touched under this mutex, by either thread.
    std::mutex input;
    std::deque<std::uint32_t> keybuf; // oldest key at the front, with its modifier bits
    // Left presses not taken yet (TakePress), oldest first, at the position MousePos gave then.
    std::deque<std::pair<std::int32_t, std::int32_t>> presses;
    std::array<std::atomic<bool>, 256> held{}; // keys down now, by virtual-key code

    // The drawing exclusion: back buffer, font, buffering, dirty area and bitmap registry.
    // Never held while waiting for the other thread.
    std::mutex drawing;
    // The back buffer holds the client area at the device scale: each logical pixel is
    // scale x scale pixels of it. The screens only ever see logical pixels.
    std::atomic<std::uint32_t> scale{1};
    std::uint32_t bufWidth = 0;        // xlen * scale
    std::uint32_t bufHeight = 0;       // ylen * scale
    std::vector<std::uint32_t> buffer; // 0x00RRGGBB, bufWidth x bufHeight; empty without a window
    bool buffering = false;
    FontStruct font;
    std::vector<BitStruct> bit;
    DirtyArea dirty;

    // WaitMouse sleeps until the window thread has handled another mouse event.
    std::mutex mouseWait;
    std::condition_variable mouseEvent;
    std::uint64_t mouseEvents = 0; // mouse (and key) events handled so far
    std::uint64_t mouseSeen = 0;   // the count at the main thread's last WaitMouse

    // Window and KillWindow wait on the state without spinning; a window the player closed waits
    // on the same for the holds of HoldExit to be released.
    std::mutex stateMutex;
    std::condition_variable stateChanged;
    int exitHolds = 0;
    std::thread thread;
};

// The one instance; never destroyed, since the window thread may outlive the program body.
Module& mod();

// With Module::drawing held:
bool drawable();                                // the window is up and has its back buffer
void changed(std::int64_t x0, std::int64_t y0,  // an area of the back buffer was drawn (x1, y1
             std::int64_t x1, std::int64_t y1); // exclusive): it is shown now, or at the next
                                                // update of the window
void showDirty();                               // show what was drawn since the last update
void releaseBitmaps();                          // FreeWindow's release of the registry

// A colour (red + 256 * green + 65536 * blue) without its top byte.
constexpr std::uint32_t CreateColor(std::uint32_t color) {
    return color & 0xFFFFFF;
}
// The back buffer's pixel for a colour.
constexpr std::uint32_t PixelOf(std::uint32_t color) {
    return (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
}

void SetDraw(DrawStruct& draw, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
             std::uint32_t color, bool fill);
void DrawObject(const DrawStruct& draw);
void UpdateDC(const DrawStruct& draw);

// The number of registry slots, free holes included (for tests).
std::uint32_t BitmapSlots();

} // namespace Wimdows::detail

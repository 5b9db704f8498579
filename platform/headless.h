// SPDX-License-Identifier: GPL-3.0-or-later
// The headless backend's driver interface, for tests and tools. Time is virtual: every sleep
// returns at once and advances the clock. At every sleep of the main thread the driver's hook
// runs, and the events it sends are handled on the window thread before that sleep returns.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <functional>
#include <string>

namespace platform::headless {

// Called on the main thread at every sleep (before the clock advances), with the virtual time.
// It may look at the shown frame and send events. Pass an empty function to remove it.
// Sleeps made inside the hook itself only advance the clock.
void setSleepHook(std::function<void(std::uint64_t nowMs)> hook);

// Events as a player makes them; each is handled on the window thread before the current
// sleep (or the next one, when sent outside a hook) returns. Events sent while no window is
// open are dropped, as a window that is not there receives nothing.
void move(std::int32_t x, std::int32_t y);
void press(std::int32_t x, std::int32_t y);   // left press (moves the mouse there first)
void release(std::int32_t x, std::int32_t y); // left release
void click(std::int32_t x, std::int32_t y);   // move, press and release
// Move, press, release, then the second press that the platform reports as a double-click,
// and its release.
void doubleClick(std::int32_t x, std::int32_t y);
// Only the second press of a double-click, as the platform reports it.
void doublePress(std::int32_t x, std::int32_t y);
void rightPress(std::int32_t x, std::int32_t y);
void rightRelease(std::int32_t x, std::int32_t y);
// A key press; virtualKey may carry KEY_SHIFT_HELD and KEY_CTRL_HELD. A key stays held until
// its keyUp.
// A letter, digit or blank key also types its character, letters as capitals (as with Caps Lock
// on); other keys type nothing.
void key(std::uint32_t virtualKey);
// Text typed through the platform's text input (UTF-8), one character event each; no key press.
void type(const char* utf8);
void keyUp(std::uint32_t virtualKey);
void closeWindow(); // the title bar's close button

// Wait (really) until every event sent so far has been handled by the window thread.
// Call it from the main thread, never from a callback.
void drain();

// The last frame the window showed (what a player sees), 0x00RRGGBB, in device pixels: the
// client size times the device scale, which VORLAN_SCALE (1, 2 or 3) sets when the window
// opens; events are sent in client pixels whatever the scale. A copy, taken while no present
// changes it; lookAtShownFrame reads it in place, the window thread's presents waiting until
// look returns (look must not call back into this backend).
Image shownFrame();
void lookAtShownFrame(const std::function<void(const Image&)>& look);
std::uint32_t shownPixel(std::int32_t x, std::int32_t y);
bool writePng(const Image& image, const std::string& path);

// Whether the mouse is captured, and the number of message boxes shown with the last text.
bool mouseCaptured();
int messageBoxCount();
std::string lastMessageBox();

// Thrown from the main thread's next sleep after the player closed the window.
struct WindowClosed {};
// Whether the window layer has told the backend that the player closed the window (where the
// SDL backend ends the program), since reset().
bool playerClosed();

// Reset the clock and the recorded state between tests (no window may be open).
void reset();

// --- Further help for tests ---

// A colour of module Wimdows (red + 256 * green + 65536 * blue) as a 0x00RRGGBB pixel.
constexpr std::uint32_t toPixel(std::uint32_t color) {
    return (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
}

// Any event as the platform would deliver it (a press without a move first, an expose...).
void sendEvent(const Event& event);

// A copy of the open window's back buffer (empty when no window is open).
Image backBuffer();

// The area the last present brought up to date, and the number of presents so far.
Area lastPresentedArea();
std::uint64_t presentCount();

// The next window fails to open with this reason (the window thread reports an error).
void failNextOpen(const std::string& reason);
// The reason the last window could not be set up; empty if none failed since reset().
std::string lastWindowFailure();

// A main-thread sleep that would pass this virtual time throws TimeLimitReached, so that a
// test whose program body waits for ever ends instead. 0 (the default) means no limit.
struct TimeLimitReached {};
void setTimeLimit(std::uint64_t virtualMs);

} // namespace platform::headless

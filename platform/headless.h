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
void setSleepHook(std::function<void(std::uint64_t nowMs)> hook);

// Events as a player makes them; each is handled on the window thread before the current
// sleep (or the next one, when sent outside a hook) returns.
void move(std::int32_t x, std::int32_t y);
void press(std::int32_t x, std::int32_t y);   // left press (moves the mouse there first)
void release(std::int32_t x, std::int32_t y); // left release
void click(std::int32_t x, std::int32_t y);   // move, press and release
void doubleClick(std::int32_t x, std::int32_t y);
void rightPress(std::int32_t x, std::int32_t y);
void rightRelease(std::int32_t x, std::int32_t y);
void key(std::uint32_t virtualKey);
void closeWindow(); // the title bar's close button

// Wait (really) until every event sent so far has been handled by the window thread.
void drain();

// The last frame the window showed (what a player sees), 0x00RRGGBB.
const Image& shownFrame();
std::uint32_t shownPixel(std::int32_t x, std::int32_t y);
bool writePng(const Image& image, const std::string& path);

// Whether the mouse is captured, and the number of message boxes shown with the last text.
bool mouseCaptured();
int messageBoxCount();
std::string lastMessageBox();

// Thrown from the main thread's next sleep after the player closed the window.
struct WindowClosed {};

// Reset the clock and the recorded state between tests (no window may be open).
void reset();

} // namespace platform::headless

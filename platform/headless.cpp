// SPDX-License-Identifier: GPL-3.0-or-later
// The headless backend: no display, a virtual clock, and input from the test's driver.
#include "platform/headless.h"

#include "platform/common.h"
#include "platform/fonts_required.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <thread>

namespace platform {

namespace {

// The driver's events on their way to the window thread, and how far it has got with them.
struct Inbox {
    std::mutex m;
    std::condition_variable changed;
    std::deque<Event> queue;
    std::uint64_t sent = 0;
    std::uint64_t handled = 0;
    bool busy = false; // an event is out with the window thread
    EventKind busyKind = EventKind::None;
    bool open = false;
    std::thread::id windowThread;
    std::function<void(std::uint64_t)> hook;
    std::string failOpen;
    std::string lastFailure;
    int boxes = 0;
    std::string lastBox;
};

struct Frame {
    std::mutex m;
    Image shown;
    Area lastArea;
    std::uint64_t presents = 0;
};

struct Back {
    std::mutex m;
    const std::uint32_t* pixels = nullptr;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::mutex* guard = nullptr;
};

// Never destroyed: a window thread may still be waiting when the program ends.
Inbox& inbox = *new Inbox;
Frame& frame = *new Frame;
Back& back = *new Back;
std::atomic<std::uint64_t> clock{0};
std::atomic<std::uint64_t> limit{0};
std::atomic<bool> gone{false};
std::atomic<bool> captured{false};
thread_local bool inHook = false;

bool onWindowThread() {
    std::lock_guard lock(inbox.m);
    return inbox.open && inbox.windowThread == std::this_thread::get_id();
}

void send(Event e) {
    std::lock_guard lock(inbox.m);
    if (!inbox.open) return;
    inbox.queue.push_back(e);
    ++inbox.sent;
    inbox.changed.notify_all();
}

void send(EventKind kind, std::int32_t x, std::int32_t y) {
    send(Event{kind, x, y, 0});
}

// Everything sent so far counts as handled (the window went, or it is going).
void settleAll(std::unique_lock<std::mutex>&) {
    inbox.queue.clear();
    inbox.handled = inbox.sent;
    inbox.busy = false;
    inbox.changed.notify_all();
}

} // namespace

bool openWindow(const char*, std::uint32_t& width, std::uint32_t& height, std::uint32_t& scale,
                std::string& error) {
    common::requireFonts();
    // Only the game's own setting: a test must not draw differently on a scaled desktop.
    scale = common::wantedScale(std::getenv("VORLAN_SCALE"), nullptr, nullptr, 0);
    {
        std::unique_lock lock(inbox.m);
        if (!inbox.failOpen.empty()) {
            error = inbox.failOpen;
            inbox.failOpen.clear();
            return false;
        }
        inbox.open = true;
        inbox.windowThread = std::this_thread::get_id();
        inbox.queue.clear();
        inbox.busy = false;
        gone = false;
        captured = false;
    }
    {
        std::lock_guard lock(frame.m);
        const std::uint32_t w = width * scale;
        const std::uint32_t h = height * scale;
        frame.shown = Image{w, h, std::vector<std::uint32_t>(std::size_t{w} * h)};
    }
    // A newly shown window is painted once, as a real one is.
    send(EventKind::Expose, 0, 0);
    return true;
}

void windowFailed(const std::string& reason) {
    std::lock_guard lock(inbox.m);
    inbox.lastFailure = reason;
}

Event waitEvent() {
    std::unique_lock lock(inbox.m);
    if (inbox.busy) {
        inbox.busy = false;
        ++inbox.handled;
        inbox.changed.notify_all();
    }
    inbox.changed.wait(lock, [] { return !inbox.queue.empty(); });
    const Event e = inbox.queue.front();
    inbox.queue.pop_front();
    inbox.busy = true;
    inbox.busyKind = e.kind;
    return e;
}

void requestClose() {
    send(EventKind::CloseRequest, 0, 0);
}

void present(const std::uint32_t* pixels, std::uint32_t width, std::uint32_t height, Area area) {
    std::lock_guard lock(frame.m);
    Image& shown = frame.shown;
    if (shown.width != width || shown.height != height) return;
    const std::int64_t x0 = std::max<std::int64_t>(area.x, 0);
    const std::int64_t y0 = std::max<std::int64_t>(area.y, 0);
    const std::int64_t x1 = std::min<std::int64_t>(std::int64_t{area.x} + area.width, width);
    const std::int64_t y1 = std::min<std::int64_t>(std::int64_t{area.y} + area.height, height);
    for (std::int64_t y = y0; y < y1; ++y) {
        std::memcpy(shown.pixels.data() + y * width + x0, pixels + y * width + x0,
                    static_cast<std::size_t>(std::max<std::int64_t>(x1 - x0, 0)) * 4);
    }
    frame.lastArea = area;
    ++frame.presents;
}

void captureMouse(bool on) {
    captured = on;
}

void closeWindow() {
    std::unique_lock lock(inbox.m);
    inbox.open = false;
    inbox.windowThread = {};
    captured = false;
    // A close by the player is settled by windowGone, so that the sleep waiting for it
    // already sees the window gone.
    if (inbox.busy && inbox.busyKind == EventKind::Close) {
        inbox.queue.clear();
        return;
    }
    settleAll(lock);
}

void windowGone() {
    std::unique_lock lock(inbox.m);
    gone = true;
    settleAll(lock);
}

void attachBackBuffer(const std::uint32_t* pixels, std::uint32_t width, std::uint32_t height,
                      std::mutex* guard) {
    std::lock_guard lock(back.m);
    back.pixels = pixels;
    back.width = width;
    back.height = height;
    back.guard = guard;
}

void messageBox(const char* text, const char*) {
    std::lock_guard lock(inbox.m);
    ++inbox.boxes;
    inbox.lastBox = text != nullptr ? text : "";
}

bool virtualTime() {
    return true;
}

void sleepMs(std::uint32_t ms) {
    if (inHook || onWindowThread()) {
        clock += ms;
        return;
    }
    if (gone) throw headless::WindowClosed{};
    std::function<void(std::uint64_t)> hook;
    {
        std::lock_guard lock(inbox.m);
        hook = inbox.hook;
    }
    if (hook) {
        inHook = true;
        try {
            hook(clock.load());
        } catch (...) {
            inHook = false;
            throw;
        }
        inHook = false;
    }
    headless::drain();
    if (gone) throw headless::WindowClosed{};
    const std::uint64_t max = limit.load();
    if (max != 0 && clock.load() + ms > max) throw headless::TimeLimitReached{};
    clock += ms;
}

std::uint64_t nowMs() {
    return clock.load();
}

namespace headless {

bool playerClosed() {
    return gone;
}

void setSleepHook(std::function<void(std::uint64_t nowMs)> hook) {
    std::lock_guard lock(inbox.m);
    inbox.hook = std::move(hook);
}

void move(std::int32_t x, std::int32_t y) {
    send(EventKind::MouseMove, x, y);
}

void press(std::int32_t x, std::int32_t y) {
    move(x, y);
    send(EventKind::LeftDown, x, y);
}

void release(std::int32_t x, std::int32_t y) {
    send(EventKind::LeftUp, x, y);
}

void click(std::int32_t x, std::int32_t y) {
    press(x, y);
    release(x, y);
}

void doubleClick(std::int32_t x, std::int32_t y) {
    click(x, y);
    doublePress(x, y);
    release(x, y);
}

void doublePress(std::int32_t x, std::int32_t y) {
    send(EventKind::LeftDouble, x, y);
}

void sendEvent(const Event& event) {
    send(event);
}

void rightPress(std::int32_t x, std::int32_t y) {
    move(x, y);
    send(EventKind::RightDown, x, y);
}

void rightRelease(std::int32_t x, std::int32_t y) {
    send(EventKind::RightUp, x, y);
}

void key(std::uint32_t virtualKey) {
    send(Event{EventKind::KeyDown, 0, 0, virtualKey});
    // A letter, digit or blank key types its character, letters as capitals (as with Caps Lock).
    const std::uint32_t code = virtualKey & 255;
    const bool typesItself =
        code == ' ' || (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z');
    if (typesItself && (virtualKey & KEY_CTRL_HELD) == 0) send(Event{EventKind::Text, 0, 0, code});
}

void type(const char* utf8) {
    for (std::uint32_t c : common::typedCharacters(utf8))
        send(Event{EventKind::Text, 0, 0, c});
}

void keyUp(std::uint32_t virtualKey) {
    send(Event{EventKind::KeyUp, 0, 0, virtualKey});
}

void closeWindow() {
    send(EventKind::Close, 0, 0);
}

void drain() {
    std::unique_lock lock(inbox.m);
    if (inbox.open && inbox.windowThread == std::this_thread::get_id()) return;
    inbox.changed.wait(lock, [] { return inbox.handled == inbox.sent; });
}

Image shownFrame() {
    std::lock_guard lock(frame.m);
    return frame.shown;
}

void lookAtShownFrame(const std::function<void(const Image&)>& look) {
    std::lock_guard lock(frame.m);
    look(frame.shown);
}

std::uint32_t shownPixel(std::int32_t x, std::int32_t y) {
    std::lock_guard lock(frame.m);
    const Image& shown = frame.shown;
    if (x < 0 || y < 0 || static_cast<std::uint32_t>(x) >= shown.width ||
        static_cast<std::uint32_t>(y) >= shown.height) {
        return 0;
    }
    return shown.pixels[static_cast<std::size_t>(y) * shown.width + static_cast<std::size_t>(x)];
}

bool mouseCaptured() {
    return captured;
}

int messageBoxCount() {
    std::lock_guard lock(inbox.m);
    return inbox.boxes;
}

std::string lastMessageBox() {
    std::lock_guard lock(inbox.m);
    return inbox.lastBox;
}

Image backBuffer() {
    std::lock_guard lock(back.m);
    if (back.pixels == nullptr || back.guard == nullptr) return {};
    std::lock_guard drawing(*back.guard);
    return Image{back.width, back.height,
                 std::vector<std::uint32_t>(back.pixels,
                                            back.pixels + std::size_t{back.width} * back.height)};
}

Area lastPresentedArea() {
    std::lock_guard lock(frame.m);
    return frame.lastArea;
}

std::uint64_t presentCount() {
    std::lock_guard lock(frame.m);
    return frame.presents;
}

void failNextOpen(const std::string& reason) {
    std::lock_guard lock(inbox.m);
    inbox.failOpen = reason;
}

std::string lastWindowFailure() {
    std::lock_guard lock(inbox.m);
    return inbox.lastFailure;
}

void setTimeLimit(std::uint64_t virtualMs) {
    limit = virtualMs;
}

void reset() {
    bool open = false;
    {
        std::lock_guard lock(inbox.m);
        // The counts of sent and handled events only ever grow, so a reset while a window is
        // still open (which tests should avoid) cannot make drain() wait for ever.
        inbox.hook = {};
        inbox.failOpen.clear();
        inbox.lastFailure.clear();
        inbox.boxes = 0;
        inbox.lastBox.clear();
        open = inbox.open;
    }
    {
        std::lock_guard lock(frame.m);
        if (!open) frame.shown = {};
        frame.lastArea = {};
        frame.presents = 0;
    }
    clock = 0;
    limit = 0;
    if (!open) {
        gone = false;
        captured = false;
    }
}

} // namespace headless

} // namespace platform

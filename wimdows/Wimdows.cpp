// SPDX-License-Identifier: GPL-3.0-or-later
// The window thread, its message handling, and the input the game reads from it.
#include "wimdows/Wimdows.h"

#include "platform/platform.h"
#include "wimdows/internal.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <system_error>
#include <tuple>

namespace Wimdows {

namespace detail {

Module& mod() {
    static Module& m = *new Module;
    return m;
}

} // namespace detail

using detail::mod;

// The queue keeps a key's modifiers as the platform reports them.
static_assert(KEY_SHIFT == platform::KEY_SHIFT_HELD && KEY_CTRL == platform::KEY_CTRL_HELD);

namespace {

void setState(WinState s) {
    auto& m = mod();
    {
        std::lock_guard lock(m.stateMutex);
        m.window.state = s;
    }
    m.stateChanged.notify_all();
}

template <typename Pred> void waitState(Pred done) {
    auto& m = mod();
    std::unique_lock lock(m.stateMutex);
    m.stateChanged.wait(lock, [&] { return done(m.window.state.load()); });
}

std::atomic<std::thread::id> windowThreadId{};

bool onWindowThread() {
    return windowThreadId.load() == std::this_thread::get_id();
}

void joinWindowThread() {
    auto& m = mod();
    if (m.thread.joinable() && !onWindowThread()) m.thread.join();
}

// A coordinate as the platform packs it into a message: its low 16 bits, unsigned, so that a
// position left of or above the window comes out near 65535.
std::int32_t LPARAM2DWORD(std::int32_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) & 0xFFFF);
}

void callIf(const std::atomic<bool>& on, const std::atomic<MouseProc>& proc,
            const platform::Event& e) {
    if (!on) return;
    if (MouseProc p = proc.load(); p != nullptr) p(LPARAM2DWORD(e.x), LPARAM2DWORD(e.y));
}

bool Init(std::uint32_t width, std::uint32_t height, std::uint32_t scale) {
    auto& m = mod();
    {
        std::lock_guard lock(m.drawing);
        m.window.xlen = width;
        m.window.ylen = height;
        m.scale = scale;
        m.bufWidth = width * scale;
        m.bufHeight = height * scale;
        // The first screen covers the back buffer before it is first shown; it starts black.
        m.buffer.assign(std::size_t{m.bufWidth} * m.bufHeight, 0);
        m.dirty = {};
    }
    platform::attachBackBuffer(m.buffer.data(), m.bufWidth, m.bufHeight, &m.drawing);
    return true;
}

void AddKey(std::uint32_t key) {
    auto& m = mod();
    std::lock_guard lock(m.input);
    m.keybuf.push_back(key);
}

// The whole back buffer to the window, half-composed screens included.
void Paint() {
    auto& m = mod();
    std::lock_guard lock(m.drawing);
    if (m.buffer.empty()) return;
    platform::present(m.buffer.data(), m.bufWidth, m.bufHeight, {0, 0, m.bufWidth, m.bufHeight});
    m.dirty = {};
}

void FreeWindow() {
    auto& m = mod();
    m.window.class_.clear();
    platform::attachBackBuffer(nullptr, 0, 0, nullptr);
    {
        std::lock_guard lock(m.drawing);
        std::vector<std::uint32_t>().swap(m.buffer);
        m.window.xlen = 0;
        m.window.ylen = 0;
        m.bufWidth = 0;
        m.bufHeight = 0;
        m.scale = 1;
        m.buffering = false;
        m.dirty = {};
        // Every bitmap handle handed out before is invalid from here on.
        detail::releaseBitmaps();
    }
    {
        std::lock_guard lock(m.input);
        m.mouse.x = 0;
        m.mouse.y = 0;
        m.keybuf.clear();
        m.presses.clear();
    }
    for (auto& key : m.held)
        key = false;
    auto& mo = m.mouse;
    mo.left = false;
    mo.right = false;
    for (auto* on : {&mo.onLeftDown, &mo.onLeftUp, &mo.onRightDown, &mo.onRightUp, &mo.onDouble})
        *on = false;
    for (auto* proc :
         {&mo.LeftDownProc, &mo.LeftUpProc, &mo.RightDownProc, &mo.RightUpProc, &mo.DoubleProc})
        *proc = nullptr;
}

// A press is kept until the main thread takes it, so that no wait misses a short one; a few
// dozen are plenty for any wait, and the oldest go first.
void keepPress() {
    constexpr std::size_t MOST_PRESSES = 32;
    auto& m = mod();
    std::lock_guard lock(m.input);
    if (m.presses.size() == MOST_PRESSES) m.presses.pop_front();
    m.presses.emplace_back(m.mouse.x, m.mouse.y);
}

// Wakes a main thread that waits for the mouse.
void mouseEventHandled() {
    auto& m = mod();
    {
        std::lock_guard lock(m.mouseWait);
        ++m.mouseEvents;
    }
    m.mouseEvent.notify_all();
}

void WindowProcedure(const platform::Event& e) {
    auto& mo = mod().mouse;
    using K = platform::EventKind;
    switch (e.kind) {
    case K::MouseMove: {
        std::lock_guard lock(mod().input);
        mo.x = LPARAM2DWORD(e.x);
        mo.y = LPARAM2DWORD(e.y);
        break;
    }
    case K::LeftDown: // the recorded position stays that of the last move
        mo.left = true;
        keepPress();
        if (!mo.right) platform::captureMouse(true);
        callIf(mo.onLeftDown, mo.LeftDownProc, e);
        break;
    case K::LeftUp:
        mo.left = false;
        if (!mo.right) platform::captureMouse(false);
        callIf(mo.onLeftUp, mo.LeftUpProc, e);
        break;
    case K::LeftDouble: // no press: mouse.left stays as it is and no capture is taken
        callIf(mo.onDouble, mo.DoubleProc, e);
        break;
    case K::RightDown:
        mo.right = true;
        if (!mo.left) platform::captureMouse(true);
        callIf(mo.onRightDown, mo.RightDownProc, e);
        break;
    case K::RightUp:
        mo.right = false;
        if (!mo.left) platform::captureMouse(false);
        callIf(mo.onRightUp, mo.RightUpProc, e);
        break;
    case K::KeyDown:
        AddKey(e.key & (255 | KEY_SHIFT | KEY_CTRL));
        mod().held[e.key & 255] = true;
        break;
    case K::KeyUp:
        mod().held[e.key & 255] = false;
        break;
    case K::Text:
        AddKey(KEY_TYPED | (e.key & 255));
        break;
    case K::Expose:
        Paint();
        return;
    default:
        return;
    }
    mouseEventHandled();
}

// The window thread's body: set the window up, handle its events until it closes, release.
void WinMain() {
    auto& m = mod();
    windowThreadId = std::this_thread::get_id();
    std::uint32_t width = m.window.xlen;
    std::uint32_t height = m.window.ylen;
    std::uint32_t scale = 1;
    std::string error;
    if (!platform::openWindow(m.window.class_.c_str(), width, height, scale, error) ||
        !Init(width, height, scale)) {
        m.window.failure = error;
        setState(STATE_ERROR);
        return;
    }
    setState(STATE_ACTIVE);
    bool byPlayer = false;
    for (;;) {
        const platform::Event e = platform::waitEvent();
        if (e.kind == platform::EventKind::Close || e.kind == platform::EventKind::CloseRequest) {
            byPlayer = e.kind == platform::EventKind::Close;
            break;
        }
        WindowProcedure(e);
    }
    FreeWindow();
    platform::closeWindow();
    setState(STATE_DEAD);
    if (!byPlayer) return;
    {
        std::unique_lock lock(m.stateMutex);
        m.stateChanged.wait(lock, [&] { return m.exitHolds == 0; });
    }
    platform::windowGone();
}

} // namespace

void Window(const char* title, std::uint32_t x, std::uint32_t y) {
    auto& m = mod();
    // A callback cannot wait for its own window thread to end: from there nothing happens.
    if (onWindowThread()) return;
    if (m.window.state == STATE_ACTIVE) KillWindow();
    joinWindowThread(); // a window the player closed leaves its finished thread behind
    m.window.class_ = title != nullptr ? title : "";
    m.window.xlen = x;
    m.window.ylen = y;
    m.window.failure.clear();
    try {
        m.thread = std::thread(WinMain);
    } catch (const std::system_error&) {
        platform::messageBox("Can't create window.", "Error");
        m.window.class_.clear();
        // Nothing will ever change the state, so there is nothing to wait for.
        platform::windowFailed("the window thread could not be started");
        return;
    }
    waitState([](WinState s) { return s != STATE_DEAD; });
    if (m.window.state == STATE_ERROR) {
        joinWindowThread();
        setState(STATE_DEAD);
        m.window.class_.clear();
        platform::windowFailed(m.window.failure);
    }
}

void KillWindow() {
    auto& m = mod();
    if (m.window.state != STATE_ACTIVE) {
        setState(STATE_DEAD);
        // A window the player closed leaves its finished thread behind.
        if (!onWindowThread()) joinWindowThread();
        return;
    }
    platform::requestClose();
    // From a callback the window closes once the callback has returned.
    if (onWindowThread()) return;
    waitState([](WinState s) { return s == STATE_DEAD; });
    joinWindowThread();
}

WinState State() {
    return mod().window.state;
}

void HoldExit(bool on) {
    auto& m = mod();
    {
        std::lock_guard lock(m.stateMutex);
        m.exitHolds += on ? 1 : -1;
    }
    m.stateChanged.notify_all();
}

bool GetKeyPressed(std::uint32_t& key) {
    std::uint32_t stroke = 0;
    if (!GetKeyStroke(stroke)) return false;
    key = stroke & 255;
    return true;
}

bool GetKeyStroke(std::uint32_t& stroke) {
    auto& m = mod();
    std::lock_guard lock(m.input);
    // Only the name entry wants the characters typed; to the other screens they are nothing.
    while (!m.keybuf.empty() && (m.keybuf.front() & KEY_TYPED) != 0)
        m.keybuf.pop_front();
    if (m.keybuf.empty()) return false;
    stroke = m.keybuf.front();
    m.keybuf.pop_front();
    return true;
}

bool GetTyped(std::uint32_t& entry) {
    auto& m = mod();
    std::lock_guard lock(m.input);
    if (m.keybuf.empty()) return false;
    entry = m.keybuf.front();
    m.keybuf.pop_front();
    return true;
}

bool KeyHeld(std::uint32_t key) {
    return mod().held[key & 255];
}

bool MouseRight() {
    return mod().mouse.right;
}

void FlushKeys() {
    auto& m = mod();
    std::lock_guard lock(m.input);
    m.keybuf.clear();
}

void MousePos(std::int32_t& x, std::int32_t& y) {
    auto& m = mod();
    std::lock_guard lock(m.input);
    x = m.mouse.x;
    y = m.mouse.y;
}

bool MouseLeft() {
    return mod().mouse.left;
}

void ForgetPresses() {
    auto& m = mod();
    std::lock_guard lock(m.input);
    m.presses.clear();
}

bool TakePress(std::int32_t& x, std::int32_t& y) {
    auto& m = mod();
    std::lock_guard lock(m.input);
    if (m.presses.empty()) return false;
    std::tie(x, y) = m.presses.front();
    m.presses.pop_front();
    return true;
}

void OnMouseLeft(MouseProc proc) {
    auto& mo = mod().mouse;
    mo.LeftDownProc = proc;
    mo.onLeftDown = proc != nullptr;
}

void MessageBox(const char* text, const char* caption) {
    platform::messageBox(text, caption);
}

MouseProc MouseLeftHandler() {
    return mod().mouse.LeftDownProc;
}

std::size_t KeysWaiting() {
    auto& m = mod();
    std::lock_guard lock(m.input);
    return m.keybuf.size();
}

void Sleep(std::uint32_t ms) {
    platform::sleepMs(ms);
}

namespace {

// Sleeps until the window has handled an input event that came after the previous such wait,
// or ms have passed.
void waitForEvent(std::uint32_t ms) {
    auto& m = mod();
    std::unique_lock lock(m.mouseWait);
    m.mouseEvent.wait_for(lock, std::chrono::milliseconds(ms),
                          [&m] { return m.mouseEvents != m.mouseSeen; });
    m.mouseSeen = m.mouseEvents;
}

} // namespace

void WaitInput(std::uint32_t ms) {
    if (platform::virtualTime()) {
        platform::sleepMs(ms);
        return;
    }
    waitForEvent(ms);
}

void WaitMouse(std::uint32_t ms) {
    // With virtual time the next event can only arrive during a sleep: one short one will do.
    if (platform::virtualTime()) {
        platform::sleepMs(std::min<std::uint32_t>(ms, MOUSE_STEP_MS));
        return;
    }
    waitForEvent(ms);
}

} // namespace Wimdows

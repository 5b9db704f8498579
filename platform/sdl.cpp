// The real backend: an SDL2 window whose surface shows the frames module Wimdows composes.
#include "platform/common.h"
#include "platform/fonts_required.h"
#include "platform/platform.h"
#include "platform/sdl_keys.h"
#include "platform/sdl_x11.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

// Codes of our own event type.
constexpr Sint32 WAKE_FRAME = 0;
constexpr Sint32 WAKE_CLOSE = 1;

struct Sdl {
    SDL_Window* window = nullptr; // window thread only
    Uint32 wakeType = 0;
    std::atomic<bool> videoUp{false};
    std::atomic<std::thread::id> windowThread{};
    // The frame handed over to the window thread, and the part it has not shown yet.
    std::mutex frameMutex;
    std::vector<std::uint32_t> front;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0; // x1, y1 exclusive; empty when x0 >= x1
    bool wakePending = false;
};

// Never destroyed: the window thread may still run while the program ends.
Sdl& s = *new Sdl;

bool onWindowThread() {
    return s.windowThread.load() == std::this_thread::get_id();
}

void pushWake(Sint32 code) {
    SDL_Event e{};
    e.type = s.wakeType;
    e.user.code = code;
    SDL_PushEvent(&e);
}

// Window thread: copy what is new in the handed-over frame to the window and show it.
void showFrame() {
    SDL_Rect rect{};
    {
        std::lock_guard lock(s.frameMutex);
        s.wakePending = false;
        if (s.x0 >= s.x1 || s.y0 >= s.y1 || s.window == nullptr) return;
        SDL_Surface* surface = SDL_GetWindowSurface(s.window);
        if (surface == nullptr) return;
        const std::int64_t x1 = std::min<std::int64_t>(s.x1, surface->w);
        const std::int64_t y1 = std::min<std::int64_t>(s.y1, surface->h);
        rect = {static_cast<int>(s.x0), static_cast<int>(s.y0), static_cast<int>(x1 - s.x0),
                static_cast<int>(y1 - s.y0)};
        s.x0 = s.x1 = s.y0 = s.y1 = 0;
        if (rect.w <= 0 || rect.h <= 0) return;
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
        const int bpp = surface->format->BytesPerPixel;
        const std::uint32_t* from =
            s.front.data() + std::size_t(rect.y) * s.width + std::size_t(rect.x);
        auto* to =
            static_cast<std::uint8_t*>(surface->pixels) + rect.y * surface->pitch + rect.x * bpp;
        const Uint32 format = surface->format->format;
        if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
            for (int row = 0; row < rect.h; ++row) {
                std::memcpy(to + row * surface->pitch, from + std::size_t(row) * s.width,
                            std::size_t(rect.w) * 4);
            }
        } else {
            std::lock_guard surfaces(common::surfaceMutex());
            SDL_ConvertPixels(rect.w, rect.h, SDL_PIXELFORMAT_RGB888, from,
                              static_cast<int>(s.width * 4), format, to, surface->pitch);
        }
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    }
    SDL_UpdateWindowSurfaceRects(s.window, &rect, 1);
}

Event mouseEvent(EventKind kind, std::int32_t x, std::int32_t y) {
    return Event{kind, x, y, 0};
}

// The event of ours an SDL event stands for; None for events the game does not see.
Event translate(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEMOTION:
        return mouseEvent(EventKind::MouseMove, e.motion.x, e.motion.y);
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
            // Every second press of a series is the platform's double-click.
            const EventKind kind =
                e.button.clicks % 2 == 0 ? EventKind::LeftDouble : EventKind::LeftDown;
            return mouseEvent(kind, e.button.x, e.button.y);
        }
        if (e.button.button == SDL_BUTTON_RIGHT)
            return mouseEvent(EventKind::RightDown, e.button.x, e.button.y);
        return {};
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
            return mouseEvent(EventKind::LeftUp, e.button.x, e.button.y);
        if (e.button.button == SDL_BUTTON_RIGHT)
            return mouseEvent(EventKind::RightUp, e.button.x, e.button.y);
        return {};
    case SDL_KEYDOWN: {
        const std::uint32_t key = sdl::virtualKey(e.key.keysym.sym);
        const std::uint32_t held = ((e.key.keysym.mod & KMOD_SHIFT) != 0 ? KEY_SHIFT_HELD : 0) |
                                   ((e.key.keysym.mod & KMOD_CTRL) != 0 ? KEY_CTRL_HELD : 0);
        return key != 0 ? Event{EventKind::KeyDown, 0, 0, key | held} : Event{};
    }
    case SDL_KEYUP: {
        const std::uint32_t key = sdl::virtualKey(e.key.keysym.sym);
        return key != 0 ? Event{EventKind::KeyUp, 0, 0, key} : Event{};
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) return {EventKind::Close, 0, 0, 0};
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_RESTORED)
            return {EventKind::Expose, 0, 0, 0};
        return {};
    case SDL_QUIT:
        return {EventKind::Close, 0, 0, 0};
    default:
        return {};
    }
}

// SDL falls back on a driver that shows nothing when there is no display; such a driver is used
// only when the player asked for it by name in SDL_VIDEODRIVER.
bool invisibleUnasked() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return true;
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked == nullptr || std::strstr(asked, driver) == nullptr;
}

// The task bar and the window switcher show the game's own icon; its magenta stands for the
// see-through corners. A missing icon leaves the desktop's default one.
void setIcon(SDL_Window* window) {
    constexpr int SIDE = 64;
    Image icon;
    if (!common::loadBmp(ICON_FILE, SIDE, SIDE, icon)) return;
    std::lock_guard surfaces(common::surfaceMutex());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), SIDE, SIDE, 32,
                                                              SIDE * 4, SDL_PIXELFORMAT_RGB888);
    if (surface == nullptr) return;
    SDL_SetColorKey(surface, SDL_TRUE, SDL_MapRGB(surface->format, 255, 0, 255));
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

} // namespace

bool openWindow(const char* title, std::uint32_t& width, std::uint32_t& height,
                std::string& error) {
    // The common desktop limits: SDL's own radius would swallow quick clicks on
    // neighbouring cards.
    SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_TIME, "500");
    SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_RADIUS, "4");
    // A plain window surface keeps the graphics drivers out of the process.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0"); // the layer captures while a button is held
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A card game has no business keeping the screen awake or the desktop's effects away.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    sdl::tolerateLateWakeups();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display could be opened (") + SDL_GetError() + ")";
        return false;
    }
    if (invisibleUnasked()) {
        error = "no display to open a window on";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    common::requireFonts();
    if (s.wakeType == 0) s.wakeType = SDL_RegisterEvents(1);
    s.window =
        SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                         static_cast<int>(width), static_cast<int>(height), SDL_WINDOW_SHOWN);
    SDL_Surface* surface = s.window != nullptr ? SDL_GetWindowSurface(s.window) : nullptr;
    if (s.wakeType == static_cast<Uint32>(-1) || surface == nullptr) {
        error = std::string("the window could not be created (") + SDL_GetError() + ")";
        if (s.window != nullptr) SDL_DestroyWindow(s.window);
        s.window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    setIcon(s.window);
    SDL_StopTextInput();       // key downs only; characters are not translated
    SDL_RaiseWindow(s.window); // key presses go to the game window, not to the terminal
    width = static_cast<std::uint32_t>(surface->w);
    height = static_cast<std::uint32_t>(surface->h);
    {
        std::lock_guard lock(s.frameMutex);
        s.front.assign(std::size_t{width} * height, 0);
        s.width = width;
        s.height = height;
        s.x0 = s.x1 = s.y0 = s.y1 = 0;
        s.wakePending = false;
    }
    s.windowThread = std::this_thread::get_id();
    s.videoUp = true;
    return true;
}

void windowFailed(const std::string& reason) {
    std::fprintf(stderr, "Vorlan cannot open its window: %s.\n", reason.c_str());
    std::exit(1);
}

Event waitEvent() {
    for (;;) {
        SDL_Event e;
        if (SDL_WaitEvent(&e) == 0) return {EventKind::Close, 0, 0, 0}; // the display is gone
        if (e.type == s.wakeType) {
            if (e.user.code == WAKE_CLOSE) return {EventKind::CloseRequest, 0, 0, 0};
            showFrame();
            continue;
        }
        const Event ours = translate(e);
        if (ours.kind != EventKind::None) return ours;
    }
}

void requestClose() {
    if (s.videoUp) pushWake(WAKE_CLOSE);
}

void present(const std::uint32_t* pixels, std::uint32_t width, std::uint32_t height, Area area) {
    bool wake = false;
    {
        std::lock_guard lock(s.frameMutex);
        if (width != s.width || height != s.height || s.front.empty()) return;
        const std::int64_t x0 = std::max<std::int64_t>(area.x, 0);
        const std::int64_t y0 = std::max<std::int64_t>(area.y, 0);
        const std::int64_t x1 = std::min<std::int64_t>(std::int64_t{area.x} + area.width, width);
        const std::int64_t y1 = std::min<std::int64_t>(std::int64_t{area.y} + area.height, height);
        if (x0 >= x1 || y0 >= y1) return;
        for (std::int64_t y = y0; y < y1; ++y) {
            std::memcpy(s.front.data() + y * width + x0, pixels + y * width + x0,
                        static_cast<std::size_t>(x1 - x0) * 4);
        }
        // Frames that come faster than the window shows them merge into one.
        if (s.x0 >= s.x1 || s.y0 >= s.y1) {
            s.x0 = x0, s.y0 = y0, s.x1 = x1, s.y1 = y1;
        } else {
            s.x0 = std::min(s.x0, x0), s.y0 = std::min(s.y0, y0);
            s.x1 = std::max(s.x1, x1), s.y1 = std::max(s.y1, y1);
        }
        wake = !s.wakePending && !onWindowThread();
        if (wake) s.wakePending = true;
    }
    if (onWindowThread()) {
        showFrame();
    } else if (wake) {
        pushWake(WAKE_FRAME);
    }
}

void captureMouse(bool on) {
    SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
}

void closeWindow() {
    s.videoUp = false;
    {
        std::lock_guard lock(s.frameMutex);
        std::vector<std::uint32_t>().swap(s.front);
        s.width = s.height = 0;
    }
    if (s.window != nullptr) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    s.windowThread = std::thread::id{};
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void windowGone() {
    common::releaseFonts();
    SDL_Quit();
    std::fflush(nullptr);
    // The program body may still be running on the main thread: end at once, with success.
    _exit(0);
}

void attachBackBuffer(const std::uint32_t*, std::uint32_t, std::uint32_t, std::mutex*) {}

void messageBox(const char* text, const char* caption) {
    // Without a display there is no box; the callers print their diagnostics on stderr.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption, text, nullptr);
}

bool virtualTime() {
    return false;
}

void sleepMs(std::uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::uint64_t nowMs() {
    static const auto start = std::chrono::steady_clock::now();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now() - start)
                                          .count());
}

bool loadBmp(const char* file, std::uint32_t width, std::uint32_t height, Image& out) {
    return common::loadBmp(file, width, height, out);
}

Area drawText(std::uint32_t* buffer, std::uint32_t bufWidth, std::uint32_t bufHeight,
              std::uint32_t style, std::uint32_t rgb, std::int32_t x, std::int32_t y,
              const char* text) {
    common::requireFonts();
    return common::drawText(buffer, bufWidth, bufHeight, style, rgb, x, y, text);
}

void measureText(std::uint32_t style, const char* text, std::uint32_t& width,
                 std::uint32_t& height) {
    common::requireFonts();
    common::measureText(style, text, width, height);
}

} // namespace platform

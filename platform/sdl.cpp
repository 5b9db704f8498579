// SPDX-License-Identifier: GPL-3.0-or-later
// The real backend: an SDL2 window whose surface shows the frames module Wimdows composes.
#include "platform/common.h"
#include "platform/fonts_required.h"
#include "platform/platform.h"
#include "platform/sdl_keys.h"
#include "platform/sdl_window.h"
#include "platform/sdl_x11.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <thread>
#include <unistd.h>
#include <utility>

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
    // Window thread only: the client area's logical size and where its picture stands in the
    // window as it is now sized.
    std::uint32_t logicalWidth = 0;
    std::uint32_t logicalHeight = 0;
    common::View view;
    // Window thread only: characters of a text event not handed on yet, one event each.
    std::deque<std::uint32_t> typed;
    // The frame as presented (device pixels), and the part the window has not shown yet. While
    // the window has the frame's size, presents go straight into the window's surface; only a
    // window of another size keeps a copy of the frame (front) to scale from.
    std::mutex frameMutex;
    SDL_Surface* surface = nullptr; // set by the window thread only
    bool scaled = false;
    std::vector<std::uint32_t> front;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0; // x1, y1 exclusive; empty when x0 >= x1
    bool wakePending = false;
    bool repaint = false; // the window's surface was made anew: its picture is gone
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

// The frame's words read the same as either format the window surfaces of X come in.
bool sameWords(const SDL_Surface* surface) {
    const Uint32 format = surface->format->format;
    return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

// Rows of frame pixels (width words apart) into a surface at (x, y).
void copyRows(const std::uint32_t* from, std::uint32_t stride, SDL_Surface* surface, int x, int y,
              int w, int h) {
    auto* to = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch +
               x * surface->format->BytesPerPixel;
    if (sameWords(surface)) {
        for (int row = 0; row < h; ++row)
            std::memcpy(to + row * surface->pitch, from + std::size_t(row) * stride,
                        std::size_t(w) * 4);
        return;
    }
    std::lock_guard surfaces(common::surfaceMutex());
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, from, static_cast<int>(stride * 4),
                      surface->format->format, to, surface->pitch);
}

void markShown() {
    s.x0 = s.x1 = s.y0 = s.y1 = 0;
}

void markAll() {
    s.x0 = 0, s.y0 = 0, s.x1 = s.width, s.y1 = s.height;
}

// Window thread, frame mutex held: the window's surface as it is now. A surface of the
// frame's size takes the presents itself; at another size the frame is kept apart, and a
// surface made anew has lost its picture, which a repaint brings back.
void refreshSurface() {
    SDL_Surface* now = s.window != nullptr ? SDL_GetWindowSurface(s.window) : nullptr;
    if (now == nullptr) {
        s.surface = nullptr;
        return;
    }
    const bool fits = static_cast<std::uint32_t>(now->w) == s.width &&
                      static_cast<std::uint32_t>(now->h) == s.height && now->pixels != nullptr;
    if (!fits && !s.scaled) {
        s.front.assign(std::size_t{s.width} * s.height, 0);
        s.scaled = true;
        s.repaint = true;
    } else if (fits && s.scaled) {
        copyRows(s.front.data(), s.width, now, 0, 0, now->w, now->h);
        std::vector<std::uint32_t>().swap(s.front);
        s.scaled = false;
        markAll();
    } else if (now != s.surface && !s.scaled) {
        s.repaint = true;
    }
    if (s.scaled) {
        s.view = common::viewFor(static_cast<std::uint32_t>(now->w),
                                 static_cast<std::uint32_t>(now->h), s.width, s.height);
    }
    s.surface = now;
}

// A window sized otherwise than the frame: the whole frame scaled smoothly into the view, and
// the bars beside it in table green.
bool showScaled(SDL_Surface* surface) {
    const common::View& v = s.view;
    const SDL_Rect bars[] = {
        {0, 0, surface->w, v.y},
        {0, v.y + static_cast<int>(v.height), surface->w, surface->h},
        {0, 0, v.x, surface->h},
        {v.x + static_cast<int>(v.width), 0, surface->w, surface->h},
    };
    std::lock_guard surfaces(common::surfaceMutex());
    const Uint32 green = SDL_MapRGB(surface->format, 0, 176, 0);
    for (const SDL_Rect& bar : bars) {
        const SDL_Rect r{bar.x, bar.y, bar.w - bar.x, bar.h - bar.y};
        if (r.w > 0 && r.h > 0) SDL_FillRect(surface, &r, green);
    }
    const bool same = sameWords(surface);
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(
        s.front.data(), static_cast<int>(s.width), static_cast<int>(s.height), 32,
        static_cast<int>(s.width * 4),
        same ? surface->format->format : Uint32{SDL_PIXELFORMAT_RGB888});
    if (frame == nullptr) return false;
    SDL_Rect to{v.x, v.y, static_cast<int>(v.width), static_cast<int>(v.height)};
    const int done = same ? SDL_SoftStretchLinear(frame, nullptr, surface, &to)
                          : SDL_BlitScaled(frame, nullptr, surface, &to);
    SDL_FreeSurface(frame);
    return done == 0;
}

// Window thread: show what is new in the window's surface, the frame scaled into a window of
// another size.
void showFrame() {
    std::lock_guard lock(s.frameMutex);
    s.wakePending = false;
    refreshSurface();
    SDL_Surface* surface = s.surface;
    if (s.x0 >= s.x1 || s.y0 >= s.y1 || surface == nullptr) return;
    SDL_Rect rect{static_cast<int>(s.x0), static_cast<int>(s.y0), static_cast<int>(s.x1 - s.x0),
                  static_cast<int>(s.y1 - s.y0)};
    markShown();
    if (s.scaled) {
        if (!showScaled(surface)) return;
        rect = {0, 0, surface->w, surface->h};
    }
    // Held while the window shows the surface, so that no present writes into it meanwhile.
    SDL_UpdateWindowSurfaceRects(s.window, &rect, 1);
}

// A window position to the logical client area, through the view of the window as it is.
Event mouseEvent(EventKind kind, std::int32_t x, std::int32_t y) {
    Event e{kind, 0, 0, 0};
    common::toLogical(s.view, s.logicalWidth, s.logicalHeight, x, y, e.x, e.y);
    return e;
}

// The surface may be made anew: no present may write into it meanwhile, and the picture is
// painted again into the one that follows.
void toggleFullScreen() {
    std::lock_guard lock(s.frameMutex);
    const bool full = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(s.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    s.surface = nullptr;
    s.repaint = true;
}

// The view of the window at a new size.
void resized(int width, int height) {
    s.view = common::viewFor(static_cast<std::uint32_t>(std::max(width, 0)),
                             static_cast<std::uint32_t>(std::max(height, 0)), s.logicalWidth,
                             s.logicalHeight);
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
        if (e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0) toggleFullScreen();
        const std::uint32_t key = sdl::virtualKey(e.key.keysym.sym);
        const std::uint32_t held = ((e.key.keysym.mod & KMOD_SHIFT) != 0 ? KEY_SHIFT_HELD : 0) |
                                   ((e.key.keysym.mod & KMOD_CTRL) != 0 ? KEY_CTRL_HELD : 0);
        return key != 0 ? Event{EventKind::KeyDown, 0, 0, key | held} : Event{};
    }
    case SDL_TEXTINPUT:
        for (std::uint32_t c : common::typedCharacters(e.text.text))
            s.typed.push_back(c);
        return {};
    case SDL_KEYUP: {
        const std::uint32_t key = sdl::virtualKey(e.key.keysym.sym);
        return key != 0 ? Event{EventKind::KeyUp, 0, 0, key} : Event{};
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) return {EventKind::Close, 0, 0, 0};
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized(e.window.data1, e.window.data2);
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
    if (!common::loadPicture(ICON_FILE, SIDE, SIDE, icon)) return;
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
                std::uint32_t& scale, std::string& error) {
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
    const sdl::Placement place = sdl::placeWindow(width, height);
    // The window can be resized, maximised and made full screen; the table keeps its shape.
    s.window = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                place.width, place.height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    SDL_Surface* surface = s.window != nullptr ? SDL_GetWindowSurface(s.window) : nullptr;
    if (s.wakeType == static_cast<Uint32>(-1) || surface == nullptr) {
        error = std::string("the window could not be created (") + SDL_GetError() + ")";
        if (s.window != nullptr) SDL_DestroyWindow(s.window);
        s.window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    setIcon(s.window);
    // Smaller than the table at half its size nothing on it could be read.
    SDL_SetWindowMinimumSize(s.window,
                             std::min(place.width, static_cast<int>(width * place.scale / 2)),
                             std::min(place.height, static_cast<int>(height * place.scale / 2)));
    // Key downs for the keys, and the characters they type (accents and dead keys included) for
    // the name.
    SDL_StartTextInput();
    SDL_RaiseWindow(s.window); // key presses go to the game window, not to the terminal
    // The client area keeps its logical size whatever size the window came out at.
    scale = place.scale;
    s.logicalWidth = width;
    s.logicalHeight = height;
    resized(surface->w, surface->h);
    {
        std::lock_guard lock(s.frameMutex);
        s.width = width * scale;
        s.height = height * scale;
        s.surface = nullptr;
        s.scaled = false;
        markShown();
        s.wakePending = false;
        refreshSurface();
        s.repaint = false; // the first paint of a new window comes anyway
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
        {
            std::lock_guard lock(s.frameMutex);
            if (std::exchange(s.repaint, false)) return {EventKind::Expose, 0, 0, 0};
        }
        if (!s.typed.empty()) {
            const std::uint32_t c = s.typed.front();
            s.typed.pop_front();
            return {EventKind::Text, 0, 0, c};
        }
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
        // On the window thread the surface is looked at first: a resize may have replaced it.
        if (onWindowThread()) refreshSurface();
        if (width != s.width || height != s.height || s.width == 0) return;
        const std::int64_t x0 = std::max<std::int64_t>(area.x, 0);
        const std::int64_t y0 = std::max<std::int64_t>(area.y, 0);
        const std::int64_t x1 = std::min<std::int64_t>(std::int64_t{area.x} + area.width, width);
        const std::int64_t y1 = std::min<std::int64_t>(std::int64_t{area.y} + area.height, height);
        if (x0 >= x1 || y0 >= y1) return;
        const std::uint32_t* from = pixels + y0 * width + x0;
        const auto w = static_cast<int>(x1 - x0);
        const auto h = static_cast<int>(y1 - y0);
        if (s.scaled) {
            for (int row = 0; row < h; ++row)
                std::memcpy(s.front.data() + (y0 + row) * width + x0,
                            from + std::size_t(row) * width, std::size_t(w) * 4);
        } else if (s.surface != nullptr) {
            copyRows(from, width, s.surface, static_cast<int>(x0), static_cast<int>(y0), w, h);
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
        s.surface = nullptr;
        s.scaled = false;
        s.width = s.height = 0;
    }
    if (s.window != nullptr) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    s.typed.clear();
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

} // namespace platform

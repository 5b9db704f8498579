// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl_window.h"

#include "platform/common.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace platform::sdl {

namespace {

// The X resource Xft.dpi, by which desktops without a scale variable give their scale; 0 when
// there is no X display or no such resource.
double xftDpi() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 0;
    double dpi = 0;
    if (const char* resources = XResourceManagerString(display)) {
        const std::string all(resources);
        const std::string name = "Xft.dpi:";
        for (std::size_t at = all.find(name); at != std::string::npos;
             at = all.find(name, at + 1)) {
            if (at == 0 || all[at - 1] == '\n') {
                dpi = std::atof(all.c_str() + at + name.size());
                break;
            }
        }
    }
    XCloseDisplay(display);
    return dpi;
}

// Whether a variable already gives the scale, so that the X display need not be asked.
bool variableGives(const char* own, const char* gdk, const char* qt) {
    for (const char* v : {gdk, qt}) {
        if (v != nullptr && *v != '\0') return true;
    }
    return own != nullptr && own[0] >= '1' && own[0] <= '3' && own[1] == '\0';
}

} // namespace

Placement placeWindow(std::uint32_t logicalWidth, std::uint32_t logicalHeight) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        // Nothing known of the display: the size asked for, at the scale asked for.
        usable = {0, 0, 1 << 15, 1 << 15};
    }
    const char* own = std::getenv("VORLAN_SCALE");
    const char* gdk = std::getenv("GDK_SCALE");
    const char* qt = std::getenv("QT_SCALE_FACTOR");
    const std::uint32_t wanted =
        common::wantedScale(own, gdk, qt, variableGives(own, gdk, qt) ? 0 : xftDpi());
    const auto usableWidth = static_cast<std::uint32_t>(usable.w);
    const auto usableHeight = static_cast<std::uint32_t>(usable.h);
    Placement p;
    p.scale = common::fittingScale(wanted, logicalWidth, logicalHeight, usableWidth, usableHeight);
    p.width = static_cast<int>(logicalWidth * p.scale);
    p.height = static_cast<int>(logicalHeight * p.scale);
    const std::uint32_t roomHeight =
        usableHeight > common::TITLE_ROOM * 2 ? usableHeight - common::TITLE_ROOM : usableHeight;
    if (logicalWidth > usableWidth || logicalHeight > roomHeight) {
        const common::View fit =
            common::viewFor(usableWidth, roomHeight, logicalWidth, logicalHeight);
        p.width = static_cast<int>(std::max<std::uint32_t>(fit.width, 1));
        p.height = static_cast<int>(std::max<std::uint32_t>(fit.height, 1));
    }
    return p;
}

} // namespace platform::sdl

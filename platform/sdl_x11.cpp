// SPDX-License-Identifier: GPL-3.0-or-later
// The Xlib error handler of the SDL backend.
#include "platform/sdl_x11.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace platform::sdl {

namespace {

XErrorHandler nextHandler = nullptr;

// SDL wakes its waiting window thread with a message to the window sent over a second
// connection; one the server takes only after the window is gone fails with BadWindow, harmless.
int onError(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return nextHandler != nullptr ? nextHandler(display, error) : 0;
}

} // namespace

// SDL keeps the handler it finds when its video starts and passes on every error it does not
// take itself, up to the close of its last connection.
void tolerateLateWakeups() {
    static const bool installed = [] {
        nextHandler = XSetErrorHandler(onError);
        return true;
    }();
    (void)installed;
}

} // namespace platform::sdl

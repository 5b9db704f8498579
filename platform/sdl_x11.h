// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL backend's one word with Xlib directly, kept apart from the names Xlib's header defines.
#pragma once

namespace platform::sdl {

// Before the video starts: late answers to SDL's own wake-up messages stop ending the program.
void tolerateLateWakeups();

} // namespace platform::sdl

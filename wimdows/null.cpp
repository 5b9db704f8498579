// SPDX-License-Identifier: GPL-3.0-or-later
// The window layer of a table server: no window at all. Drawing does nothing, every pause
// returns at once, no input ever comes and the window is never up, so that the game's own
// driver plays a table's game headless on any number of threads at once.
#include "wimdows/Wimdows.h"

namespace Wimdows {

void Window(const char*, std::uint32_t, std::uint32_t) {}
void KillWindow() {}
WinState State() {
    return STATE_DEAD;
}
void HoldExit(bool) {}
bool GetKeyPressed(std::uint32_t&) {
    return false;
}
bool GetKeyStroke(std::uint32_t&) {
    return false;
}
bool GetTyped(std::uint32_t&) {
    return false;
}
bool KeyHeld(std::uint32_t) {
    return false;
}
bool MouseRight() {
    return false;
}
void FlushKeys() {}
void MousePos(std::int32_t& x, std::int32_t& y) {
    x = 0;
    y = 0;
}
bool MouseLeft() {
    return false;
}
void ForgetPresses() {}
bool TakePress(std::int32_t&, std::int32_t&) {
    return false;
}
void OnMouseLeft(MouseProc) {}
void SetBuffering(bool) {}
void UpdateWindow() {}
void Rectangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::uint32_t, bool) {}
void SetFont(std::uint32_t, std::uint32_t) {}
void Text(const char*, std::int32_t, std::int32_t) {}
void TextInt(std::int32_t, std::int32_t, std::int32_t) {}
void TextCard(std::uint32_t, std::int32_t, std::int32_t) {}
void GetTextSize(const char*, std::uint32_t, std::uint32_t& width, std::uint32_t& height) {
    width = 0;
    height = 0;
}
std::uint32_t LoadBitmap(const char*, std::uint32_t, std::uint32_t) {
    return 0;
}
void DrawBitmap(std::uint32_t, std::int32_t, std::int32_t) {}
void DestroyBitmap(std::uint32_t) {}
void DrawPicture(const char*, std::uint32_t, std::uint32_t, std::int32_t, std::int32_t) {}
void MessageBox(const char*, const char*) {}
void Sleep(std::uint32_t) {}
void WaitMouse(std::uint32_t) {}
void WaitInput(std::uint32_t) {}
SavedArea SaveArea(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
    return {};
}
void RestoreArea(const SavedArea&) {}
void Darken(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
MouseProc MouseLeftHandler() {
    return nullptr;
}
std::size_t KeysWaiting() {
    return 0;
}

} // namespace Wimdows

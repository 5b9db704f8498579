// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/intro.h"

#include "screens/layout.h"
#include "wimdows/Wimdows.h"

#include <atomic>
#include <cstdint>

namespace intro {
namespace {

// The intro picture fills the window.
constexpr auto SIDE = static_cast<std::uint32_t>(layout::WINDOW_SIZE);
constexpr std::uint32_t STEP_MS = 15;
// Once the picture is whole, the key queue is looked at this often.
constexpr std::uint32_t KEY_POLL_MS = 100;

// A left press ends the intro as a key does.
std::atomic<bool> clicked{false};

void introClick(std::int32_t, std::int32_t) {
    clicked = true;
}

bool keyQueued() {
    std::uint32_t c = 0;
    return Wimdows::GetKeyPressed(c) || clicked.load();
}

} // namespace

void playIntro() {
    Wimdows::SetBuffering(true);
    const std::uint32_t bgcolor = Wimdows::INTRO_GREY;
    const std::uint32_t bitmap_intro = Wimdows::LoadBitmap(INTRO_PICTURE, SIDE, SIDE);
    bool pressed = false;
    clicked = false;
    Wimdows::OnMouseLeft(introClick);
    std::int32_t beg_x = 1;
    std::int32_t beg_y = 52;

    // Eight bands of 29 rows are uncovered from left to right, five pixels a step.
    while (beg_y < 258 && !pressed) {
        if (keyQueued()) {
            pressed = true;
            continue;
        }
        Wimdows::Sleep(STEP_MS);
        beg_x += 5;
        if (beg_x >= 646) {
            beg_y += 29;
            beg_x = 1;
        }
        Wimdows::DrawBitmap(bitmap_intro, 1, 1);
        Wimdows::Rectangle(beg_x + 60, beg_y, layout::WINDOW_SIZE, beg_y + 29, bgcolor, true);
        Wimdows::Rectangle(1, beg_y + 29, layout::WINDOW_SIZE, layout::WINDOW_SIZE, bgcolor, true);
        Wimdows::UpdateWindow();
    }
    // Then the rest is uncovered from the top down, one row a step.
    while (beg_y < 647 && !pressed) {
        if (keyQueued()) {
            pressed = true;
            continue;
        }
        Wimdows::Sleep(STEP_MS);
        ++beg_y;
        Wimdows::DrawBitmap(bitmap_intro, 1, 1);
        Wimdows::Rectangle(1, beg_y, layout::WINDOW_SIZE, layout::WINDOW_SIZE, bgcolor, true);
        Wimdows::UpdateWindow();
    }
    while (!pressed) {
        Wimdows::Sleep(KEY_POLL_MS);
        pressed = keyQueued();
    }
    Wimdows::OnMouseLeft(nullptr);
    Wimdows::FlushKeys();
    Wimdows::DestroyBitmap(bitmap_intro);
}

} // namespace intro

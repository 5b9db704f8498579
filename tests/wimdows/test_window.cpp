// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixture.h"

#include "tests/support/within.h"
#include "wimdows/internal.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

using namespace Wimdows;

TEST(WindowLifecycle, KillWindowWithoutWindowOnlySetsDead) {
    hl::reset();
    KillWindow();
    EXPECT_EQ(State(), STATE_DEAD);
    // Without a window drawing and measuring do nothing, input sees nothing new.
    std::uint32_t w = 9, h = 9;
    GetTextSize("abc", 1, w, h);
    EXPECT_EQ(w, 0u);
    EXPECT_EQ(h, 0u);
    std::uint32_t key = 77;
    EXPECT_FALSE(GetKeyPressed(key));
    EXPECT_EQ(key, 77u);
}

TEST(WindowLifecycle, WindowThatCannotOpenLeavesStateDead) {
    hl::reset();
    hl::failNextOpen("no display");
    Window("Vorlan", 650, 650);
    EXPECT_EQ(State(), STATE_DEAD);
    EXPECT_EQ(hl::lastWindowFailure(), "no display");
    Rectangle(0, 0, 10, 10, 255, true); // does nothing, and does not crash
    hl::click(5, 5);                    // nobody to receive it
    hl::drain();
    // The next attempt works.
    Window("Vorlan", 650, 650);
    EXPECT_EQ(State(), STATE_ACTIVE);
    KillWindow();
    EXPECT_EQ(State(), STATE_DEAD);
}

TEST_F(WindowTest, ClientSizeIsTheRequestedOne) {
    EXPECT_EQ(hl::shownFrame().width, 650u);
    EXPECT_EQ(hl::shownFrame().height, 650u);
}

TEST_F(WindowTest, SecondWindowClosesTheFirstWithItsKeysCallbackAndBitmaps) {
    OnMouseLeft(recordPress);
    hl::key('A');
    hl::drain();
    Rectangle(0, 0, 649, 649, TABLE_RED, true);
    Window("Vorlan", 650, 650);
    ASSERT_EQ(State(), STATE_ACTIVE);
    hl::drain();
    std::uint32_t key = 0;
    EXPECT_FALSE(GetKeyPressed(key));
    hl::click(10, 10);
    EXPECT_TRUE(takePresses().empty());
    // A new window starts with a fresh, black back buffer and no buffering.
    EXPECT_EQ(hl::backBuffer().pixels.at(0), 0u);
    Rectangle(1, 1, 1, 1, TABLE_RED, true);
    EXPECT_EQ(hl::shownPixel(1, 1), hl::toPixel(TABLE_RED));
}

TEST_F(WindowTest, QuickSecondPressIsADoubleClickWithoutCallback) {
    OnMouseLeft(recordPress);
    hl::click(100, 200);
    hl::doublePress(100, 200);
    EXPECT_EQ(takePresses(), (std::vector<Press>{{100, 200, true}}));
    EXPECT_FALSE(MouseLeft()); // the double-click press leaves the button up
    EXPECT_FALSE(hl::mouseCaptured());
    hl::release(100, 200);
    hl::click(100, 200); // the third press is a press again
    EXPECT_EQ(takePresses(), (std::vector<Press>{{100, 200, true}}));
    hl::doubleClick(300, 20);
    EXPECT_EQ(takePresses(), (std::vector<Press>{{300, 20, true}}));
}

TEST_F(WindowTest, PressDoesNotMoveTheRecordedPosition) {
    OnMouseLeft(recordPress);
    hl::move(10, 20);
    hl::sendEvent({platform::EventKind::LeftDown, 50, 60, 0});
    EXPECT_EQ(takePresses(), (std::vector<Press>{{50, 60, true}}));
    std::int32_t x = 0, y = 0;
    MousePos(x, y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    EXPECT_TRUE(MouseLeft());
    hl::release(50, 60);
    hl::drain();
    EXPECT_FALSE(MouseLeft());
}

TEST_F(WindowTest, HeldButtonCapturesAndPositionsOutsideComeOutUnsigned) {
    hl::press(5, 5);
    hl::move(-5, -3);
    hl::drain();
    EXPECT_TRUE(hl::mouseCaptured());
    std::int32_t x = 0, y = 0;
    MousePos(x, y);
    EXPECT_EQ(x, 65531);
    EXPECT_EQ(y, 65533);
    hl::move(700, 660);
    hl::release(700, 660);
    hl::drain();
    MousePos(x, y);
    EXPECT_EQ(x, 700);
    EXPECT_EQ(y, 660);
    EXPECT_FALSE(hl::mouseCaptured());
}

TEST_F(WindowTest, CaptureTakenByFirstPressReleasedByLastRelease) {
    struct Step {
        void (*send)(std::int32_t, std::int32_t);
        bool captured;
    };
    const std::vector<std::vector<Step>> orders{
        {{hl::press, true}, {hl::rightPress, true}, {hl::release, true}, {hl::rightRelease, false}},
        {{hl::press, true}, {hl::rightPress, true}, {hl::rightRelease, true}, {hl::release, false}},
        {{hl::rightPress, true}, {hl::press, true}, {hl::release, true}, {hl::rightRelease, false}},
    };
    for (const auto& order : orders) {
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i].send(40, 40);
            hl::drain();
            EXPECT_EQ(hl::mouseCaptured(), order[i].captured) << "step " << i;
        }
    }
}

TEST_F(WindowTest, KeysComeOutOldestFirstAndFlushDiscardsThem) {
    for (std::uint32_t k : {65u, 66u, 13u, 8u, 0x141u})
        hl::key(k);
    hl::drain();
    std::uint32_t key = 0;
    for (std::uint32_t expected : {65u, 66u, 13u, 8u, 0x41u}) {
        ASSERT_TRUE(GetKeyPressed(key));
        EXPECT_EQ(key, expected);
    }
    key = 1234;
    EXPECT_FALSE(GetKeyPressed(key));
    EXPECT_EQ(key, 1234u);
    // Keys nobody reads accumulate without limit until flushed.
    for (int i = 0; i < 5000; ++i)
        hl::key(32);
    hl::drain();
    FlushKeys();
    EXPECT_FALSE(GetKeyPressed(key));
}

TEST_F(WindowTest, OnMouseLeftSwitchesTheCallbackOffAndOnAgain) {
    OnMouseLeft(recordPress);
    OnMouseLeft(nullptr);
    hl::click(1, 2);
    EXPECT_TRUE(takePresses().empty());
    OnMouseLeft(recordPress);
    hl::click(3, 4);
    EXPECT_EQ(takePresses(), (std::vector<Press>{{3, 4, true}}));
}

TEST_F(WindowTest, RepaintShowsTheBackBufferHalfComposed) {
    SetBuffering(true);
    Rectangle(0, 0, 9, 9, TABLE_RED, true);
    hl::drain();
    EXPECT_EQ(hl::shownPixel(5, 5), 0u);
    hl::sendEvent({platform::EventKind::Expose, 0, 0, 0});
    hl::drain();
    EXPECT_EQ(hl::shownPixel(5, 5), hl::toPixel(TABLE_RED));
}

namespace {
std::atomic<bool> callbackDone{false};
std::atomic<std::uint64_t> callbackTime{0};

void slowCallback(std::int32_t, std::int32_t) {
    Sleep(100); // a pressed button's pause, on the window thread
    callbackTime = platform::nowMs();
    callbackDone = true;
}
} // namespace

TEST_F(WindowTest, SleepsAreVirtualAndWaitForTheEventsOfTheHook) {
    std::vector<std::uint64_t> hookTimes;
    OnMouseLeft(slowCallback);
    callbackDone = false;
    hl::setSleepHook([&](std::uint64_t now) {
        hookTimes.push_back(now);
        if (hookTimes.size() == 2) hl::click(10, 10);
    });
    const std::uint64_t start = platform::nowMs();
    Sleep(500);
    EXPECT_FALSE(callbackDone);
    Sleep(500);
    // The click of this sleep's hook has been handled, callback and its pause included.
    EXPECT_TRUE(callbackDone);
    EXPECT_EQ(callbackTime, start + 600);
    Sleep(500);
    EXPECT_EQ(hookTimes, (std::vector<std::uint64_t>{start, start + 500, start + 1100}));
    EXPECT_EQ(platform::nowMs(), start + 1600);
    hl::setSleepHook({});
}

TEST_F(WindowTest, PlayerClosingTheWindowUnwindsTheNextSleep) {
    OnMouseLeft(recordPress);
    hl::setSleepHook([](std::uint64_t) { hl::closeWindow(); });
    EXPECT_THROW(Sleep(500), hl::WindowClosed);
    hl::setSleepHook({});
    EXPECT_EQ(State(), STATE_DEAD);
    EXPECT_THROW(Sleep(500), hl::WindowClosed);
    hl::click(5, 5); // a closed window receives nothing
    EXPECT_TRUE(takePresses().empty());
    Rectangle(0, 0, 5, 5, 255, true);
    EXPECT_TRUE(hl::backBuffer().pixels.empty());
    // A new window works again, without the old callback.
    Window("Vorlan", 650, 650);
    ASSERT_EQ(State(), STATE_ACTIVE);
    Sleep(10);
    hl::click(5, 5);
    EXPECT_TRUE(takePresses().empty());
}

using testsupport::within;

// A save under way when the player closes the window is finished first: the window goes at
// once, but the program ends (the SDL backend's exit) only once the work lets go.
TEST_F(WindowTest, ClosingTheWindowWaitsForWorkThatHoldsTheEnd) {
    HoldExit(true);
    hl::closeWindow();
    EXPECT_TRUE(within([] { return State() == STATE_DEAD; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(hl::playerClosed()) << "the program ended with the work under way";
    HoldExit(false);
    EXPECT_TRUE(within(hl::playerClosed));
    EXPECT_THROW(Sleep(1), hl::WindowClosed);
}

TEST_F(WindowTest, TimeLimitEndsAProgramThatWaitsForEver) {
    hl::setTimeLimit(platform::nowMs() + 10000);
    int polls = 0;
    EXPECT_THROW(
        for (;;) {
            Sleep(500);
            ++polls;
        },
        hl::TimeLimitReached);
    EXPECT_EQ(polls, 20);
}

namespace {
std::string cardFile;
std::atomic<int> callbackDraws{0};

// A callback that draws as the screens' callbacks do: a picture, a rectangle and text.
void drawingCallback(std::int32_t x, std::int32_t y) {
    const std::uint32_t b = LoadBitmap(cardFile.c_str(), 20, 30);
    DrawBitmap(b, x, y);
    Rectangle(x, y, x + 5, y + 5, TABLE_RED, true);
    SetFont(1, 0xFFFFFF);
    TextInt(x, x, y);
    UpdateWindow();
    DestroyBitmap(b);
    ++callbackDraws;
}
} // namespace

// Both threads draw, and input arrives while the main thread reads it; nothing is lost.
TEST_F(WindowTest, CallbacksAndTheMainThreadDrawAndReadInputAtOnce) {
    cardFile = std::string(VORLAN_SOURCE_DIR) + "/assets/2c.bmp";
    if (LoadBitmap(cardFile.c_str(), 1, 1) == 0) GTEST_SKIP() << "no card picture in assets";
    DestroyBitmap(1);
    SetBuffering(true);
    OnMouseLeft(drawingCallback);
    callbackDraws = 0;
    constexpr int rounds = 300;
    std::uint32_t keysRead = 0;
    for (int i = 0; i < rounds; ++i) {
        hl::click(i % 600, (i * 7) % 600);
        hl::key('A' + static_cast<std::uint32_t>(i % 26));
        // Meanwhile the main thread draws and polls, without waiting for the window thread.
        const std::uint32_t b = LoadBitmap(cardFile.c_str(), 50, 70);
        DrawBitmap(b, 300, 300);
        Rectangle(0, 0, 40, 20, TABLE_GREEN, true);
        std::uint32_t w = 0, h = 0;
        GetTextSize("Slagen: ", 1, w, h);
        UpdateWindow();
        DestroyBitmap(b);
        std::int32_t x = 0, y = 0;
        MousePos(x, y);
        EXPECT_LT(x, 600);
        std::uint32_t key = 0;
        while (GetKeyPressed(key))
            ++keysRead;
        (void)MouseLeft();
    }
    hl::drain();
    std::uint32_t key = 0;
    while (GetKeyPressed(key))
        ++keysRead;
    EXPECT_EQ(keysRead, static_cast<std::uint32_t>(rounds));
    EXPECT_EQ(callbackDraws, rounds);
    EXPECT_EQ(detail::BitmapSlots(), 0u);
    UpdateWindow();
    EXPECT_EQ(hl::shownFrame().pixels, hl::backBuffer().pixels);
}

namespace {
std::atomic<int> closingCalls{0};

// A callback that closes the window, or asks for a new one, from the window thread.
void killingCallback(std::int32_t, std::int32_t) {
    KillWindow(); // returns at once: the window closes once this callback has returned
    Rectangle(0, 0, 3, 3, TABLE_RED, true);
    ++closingCalls;
}
void reopeningCallback(std::int32_t, std::int32_t) {
    Window("Vorlan", 650, 650);
    ++closingCalls;
}
} // namespace

TEST_F(WindowTest, CallbackThatClosesOrReopensTheWindowNeitherHangsNorCrashes) {
    closingCalls = 0;
    OnMouseLeft(reopeningCallback);
    hl::click(5, 5);
    hl::drain();
    EXPECT_EQ(closingCalls, 1);
    EXPECT_EQ(State(), STATE_ACTIVE); // the window it runs in stays
    OnMouseLeft(killingCallback);
    hl::click(5, 5);
    hl::drain();
    EXPECT_EQ(closingCalls, 2);
    // The close the callback asked for is handled by the window thread after the click.
    for (int i = 0; i < 2000 && State() != STATE_DEAD; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(State(), STATE_DEAD);
    EXPECT_NO_THROW(Sleep(10)); // the program closed it, not the player
    Window("Vorlan", 650, 650);
    EXPECT_EQ(State(), STATE_ACTIVE);
}

// A key press keeps the modifiers held with it; GetKeyPressed sees only the key, as always.
// Which keys and buttons are held follows their presses and releases.
TEST_F(WindowTest, KeysKeepTheirModifiersAndHeldKeysAreKnown) {
    hl::key('S' | platform::KEY_CTRL_HELD);
    hl::key(9 | platform::KEY_SHIFT_HELD);
    hl::key('L');
    hl::rightPress(20, 20);
    hl::drain();
    std::uint32_t stroke = 0;
    ASSERT_TRUE(GetKeyStroke(stroke));
    EXPECT_EQ(stroke, 'S' | KEY_CTRL);
    std::uint32_t key = 0;
    ASSERT_TRUE(GetKeyPressed(key));
    EXPECT_EQ(key, 9u);
    EXPECT_TRUE(KeyHeld('L'));
    EXPECT_TRUE(MouseRight());
    hl::keyUp('L');
    hl::rightRelease(20, 20);
    hl::drain();
    EXPECT_FALSE(KeyHeld('L'));
    EXPECT_FALSE(MouseRight());
}

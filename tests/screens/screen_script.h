// SPDX-License-Identifier: GPL-3.0-or-later
// A player for the headless window: one scripted step at each sleep of the main thread, and a
// time limit that closes the window so that a screen which never returns fails instead of hanging.
#pragma once

#include "platform/headless.h"
#include "tools/scripted/player.h"
#include "wimdows/Wimdows.h"

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace screentest {

class Script {
  public:
    using Step = std::function<void()>;

    explicit Script(std::uint64_t limitMs = 10 * 60 * 1000) : limit_(limitMs) {}

    void then(Step step) { steps_.push_back(std::move(step)); }
    void click(std::int32_t x, std::int32_t y) {
        then([x, y] { platform::headless::click(x, y); });
    }
    void key(std::uint32_t vk) {
        then([vk] { platform::headless::key(vk); });
    }
    bool done() const { return steps_.empty(); }
    bool timedOut() const { return limit_.timedOut(); }

  private:
    void onSleep(std::uint64_t now) {
        const bool wasOut = limit_.timedOut();
        if (limit_.reached(now) && !wasOut) return; // the step that closed the window
        if (steps_.empty()) return;
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step();
    }

    std::deque<Step> steps_;
    scripted::TimeLimit limit_;
    scripted::SleepHook hook_{[this](std::uint64_t now) { onSleep(now); }};
};

// Opens the headless window in the folder with the game's pictures, as the program does.
inline void openGameWindow() {
    [[maybe_unused]] int rc = chdir(VORLAN_ASSETS_DIR);
    platform::headless::reset();
    Wimdows::Window("Vorlan", 650, 650);
    Wimdows::SetBuffering(true);
}

// A scratch folder holding copies of the game's pictures and deck files, entered while it lives,
// so that the program reads them and its save file lands there, as `make play` sets it up.
struct GameFolder {
    std::filesystem::path dir, old;

    explicit GameFolder(const std::string& prefix) {
        namespace fs = std::filesystem;
        std::string templ = "/tmp/" + prefix + "_XXXXXX";
        if (mkdtemp(templ.data()) == nullptr) std::abort();
        dir = templ;
        for (const auto& entry : fs::directory_iterator(VORLAN_ASSETS_DIR)) {
            const std::string ext = entry.path().extension().string();
            if (ext == ".bmp" || ext == ".txt")
                fs::copy_file(entry.path(), dir / entry.path().filename());
        }
        old = fs::current_path();
        fs::current_path(dir);
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1); // the settings file stays in this folder
    }
    ~GameFolder() {
        std::filesystem::current_path(old);
        std::filesystem::remove_all(dir);
    }
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;
};

} // namespace screentest

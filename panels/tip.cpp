// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/tip.h"
#include "game/pertable.h"
#include "persistence/settings.h"

#include "screens/design.h"
#include "wimdows/Wimdows.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace tip {
namespace {

// The coach's thread for the question of one decision. It belongs to that decision: once the
// decision is taken (or the game stops) the advice is told to stop and the thread is joined, so
// no advice outlives its decision and nothing is left to wait for when the program ends.
class Worker {
  public:
    explicit Worker(const coach::Question& q) : thread([this, q] { run(q); }) {}
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    ~Worker() {
        stop = true;
        thread.join();
    }

    // The advice once it has come; false while it is being worked out.
    bool take(coach::Advice& out) {
        const std::lock_guard<std::mutex> lock(m);
        if (!done) return false;
        out = std::move(*done);
        done.reset();
        return true;
    }

    void await() {
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [&] { return finished; });
    }

  private:
    void run(const coach::Question& q) {
        coach::Advice advice = coach::advise(q, &stop);
        const std::lock_guard<std::mutex> lock(m);
        if (!stop) done = std::move(advice);
        finished = true;
        cv.notify_all();
    }

    std::atomic<bool> stop{false};
    std::mutex m;
    std::condition_variable cv;
    std::optional<coach::Advice> done;
    bool finished = false;
    std::thread thread; // last: it starts once the rest is ready
};

// The decision that waits, as the main thread keeps it.
struct Open {
    bool active = false;
    coach::Question question;
    std::vector<Place> places;
    std::unique_ptr<Worker> worker; // from the player's ask until the decision is taken
    bool asked = false;
    bool shown = false;
    bool focusMoved = false;
    coach::Advice advice;
    Wimdows::SavedArea underPicture;
    Wimdows::SavedArea underLine;
};
VORLAN_PER_TABLE Open open;

// Set on the window thread: a decision waits, and its picture was pressed.
VORLAN_PER_TABLE std::atomic<bool> accepting{false};
VORLAN_PER_TABLE std::atomic<bool> pressed{false};

// The line as far as it fits: a line too long for its place loses its last clause.
std::string fitted(std::string line) {
    const layout::Box& b = layout::TIP_LINE;
    for (;;) {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        Wimdows::GetTextSize(line.c_str(), 1, width, height);
        const std::size_t cut = line.rfind(',');
        if (static_cast<std::int32_t>(width) <= b.x1 - b.x0 || cut == std::string::npos)
            return line;
        line.resize(cut);
    }
}

void showAdvice() {
    open.shown = true;
    if (open.advice.options.empty()) return;
    for (const Place& p : open.places)
        if (p.value == open.advice.best().value) focus::mark(p.zone);
    // The line keeps inside its place, so that putting back the place erases it whole.
    const layout::Box& b = layout::TIP_LINE;
    const std::string line = fitted(open.advice.line);
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    Wimdows::GetTextSize(line.c_str(), 1, width, height);
    const layout::Zone place{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0, layout::Edges::INCLUDED};
    open.underLine = Wimdows::SaveArea(
        b.x0, b.y0, b.x1, std::max(b.y1, b.y0 + static_cast<std::int32_t>(height) - 1));
    design::writeLine(line.c_str(), place, LINE_COLOR, design::Align::CENTRE);
    Wimdows::UpdateWindow();
}

} // namespace

void begin(const coach::Question& q, const std::vector<Place>& places) {
    end();
    if (!settings::on(settings::TIPS)) return;
    open.active = true;
    open.question = q;
    open.places = places;
    open.asked = false;
    open.shown = false;
    open.focusMoved = false;
    const layout::Zone& z = layout::TIP;
    // The picture's shadow reaches one pixel past it on the top and left, four on the others.
    open.underPicture = Wimdows::SaveArea(z.x - 1, z.y - 1, z.x + z.width + 3, z.y + z.height + 3);
    design::drawButton(PICTURE, z);
    pressed = false;
    accepting = true;
}

void ask() {
    if (!open.active || open.asked) return;
    open.asked = true;
    open.worker = std::make_unique<Worker>(open.question);
}

bool asks(const focus::Stroke& stroke) {
    return stroke.is(KEY);
}

bool pressAt(std::int32_t x, std::int32_t y) {
    if (!accepting.load() || !layout::TIP.holds(x, y)) return false;
    pressed = true;
    return true;
}

bool update() {
    if (!open.active) return false;
    if (pressed.exchange(false)) ask();
    if (open.asked && !open.shown && open.worker->take(open.advice)) showAdvice();
    return open.asked && !open.shown;
}

bool advised(std::uint32_t& value) {
    if (!open.active || !open.shown || open.focusMoved || open.advice.options.empty()) return false;
    open.focusMoved = true;
    value = open.advice.best().value;
    return true;
}

void end() {
    accepting = false;
    pressed = false;
    if (!open.active) return;
    open.active = false;
    open.worker.reset();
    // The line was drawn after the mark: it goes first, so that each puts back what it covered.
    if (open.shown && !open.advice.options.empty()) Wimdows::RestoreArea(open.underLine);
    focus::unmark();
    Wimdows::RestoreArea(open.underPicture);
    Wimdows::UpdateWindow();
}

bool shown() {
    return open.active && open.shown;
}

const coach::Advice& lastAdvice() {
    return open.advice;
}

void awaitAdvice() {
    if (open.active && open.asked) open.worker->await();
}

bool working() {
    return open.worker != nullptr;
}

} // namespace tip

// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/tip.h"
#include "game/pertable.h"
#include "persistence/settings.h"

#include "screens/design.h"
#include "wimdows/Wimdows.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace tip {
namespace {

// The coach's thread: one question at a time; an advice that comes after its decision was
// taken is never shown, since a later question has taken its number.
class Worker {
  public:
    ~Worker() {
        {
            const std::lock_guard<std::mutex> lock(m);
            stopping = true;
        }
        cv.notify_all();
        if (thread.joinable()) thread.join();
    }

    void post(const coach::Question& q, std::uint64_t id) {
        {
            const std::lock_guard<std::mutex> lock(m);
            job = q;
            jobId = id;
            if (!thread.joinable()) thread = std::thread([this] { run(); });
        }
        cv.notify_all();
    }

    bool take(std::uint64_t id, coach::Advice& out) {
        const std::lock_guard<std::mutex> lock(m);
        if (doneId != id || !done) return false;
        out = std::move(*done);
        done.reset();
        return true;
    }

    void await(std::uint64_t id) {
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [&] { return doneId == id || stopping; });
    }

  private:
    void run() {
        std::unique_lock<std::mutex> lock(m);
        for (;;) {
            cv.wait(lock, [&] { return job.has_value() || stopping; });
            if (stopping) return;
            const coach::Question q = std::move(*job);
            const std::uint64_t id = jobId;
            job.reset();
            lock.unlock();
            coach::Advice advice = coach::advise(q);
            lock.lock();
            done = std::move(advice);
            doneId = id;
            cv.notify_all();
        }
    }

    std::mutex m;
    std::condition_variable cv;
    std::thread thread;
    std::optional<coach::Question> job;
    std::uint64_t jobId = 0;
    std::optional<coach::Advice> done;
    std::uint64_t doneId = 0;
    bool stopping = false;
};

VORLAN_PER_TABLE Worker worker;

// The decision that waits, as the main thread keeps it.
struct Open {
    bool active = false;
    coach::Question question;
    std::vector<Place> places;
    std::uint64_t id = 0;
    bool asked = false;
    bool shown = false;
    coach::Advice advice;
    Wimdows::SavedArea underPicture;
    Wimdows::SavedArea underLine;
};
VORLAN_PER_TABLE Open open;
VORLAN_PER_TABLE std::uint64_t lastId = 0;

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
    const layout::Box& b = layout::TIP_LINE;
    open.underLine = Wimdows::SaveArea(b.x0, b.y0, b.x1, b.y1);
    const std::string line = fitted(open.advice.line);
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    Wimdows::GetTextSize(line.c_str(), 1, width, height);
    Wimdows::SetFont(1, LINE_COLOR);
    Wimdows::Text(line.c_str(), (b.x0 + b.x1 - static_cast<std::int32_t>(width)) / 2, b.y0);
    Wimdows::UpdateWindow();
}

} // namespace

void begin(const coach::Question& q, const std::vector<Place>& places) {
    end();
    if (!settings::on(settings::TIPS)) return;
    open.active = true;
    open.question = q;
    open.places = places;
    open.id = ++lastId;
    open.asked = false;
    open.shown = false;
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
    worker.post(open.question, open.id);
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
    if (open.asked && !open.shown && worker.take(open.id, open.advice)) showAdvice();
    return open.asked && !open.shown;
}

void end() {
    accepting = false;
    pressed = false;
    if (!open.active) return;
    open.active = false;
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
    if (open.active && open.asked) worker.await(open.id);
}

} // namespace tip

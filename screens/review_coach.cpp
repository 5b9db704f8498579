// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/review_coach.h"

#include "game/coach_review.h"
#include "screens/review.h"

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace reviewcoach {
namespace {

std::string keyOf(const fileSystem::DealRecord& d) {
    return d.game + "#" + std::to_string(d.number) + "#" + d.time;
}

std::string points(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", std::fabs(v) < 0.05 ? 0.0 : v);
    std::string s = text;
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}

// One deal's marks worked out at a time, beside the review; the finished ones are kept.
class Marks {
  public:
    ~Marks() {
        stop = true;
        if (worker.joinable()) worker.join();
    }

    // The marks of a deal once they are done; starts them when nothing is being worked out.
    const coach::DealReview* of(const fileSystem::DealRecord& d, std::size_t& done,
                                std::size_t& total) {
        const std::lock_guard<std::mutex> lock(m);
        const std::string key = keyOf(d);
        if (const auto it = finished.find(key); it != finished.end()) return &it->second;
        if (busyKey != key && !busy) start(d, key);
        done = progress.load();
        total = decisions;
        return nullptr;
    }

    void await() {
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [&] { return !busy; });
    }

  private:
    void start(const fileSystem::DealRecord& d, const std::string& key) {
        if (worker.joinable()) worker.join();
        busy = true;
        busyKey = key;
        progress = 0;
        decisions = coach::decisionsOf(d);
        worker = std::thread([this, d, key] {
            coach::DealReview r = coach::reviewDeal(d, &progress, &stop);
            const std::lock_guard<std::mutex> lock(m);
            if (!stop) finished[key] = std::move(r);
            busy = false;
            busyKey.clear();
            cv.notify_all();
        });
    }

    std::mutex m;
    std::condition_variable cv;
    std::thread worker;
    std::map<std::string, coach::DealReview> finished;
    std::string busyKey;
    bool busy = false;
    std::atomic<std::size_t> progress{0};
    std::size_t decisions = 0;
    std::atomic<bool> stop{false};
};

Marks marks;

} // namespace

void install() {
    review::useAnnotation(remark);
}

std::string remark(const fileSystem::DealRecord& deal, const std::vector<review::Step>& steps,
                   std::size_t shown) {
    std::size_t done = 0;
    std::size_t total = 0;
    const coach::DealReview* f = marks.of(deal, done, total);
    if (shown == 0) return FAIR_PLAY;
    if (f == nullptr)
        return "De coach rekent: " + std::to_string(done) + " van " + std::to_string(total) +
               " beslissingen";
    if (shown >= steps.size()) {
        return "Verwacht verlies door jouw keuzes: " + points(f->totalLoss) + " punten";
    }
    for (const coach::Mark& m : f->marks) {
        if (m.step != shown - 1) continue;
        if (m.same) return "Coach: ook " + m.advice;
        return "Coach: " + m.advice + " \x97 kost " + points(m.loss) + " punten" +
               (m.biggest ? " (grootste verlies)" : "");
    }
    return {};
}

void awaitMarks() {
    marks.await();
}

} // namespace reviewcoach

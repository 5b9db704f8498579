// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/review_coach.h"

#include "coach/open.h"
#include "coach/review.h"
#include "game/pertable.h"
#include "panels/review.h"

#include "persistence/coachmarks.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace reviewcoach {
namespace {

std::string keyOf(const fileSystem::DealRecord& d) {
    return fileSystem::dealKey(d.game, d.number, d.time);
}

// The search for what open hands make gives up after this many positions (a second or two in
// the background); a deal it cannot settle is shown without the figure.
constexpr std::uint64_t OPEN_HAND_NODES = 8'000'000;

coach::DealReview fromStore(const fileSystem::DealMarks& stored) {
    coach::DealReview r;
    r.totalLoss = stored.totalLoss;
    r.openTricks = stored.openTricks;
    for (const fileSystem::StoredMark& s : stored.marks) {
        coach::Mark m;
        m.step = s.step;
        m.advice = s.coach;
        m.chosen = s.human;
        m.loss = s.loss;
        m.same = s.loss <= 0;
        r.marks.push_back(std::move(m));
    }
    coach::markBiggest(r);
    return r;
}

fileSystem::DealMarks toStore(const fileSystem::DealRecord& d, const coach::DealReview& r) {
    fileSystem::DealMarks stored;
    stored.game = d.game;
    stored.number = d.number;
    stored.time = d.time;
    stored.totalLoss = r.totalLoss;
    stored.openTricks = r.openTricks;
    for (const coach::Mark& m : r.marks)
        stored.marks.push_back({static_cast<std::uint32_t>(m.step), m.loss, m.advice, m.chosen});
    return stored;
}

// The marks of the deals, worked out one at a time on a thread of their own, a deal of the open
// review before the deals still waiting from the table. Each is stored in "coach.txt" once done,
// and the stored ones are read from there, so no deal is worked out twice.
class Marks {
  public:
    ~Marks() { end(); }

    // Stops the thread and lets go of the deals in line; a later review works them out.
    void end() {
        {
            const std::lock_guard<std::mutex> lock(m);
            stop = true;
        }
        cv.notify_all();
        if (worker.joinable()) worker.join();
        const std::lock_guard<std::mutex> lock(m);
        waiting.clear();
        stop = false;
        idle.notify_all();
    }

    // The marks of a deal once they are known; until then the deal is first in line, and done
    // and total tell how far it is.
    const coach::DealReview* of(const fileSystem::DealRecord& d, std::size_t& done,
                                std::size_t& total) {
        std::unique_lock<std::mutex> lock(m);
        load();
        const std::string key = keyOf(d);
        if (const auto it = known.find(key); it != known.end()) return &it->second;
        if (busyKey == key) {
            done = progress.load();
            total = decisions;
            return nullptr;
        }
        const auto at = std::find_if(waiting.begin(), waiting.end(),
                                     [&](const Job& j) { return keyOf(j.deal) == key; });
        if (at == waiting.end() || at != waiting.begin()) {
            if (at != waiting.end()) waiting.erase(at);
            waiting.push_front({d, fileSystem::marksPath()});
            begin(lock);
        }
        done = 0;
        total = coach::decisionsOf(d);
        return nullptr;
    }

    // A deal just played: its marks are worked out behind the game.
    void later(const fileSystem::DealRecord& d) {
        std::unique_lock<std::mutex> lock(m);
        waiting.push_back({d, fileSystem::marksPath()});
        begin(lock);
    }

    void await() {
        std::unique_lock<std::mutex> lock(m);
        idle.wait(lock, [&] { return waiting.empty() && busyKey.empty(); });
    }

  private:
    struct Job {
        fileSystem::DealRecord deal;
        std::string path; // where its marks go: the folder may change between tests
    };

    // The stored marks of the folder in use, read again whenever the file is another or has
    // changed since it was read: a finished deal's block is taken from it like the others.
    void load() {
        const std::string path = fileSystem::marksPath();
        struct stat st {};
        const bool exists = ::stat(path.c_str(), &st) == 0;
        const FileSeen now{path, exists ? st.st_ino : 0, exists ? st.st_size : -1,
                           exists ? st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec : 0};
        if (now.path == seen.path && now.inode == seen.inode && now.size == seen.size &&
            now.changed == seen.changed)
            return;
        seen = now;
        known.clear();
        for (const fileSystem::DealMarks& d : fileSystem::readMarks(path).deals)
            known.emplace(fileSystem::dealKey(d.game, d.number, d.time), fromStore(d));
    }

    void begin(std::unique_lock<std::mutex>& lock) {
        if (!worker.joinable()) worker = std::thread([this] { work(); });
        lock.unlock();
        cv.notify_all();
    }

    void work() {
        // The marks give way to the game: the solvers this thread starts share its low priority.
        if (::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), BACKGROUND_NICE) != 0) {
            // Then they run at the game's own priority.
        }
        std::unique_lock<std::mutex> lock(m);
        for (;;) {
            if (waiting.empty()) idle.notify_all();
            cv.wait(lock, [&] { return stop || !waiting.empty(); });
            if (stop) return;
            const Job job = std::move(waiting.front());
            waiting.pop_front();
            load();
            const std::string key = keyOf(job.deal);
            if (job.path == seen.path && known.count(key) > 0) continue;
            busyKey = key;
            progress = 0;
            decisions = coach::decisionsOf(job.deal);
            lock.unlock();
            coach::DealReview r = coach::reviewDeal(job.deal, &progress, &stop);
            if (!stop) r.openTricks = coach::openHandTricks(job.deal, OPEN_HAND_NODES);
            // A deal cut short by the end of the program is worked out by a later review.
            const bool whole = !stop;
            if (whole) fileSystem::appendMarks(job.path, toStore(job.deal, r));
            lock.lock();
            if (whole && job.path == seen.path) known[key] = r;
            busyKey.clear();
        }
    }

    static constexpr int BACKGROUND_NICE = 10;
    std::mutex m;
    std::condition_variable cv;
    std::condition_variable idle;
    std::thread worker;
    struct FileSeen {
        std::string path;
        ino_t inode = 0;
        off_t size = -1;
        long long changed = 0; // the time of its last change, in nanoseconds
    };
    FileSeen seen{"", 0, -2, 0}; // the file the known marks came from, as it was then
    std::map<std::string, coach::DealReview> known;
    std::deque<Job> waiting;
    std::string busyKey;
    std::atomic<std::size_t> progress{0};
    std::size_t decisions = 0;
    std::atomic<bool> stop{false};
};

VORLAN_PER_TABLE Marks marks;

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
        const std::string loss = coach::decimal(f->totalLoss) + " punten";
        if (!f->openTricks) return "Verwacht verlies door jouw keuzes: " + loss;
        // Both figures share the one line beside the hands, so the words are fewer.
        return "Verwacht verlies: " + loss +
               " \x97 met open kaarten: " + std::to_string(*f->openTricks) + " slagen";
    }
    for (const coach::Mark& m : f->marks) {
        if (m.step != shown - 1) continue;
        if (m.same) return "Coach: ook " + m.advice;
        return "Coach: " + m.advice + " \x97 kost " + coach::decimal(m.loss) + " punten" +
               (m.biggest ? " (grootste verlies)" : "");
    }
    return {};
}

void markLater(const fileSystem::DealRecord& deal) {
    marks.later(deal);
}

void stopMarks() {
    marks.end();
}

void awaitMarks() {
    marks.await();
}

} // namespace reviewcoach

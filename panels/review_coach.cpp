// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/review_coach.h"

#include "coach/open.h"
#include "coach/review.h"
#include "game/pertable.h"
#include "panels/review.h"

#include "persistence/coachmarks.h"
#include "persistence/settings.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace reviewcoach {
namespace {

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
    std::vector<fileSystem::StoredMark> marks;
    for (const coach::Mark& m : r.marks)
        marks.push_back({static_cast<std::uint32_t>(m.step), m.loss, m.advice, m.chosen});
    return fileSystem::marksOf(d, std::move(marks), r.totalLoss, r.openTricks);
}

using Review = std::shared_ptr<const coach::DealReview>;

// The marks of the deals, worked out one at a time on a thread of their own, a deal of the open
// review before the deals still waiting from the table. Each is stored in "coach.txt" once done,
// and the stored ones are read from there, so no deal is worked out twice. A deal worked out in
// this run is kept whether or not its block could be stored: it is never worked out again, even
// when the file cannot be read back (too long, foreign, on a full disk).
class Marks {
  public:
    ~Marks() { end(); }

    // Stops the thread and lets go of the deals in line; a later review works them out.
    void end() {
        {
            const std::lock_guard<std::mutex> lock(m);
            stop = true;
            jobStop = true;
        }
        cv.notify_all();
        if (worker.joinable()) worker.join();
        const std::lock_guard<std::mutex> lock(m);
        waiting.clear();
        stop = false;
        idle.notify_all();
    }

    // The marks of a deal once they are known; until then the deal is first in line, and done
    // and total tell how far it is. What is handed out stays whole however the marks change.
    Review of(const fileSystem::DealRecord& d, std::size_t& done, std::size_t& total) {
        std::unique_lock<std::mutex> lock(m);
        const std::string key = fileSystem::dealKey(d);
        if (const Review r = knownOf(where(), key)) return r;
        if (busy.key == key) {
            done = progress.load();
            total = decisions;
            return nullptr;
        }
        const auto at = std::find_if(waiting.begin(), waiting.end(),
                                     [&](const Job& j) { return j.key == key; });
        if (at == waiting.end() || at != waiting.begin()) {
            const bool fromTable = at != waiting.end() && at->fromTable;
            if (at != waiting.end()) waiting.erase(at);
            waiting.push_front({d, key, where(), fromTable});
            begin(lock);
        }
        done = 0;
        total = coach::decisionsOf(d);
        return nullptr;
    }

    // A deal just played: its marks are worked out behind the game.
    void later(const fileSystem::DealRecord& d) {
        std::unique_lock<std::mutex> lock(m);
        waiting.push_back({d, fileSystem::dealKey(d), where(), true});
        begin(lock);
    }

    // The review of a deal has closed: what was worked out only for it stops.
    void leave(const fileSystem::DealRecord& d) {
        const std::lock_guard<std::mutex> lock(m);
        const std::string key = fileSystem::dealKey(d);
        std::erase_if(waiting, [&](const Job& j) { return j.key == key && !j.fromTable; });
        if (busy.key == key && !busy.fromTable) jobStop = true;
        idle.notify_all();
    }

    void await() {
        std::unique_lock<std::mutex> lock(m);
        idle.wait(lock, [&] { return waiting.empty() && busy.key.empty(); });
    }

  private:
    struct Job {
        fileSystem::DealRecord deal;
        std::string key;
        std::string path;       // where its marks go: the folder may change between tests
        bool fromTable = false; // a deal just played, worked out whether or not it is reviewed
    };

    // Where the marks of the folder in use are, whatever folder the program is in later.
    static std::string where() {
        const std::string path = fileSystem::marksPath();
        std::error_code error;
        const std::filesystem::path full = std::filesystem::absolute(path, error);
        return error ? path : full.string();
    }

    // The marks of a deal: worked out in this run, or else stored in the file at path.
    Review knownOf(const std::string& path, const std::string& key) {
        // Another folder has marks of its own.
        if (path != workedIn) worked.clear();
        workedIn = path;
        if (const auto it = worked.find(key); it != worked.end()) return it->second;
        return storedOf(path, key);
    }

    // The stored marks of one deal, read again only when the file is another or has changed
    // since, or another deal is asked for: only that deal's block is held, whatever the file's
    // size.
    Review storedOf(const std::string& path, const std::string& key) {
        struct stat st {};
        const bool exists = ::stat(path.c_str(), &st) == 0;
        const FileSeen now{path, exists ? st.st_ino : 0, exists ? st.st_size : -1,
                           exists ? st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec : 0};
        if (now == seen && key == storedKey) return stored;
        seen = now;
        storedKey = key;
        bool found = false;
        const fileSystem::MarksFile f = fileSystem::readMarks(
            path, [&](const auto& d) { return !found && (found = fileSystem::dealKey(d) == key); });
        stored = f.deals.empty() ? nullptr
                                 : std::make_shared<const coach::DealReview>(fromStore(f.deals[0]));
        return stored;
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
            // Only the job's own path: the thread never asks where the files are, which may be
            // going away as the program ends.
            if (knownOf(job.path, job.key) != nullptr) continue;
            busy = {job.key, job.fromTable};
            progress = 0;
            decisions = coach::decisionsOf(job.deal);
            jobStop = stop.load();
            lock.unlock();
            coach::DealReview r = coach::reviewDeal(job.deal, &progress, &jobStop);
            if (!jobStop) r.openTricks = coach::openHandTricks(job.deal, OPEN_HAND_NODES);
            // A deal cut short (the program ends, its review closed) is worked out by a later
            // review; a whole one is stored, and kept for this run even when that fails.
            const bool whole = !jobStop;
            if (whole) fileSystem::appendMarks(job.path, toStore(job.deal, r));
            lock.lock();
            if (whole && job.path == workedIn)
                worked[job.key] = std::make_shared<const coach::DealReview>(std::move(r));
            busy = {};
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
        bool operator==(const FileSeen&) const = default;
    };
    FileSeen seen{"", 0, -2, 0}; // the file the stored marks came from, as it was then
    std::string storedKey;       // the deal they are of
    Review stored;
    std::map<std::string, Review> worked; // worked out in this run, stored or not
    std::string workedIn;                 // for the marks of that file
    std::deque<Job> waiting;
    struct Busy {
        std::string key;
        bool fromTable = false;
    } busy;
    std::atomic<std::size_t> progress{0};
    std::size_t decisions = 0;
    std::atomic<bool> stop{false};
    std::atomic<bool> jobStop{false}; // the deal under way is no longer wanted
};

VORLAN_PER_TABLE Marks marks;

// A mark in words: what the coach chose, and what the human's choice cost when it cost anything.
std::string markLine(const coach::Mark& m) {
    if (m.chosen == m.advice) return "Coach: ook " + m.advice;
    if (m.same) return "Coach: " + m.chosen + " is ook goed, net als " + m.advice;
    return "Coach: " + m.advice + " \x97 kost " + coach::decimal(m.loss) + " punten" +
           (m.biggest ? " (grootste verlies)" : "");
}

// The deal's total, with the mark of its last step in front when that step has one.
std::string totalLine(const coach::DealReview& f, const coach::Mark* last) {
    const std::string loss = coach::decimal(f.totalLoss) + " punten";
    if (last != nullptr) return markLine(*last) + "; verwacht verlies: " + loss;
    if (!f.openTricks) return "Verwacht verlies door jouw keuzes: " + loss;
    // Both figures share the one line beside the hands, so the words are fewer.
    return "Verwacht verlies: " + loss +
           " \x97 met open kaarten: " + std::to_string(*f.openTricks) + " slagen";
}

// The coach's marks and the review's remarks on them are the coach's: with its tips switched
// off, the review works none out and shows none.
bool coachOn() {
    return settings::on(settings::TIPS);
}

} // namespace

void install() {
    review::useAnnotation(remark, leave);
}

std::string remark(const fileSystem::DealRecord& deal, const std::vector<review::Step>& steps,
                   std::size_t shown) {
    if (!coachOn() || steps.empty()) return shown == 0 ? FAIR_PLAY : "";
    std::size_t done = 0;
    std::size_t total = 0;
    // Asked as the review opens, so that the marks are worked out while the player looks.
    const Review f = marks.of(deal, done, total);
    if (shown == 0) return FAIR_PLAY;
    if (f == nullptr)
        return "De coach rekent: " + std::to_string(done) + " van " + std::to_string(total) +
               " beslissingen";
    const std::size_t step = std::min(shown, steps.size()) - 1;
    const auto m = std::find_if(f->marks.begin(), f->marks.end(),
                                [&](const coach::Mark& k) { return k.step == step; });
    const coach::Mark* mark = m != f->marks.end() ? &*m : nullptr;
    if (shown >= steps.size()) return totalLine(*f, mark);
    return mark != nullptr ? markLine(*mark) : std::string();
}

void leave(const fileSystem::DealRecord& deal) {
    marks.leave(deal);
}

void markLater(const fileSystem::DealRecord& deal) {
    if (coachOn()) marks.later(deal);
}

void stopMarks() {
    marks.end();
}

void awaitMarks() {
    marks.await();
}

} // namespace reviewcoach

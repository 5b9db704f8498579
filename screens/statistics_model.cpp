// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/statistics_model.h"

#include <algorithm>
#include <functional>
#include <set>
#include <unordered_set>

namespace statistics {
namespace {

bool declares(const fileSystem::DealRecord& d, std::uint32_t seat) {
    return std::find(d.declarers.begin(), d.declarers.end(), seat) != d.declarers.end();
}

std::size_t hashOf(const std::string& s) {
    return std::hash<std::string>{}(s);
}

} // namespace

void Figures::count(const fileSystem::DealRecord& d) {
    Figures& f = *this;
    if (d.practice || d.again) return;
    if (fileSystem::takeBacks(d) > 0) {
        ++f.takenBack;
        return;
    }
    ++f.deals;
    f.points += d.points[0];
    std::array<bool, 11> bidNow{};
    for (const fileSystem::HistoryBid& b : d.bids)
        if (b.seat == 0 && b.level == 0 && b.mode != game::PAS && b.mode != game::WACHT &&
            b.mode < bidNow.size())
            bidNow[b.mode] = true;
    for (std::size_t m = 0; m < bidNow.size(); ++m)
        f.own[m].bid += bidNow[m] ? 1U : 0U;
    if (d.mode == game::PAS) return;
    for (std::uint32_t seat = 0; seat < 4; ++seat) {
        if (!declares(d, seat)) continue;
        const std::uint32_t win = made(d, seat) ? 1 : 0;
        ++f.seats[seat].played;
        f.seats[seat].made += win;
        if (seat == 0 && d.mode < f.own.size()) {
            ++f.own[d.mode].played;
            f.own[d.mode].made += win;
        }
    }
}

void Figures::count(const fileSystem::GameResult& r) {
    Figures& f = *this;
    // A game finished again from an older save counts once, as it first ended.
    if (r.practice || (!r.game.empty() && !ended_.insert(hashOf(r.game)).second)) return;
    const std::int32_t total = r.totals[0];
    f.best = f.anyGame ? std::max(f.best, total) : total;
    f.worst = f.anyGame ? std::min(f.worst, total) : total;
    f.anyGame = true;
    for (Games* g : {&f.all, r.strong ? &f.strong : &f.builtIn}) {
        ++g->played;
        g->won += r.won ? 1U : 0U;
    }
    const bool sameRun = f.run == 0 || (f.run > 0) == r.won;
    f.run = sameRun ? f.run + (r.won ? 1 : -1) : (r.won ? 1 : -1);
    f.recent.push_back(total);
    if (f.recent.size() > CHART_GAMES) f.recent.erase(f.recent.begin());
}

bool made(const fileSystem::DealRecord& deal, std::uint32_t seat) {
    return seat < 4 && declares(deal, seat) && deal.points[seat] > 0;
}

Figures figures(const fileSystem::History& history) {
    Figures f;
    for (const fileSystem::DealRecord& d : history.deals)
        f.count(d);
    for (const fileSystem::GameResult& r : history.results)
        f.count(r);
    return f;
}

void CoachTally::deal(const fileSystem::DealRecord& d) {
    if (!d.practice && fileSystem::takeBacks(d) == 0)
        deals_.push_back({hashOf(fileSystem::dealKey(d)), hashOf(d.game)});
}

void CoachTally::marks(const fileSystem::DealMarks& m) {
    if (!m.marks.empty()) loss_.emplace(hashOf(fileSystem::dealKey(m)), m.totalLoss);
}

Coaching CoachTally::result() const {
    Coaching c;
    std::set<std::size_t> games;
    std::array<double, 2> sums{};
    for (auto d = deals_.rbegin(); d != deals_.rend(); ++d) {
        const auto m = loss_.find(d->key);
        if (m == loss_.end()) continue;
        if (games.insert(d->game).second && games.size() > 2 * COACHED_GAMES) break;
        const bool late = games.size() <= COACHED_GAMES;
        Span& span = late ? c.latest : c.earlier;
        span.games = static_cast<std::uint32_t>(games.size()) - (late ? 0 : COACHED_GAMES);
        ++span.deals;
        sums[late ? 0 : 1] += m->second;
    }
    c.latest.loss = c.latest.deals == 0 ? 0 : sums[0] / c.latest.deals;
    c.earlier.loss = c.earlier.deals == 0 ? 0 : sums[1] / c.earlier.deals;
    return c;
}

Coaching coaching(const fileSystem::History& history, const fileSystem::MarksFile& marks) {
    CoachTally t;
    for (const fileSystem::DealMarks& m : marks.deals)
        t.marks(m);
    for (const fileSystem::DealRecord& d : history.deals)
        t.deal(d);
    return t.result();
}

std::vector<const fileSystem::DealRecord*> latest(const fileSystem::History& history,
                                                  std::size_t most) {
    std::vector<const fileSystem::DealRecord*> list;
    for (auto it = history.deals.rbegin(); it != history.deals.rend() && list.size() < most; ++it)
        list.push_back(&*it);
    return list;
}

Reader::Reader(std::string historyPath, std::string marksPath)
    : historyPath_(std::move(historyPath)), marksPath_(std::move(marksPath)) {}

void Reader::restartHistory() {
    history_ = {};
    figures_ = {};
    coach_.forgetDeals();
    latest_.clear();
    skipped_ = 0;
    cut_ = 0;
    foreign_ = false;
}

void Reader::readOn(const std::atomic<bool>* stop) {
    if (!fileSystem::readsOn(marksPath_, marks_)) {
        marks_ = {};
        coach_.forgetMarks();
    }
    fileSystem::readMarksOn(
        marksPath_, marks_, [&](fileSystem::DealMarks&& m) { coach_.marks(m); }, stop);
    if (!fileSystem::readsOn(historyPath_, history_)) restartHistory();
    const fileSystem::Blocks b = fileSystem::readHistoryOn(
        historyPath_, history_,
        [&](fileSystem::DealRecord&& d) {
            figures_.count(d);
            coach_.deal(d);
            latest_.push_back(std::move(d));
            if (latest_.size() > LISTED) latest_.pop_front();
        },
        [&](fileSystem::GameResult&& r) { figures_.count(r); }, stop);
    // The blocks cut off at the end of the last reading are read again by this one.
    skipped_ = skipped_ - cut_ + b.skipped;
    cut_ = history_.cut;
    foreign_ = b.foreign;
}

Page Reader::page() const {
    Page p;
    p.figures = figures_;
    p.coaching = coach_.result();
    p.latest.assign(latest_.rbegin(), latest_.rend());
    p.skipped = skipped_;
    p.foreign = foreign_;
    return p;
}

} // namespace statistics

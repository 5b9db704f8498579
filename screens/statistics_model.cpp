// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/statistics_model.h"

#include <algorithm>
#include <map>
#include <set>

namespace statistics {
namespace {

bool declares(const fileSystem::DealRecord& d, std::uint32_t seat) {
    return std::find(d.declarers.begin(), d.declarers.end(), seat) != d.declarers.end();
}

void countDeal(const fileSystem::DealRecord& d, Figures& f) {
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

void countGame(const fileSystem::GameResult& r, Figures& f) {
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

} // namespace

bool made(const fileSystem::DealRecord& deal, std::uint32_t seat) {
    return seat < 4 && declares(deal, seat) && deal.points[seat] > 0;
}

Figures figures(const fileSystem::History& history) {
    Figures f;
    for (const fileSystem::DealRecord& d : history.deals)
        if (!d.practice && !d.again) countDeal(d, f);
    // A game finished again from an older save counts once, as it first ended.
    std::set<std::string> ended;
    for (const fileSystem::GameResult& r : history.results)
        if (!r.practice && (r.game.empty() || ended.insert(r.game).second)) countGame(r, f);
    return f;
}

Coaching coaching(const fileSystem::History& history, const fileSystem::MarksFile& marks) {
    std::map<std::string, const fileSystem::DealMarks*> stored;
    for (const fileSystem::DealMarks& m : marks.deals)
        if (!m.marks.empty()) stored.emplace(fileSystem::dealKey(m.game, m.number, m.time), &m);
    Coaching c;
    std::set<std::string> games;
    std::array<double, 2> sums{};
    for (auto d = history.deals.rbegin(); d != history.deals.rend(); ++d) {
        const auto m = stored.find(fileSystem::dealKey(d->game, d->number, d->time));
        if (d->practice || m == stored.end()) continue;
        if (games.insert(d->game).second && games.size() > 2 * COACHED_GAMES) break;
        const bool late = games.size() <= COACHED_GAMES;
        Span& span = late ? c.latest : c.earlier;
        span.games = static_cast<std::uint32_t>(games.size()) - (late ? 0 : COACHED_GAMES);
        ++span.deals;
        sums[late ? 0 : 1] += m->second->totalLoss;
    }
    c.latest.loss = c.latest.deals == 0 ? 0 : sums[0] / c.latest.deals;
    c.earlier.loss = c.earlier.deals == 0 ? 0 : sums[1] / c.earlier.deals;
    return c;
}

std::vector<const fileSystem::DealRecord*> latest(const fileSystem::History& history,
                                                  std::size_t most) {
    std::vector<const fileSystem::DealRecord*> list;
    for (auto it = history.deals.rbegin(); it != history.deals.rend() && list.size() < most; ++it)
        list.push_back(&*it);
    return list;
}

} // namespace statistics

// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/statistics_model.h"

#include <algorithm>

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
        if (!d.practice) countDeal(d, f);
    for (const fileSystem::GameResult& r : history.results)
        if (!r.practice) countGame(r, f);
    return f;
}

std::vector<const fileSystem::DealRecord*> latest(const fileSystem::History& history,
                                                  std::size_t most) {
    std::vector<const fileSystem::DealRecord*> list;
    for (auto it = history.deals.rbegin(); it != history.deals.rend() && list.size() < most; ++it)
        list.push_back(&*it);
    return list;
}

} // namespace statistics

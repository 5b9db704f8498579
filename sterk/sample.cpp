// SPDX-License-Identifier: GPL-3.0-or-later
// The strong player's exact sampler: the unseen cards dealt among the places that may hold them,
// every layout that agrees with the seat's knowledge equally likely.
#include "sterk/view.h"

#include <algorithm>

namespace sterk {
namespace {

constexpr std::uint32_t HIDDEN = 4;

// n! for every count of cards a group can have.
const std::array<double, 53>& factorials() {
    static const std::array<double, 53> f = [] {
        std::array<double, 53> t{};
        t[0] = 1;
        for (std::size_t i = 1; i < t.size(); ++i)
            t[i] = t[i - 1] * static_cast<double>(i);
        return t;
    }();
    return f;
}

// Calls fn(split, ways) for every way to share n cards among the allowed places with room, ways
// being the number of distinct hands each such split gives (n! over the product of the parts').
template <typename Fn>
void forEachSplit(std::uint32_t n, std::uint8_t places, const std::array<std::uint8_t, 5>& left,
                  Fn fn) {
    std::array<std::uint8_t, 5> split{};
    const auto& f = factorials();
    const auto walk = [&](auto& self, std::uint32_t place, std::uint32_t rest, double ways) {
        if (place == 5) {
            if (rest == 0) fn(split, ways);
            return;
        }
        if ((places >> place & 1) == 0) {
            split[place] = 0;
            self(self, place + 1, rest, ways);
            return;
        }
        const std::uint32_t most = std::min<std::uint32_t>(rest, left[place]);
        for (std::uint32_t k = 0; k <= most; ++k) {
            split[place] = static_cast<std::uint8_t>(k);
            self(self, place + 1, rest - k, ways / f[k]);
        }
    };
    walk(walk, 0, n, f[n]);
}

} // namespace

Sampler::Sampler(const Seen& seen) : base(seen.now) {
    for (std::uint32_t s = 0; s < 4; ++s) {
        base.hand[s] |= seen.known[s];
        const std::uint32_t k = cardCount(base.hand[s]);
        room[s] = static_cast<std::uint8_t>(seen.handSize[s] > k ? seen.handSize[s] - k : 0);
    }
    room[HIDDEN] = static_cast<std::uint8_t>(seen.hiddenGone);
    for (Mask m = seen.unseen; m != 0; m &= m - 1) {
        const auto b = static_cast<std::uint8_t>(__builtin_ctzll(m));
        std::uint8_t places = room[HIDDEN] > 0 ? std::uint8_t{1u << HIDDEN} : std::uint8_t{0};
        for (std::uint32_t s = 0; s < 4; ++s)
            if ((seen.barred[s] >> b & 1) == 0 && room[s] > 0)
                places = static_cast<std::uint8_t>(places | 1u << s);
        auto g = std::find_if(groups.begin(), groups.end(),
                              [&](const Group& x) { return x.places == places; });
        if (g == groups.end()) g = groups.insert(groups.end(), Group{{}, places});
        g->cards.push_back(b);
    }
    // The most restricted groups first: their splits are the fewest.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        return __builtin_popcount(a.places) < __builtin_popcount(b.places);
    });
    count(0, room);
}

std::uint64_t Sampler::keyOf(std::size_t group, const Room& left) {
    std::uint64_t k = group;
    for (std::uint8_t r : left)
        k = k << 6 | r;
    return k;
}

// The layouts that deal groups group.. into exactly the room left, counted once for the draws.
double Sampler::count(std::size_t group, const Room& left) {
    if (group == groups.size())
        return std::all_of(left.begin(), left.end(), [](std::uint8_t r) { return r == 0; }) ? 1.0
                                                                                            : 0.0;
    const std::uint64_t key = keyOf(group, left);
    if (const auto it = counted.find(key); it != counted.end()) return it->second;
    double total = 0;
    const Group& g = groups[group];
    if (group + 1 == groups.size()) {
        // The last group must fill the room left exactly, in n! over the parts' ways.
        const auto& f = factorials();
        std::uint32_t fills = 0;
        total = f[g.cards.size()];
        for (std::uint32_t p = 0; p < PLACES; ++p) {
            if ((g.places >> p & 1) == 0 && left[p] != 0) total = 0;
            fills += (g.places >> p & 1) != 0 ? left[p] : 0u;
            total /= f[(g.places >> p & 1) != 0 ? left[p] : 0u];
        }
        if (fills != g.cards.size()) total = 0;
        counted.emplace(key, total);
        return total;
    }
    forEachSplit(static_cast<std::uint32_t>(g.cards.size()), g.places, left,
                 [&](const Room& split, double ways) {
                     Room next = left;
                     for (std::uint32_t p = 0; p < PLACES; ++p)
                         next[p] = static_cast<std::uint8_t>(next[p] - split[p]);
                     total += ways * count(group + 1, next);
                 });
    counted.emplace(key, total);
    return total;
}

double Sampler::completions(std::size_t group, const Room& left) const {
    if (group == groups.size())
        return std::all_of(left.begin(), left.end(), [](std::uint8_t r) { return r == 0; }) ? 1.0
                                                                                            : 0.0;
    const auto it = counted.find(keyOf(group, left));
    return it != counted.end() ? it->second : 0.0;
}

// The split of a group that `pick`, a share of the group's completions, falls on.
Sampler::Room Sampler::pickSplit(std::size_t group, const Room& left, double pick) const {
    const Group& g = groups[group];
    Room chosen{};
    bool found = false;
    forEachSplit(static_cast<std::uint32_t>(g.cards.size()), g.places, left,
                 [&](const Room& split, double ways) {
                     if (found) return;
                     Room next = left;
                     for (std::uint32_t q = 0; q < PLACES; ++q)
                         next[q] = static_cast<std::uint8_t>(next[q] - split[q]);
                     const double w = ways * completions(group + 1, next);
                     if (w <= 0) return;
                     chosen = split;
                     pick -= w;
                     found = pick < 0;
                 });
    return chosen;
}

Position Sampler::draw(std::mt19937_64& rng) const {
    Position p = base;
    Room left = room;
    // Knowledge no real deal can give has no layout: only the known cards are placed.
    if (completions(0, left) <= 0) return p;
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (std::size_t group = 0; group < groups.size(); ++group) {
        const Group& g = groups[group];
        Room chosen{};
        const double pick = unit(rng) * completions(group, left);
        if (group + 1 == groups.size()) {
            // The last group fills exactly the room that is left: the only split it has.
            for (std::uint32_t q = 0; q < PLACES; ++q)
                chosen[q] = (g.places >> q & 1) != 0 ? left[q] : std::uint8_t{0};
        } else {
            chosen = pickSplit(group, left, pick);
        }
        // Each split's cards are any of the group's, equally likely.
        std::vector<std::uint8_t> cards = g.cards;
        std::shuffle(cards.begin(), cards.end(), rng);
        std::size_t next = 0;
        for (std::uint32_t q = 0; q < PLACES; ++q) {
            for (std::uint32_t k = 0; k < chosen[q]; ++k, ++next)
                if (q < 4) p.hand[q] |= Mask{1} << cards[next];
            left[q] = static_cast<std::uint8_t>(left[q] - chosen[q]);
        }
    }
    return p;
}

} // namespace sterk

// SPDX-License-Identifier: GPL-3.0-or-later
// A recorded deal against the game's own rules: a block that breaks them was not written by a
// game that played by them, and it is neither counted, reviewed, coached nor played again.
#include "persistence/history.h"

#include "game/modes.h"
#include "game/trickrules.h"

#include <algorithm>
#include <numeric>

namespace fileSystem {
namespace {

constexpr std::int32_t TRICKS_IN_A_DEAL = 13;

bool packDealt(const game::CardAr& pack) {
    std::array<bool, 52> seen{};
    std::array<std::uint32_t, 4> perSeat{};
    for (const game::card& c : pack) {
        if (c.number < 1 || c.number > 13 || c.color > game::HART || c.dealed >= game::NOPLAYER)
            return false;
        const std::size_t key = static_cast<std::size_t>(c.color) * 13 + c.number - 1;
        if (seen[key]) return false;
        seen[key] = true;
        ++perSeat[c.dealed];
    }
    return std::all_of(perSeat.begin(), perSeat.end(), [](std::uint32_t n) { return n == 13; });
}

// The declaring seats come first, each once, and a contract has at least one.
bool declarersFit(const DealRecord& d) {
    std::size_t n = 0;
    while (n < d.declarers.size() && d.declarers[n] < game::NOPLAYER)
        ++n;
    if (std::any_of(d.declarers.begin() + static_cast<std::ptrdiff_t>(n), d.declarers.end(),
                    [](std::uint32_t s) { return s != game::NOPLAYER; }))
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::count(d.declarers.begin(), d.declarers.end(), d.declarers[i]) != 1) return false;
    return game::isContract(d.mode) == (n > 0);
}

bool nothingPlayed(const DealRecord& d) {
    const auto zero = [](const game::puntenAr& v) {
        return std::all_of(v.begin(), v.end(), [](std::int32_t x) { return x == 0; });
    };
    return d.tricksNeeded == 0 && d.tricks.empty() && zero(d.taken) && zero(d.points) &&
           std::all_of(d.thrown.begin(), d.thrown.end(),
                       [](std::uint32_t c) { return c == game::NOCARD; });
}

bool contractFits(const DealRecord& d) {
    if (!declarersFit(d)) return false;
    if (d.mode == game::PAS) return nothingPlayed(d);
    return game::isContract(d.mode) && d.mode <= game::SOLOSLIM && d.tricksNeeded >= 0 &&
           d.tricksNeeded <= TRICKS_IN_A_DEAL;
}

std::uint32_t firstLeader(const DealRecord& d) {
    if (d.mode == game::TROEL && d.declarers[1] < game::NOPLAYER) return d.declarers[1];
    return (d.dealer + 1) % 4;
}

// Before a misery every seat throws one card of its own away; no other contract throws any.
bool throwsFit(const DealRecord& d, game::CardAr& pack) {
    for (std::uint32_t seat = 0; seat < 4; ++seat) {
        const std::uint32_t c = d.thrown[seat];
        if (c == game::NOCARD && d.mode != game::MISERIE) continue;
        if (c >= pack.size() || d.mode != game::MISERIE || pack[c].dealed != seat) return false;
        pack[c].played = true;
    }
    return true;
}

// Each card by the seat in turn, following suit where it can, and the trick to its winner. Of a
// trick rebuilt from a save only its cards are known: each is still in the hand of the seat in
// turn.
bool trickFits(const DealRecord& d, const HistoryTrick& t, game::CardAr& pack, bool rebuilt) {
    for (std::uint32_t k = 0; k < 4; ++k) {
        const std::uint32_t c = t.cards[k];
        const std::uint32_t seat = (t.leader + k) % 4;
        if (c >= pack.size() || pack[c].dealed != seat || !game::inHand(pack[c]) ||
            (!rebuilt && !game::mayPlay(pack, seat, c, t.leader)))
            return false;
        pack[c].throwed = true;
    }
    const bool won = rebuilt || game::trickWinner(pack, d.trump, d.mode, t.leader) == t.winner;
    for (std::uint32_t c : t.cards) {
        pack[c].throwed = false;
        pack[c].played = true;
    }
    return won;
}

// Of a resumed deal the tricks before the first one listed may be left out, where the save did
// not tell them: their cards, in no trick and no throw line, went first, as many from every seat
// and no more than the tricks before the save. Returns how many tricks were left out, or -1.
std::int32_t leftOut(const DealRecord& d, game::CardAr& pack) {
    std::array<bool, 52> listed{};
    for (const std::uint32_t c : d.thrown)
        if (c < listed.size()) listed[c] = true;
    for (const HistoryTrick& t : d.tricks)
        for (const std::uint32_t c : t.cards)
            if (c < listed.size()) listed[c] = true;
    std::array<std::uint32_t, 4> perSeat{};
    for (std::size_t i = 0; i < pack.size(); ++i) {
        if (listed[i]) continue;
        ++perSeat[pack[i].dealed];
        pack[i].played = true;
    }
    const std::uint32_t each = perSeat[0];
    if (std::any_of(perSeat.begin(), perSeat.end(), [&](std::uint32_t n) { return n != each; }))
        return -1;
    if (each > 0 && (!d.resumed || each > d.resumedTricks)) return -1;
    return static_cast<std::int32_t>(each);
}

bool playFits(const DealRecord& d) {
    game::CardAr pack = d.pack;
    for (game::card& c : pack)
        c.played = c.throwed = false;
    if (!throwsFit(d, pack)) return false;
    const std::int32_t before = leftOut(d, pack);
    const std::size_t thrown = d.mode == game::MISERIE ? 4 : 0;
    if (before < 0 ||
        4 * (d.tricks.size() + static_cast<std::size_t>(before)) + thrown != pack.size())
        return false;
    game::puntenAr taken{};
    // Of a resumed deal the tricks listed from before the save are rebuilt from it (a version
    // before this one rebuilt them without the rules), and the leader of the first one listed is
    // the save's; every other leader is the last winner.
    const auto told = static_cast<std::uint32_t>(before);
    const std::size_t rebuilt = d.resumed && d.resumedTricks > told ? d.resumedTricks - told : 0;
    if (rebuilt > d.tricks.size()) return false;
    std::uint32_t leader = firstLeader(d);
    for (std::size_t i = 0; i < d.tricks.size(); ++i) {
        const HistoryTrick& t = d.tricks[i];
        const bool free = d.resumed && i <= rebuilt;
        if ((t.leader != leader && !free) || t.leader >= 4 || t.winner >= 4 ||
            !trickFits(d, t, pack, i < rebuilt))
            return false;
        ++taken[t.winner];
        leader = t.winner;
    }
    // The tricks a resumed deal's save counted are its own: only their number is known.
    if (d.resumed)
        return std::accumulate(d.taken.begin(), d.taken.end(), 0) ==
               static_cast<std::int32_t>(d.tricks.size()) + before;
    return taken == d.taken;
}

} // namespace

bool followsTheRules(const DealRecord& d) {
    if (d.dealer >= 4 || d.bids.size() > MOST_BIDS || !packDealt(d.pack) || !contractFits(d))
        return false;
    return d.mode == game::PAS || playFits(d);
}

} // namespace fileSystem

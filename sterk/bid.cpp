// SPDX-License-Identifier: GPL-3.0-or-later
// The strong player's bid at its turn: layouts of the other 39 cards that agree with the bids
// heard so far, the later seats' bids on each layout by the built-in rules, and for every bid the
// hand could make the contract the auction then ends in, solved with all hands open. The bid
// with the best expected points under the game's scoring wins, among those made often enough.
#include "sterk/sterk.h"

#include "game/modes.h"
#include "sterk/bid.h"
#include "sterk/view.h"

#include <algorithm>
#include <chrono>

namespace sterk {
namespace {

constexpr std::uint32_t SUITS = 4;
// The thresholds, chosen by tournament (150,000 nodes a decision). Against the built-in player,
// 2,000 deals of seed 2001 with the seatings BSBS and SBSB, strong minus built-in points per
// deal-play (each within about 0.4 either way) and the share of the strong side's asks made:
// clang-format off
//   the bid before it heard the auction                  3.53 (81 %)
//   MIN_MAKE 0.6 / 0.7 / 0.8 / 0.9, MARGIN 1, no loss    3.44 (77 %) / 3.44 (78 %) / 3.53 (79 %) / 3.71 (82 %)
//   MARGIN 0.5 / 3, no loss                              3.25 (77 %) / 4.27 (85 %)
//   RULE_DECLARER_LOSS 1 / 2 / 3, MARGIN 1               4.35 (85 %) / 4.70 (88 %) / 4.76 (90 %)
//   loss 1 with MARGIN 2 / 3                             4.66 (89 %) / 4.84 (92 %)
//   loss 1 with MIN_MAKE 0.8                             4.36
//   loss 2 with MARGIN 2 (chosen)                        4.79 (91 %)
// Against the earlier strong player, 2,000 deals of seed 5001 with SOSO and OSOS, new minus old
// (each within about 0.28): MARGIN 2 / 1 / 0.5 gave -0.51 / -0.57 / -0.62 while later strong
// seats were expected to bid by the built-in rules; expecting them to ask only hands the rules
// rate at STRONG_ASK 4 or 5 tricks gave -0.29 / -0.28. The loss was in the layouts: an ask heard
// from a strong seat or the human said nothing of its hand, so passing looked worth 2.9 points
// where it brought 0.0. Taking such an asker to hold its suit (holdsAsk) at ASK_STRENGTH
// 10 / 12 / 14 / 16 / 18 gave +0.09 / +0.72 / +1.29 / +1.15 / +1.10; the card play reading it too
// (at 12) +1.34. Expecting later strong seats to ask by the same measure (at 14) instead of the
// rules' estimate added nothing (+0.75 against +0.72 with the askers read at 12, -0.28 without),
// so it was left out. MARGIN and MIN_MAKE were chosen before the askers were read.
// clang-format on
// MIN_MAKE_MISERY 0.8 and 0.95, and a misery looking four tricks ahead instead of three, bid no
// misery in these deals.
constexpr double MARGIN = 2.0;   // a contract must promise this much more than passing
constexpr double MIN_MAKE = 0.7; // and be made in this share of the layouts it is played in
constexpr double MIN_MAKE_MISERY = 0.95;
constexpr std::int32_t STRONG_ASK = 4;
// An ask goes on in the auction up to one of these levels (a lone asker's tricks).
constexpr std::int32_t LOWEST_LEVEL = game::FIRST_ASK_LEVEL - 1;
constexpr std::int32_t HIGHEST_LEVEL = 9;
// Draws of one seat's hand, and of a whole layout, before a layout that does not agree with the
// auction is taken as it is.
constexpr std::uint32_t HAND_TRIES = 2000;
constexpr std::uint32_t LAYOUT_TRIES = 20;

// What the seat knows of the table when its turn comes: the seats in bidding order, the bids
// heard from the seats before it, and the troel announced before the round.
struct Table {
    std::uint32_t me = 0;
    Mask mine = 0;
    std::vector<Heard> heard;
    std::array<std::uint32_t, 4> order{};
    std::array<bool, 4> shown{};
    std::array<Heard, 4> shownBid{};
    std::array<bool, 4> ruleSeat{};
    std::uint32_t troelHolder = game::NOPLAYER;
    std::uint32_t troelSuit = 0;
    game::modesEN highest = game::WACHT;
};

// Reads the auction heard before this seat's first bid into t; false for the bids of another
// deal, which already hold a bid of this seat.
bool readAuction(Table& t, const std::vector<Heard>& heard) {
    std::size_t i = 0;
    if (!heard.empty() && heard[0].mode == game::TROEL) {
        t.troelHolder = heard[0].seat;
        t.troelSuit = heard[0].suit;
        t.highest = game::TROEL;
        i = 1;
    }
    std::uint32_t first = t.me;
    bool any = false;
    for (; i < heard.size(); ++i) {
        const Heard& h = heard[i];
        if (h.level != 0 || h.seat >= 4 || t.shown[h.seat]) continue;
        if (h.seat == t.me) return false;
        if (!any) first = h.seat;
        any = true;
        t.shown[h.seat] = true;
        t.shownBid[h.seat] = h;
        t.highest = std::max(t.highest, h.mode);
    }
    t.heard = heard;
    for (std::uint32_t k = 0; k < 4; ++k)
        t.order[k] = (first + k) % 4;
    return true;
}

Table tableFor(Mask mine, std::uint32_t me) {
    Table t;
    t.me = me;
    t.mine = mine;
    if (!readAuction(t, auction())) {
        t = Table{};
        t.me = me;
        t.mine = mine;
        readAuction(t, {});
    }
    for (std::uint32_t s = 1; s < 4; ++s)
        t.ruleSeat[s] = s != me && t.shown[s] && !speeltSterk(s);
    return t;
}

// The troel's partner: the owner of the fourth ace, or with four aces of the highest heart the
// holder lacks.
std::uint32_t troelPartnerOf(const Position& p, std::uint32_t holder) {
    for (std::uint32_t suit = 0; suit < SUITS; ++suit)
        if ((p.hand[holder] >> (13 * suit + 12) & 1) == 0)
            for (std::uint32_t s = 0; s < 4; ++s)
                if ((p.hand[s] >> (13 * suit + 12) & 1) != 0) return s;
    for (std::uint32_t b = 13 * game::HART + 11;; --b)
        for (std::uint32_t s = 0; s < 4; ++s)
            if (s != holder && (p.hand[s] >> b & 1) != 0) return s;
}

// Whether the seat's first bid was an ask read as holding the suit: a strong seat's. The human's
// ask is not read: taking it to hold the suit made the strong seats worse against a human's seat
// bidding by the built-in rules.
bool readsAsk(const Table& t, std::uint32_t seat) {
    return t.shown[seat] && t.shownBid[seat].mode == game::VRAGEN && speeltSterk(seat);
}

// Whether a seat's hand agrees with the auction: it announced the troel exactly when it holds
// three aces or four, a seat bidding by the built-in rules showed the bids its hand makes, and a
// strong seat that asked holds the suit.
bool handAgrees(const Table& t, Mask hand, std::uint32_t seat) {
    std::uint32_t aces = 0;
    for (std::uint32_t suit = 0; suit < SUITS; ++suit)
        aces += (hand >> (13 * suit + 12) & 1) != 0 ? 1u : 0u;
    if ((aces >= 3) != (seat == t.troelHolder)) return false;
    if (t.ruleSeat[seat]) return agreesWithAuction(hand, seat, t.heard);
    if (readsAsk(t, seat)) return holdsAsk(hand, t.shownBid[seat].suit);
    return true;
}

// Thirteen cards of the pool at random into the seat's hand, the pool keeping the rest.
Mask dealHand(std::vector<std::uint32_t>& pool, std::mt19937_64& rng) {
    Mask hand = 0;
    for (std::uint32_t i = 0; i < 13; ++i) {
        std::uniform_int_distribution<std::size_t> pick(i, pool.size() - 1);
        std::swap(pool[i], pool[pick(rng)]);
        hand |= Mask{1} << pool[i];
    }
    pool.erase(pool.begin(), pool.begin() + 13);
    return hand;
}

// A layout of the other 39 cards: the seats the auction tells most about are dealt first, each
// hand drawn again until it agrees; the seat dealt last takes the rest, and the whole layout is
// drawn again when that one does not agree. Past the budgets the last layout drawn stands.
Position drawLayout(const Table& t, std::mt19937_64& rng) {
    const auto told = [&](std::uint32_t s) {
        return t.ruleSeat[s] || s == t.troelHolder || readsAsk(t, s);
    };
    std::vector<std::uint32_t> seats;
    for (std::uint32_t s = 0; s < 4; ++s)
        if (s != t.me && told(s)) seats.push_back(s);
    for (std::uint32_t s = 0; s < 4; ++s)
        if (s != t.me && !told(s)) seats.push_back(s);
    Position p;
    for (std::uint32_t layout = 0; layout < LAYOUT_TRIES; ++layout) {
        std::vector<std::uint32_t> pool;
        for (std::uint32_t b = 0; b < 52; ++b)
            if ((t.mine >> b & 1) == 0) pool.push_back(b);
        p = Position{};
        p.hand[t.me] = t.mine;
        for (std::size_t k = 0; k + 1 < seats.size(); ++k) {
            const std::vector<std::uint32_t> before = pool;
            for (std::uint32_t tries = 0; tries < HAND_TRIES; ++tries) {
                pool = before;
                p.hand[seats[k]] = dealHand(pool, rng);
                if (handAgrees(t, p.hand[seats[k]], seats[k])) break;
            }
        }
        for (std::uint32_t b : pool)
            p.hand[seats.back()] |= Mask{1} << b;
        bool agrees = true;
        for (std::uint32_t s : seats)
            agrees = agrees && handAgrees(t, p.hand[s], s);
        if (agrees) break;
    }
    return p;
}

// The real deal, for a clairvoyant seat.
Position dealOf(const game::CardAr& pack) {
    Position p;
    for (const game::card& c : pack)
        if (c.dealed < 4) p.hand[c.dealed] |= Mask{1} << bitOf(c);
    return p;
}

// The card thrown away before a misery deal: the highest, of the shortest suit among equals.
std::uint32_t throwAwayCard(Mask mine) {
    std::uint32_t best = 52;
    for (Mask m = mine; m != 0; m &= m - 1) {
        const auto b = static_cast<std::uint32_t>(__builtin_ctzll(m));
        if (best == 52 || b % 13 > best % 13 ||
            (b % 13 == best % 13 &&
             cardCount(mine & suitMask(b / 13)) < cardCount(mine & suitMask(best / 13))))
            best = b;
    }
    return best;
}

// The card a seat names for a misery deal's throw-away, or its highest when it lacks that one.
Mask namedThrow(Mask hand, const game::mis& named) {
    if (named.high >= 1) {
        const Mask card = Mask{1} << (named.kind * 13u + named.high - 1);
        if ((hand & card) != 0) return card;
    }
    auto best = static_cast<std::uint32_t>(__builtin_ctzll(hand));
    for (Mask m = hand; m != 0; m &= m - 1) {
        const auto b = static_cast<std::uint32_t>(__builtin_ctzll(m));
        if (b % 13 > best % 13) best = b;
    }
    return Mask{1} << best;
}

// The two suits most worth trying as trump: the longest, high cards breaking ties.
std::array<std::uint32_t, 2> trumpCandidates(Mask mine) {
    std::array<std::uint32_t, SUITS> order{0, 1, 2, 3};
    auto weight = [&](std::uint32_t s) {
        const Mask m = (mine & suitMask(s)) >> (13 * s);
        return cardCount(m) * 16 + cardCount(m & 0x1C00);
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return weight(a) > weight(b); });
    return {order[0], order[1]};
}

bool looksLow(Mask mine) {
    std::uint32_t high = 0;
    for (std::uint32_t s = 0; s < SUITS; ++s)
        high += cardCount((mine >> (13 * s)) & 0x1E00);
    return high <= 3;
}

game::choice bidOf(std::uint32_t seat, game::modesEN mode, std::uint32_t suit,
                   std::int32_t special) {
    game::choice c{};
    c.mode = mode;
    c.kind = static_cast<game::colorEN>(suit);
    c.player = {seat, game::NOPLAYER, game::NOPLAYER, game::NOPLAYER};
    c.special = special;
    return c;
}

// The bids worth judging: passing, an ask in a suit of mine or of an earlier ask up to each
// level, the contracts alone in my best suits and the miseries of a low hand. A bid below the
// highest so far would only show as a pass.
std::vector<game::choice> optionsFor(const Table& t, const std::array<std::uint32_t, 2>& trumps) {
    std::vector<std::uint32_t> suits(trumps.begin(), trumps.end());
    for (std::uint32_t s = 0; s < 4; ++s)
        if (t.shown[s] && t.shownBid[s].mode == game::VRAGEN &&
            std::find(suits.begin(), suits.end(), t.shownBid[s].suit) == suits.end())
            suits.push_back(t.shownBid[s].suit);
    std::vector<game::choice> options{bidOf(t.me, game::PAS, 0, 0)};
    const auto add = [&](game::modesEN mode, std::uint32_t suit, std::int32_t special) {
        if (mode >= t.highest && mode != game::TROEL)
            options.push_back(bidOf(t.me, mode, suit, special));
    };
    for (std::uint32_t s : suits)
        for (std::int32_t level = LOWEST_LEVEL; level <= HIGHEST_LEVEL; ++level)
            add(game::VRAGEN, s, level);
    for (std::uint32_t s : trumps)
        for (const game::modesEN alone : {game::ABONDANCE, game::ABONDANCE12, game::SOLO})
            add(alone, s, 0);
    add(game::SOLOSLIM, game::KLAV, 0);
    if (looksLow(t.mine))
        for (const game::modesEN misery : {game::MISERIE, game::GRMISERIE, game::BLMISERIE})
            add(misery, game::KLAV, 0);
    return options;
}

// The round on one layout: the earlier seats' bids as heard, the later ones by the built-in
// rules of their hands; an ask heard from a seat not bidding by them goes on to the first level.
Round roundOn(const Table& t, const Position& p, std::array<Mask, 4>& thrown) {
    Round r;
    r.order = t.order;
    if (t.troelHolder < game::NOPLAYER) {
        r.troelHolder = t.troelHolder;
        r.troelPartner = troelPartnerOf(p, t.troelHolder);
        r.troelSuit = t.troelSuit;
    }
    for (std::uint32_t s = 0; s < 4; ++s) {
        if (s == t.me) continue;
        game::choice b = ruleBid(p.hand[s], s);
        thrown[s] = namedThrow(p.hand[s], b.specialmis[s]);
        b.player = {s, game::NOPLAYER, game::NOPLAYER, game::NOPLAYER};
        // A strong seat asks only the hands the rules rate at STRONG_ASK tricks or more.
        if (!t.shown[s] && speeltSterk(s) && b.mode == game::VRAGEN && b.special < STRONG_ASK)
            b.mode = game::PAS;
        if (t.shown[s]) {
            if (t.shownBid[s].mode == game::VRAGEN && b.mode != game::VRAGEN)
                b.special = game::FIRST_ASK_LEVEL;
            b.mode = t.shownBid[s].mode;
            b.kind = static_cast<game::colorEN>(t.shownBid[s].suit);
        }
        r.bids[s] = b;
    }
    return r;
}

struct Score {
    std::int64_t points = 0;
    std::uint32_t plays = 0;
    std::uint32_t made = 0;
};

// The option with the best expected points among those made often enough where they are
// played; leaving the pass needs a margin.
std::size_t bestOption(const std::vector<game::choice>& options, const std::vector<Score>& score,
                       std::uint32_t n) {
    std::size_t best = 0;
    const auto mean = [&](std::size_t o) { return static_cast<double>(score[o].points) / n; };
    for (std::size_t o = 1; o < options.size(); ++o) {
        const Score& s = score[o];
        if (s.plays == 0) continue;
        const double need = game::isMiserie(options[o].mode) ? MIN_MAKE_MISERY : MIN_MAKE;
        if (static_cast<double>(s.made) < need * s.plays) continue;
        if (mean(o) > mean(best) + (best == 0 ? MARGIN : 0.0)) best = o;
    }
    return best;
}

} // namespace

Position bidLayout(Mask mine, std::uint32_t me, std::mt19937_64& rng) {
    return drawLayout(tableFor(mine, me), rng);
}

game::choice selectcomputer(const game::CardAr& playCards, std::uint32_t speler) {
    const auto start = std::chrono::steady_clock::now();
    Mask mine = 0;
    for (const game::card& c : playCards)
        if (c.dealed == speler) mine |= Mask{1} << bitOf(c);
    const Table table = tableFor(mine, speler);
    const std::array<std::uint32_t, 2> trumps = trumpCandidates(mine);
    const std::vector<game::choice> options = optionsFor(table, trumps);
    const Budget budget = budgetFor(settings.bidSamples);
    const std::uint32_t away = throwAwayCard(mine);
    const std::uint64_t base = mix(mix(settings.seed) ^ mine ^ (std::uint64_t{speler} << 56));
    std::uint32_t rules = 0;
    for (std::uint32_t s = 1; s < 4; ++s)
        rules |= s != speler && !speeltSterk(s) ? 1u << s : 0u;
    std::vector<std::vector<Judged::Result>> results(budget.most);
    const std::vector<bool> finished = runSamples(budget, [&](std::uint32_t i, Solver& solver) {
        std::mt19937_64 rng(mix(base ^ mix(i)));
        Position deal = settings.clairvoyant ? dealOf(playCards) : drawLayout(table, rng);
        std::array<Mask, 4> thrown{};
        Round round = roundOn(table, deal, thrown);
        thrown[speler] = Mask{1} << away;
        Judged judged(deal, speler, thrown, rules);
        results[i].resize(options.size());
        for (std::size_t o = 0; o < options.size(); ++o) {
            round.bids[speler] = options[o];
            results[i][o] = judged.judge(solver, outcomeOf(round));
        }
    });
    std::vector<Score> score(options.size());
    std::uint32_t n = 0;
    for (std::uint32_t i = 0; i < finished.size(); ++i) {
        if (!finished[i]) continue;
        ++n;
        for (std::size_t o = 0; o < options.size(); ++o) {
            const Judged::Result& r = results[i][o];
            score[o].points += r.points;
            score[o].plays += r.plays ? 1u : 0u;
            score[o].made += r.made ? 1u : 0u;
        }
    }
    game::choice res = options[n == 0 ? 0 : bestOption(options, score, n)];
    res.specialtroel = static_cast<game::colorEN>(trumps[0]);
    res.specialmis[speler] = {static_cast<game::colorEN>(away / 13), away % 13 + 1};
    if (settings.bidMade != nullptr) settings.bidMade(speler, res);
    reportTime(start);
    return res;
}

} // namespace sterk

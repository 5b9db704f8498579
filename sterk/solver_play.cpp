// SPDX-License-Identifier: GPL-3.0-or-later
// What the strong player's search knows of card play: the tricks sure to go one way at the start
// of a trick, and the order in which to try the cards of the seat to move.
#include "sterk/solver.h"

#include <algorithm>

namespace sterk {
namespace {

// The leader's run of top cards in suit s: its cards above every other seat's.
std::uint32_t topRun(const Position& p, Mask others, std::uint32_t s) {
    const Mask mine = p.hand[p.leader] & suitMask(s);
    const Mask theirs = others & suitMask(s);
    if (theirs == 0) return suitCardCount(mine, s);
    const Mask highest = Mask{1} << (63 - __builtin_clzll(theirs));
    return suitCardCount(mine & ~((highest << 1) - 1), s);
}

// The tricks the leader takes for certain by leading its top cards of suit s, which is `run`
// cards long. A top card of a side suit is safe for as many rounds as every other seat holding a
// trump still follows; once the others are out of a suit nobody can ruff, the leader's lower
// cards of it win as well.
std::uint32_t cashable(const Position& p, Mask others, std::uint32_t s, std::uint32_t run) {
    const bool trumps = p.trump != NOSUIT;
    const bool ruffable = trumps && (others & suitMask(p.trump)) != 0;
    std::uint32_t longest = 0;
    std::uint32_t safe = 13;
    for (std::uint32_t h = 0; h < 4; ++h) {
        if (h == p.leader) continue;
        const std::uint32_t length = suitCardCount(p.hand[h], s);
        longest = std::max(longest, length);
        if (trumps && s != p.trump && (p.hand[h] & suitMask(p.trump)) != 0)
            safe = std::min(safe, length);
    }
    if (ruffable && s != p.trump) return std::min(run, safe);
    return run >= longest ? suitCardCount(p.hand[p.leader], s) : run;
}

Mask othersOf(const Position& p) {
    Mask others = 0;
    for (std::uint32_t h = 0; h < 4; ++h)
        if (h != p.leader) others |= p.hand[h];
    return others;
}

// Tricks the leader takes for certain by leading its top cards, suit by suit. Counting stops at
// `enough`, so that only the cards that made it up are relevant.
std::uint32_t quickTricks(const Position& p, std::uint32_t enough, Mask& relevant) {
    const Mask others = othersOf(p);
    std::uint32_t sure = 0;
    for (std::uint32_t s = 0; s < 4 && sure < enough; ++s) {
        const std::uint32_t run = topRun(p, others, s);
        if (run == 0) continue;
        const std::uint32_t cashed = cashable(p, others, s, run);
        if (cashed == 0) continue;
        relevant |= topCards(p.hand[p.leader] | others, s, run);
        sure += cashed;
    }
    return sure;
}

// The top cards the leader cashes before it leads suit `cross` to its partner: in the other
// suits, as many rounds as the partner follows, so that the partner keeps every other card. The
// partner's cards of those suits then count for nothing in q, which the partner leads later.
std::uint32_t cashBeforeCrossing(const Position& p, std::uint32_t partner, std::uint32_t cross,
                                 Position& q, Mask& relevant) {
    const Mask others = othersOf(p);
    std::uint32_t sure = 0;
    for (std::uint32_t s = 0; s < 4; ++s) {
        if (s == cross) continue;
        const std::uint32_t run = topRun(p, others, s);
        if (run == 0) continue;
        const std::uint32_t cashed =
            std::min(cashable(p, others, s, run), suitCardCount(p.hand[partner], s));
        if (cashed == 0) continue;
        relevant |= topCards(p.hand[p.leader] | others, s, run);
        sure += cashed;
        q.hand[partner] &= ~suitMask(s);
    }
    return sure;
}

// Tricks the leader's side takes for certain by cashing the leader's top cards of other suits,
// then leading a low card of a suit to the top card of the partner, which nobody can ruff, the
// partner then cashing its own top cards. The others play their lowest card of the suit; a seat
// out of it keeps its discard, which can only help.
std::uint32_t partnerTricks(const Position& p, std::uint32_t partner, std::uint32_t enough,
                            Mask& relevant) {
    const Mask trumps = p.trump != NOSUIT ? suitMask(p.trump) : 0;
    const Mask all = p.hand[0] | p.hand[1] | p.hand[2] | p.hand[3];
    std::uint32_t most = 0;
    for (std::uint32_t s = 0; s < 4; ++s) {
        const Mask inSuit = all & suitMask(s);
        if ((p.hand[p.leader] & inSuit) == 0) continue;
        const Mask top = Mask{1} << (63 - __builtin_clzll(inSuit));
        if ((p.hand[partner] & top) == 0) continue;
        Position q = p;
        Mask why = top;
        const std::uint32_t own = cashBeforeCrossing(p, partner, s, q, why);
        bool ruffed = false;
        for (std::uint32_t h = 0; h < 4; ++h) {
            const Mask mine = q.hand[h] & inSuit;
            ruffed = ruffed || (mine == 0 && (q.hand[h] & trumps & ~inSuit) != 0);
            q.hand[h] &= ~(h == partner ? top : mine & (~mine + 1));
        }
        if (ruffed) continue;
        q.leader = partner;
        const std::uint32_t sure =
            own + 1 + (own + 1 < enough ? quickTricks(q, enough - own - 1, why) : 0);
        if (sure > most) {
            most = sure;
            relevant = why;
        }
        if (most >= enough) break;
    }
    return most;
}

// Tricks the seats of `side` take whatever anyone plays: a hand holding the top trumps wins a
// trick with each of them, since every card is played in the end.
std::uint32_t forcedTricks(const Position& p, std::uint8_t side, Mask& relevant) {
    if (p.trump == NOSUIT) return 0;
    Mask theirs = 0;
    for (std::uint32_t h = 0; h < 4; ++h)
        if ((side >> h & 1) != 0) theirs |= p.hand[h];
    const Mask all = (p.hand[0] | p.hand[1] | p.hand[2] | p.hand[3]) & suitMask(p.trump);
    std::uint32_t most = 0;
    std::array<std::uint32_t, 4> run{};
    for (Mask m = all; m != 0;) {
        const auto b = static_cast<std::uint32_t>(63 - __builtin_clzll(m));
        const Mask bit = Mask{1} << b;
        if ((theirs & bit) == 0) break;
        relevant |= bit;
        for (std::uint32_t h = 0; h < 4; ++h)
            if ((p.hand[h] & bit) != 0) most = std::max(most, ++run[h]);
        m &= ~bit;
    }
    return most;
}

// Whether the leader's side must lose the trick about to start: the other seats hold the top card
// of every suit the leader can lead, and no seat of the leader's side can ruff one.
bool leadLost(const Position& p, Mask others, Mask& relevant) {
    const Mask all = p.hand[0] | p.hand[1] | p.hand[2] | p.hand[3];
    const Mask trumps = p.trump != NOSUIT ? suitMask(p.trump) : 0;
    const Mask mates = all & ~others & ~p.hand[p.leader];
    Mask why = 0;
    for (std::uint32_t s = 0; s < 4; ++s) {
        const Mask inSuit = all & suitMask(s);
        if ((p.hand[p.leader] & inSuit) == 0) continue;
        const Mask top = Mask{1} << (63 - __builtin_clzll(inSuit));
        if ((others & top) == 0) return false;
        why |= top;
        if (trumps == 0 || s == p.trump || (mates & trumps) == 0) continue;
        for (std::uint32_t h = 0; h < 4; ++h)
            if ((p.hand[h] & mates) != 0 && (p.hand[h] & inSuit) == 0 && (p.hand[h] & trumps) != 0)
                return false;
    }
    relevant = why;
    return true;
}

// Whether a hand can beat card c in a trick of suit `led`: with a higher card of c's suit, or
// with a trump when c is none.
bool canBeat(Mask hand, std::uint32_t c, Mask led, Mask trumps) {
    const Mask follow = hand & led;
    const Mask pool = follow != 0 ? follow : hand & trumps;
    const Mask own = suitMask(suitOfBit(c));
    return (pool & own & ~((Mask{2} << c) - 1)) != 0 || (pool & trumps & ~own) != 0;
}

// The seat that takes a trick of suit `led` of which the first n cards are down, the best of
// them `card` of seat w, when each later seat either lets it go, if it already goes where the
// seat wants and no seat after it that wants otherwise could take it, or plays its strongest
// card: its highest of the led suit, else its highest trump.
std::uint32_t likelyWinner(const Position& p, Mask led, std::uint32_t card, std::uint32_t w,
                           std::uint32_t n, Goal goal) {
    const Mask trumps = p.trump != NOSUIT ? suitMask(p.trump) : 0;
    for (std::uint32_t i = n; i < 4; ++i) {
        const std::uint32_t h = (p.leader + i) % 4;
        bool content = ((goal.counted >> w & 1) != 0) == ((goal.high >> h & 1) != 0);
        // A seat that a later seat wanting otherwise would beat is not content.
        for (std::uint32_t j = i + 1; j < 4 && content; ++j) {
            const std::uint32_t g = (p.leader + j) % 4;
            if (((goal.high >> g & 1) != 0) != ((goal.high >> h & 1) != 0) &&
                canBeat(p.hand[g], card, led, trumps))
                content = false;
        }
        const Mask follow = p.hand[h] & led;
        const Mask ruff = p.hand[h] & trumps;
        if (follow == 0 && (ruff == 0 || (content && ruff != p.hand[h]))) continue;
        const Mask pick = follow != 0 ? follow : ruff;
        const auto c = static_cast<std::uint32_t>(content ? __builtin_ctzll(pick)
                                                          : 63 - __builtin_clzll(pick));
        if (beats(c, card, p.trump)) {
            card = c;
            w = h;
        }
    }
    return w;
}
} // namespace

// A card considered for the seat to move, with what its order depends on.
struct Solver::Candidate {
    std::uint32_t bit;   // the card
    std::int32_t below;  // the suit's live cards under it
    std::int32_t length; // the seat's cards of its suit that it may play
    Mask suitTop;        // the highest live card of its suit
    bool top() const { return Mask{1} << bit == suitTop; }
};

// What the order of every card of the mover depends on: the hands of the seats on its side and
// how many they are (for the search's order only), and the best card of the trick so far with
// its seat.
struct Solver::Mover {
    Mask friends;
    std::uint32_t mates;
    std::uint32_t bestCard;
    std::uint32_t bestSeat;
};

// The order a play-out keeps, the plain one its play was measured with: leading, a seat that
// wants the trick cashes its top cards first, then leads low from long suits; following, the
// cards that leave the trick where the seat wants it come first, the cheapest of them first.
std::int32_t Solver::playOutScore(const Position& p, std::uint32_t seat, const Candidate& c,
                                  const Mover& m) const {
    const bool maximizing = (current.high >> seat & 1) != 0;
    const bool counted = (current.counted >> seat & 1) != 0;
    if (p.onTable == 0) {
        if (counted != maximizing) return 100 - c.below;
        return c.top() ? 200 + c.length : 100 - c.below + 2 * c.length;
    }
    const std::uint32_t w = beats(c.bit, m.bestCard, p.trump) ? seat : m.bestSeat;
    const bool good = ((current.counted >> w & 1) != 0) == maximizing;
    return (good ? 300 : 100) + (counted && !maximizing ? c.below : -c.below);
}

// The order a search tries: first the cards after which the trick likely goes where the seat
// wants, the cheapest first. Leading for tricks, a low card to a partner's top card, then its own
// top cards and other likely winners, the cheapest first, then the rest; the seat's length in the
// suit counts as well. Following, a seat that wants its side's tricks few dumps its highest such
// card, and a seat out of the suit discards from its longest one.
std::int32_t Solver::searchScore(const Position& p, std::uint32_t seat, const Candidate& c,
                                 const Mover& m) const {
    const bool maximizing = (current.high >> seat & 1) != 0;
    const bool counted = (current.counted >> seat & 1) != 0;
    const bool leads = p.onTable == 0;
    const bool takes = leads || beats(c.bit, m.bestCard, p.trump);
    // The last card of a trick decides it.
    const std::uint32_t w = p.onTable == 3
                                ? (takes ? seat : m.bestSeat)
                                : likelyWinner(p, suitMask(suitOfBit(leads ? c.bit : p.table[0])),
                                               takes ? c.bit : m.bestCard,
                                               takes ? seat : m.bestSeat, p.onTable + 1, current);
    const bool good = ((current.counted >> w & 1) != 0) == maximizing;
    const bool dumping = counted && !maximizing;
    if (p.onTable == 0) {
        if (counted != maximizing) return (good ? 200 : 100) - c.below;
        // Without trumps a long suit sets up tricks, with trumps a short one prepares the
        // partner's ruff: a lead likely to lose the trick goes by that first, one likely to win
        // after the cost. A seat alone, or one of three, leads as without trumps.
        const bool trumps = p.trump != NOSUIT && m.mates == 1;
        if (!good) return 100 - c.below + (trumps ? -8 : 2) * c.length;
        return ((m.friends & c.suitTop) != 0 ? 210 : 200) - c.below + (trumps ? -2 : 2) * c.length;
    }
    const std::uint32_t s = suitOfBit(c.bit);
    const bool discard = s != suitOfBit(p.table[0]) && s != p.trump;
    return (good ? 300 : 100) + (dumping ? c.below : -c.below) + (discard ? 2 * c.length : 0);
}

// Only the search's lead looks at what the mover's side holds.
Solver::Mover Solver::moverOf(const Position& p, std::uint32_t seat, bool playingOut) const {
    Mover mover{};
    for (std::uint32_t h = 0; h < 4 && !playingOut && p.onTable == 0; ++h)
        if (h != seat && sameSide(h, seat)) {
            mover.friends |= p.hand[h];
            ++mover.mates;
        }
    if (p.onTable > 0) {
        const std::uint32_t w = trickWinner(p.table, p.onTable, p.leader, p.trump);
        mover.bestSeat = w;
        mover.bestCard = p.table[(w + 4 - p.leader) % 4];
    }
    return mover;
}

// Equal cards are tried once: of a run of cards that no other remaining card separates, only the
// highest.
std::uint32_t Solver::orderMoves(const Position& p, std::uint32_t seat,
                                 std::array<std::uint8_t, 13>& out, bool playingOut) const {
    const Mask legal = legalCards(p, seat);
    const Mask rest = allCards(p);
    const Mover mover = moverOf(p, seat, playingOut);
    std::array<std::int32_t, 13> score{};
    std::uint32_t n = 0;
    for (std::uint32_t s = 0; s < 4; ++s) {
        const Mask inSuit = rest & suitMask(s);
        const Mask mine = legal & suitMask(s);
        if (mine == 0) continue;
        const auto length = static_cast<std::int32_t>(suitCardCount(mine, s));
        const Mask top = Mask{1} << (63 - __builtin_clzll(inSuit));
        for (Mask m = mine; m != 0;) {
            const auto b = static_cast<std::uint32_t>(63 - __builtin_clzll(m));
            const Mask bit = Mask{1} << b;
            m &= ~bit;
            // The next live card above is this seat's own: the two do the same.
            const Mask above = inSuit & ~((bit << 1) - 1);
            if (above != 0 && (mine & above & (~above + 1)) != 0) continue;
            const Candidate c{b, static_cast<std::int32_t>(suitCardCount(inSuit & (bit - 1), s)),
                              length, top};
            out[n] = static_cast<std::uint8_t>(b);
            score[n++] =
                playingOut ? playOutScore(p, seat, c, mover) : searchScore(p, seat, c, mover);
        }
    }
    if (playingOut) {
        // The first of the best scores, which a sort keeping equal scores in order puts first.
        const auto best = std::max_element(score.begin(), score.begin() + n) - score.begin();
        out[0] = out[static_cast<std::size_t>(best)];
        return n;
    }
    for (std::uint32_t i = 1; i < n; ++i)
        for (std::uint32_t j = i; j > 0 && score[j] > score[j - 1]; --j) {
            std::swap(score[j], score[j - 1]);
            std::swap(out[j], out[j - 1]);
        }
    return n;
}

// The tricks sure to go one way at the start of a trick: the top trumps of either side, and the
// top cards the leader's side cashes when it wants tricks.
std::int32_t Solver::sure(const Position& p, std::int32_t need, std::int32_t left,
                          Mask& relevant) const {
    Mask why = 0;
    if (static_cast<std::int32_t>(forcedTricks(p, current.counted, why)) >= need) {
        relevant = why;
        return 1;
    }
    why = 0;
    const auto theirs = static_cast<std::int32_t>(
        forcedTricks(p, static_cast<std::uint8_t>(~current.counted), why));
    if (need > left - theirs) {
        relevant = why;
        return 0;
    }
    const bool counted = (current.counted >> p.leader & 1) != 0;
    // Against a side that wants its own count, a trick it cannot lose decides a search that needs
    // every trick left, or one trick only.
    if (need == left || need == 1) {
        std::uint32_t other = 4;
        Mask others = 0;
        bool one = true;
        for (std::uint32_t h = 0; h < 4; ++h) {
            if (sameSide(h, p.leader)) continue;
            one = one && (other == 4 || sameSide(h, other));
            other = h;
            others |= p.hand[h];
        }
        const bool wanting =
            other < 4 && ((current.counted >> other ^ current.high >> other) & 1) == 0;
        const bool theyCount = other < 4 && (current.counted >> other & 1) != 0;
        if (one && wanting && (theyCount ? need == 1 : need == left) && leadLost(p, others, why)) {
            relevant = why;
            return theyCount ? 1 : 0;
        }
    }
    if (counted != ((current.high >> p.leader & 1) != 0)) return -1;
    why = 0;
    const auto enough = static_cast<std::uint32_t>(counted ? need : left - need + 1);
    auto cashed = static_cast<std::int32_t>(quickTricks(p, enough, why));
    for (std::uint32_t h = 0; h < 4 && cashed < static_cast<std::int32_t>(enough); ++h) {
        if (h == p.leader || !sameSide(h, p.leader)) continue;
        Mask through = 0;
        const auto more = static_cast<std::int32_t>(partnerTricks(p, h, enough, through));
        if (more > cashed) {
            cashed = more;
            why = through;
        }
    }
    if (cashed < static_cast<std::int32_t>(enough)) return -1;
    relevant = why;
    return counted ? 1 : 0;
}

// A trick under way that the side to move takes whatever the others do: a seat of the side still
// to play holds the top card of the led suit, above the best card so far, and no other seat still
// to play can ruff. Like a sure trick at a trick start it decides a search that needs every trick
// left or one trick only, for a side that wants its own count.
std::int32_t Solver::trickTaken(const Position& p, std::int32_t need, std::int32_t left,
                                Mask& relevant) const {
    const std::uint32_t seat = (p.leader + p.onTable) % 4;
    const bool counted = (current.counted >> seat & 1) != 0;
    if (counted != ((current.high >> seat & 1) != 0) || (counted ? need != 1 : need != left))
        return -1;
    const std::uint32_t led = suitOfBit(p.table[0]);
    const std::uint32_t w = trickWinner(p.table, p.onTable, p.leader, p.trump);
    const std::uint32_t best = p.table[(w + 4 - p.leader) % 4];
    const Mask inSuit = (p.hand[0] | p.hand[1] | p.hand[2] | p.hand[3]) & suitMask(led);
    if (suitOfBit(best) != led || inSuit == 0) return -1;
    const auto top = static_cast<std::uint32_t>(63 - __builtin_clzll(inSuit));
    if (top < best) return -1;
    bool ours = false;
    const Mask trumps = p.trump != NOSUIT && p.trump != led ? suitMask(p.trump) : 0;
    for (std::uint32_t i = p.onTable; i < 4; ++i) {
        const std::uint32_t h = (p.leader + i) % 4;
        if (sameSide(h, seat)) {
            ours = ours || (p.hand[h] >> top & 1) != 0;
        } else if ((p.hand[h] & suitMask(led)) == 0 && (p.hand[h] & trumps) != 0) {
            return -1;
        }
    }
    if (!ours) return -1;
    relevant = Mask{1} << top;
    return counted ? 1 : 0;
}

} // namespace sterk

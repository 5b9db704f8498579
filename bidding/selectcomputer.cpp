// SPDX-License-Identifier: GPL-3.0-or-later
// How a computer player judges its hand. Cards of number 8 (the nine) and above count as high
// cards, the two up to the eight as low cards; the estimate looks at nothing but the hand.
#include "bidding/selectcomputer.h"

#include <cmath>

namespace Ask {

namespace {

constexpr std::uint32_t FIRST_HIGH = 8;

// The possession table of one hand: rows 1..6 (row 0 is not used), each indexed by suit.
using Bezit = std::array<std::array<std::uint32_t, 4>, 7>;
constexpr std::size_t LOW_COUNT = 1;  // number of low cards
constexpr std::size_t LOW_AVG = 2;    // sum of their numbers, then their average
constexpr std::size_t HIGH_COUNT = 3; // number of high cards
constexpr std::size_t HIGH_AVG = 4;   // sum of their numbers, then their average
constexpr std::size_t TRICKS = 5;     // estimated tricks in the suit
constexpr std::size_t HIGHEST = 6;    // highest number in the suit, 0 when void

// Sum divided by count, to the nearest whole number with a half going to the even neighbour.
std::uint32_t averageHalfEven(std::uint32_t sum, std::uint32_t count) {
    if (count == 0) return 0;
    const std::uint32_t q = sum / count;
    const std::uint32_t twiceRest = 2 * (sum % count);
    if (twiceRest > count || (twiceRest == count && q % 2 == 1)) return q + 1;
    return q;
}

void tally(Bezit& bezit, const game::CardAr& playCards, std::uint32_t speler) {
    for (const game::card& c : playCards) {
        if (c.dealed != speler) continue;
        const std::size_t s = c.color;
        if (c.number >= FIRST_HIGH) {
            bezit[HIGH_COUNT][s] += 1;
            bezit[HIGH_AVG][s] += c.number;
        } else {
            bezit[LOW_COUNT][s] += 1;
            bezit[LOW_AVG][s] += c.number;
        }
        if (c.number > bezit[HIGHEST][s]) bezit[HIGHEST][s] = c.number;
    }
}

// Estimated tricks in a suit, from the average and the count of its high cards.
std::uint32_t aantalinsoort(const Bezit& bezit, game::colorEN soort) {
    const std::uint32_t a = bezit[HIGH_AVG][soort];
    const std::uint32_t h = bezit[HIGH_COUNT][soort];
    // Without a high card left to count there is no trick to estimate.
    if (h == 0) return 0;
    switch (a) {
    case 9:
        return h == 3 ? 1 : 0;
    case 10:
        return h - 1;
    case 11:
        return h == 5 ? 5 : h - 1;
    case 12:
    case 13:
        return h;
    default:
        return 0;
    }
}

// Estimated tricks with the suit as trump: its own tricks plus a bonus for length.
std::uint32_t aantalintroef(const Bezit& bezit, game::colorEN soort) {
    const std::uint32_t low = bezit[LOW_COUNT][soort];
    const std::uint32_t high = bezit[HIGH_COUNT][soort];
    // Holding all six high cards, every low card of the suit is a trick as well.
    const std::uint32_t bonus = high == 6 ? low : (low + high > 5 ? low + high - 5 : 0);
    return aantalinsoort(bezit, soort) + bonus;
}

// The fewest low cards a suit needs at this strictness: 2 to the power (average - cijfer),
// truncated, so 0 below cijfer.
double lowCardsNeeded(std::uint32_t average, double cijfer) {
    const double exponent = static_cast<double>(average) - cijfer;
    if (exponent < 0) return 0;
    const double whole = std::floor(exponent);
    if (whole == exponent) return std::ldexp(1.0, static_cast<int>(whole));
    return std::trunc(std::exp2(exponent));
}

// A misery needs every suit to be mostly low and long enough in low cards for their height.
bool miserie_voorwaarde(const Bezit& bezit, double cijfer) {
    for (std::size_t s = game::KLAV; s <= game::HART; ++s) {
        const std::uint32_t low = bezit[LOW_COUNT][s];
        const std::uint32_t high = bezit[HIGH_COUNT][s];
        if (high != 0 && low <= high) return false;
        if (static_cast<double>(low) < lowCardsNeeded(bezit[LOW_AVG][s], cijfer)) return false;
    }
    return true;
}

// The first suit, clubs to hearts, with the largest value of a row: ties go to the lower suit.
game::colorEN bestSuit(const std::array<std::uint32_t, 4>& row) {
    std::size_t best = game::KLAV;
    for (std::size_t s = game::KOEK; s <= game::HART; ++s) {
        if (row[s] > row[best]) best = s;
    }
    return static_cast<game::colorEN>(best);
}

// The card thrown away must be one the seat holds: when suit m is void (a hand without high
// cards and without clubs), the seat's highest card stands in, the first in the pack among equals.
game::mis throwAwayCard(const game::CardAr& playCards, std::uint32_t speler, game::colorEN m,
                        std::uint32_t highestOfM) {
    game::mis named{m, highestOfM};
    if (highestOfM != 0) return named;
    for (const game::card& c : playCards) {
        if (c.dealed == speler && c.number > named.high) named = {c.color, c.number};
    }
    return named;
}

void trumpBid(game::choice& res, const Bezit& bezit, game::colorEN maximum) {
    res.mode = game::VRAGEN;
    res.kind = maximum;
    std::uint32_t sum = 0;
    for (std::size_t s = game::KLAV; s <= game::HART; ++s) {
        if (s != maximum) sum += bezit[TRICKS][s];
    }
    const std::uint32_t T = aantalintroef(bezit, maximum) + sum;
    if (T >= 13) {
        res.mode = game::SOLO;
    } else if (T >= 12) {
        res.mode = game::ABONDANCE12;
    } else if (T >= 9) {
        res.mode = game::ABONDANCE;
    } else {
        res.special = static_cast<std::int32_t>(T);
    }
}

// Two tries: a grand (or open) misery on the hand as it is, then a plain misery judged as if the
// highest card of suit m were already thrown away. That card stays out of the count afterwards.
void miseryBid(game::choice& res, Bezit& bezit, game::colorEN m) {
    if (miserie_voorwaarde(bezit, 4.0)) {
        res.mode = miserie_voorwaarde(bezit, 3.0) ? game::BLMISERIE : game::GRMISERIE;
        return;
    }
    if (bezit[HIGH_COUNT][m] != 0) bezit[HIGH_COUNT][m] -= 1;
    res.mode = miserie_voorwaarde(bezit, 4.0) ? game::MISERIE : game::PAS;
}

// Only a higher mode, a lower suit among asks or a higher suit among equal abundances and solos
// takes the lead of the scan.
bool beats(const game::choice& c, game::modesEN bestMode, game::colorEN bestKind) {
    if (c.mode > bestMode) return true;
    if (c.mode != bestMode) return false;
    switch (c.mode) {
    case game::VRAGEN:
        return c.kind < bestKind;
    case game::ABONDANCE:
    case game::ABONDANCE12:
    case game::SOLO:
    case game::SOLOSLIM:
        return c.kind > bestKind;
    default:
        return false;
    }
}

void Swap(game::choice& a, game::choice& b) {
    const game::choice kept = a;
    a = b;
    b = kept;
}

} // namespace

game::choice selectcomputer(game::CardAr playCards, std::uint32_t speler) {
    Bezit bezit{};
    tally(bezit, playCards, speler);
    for (std::size_t s = game::KLAV; s <= game::HART; ++s) {
        bezit[LOW_AVG][s] = averageHalfEven(bezit[LOW_AVG][s], bezit[LOW_COUNT][s]);
        bezit[HIGH_AVG][s] = averageHalfEven(bezit[HIGH_AVG][s], bezit[HIGH_COUNT][s]);
        bezit[TRICKS][s] = aantalinsoort(bezit, static_cast<game::colorEN>(s));
    }
    const game::colorEN maximum = bestSuit(bezit[TRICKS]);
    const game::colorEN m = bestSuit(bezit[HIGH_AVG]);

    game::choice res{};
    res.mode = game::PAS;
    res.kind = game::KLAV;
    res.special = 0;
    res.player.fill(game::NOPLAYER);
    res.player[0] = speler;
    res.specialtroel = maximum;
    if (speler < res.specialmis.size()) {
        res.specialmis[speler] = throwAwayCard(playCards, speler, m, bezit[HIGHEST][m]);
    }

    // Ask with 4 estimated tricks in the best suit; failing that and every misery, with 2.
    for (std::uint32_t voorw_vraag : {4u, 2u}) {
        if (bezit[TRICKS][maximum] >= voorw_vraag) {
            trumpBid(res, bezit, maximum);
        } else if (voorw_vraag == 4) {
            miseryBid(res, bezit, m);
        } else {
            res.mode = game::PAS;
        }
        if (res.mode != game::PAS) break;
    }
    return res;
}

void selectionsort(std::array<game::choice, 4>& A) {
    for (std::size_t i = 0; i + 1 < A.size(); ++i) {
        game::modesEN maxMode = A[i].mode;
        game::colorEN maxKind = A[i].kind;
        std::size_t at = i;
        for (std::size_t j = i + 1; j < A.size(); ++j) {
            if (beats(A[j], maxMode, maxKind)) {
                maxMode = A[j].mode;
                maxKind = A[j].kind;
                at = j;
            }
        }
        Swap(A[i], A[at]);
    }
}

} // namespace Ask

// SPDX-License-Identifier: GPL-3.0-or-later
// The rules for a computer seat that leads a trick: the lead plan from the shape of the hand,
// the scan that keeps the lead candidates, the adjustments for singletons and one-suit hands,
// and the choice between the candidates.
#include "game/cardplay.h"
#include "game/cardplay_turn.h"

namespace game::cardplay {
namespace {

constexpr std::uint32_t NONE = NOCARD;

struct Lead {
    std::uint32_t aantalkleur; // suits present in the hand
    std::uint32_t uitkomen;    // 0 no plan, 1 a side-suit singleton, 2 a one-suit hand
    colorEN uitkomenKleur;
    std::uint32_t highCardColor;
    std::uint32_t lowCardColor;
    std::uint32_t lowCard;
    bool jagen; // the leader draws trumps
};

// A troel's pair that must take nine tricks: the trump is not the fourth ace's suit.
constexpr auto NINE_TO_MAKE = static_cast<std::uint32_t>(TROEL_TRICKS);

bool firstTrickOfTroel(const Turn& t) {
    return t.gameMode == TROEL && t.countPlayed == 0;
}

bool bothOpponentsMayHold(const Turn& t, colorEN s) {
    return mayHold(t, t.opponent1, s) && mayHold(t, t.opponent2, s);
}

void keepLowest(std::uint32_t& low, std::uint32_t i) {
    if (low == NONE || numberOf(i) < numberOf(low)) {
        low = i;
    }
}

// The lead plan: a singleton outside trumps (the last in suit order), or a hand of one suit only.
void planLead(const Turn& t, Lead& l) {
    l.aantalkleur = 0;
    l.uitkomen = 0;
    l.uitkomenKleur = KLAV;
    for (std::uint32_t s = KLAV; s <= HART; ++s) {
        const colorEN suit = static_cast<colorEN>(s);
        if (t.count[s] > 0) {
            ++l.aantalkleur;
        }
        if (t.count[s] == 1 && suit != t.trump) {
            l.uitkomen = 1;
            l.uitkomenKleur = suit;
        }
    }
    if (l.aantalkleur == 1) {
        for (std::uint32_t s = KLAV; s <= HART; ++s) {
            if (t.count[s] > 0) {
                l.uitkomen = 2;
                l.uitkomenKleur = static_cast<colorEN>(s);
            }
        }
    }
}

// The candidates of each card on a side of two declarers.
void scanCardTwo(const Turn& t, Lead& l, std::uint32_t i) {
    if (t.gameMode == VRAGEN || t.gameMode == TROEL) {
        if (isDeclarer(t, t.player) && t.counttroef >= 3 && bothOpponentsMayHold(t, t.trump)) {
            l.jagen = true;
        }
        const colorEN s = playCards[i].color;
        if (firstTrickOfTroel(t)) {
            // The partner opens the troel: an ace, or with nine tricks to make a low trump.
            const colorEN tested = t.slagenhalen == NINE_TO_MAKE ? t.trump : s;
            checkUitkomen(i, 2, l.highCardColor, l.lowCardColor, true, tested);
            l.jagen = true;
        } else if (!mayHold(t, t.teammate, s) && bothOpponentsMayHold(t, s)) {
            // The partner can ruff this suit: lead it.
            checkUitkomen(i, 2, l.highCardColor, l.lowCardColor, true, s);
            l.jagen = true;
        } else if (bothOpponentsMayHold(t, s)) {
            checkUitkomen(i, 2, l.highCardColor, l.lowCardColor, l.jagen, t.trump);
        }
    }
    keepLowest(l.lowCard, i);
}

// The candidates of each card with one declarer (or three or four misery players).
void scanCardAlone(const Turn& t, Lead& l, std::uint32_t i) {
    const colorEN s = playCards[i].color;
    if (aloneWithTrump(t.gameMode)) {
        if (t.opponent == t.player) {
            // Draw trumps when holding three or more while at least two are elsewhere.
            if (t.counttroef >= 3 && t.totaaltroef - t.counttroef >= 2) {
                checkUitkomen(i, t.spelersgaan, l.highCardColor, l.lowCardColor, true, t.trump);
                l.jagen = true;
            } else {
                checkUitkomen(i, t.spelersgaan, l.highCardColor, l.lowCardColor, false, s);
            }
        } else if (mayHold(t, t.opponent, s) && s != t.trump) {
            checkUitkomen(i, t.spelersgaan, l.highCardColor, l.lowCardColor, false, s);
        }
    } else if (mayHold(t, t.opponent, s)) {
        checkUitkomen(i, t.spelersgaan, l.highCardColor, l.lowCardColor, false, t.trump);
    }
    if (l.lowCardColor == NONE) {
        keepLowest(l.lowCard, i);
    }
}

// The second scan, for the singleton suit of the lead plan.
void rescanSingleton(const Turn& t, Lead& l) {
    const colorEN s = l.uitkomenKleur;
    l.highCardColor = NONE;
    bool scan = false;
    if (t.spelersgaan == 2) {
        scan = (t.gameMode == TROEL || t.gameMode == VRAGEN) && bothOpponentsMayHold(t, s);
    } else if (aloneWithTrump(t.gameMode)) {
        scan = t.opponent == t.player || mayHold(t, t.opponent, s);
    }
    if (!scan) {
        return;
    }
    for (std::uint32_t i = 0; i < NOCARD; ++i) {
        if (inHandOf(i, t.player)) {
            checkUitkomen(i, t.spelersgaan, l.highCardColor, l.lowCardColor, true, s);
        }
    }
}

std::uint32_t highestOfSuit(std::uint32_t player, colorEN s) {
    std::uint32_t high = NONE;
    for (std::uint32_t i = 0; i < NOCARD; ++i) {
        if (inHandOf(i, player) && playCards[i].color == s &&
            (high == NONE || numberOf(i) > numberOf(high))) {
            high = i;
        }
    }
    return high;
}

// Without a high candidate, a singleton or a one-suit hand may give one; in misery a low
// singleton may be led to get rid of the suit.
void adjust(const Turn& t, Lead& l) {
    if (l.highCardColor == NONE && takesTricks(t.gameMode)) {
        if (l.uitkomen == 1) {
            rescanSingleton(t, l);
        } else if (l.uitkomen == 2) {
            l.highCardColor = highestOfSuit(t.player, l.uitkomenKleur);
        }
        return;
    }
    if (!isMiserie(t.gameMode) || l.uitkomen != 1) {
        return;
    }
    const std::uint32_t x = highestOfSuit(t.player, l.uitkomenKleur);
    // Without a low candidate the singleton is measured against the card that would be led
    // instead: the lowest card of the hand.
    const std::uint32_t planned = l.lowCardColor != NONE ? l.lowCardColor : l.lowCard;
    if (x == NONE) {
        return;
    }
    const bool low = numberOf(x) <= 6;
    const bool close =
        planned != NONE && numberOf(planned) < QUEEN && numberOf(x) <= numberOf(planned) + 2;
    if (low || close) {
        l.lowCardColor = x;
    }
}

std::uint32_t firstOf(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    return a != NONE ? a : (b != NONE ? b : c);
}

// L4.
std::uint32_t pick(const Turn& t, const Lead& l) {
    if (isMiserie(t.gameMode)) {
        return l.lowCardColor != NONE ? l.lowCardColor : l.lowCard;
    }
    if (firstTrickOfTroel(t)) {
        // With nine tricks to make the low trump goes first, else the ace; whichever is
        // missing, the other candidate and then the lowest card take its place.
        return t.slagenhalen == NINE_TO_MAKE ? firstOf(l.lowCardColor, l.highCardColor, l.lowCard)
                                             : firstOf(l.highCardColor, l.lowCardColor, l.lowCard);
    }
    return firstOf(l.highCardColor, l.lowCardColor, l.lowCard);
}

} // namespace

std::uint32_t leadCard(const Turn& t) {
    Lead l{};
    planLead(t, l);
    l.highCardColor = NONE;
    l.lowCardColor = NONE;
    l.lowCard = NONE;
    l.jagen = false;
    for (std::uint32_t i = 0; i < NOCARD; ++i) {
        if (!inHandOf(i, t.player)) {
            continue;
        }
        if (t.spelersgaan == 2) {
            scanCardTwo(t, l, i);
        } else {
            scanCardAlone(t, l, i);
        }
    }
    adjust(t, l);
    return pick(t, l);
}

} // namespace game::cardplay

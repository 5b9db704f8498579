// SPDX-License-Identifier: GPL-3.0-or-later
// The rules for a computer seat that follows to a trick: what lies on the table, which cards of
// the hand are candidates, and the rule sets for following suit (one or two misery players, one or
// two declarers) and for a seat that cannot follow. In every set the first rule that holds gives
// the card.
#include "game/cardplay.h"
#include "game/cardplay_turn.h"

namespace game::cardplay {
namespace {

constexpr std::uint32_t NONE = NOCARD;

struct Follow {
    colorEN colorPlayed;
    std::uint32_t highCardTable;  // highest number on the table, of any suit
    std::uint32_t highCardPlayer; // who laid it
    std::uint32_t highTroefTable; // number of the highest trump on the table, or NONE
    std::uint32_t highTroefPlayer;
    std::uint32_t highCardColor; // highest and lowest card of the led suit in the hand
    std::uint32_t lowCardColor;
    std::uint32_t highCard; // highest and lowest card of the hand outside the led suit
    std::uint32_t lowCard;
};

Follow surveyTrick(const Turn& t) {
    Follow f{};
    f.colorPlayed = KLAV;
    f.highCardTable = 0;
    for (std::uint32_t k = 0; k < t.j; ++k) {
        const card& c = playCards[t.cardsOnTable[k]];
        if (c.dealed == t.firstPlayer) {
            f.colorPlayed = c.color;
            f.highCardTable = c.number;
        }
    }
    f.highCardPlayer = t.firstPlayer;
    f.highTroefTable = NONE;
    f.highTroefPlayer = NOPLAYER;
    for (std::uint32_t k = 0; k < t.j; ++k) {
        const card& c = playCards[t.cardsOnTable[k]];
        // A higher card discarded from another suit counts as the table's high card too.
        if (c.number > f.highCardTable) {
            f.highCardTable = c.number;
            f.highCardPlayer = c.dealed;
        }
        if (c.color == t.trump && (f.highTroefTable == NONE || f.highTroefTable < c.number)) {
            f.highTroefTable = c.number;
            f.highTroefPlayer = c.dealed;
        }
    }
    f.highCardColor = NONE;
    f.lowCardColor = NONE;
    f.highCard = NONE;
    f.lowCard = NONE;
    for (std::uint32_t i = 0; i < NOCARD; ++i) {
        if (!inHandOf(i, t.player)) {
            continue;
        }
        if (playCards[i].color == f.colorPlayed) {
            checkVolgen(i, f.highCardColor, f.lowCardColor);
        } else if (f.lowCard == NONE) {
            f.lowCard = i;
            f.highCard = i;
        } else if (numberOf(i) > numberOf(f.highCard)) {
            f.highCard = i;
        } else if (numberOf(i) < numberOf(f.lowCard)) {
            f.lowCard = i;
        }
    }
    return f;
}

// The card of the led suit just above the table (outside misery) or just under it (misery).
std::uint32_t aroundTable(const Turn& t, const Follow& f) {
    const std::uint32_t c = checkHoger(t.player, f.highCardTable, t.gameMode, f.colorPlayed);
    return c != NONE ? c : f.lowCardColor;
}

bool bothPlayed(const Turn& t, std::uint32_t a, std::uint32_t b) {
    return hasPlayed(t, a) && hasPlayed(t, b);
}

// A misery contract watched against one declarer (who may be the player itself: it has not
// played yet, so the two rules for a declarer already played never hold for it).
std::uint32_t followMiserieAlone(const Turn& t, const Follow& f) {
    if (hasPlayed(t, t.opponent) && f.highCardPlayer != t.opponent) {
        return f.highCardColor; // the declarer is safe under another card: shed the highest
    }
    if (hasPlayed(t, t.opponent) && numberOf(f.lowCardColor) > f.highCardTable) {
        return f.highCardColor; // the trick is ours whatever we play
    }
    if (numberOf(f.lowCardColor) < f.highCardTable) {
        return aroundTable(t, f);
    }
    return f.lowCardColor;
}

// The same with two misery players, both watched.
std::uint32_t followMiserieTwo(const Turn& t, const Follow& f) {
    const bool both = bothPlayed(t, t.opponent1, t.opponent2);
    if (both && f.highCardPlayer != t.opponent1 && f.highCardPlayer != t.opponent2) {
        return f.highCardColor;
    }
    if (both && numberOf(f.lowCardColor) > f.highCardTable) {
        return f.highCardColor;
    }
    if (numberOf(f.lowCardColor) < f.highCardTable) {
        return aroundTable(t, f);
    }
    return f.lowCardColor;
}

// One declarer and its defenders, outside misery.
std::uint32_t followAloneProvisional(const Turn& t, const Follow& f) {
    const std::uint32_t high = numberOf(f.highCardColor);
    if (t.opponent == t.player) {
        if (t.j == 3 && high > f.highCardTable) {
            return aroundTable(t, f); // last to play: win as cheaply as possible
        }
        return high > f.highCardTable ? f.highCardColor : f.lowCardColor;
    }
    const bool declarerPlayed = hasPlayed(t, t.opponent);
    if (declarerPlayed && f.highCardPlayer == t.opponent && high > f.highCardTable) {
        return aroundTable(t, f);
    }
    if (declarerPlayed && f.highCardPlayer != t.opponent) {
        return f.lowCardColor;
    }
    if (isTopCard(f.highCardColor, playCards[f.highCardColor].color)) {
        return f.highCardColor;
    }
    if (high >= f.highCardTable + 2 && f.highCardPlayer != t.opponent) {
        return f.highCardColor;
    }
    return f.lowCardColor;
}

std::uint32_t followAlone(const Turn& t, const Follow& f) {
    const std::uint32_t provisional = followAloneProvisional(t, f);
    // A side suit that has been trumped is not worth a good card.
    if (t.gameMode != SOLOSLIM && f.colorPlayed != t.trump && f.highTroefTable != NONE) {
        return f.lowCardColor;
    }
    return provisional;
}

// Two declarers (a pair that asked, or the troel and its partner) and their defenders.
std::uint32_t followTwo(const Turn& t, const Follow& f) {
    const std::uint32_t high = numberOf(f.highCardColor);
    const bool opponentsPlayed = bothPlayed(t, t.opponent1, t.opponent2);
    const bool partnerWins = f.highCardPlayer == t.teammate;
    if (f.highTroefTable != NONE && f.colorPlayed != t.trump) {
        return f.lowCardColor;
    }
    if (partnerWins && opponentsPlayed) {
        return f.lowCardColor;
    }
    if (partnerWins && f.highCardTable > high) {
        return f.lowCardColor;
    }
    if (partnerWins && f.highCardTable + 1 == high) {
        return f.lowCardColor; // our cards touch: the partner's card already does the work
    }
    if (partnerWins) {
        return f.highCardColor;
    }
    if (opponentsPlayed && high > f.highCardTable) {
        return aroundTable(t, f);
    }
    if (isTopCard(f.highCardColor, playCards[f.highCardColor].color)) {
        return f.highCardColor;
    }
    if (high > f.highCardTable) {
        return f.highCardColor;
    }
    return f.lowCardColor;
}

// A fellow defender's king or queen stands when no higher card of the led suit is left to beat
// it (the top-card test on the card itself); otherwise the trick is trumped.
bool partnerCardStands(const Turn& t, const Follow& f) {
    for (std::uint32_t k = 0; k < t.j; ++k) {
        const std::uint32_t i = t.cardsOnTable[k];
        const card& c = playCards[i];
        if (c.dealed == f.highCardPlayer && c.number == f.highCardTable) {
            return c.color == f.colorPlayed && isTopCard(i, f.colorPlayed);
        }
    }
    return false;
}

std::uint32_t lowestTrumpAbove(const Turn& t, const Follow& f) {
    const std::uint32_t c = checkHoger(t.player, f.highTroefTable, t.gameMode, t.trump);
    return c != NONE ? c : f.lowCard;
}

// The seat cannot follow suit; highCard and lowCard range over the whole hand.
std::uint32_t discardOrTrump(const Turn& t, const Follow& f) {
    if (isMiserie(t.gameMode)) {
        return f.highCard;
    }
    if (f.colorPlayed == t.trump || t.counttroef == 0) {
        return f.lowCard;
    }
    const bool two = t.spelersgaan == 2;
    if (f.highTroefTable == NONE) {
        const bool partnerWins = two && f.highCardPlayer == t.teammate;
        if (partnerWins && bothPlayed(t, t.opponent1, t.opponent2)) {
            return f.lowCard;
        }
        if (partnerWins && f.highCardTable >= QUEEN) {
            return f.lowCard;
        }
        if (two || t.opponent == t.player || f.highCardPlayer == t.opponent) {
            return t.lowTroef;
        }
        if (hasPlayed(t, t.opponent) || f.highCardTable == ACE) {
            return f.lowCard;
        }
        if (f.highCardTable == KING || f.highCardTable == QUEEN) {
            return partnerCardStands(t, f) ? f.lowCard : t.lowTroef;
        }
        return t.lowTroef;
    }
    const bool overtrump = t.highTroef != NONE && f.highTroefTable < numberOf(t.highTroef);
    if (two && overtrump &&
        (f.highTroefPlayer == t.opponent1 || f.highTroefPlayer == t.opponent2)) {
        return lowestTrumpAbove(t, f);
    }
    if (!two && overtrump && f.highTroefPlayer == t.opponent) {
        return lowestTrumpAbove(t, f);
    }
    return f.lowCard;
}

} // namespace

std::uint32_t followCard(const Turn& t) {
    const Follow f = surveyTrick(t);
    if (f.lowCardColor == NONE) {
        return discardOrTrump(t, f);
    }
    const bool miserie = isMiserie(t.gameMode);
    if (t.spelersgaan == 2) {
        return miserie ? followMiserieTwo(t, f) : followTwo(t, f);
    }
    return miserie ? followMiserieAlone(t, f) : followAlone(t, f);
}

} // namespace game::cardplay

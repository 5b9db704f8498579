// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/cardplay.h"

namespace game {

bool isTopCard(std::uint32_t i, colorEN s) {
    // Places, not numbers: the suit's block in a fresh pack starts at 13 * s and ends with the
    // ace. A king is a top card only once its ace has been played, whoever held the ace.
    const std::uint32_t b = 13 * static_cast<std::uint32_t>(s);
    if (b + 12 >= NOCARD) {
        return false;
    }
    if (i == b + 12) {
        return true;
    }
    if (i == b + 11) {
        return playCards[b + 12].played;
    }
    if (i == b + 10) {
        return playCards[b + 12].played && playCards[b + 11].played;
    }
    return false;
}

void checkUitkomen(std::uint32_t i, std::uint32_t spelersgaan, std::uint32_t& highCardColor,
                   std::uint32_t& lowCardColor, bool jagen, colorEN specialcolor) {
    const card& c = playCards[i];
    const colorEN suitUnderTest = jagen ? specialcolor : c.color;
    if (isTopCard(i, suitUnderTest)) {
        // The last top card fed in stays.
        highCardColor = i;
        return;
    }
    const bool lowerThanLow = lowCardColor == NOCARD || c.number < playCards[lowCardColor].number;
    if (spelersgaan == 2) {
        if (jagen && c.color != specialcolor) {
            return;
        }
        if (lowerThanLow) {
            lowCardColor = i;
        }
    } else if (spelersgaan == 1) {
        if (jagen) {
            // A lone hunter leads its highest trump; a top card found earlier yields only to a
            // strictly higher number.
            if (c.color == specialcolor &&
                (highCardColor == NOCARD || playCards[highCardColor].number < c.number)) {
                highCardColor = i;
            }
        } else if (lowerThanLow) {
            lowCardColor = i;
        }
    }
}

void checkVolgen(std::uint32_t i, std::uint32_t& highCardColor, std::uint32_t& lowCardColor) {
    if (lowCardColor == NOCARD) {
        highCardColor = i;
        lowCardColor = i;
    } else if (playCards[highCardColor].number < playCards[i].number) {
        highCardColor = i;
    } else if (playCards[lowCardColor].number > playCards[i].number) {
        lowCardColor = i;
    }
}

std::uint32_t checkHoger(std::uint32_t player, std::uint32_t highCardTable, modesEN mode,
                         colorEN colorcheck) {
    const bool stayUnder = isMiserie(mode);
    std::uint32_t best = NOCARD;
    for (std::uint32_t i = 0; i < NOCARD; ++i) {
        const card& c = playCards[i];
        if (c.color != colorcheck || c.dealed != player || c.played) {
            continue;
        }
        const bool qualifies = stayUnder ? c.number < highCardTable : c.number > highCardTable;
        if (!qualifies) {
            continue;
        }
        const bool better = best == NOCARD || (stayUnder ? c.number > playCards[best].number
                                                         : c.number < playCards[best].number);
        if (better) {
            best = i;
        }
    }
    return best;
}

std::uint32_t position(std::uint32_t playerCardinal, std::uint32_t firstPlayer) {
    std::uint32_t p = playerCardinal + 4 - firstPlayer;
    if (p > 3) {
        p -= 4;
    }
    return p;
}

} // namespace game

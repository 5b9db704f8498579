"""A model of how the computer players bid and how a troel is found, used to check that the
prearranged deck files show off what they are meant to. It follows the game's bidding rules:
cards of number 8 and up (nine to ace) are high, the others low."""

import math

KLAV, KOEK, SCHO, HART = 0, 1, 2, 3
PAS, VRAGEN, MISERIE, ABONDANCE, GRMISERIE, ABONDANCE12, TROEL, BLMISERIE, SOLO = (
    1, 2, 3, 4, 5, 6, 7, 8, 9)
MODE_NAMES = {1: "PAS", 2: "VRAGEN", 3: "MISERIE", 4: "ABONDANCE", 5: "GRMISERIE",
              6: "ABONDANCE12", 7: "TROEL", 8: "BLMISERIE", 9: "SOLO"}


def _average(total, count):
    # Python's round() takes a half to the even neighbour, as the game does.
    return round(total / count) if count else 0


def computer_bid(hand):
    """The bid of a computer player holding `hand`, a list of (number 1..13, suit 0..3):
    (mode, suit or None, trick estimate)."""
    low = [0] * 4
    low_sum = [0] * 4
    high = [0] * 4
    high_sum = [0] * 4
    for number, suit in hand:
        if number >= 8:
            high[suit] += 1
            high_sum[suit] += number
        else:
            low[suit] += 1
            low_sum[suit] += number
    low_avg = [_average(low_sum[s], low[s]) for s in range(4)]
    high_avg = [_average(high_sum[s], high[s]) for s in range(4)]

    def in_suit(s):
        a, h = high_avg[s], high[s]
        if a == 0 or a == 8:
            return 0
        if a == 9:
            return 1 if h == 3 else 0
        if a == 10:
            return h - 1
        if a == 11:
            return 5 if h == 5 else h - 1
        return h

    def in_trump(s):
        bonus = low[s] if high[s] == 6 else max(0, low[s] + high[s] - 5)
        return in_suit(s) + bonus

    def misery(cijfer):
        for s in range(4):
            if not (high[s] == 0 or low[s] > high[s]):
                return False
            if low[s] < math.trunc(2 ** (low_avg[s] - cijfer)):
                return False
        return True

    tricks = [in_suit(s) for s in range(4)]
    best = max(range(4), key=lambda s: (tricks[s], -s))
    m = max(range(4), key=lambda s: (high_avg[s], -s))
    threshold = 4
    while True:
        if tricks[best] >= threshold:
            t = in_trump(best) + sum(tricks[s] for s in range(4) if s != best)
            mode = VRAGEN
            if t >= 9:
                mode = ABONDANCE
            if t >= 12:
                mode = ABONDANCE12
            if t == 13:
                mode = SOLO
            return mode, best, t
        if threshold == 4:
            if misery(4.0):
                return (BLMISERIE if misery(3.0) else GRMISERIE), None, 0
            if high[m] != 0:
                high[m] -= 1
            if misery(4.0):
                return MISERIE, None, 0
            threshold = 2
            continue
        return PAS, None, 0


def troel(hands):
    """(holder, partner) when a seat holds three or four aces, else None."""
    for seat in range(4):
        aces = [s for n, s in hands[seat] if n == 13]
        if len(aces) == 3:
            missing = ({0, 1, 2, 3} - set(aces)).pop()
            partner = next(p for p in range(4) if (13, missing) in hands[p])
            return seat, partner
        if len(aces) == 4:
            for number in range(12, 0, -1):
                partner = next(p for p in range(4) if (number, HART) in hands[p])
                if partner != seat:
                    return seat, partner
    return None

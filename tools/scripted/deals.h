// SPDX-License-Identifier: GPL-3.0-or-later
// Random complete deals for the card-play checks: a dealer, a contract with its declarers, the
// misery throw-away, a trick winner and a loop that plays every card through a chooser.
#pragma once

#include "game/modes.h"
#include "game/records.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <random>

namespace randomdeal {

using game::colorEN;
using game::modesEN;

struct Contract {
    modesEN mode;
    colorEN trump;
    std::array<std::uint32_t, 4> wie;
    std::uint32_t spelersgaan;
    std::uint32_t slagenhalen;
    std::uint32_t leader;
};

// What a seat sees when it is to play.
struct Turn {
    std::uint32_t player;
    std::uint32_t firstPlayer;
    game::checkColor kleurvolgen;
};

inline std::uint32_t below(std::mt19937& rng, std::uint32_t n) {
    return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(rng);
}

// Deals 13 cards to every seat. With shuffledOrder the pack itself is in a random order, as a
// deck file may leave it.
inline void deal(std::mt19937& rng, bool shuffledOrder) {
    std::array<std::uint32_t, 52> order{};
    std::iota(order.begin(), order.end(), 0u);
    if (shuffledOrder) {
        std::shuffle(order.begin(), order.end(), rng);
    }
    std::array<std::uint32_t, 52> owners{};
    for (std::uint32_t i = 0; i < 52; ++i) {
        owners[i] = i / 13;
    }
    std::shuffle(owners.begin(), owners.end(), rng);
    for (std::uint32_t i = 0; i < 52; ++i) {
        const std::uint32_t c = order[i];
        game::playCards[i] = {c % 13 + 1, static_cast<colorEN>(c / 13), owners[i], false, false};
    }
}

// Hands card i to seat, giving that seat's first card of another number in exchange.
inline void giveCard(std::uint32_t i, std::uint32_t seat) {
    const std::uint32_t from = game::playCards[i].dealed;
    if (from == seat) {
        return;
    }
    for (auto& c : game::playCards) {
        if (c.dealed == seat && c.number != game::playCards[i].number) {
            c.dealed = from;
            game::playCards[i].dealed = seat;
            return;
        }
    }
}

// A contract for a dealt pack. A troel gets its three aces and a partner with the fourth.
inline Contract contractFor(std::mt19937& rng, modesEN mode, std::uint32_t declarers) {
    Contract k{mode, static_cast<colorEN>(below(rng, 4)), {0, 0, 0, 0}, declarers, 0, 0};
    std::array<std::uint32_t, 4> seats{0, 1, 2, 3};
    std::shuffle(seats.begin(), seats.end(), rng);
    for (std::uint32_t d = 0; d < declarers; ++d) {
        k.wie[seats[d]] = 1;
    }
    k.leader = below(rng, 4);
    k.slagenhalen = 5 + below(rng, 9);
    if (mode == game::TROEL && declarers == 2) {
        const std::uint32_t holder = seats[0];
        const std::uint32_t partner = seats[1];
        std::uint32_t aces = 0;
        colorEN fourth = game::KLAV;
        for (std::uint32_t i = 0; i < 52; ++i) {
            if (game::playCards[i].number == 13) {
                const bool last = ++aces == 4;
                giveCard(i, last ? partner : holder);
                if (last) {
                    fourth = game::playCards[i].color;
                }
            }
        }
        k.slagenhalen = static_cast<std::uint32_t>(game::troelTricks(k.trump == fourth));
        k.leader = partner;
    }
    return k;
}

// Before a misery deal every seat throws away one card.
inline void throwAway(std::mt19937& rng) {
    for (std::uint32_t seat = 0; seat < 4; ++seat) {
        std::array<std::uint32_t, 13> mine{};
        std::uint32_t n = 0;
        for (std::uint32_t i = 0; i < 52; ++i) {
            if (game::playCards[i].dealed == seat) {
                mine[n++] = i;
            }
        }
        game::playCards[mine[below(rng, n)]].played = true;
    }
}

// Takes the trick on the table: the highest trump wins where trumps count, else the highest
// card of the led suit.
inline std::uint32_t takeTrick(const Contract& k, std::uint32_t leader) {
    colorEN led = game::KLAV;
    for (const auto& c : game::playCards) {
        if (c.throwed && c.dealed == leader) {
            led = c.color;
        }
    }
    bool trumped = false;
    for (const auto& c : game::playCards) {
        trumped = trumped || (c.throwed && c.dealed != leader && c.color == k.trump);
    }
    const colorEN winning = (trumped && game::playsWithTrump(k.mode)) ? k.trump : led;
    std::uint32_t winner = leader;
    std::uint32_t best = 0;
    for (auto& c : game::playCards) {
        if (!c.throwed) {
            continue;
        }
        if (c.color == winning && c.number > best) {
            best = c.number;
            winner = c.dealed;
        }
        c.throwed = false;
        c.played = true;
    }
    return winner;
}

// Plays the whole deal; choose(turn) gives the index of the card the seat plays.
template <class Chooser> void playDeal(const Contract& k, Chooser&& choose) {
    Turn t{k.leader, k.leader, {}};
    for (auto& seat : t.kleurvolgen) {
        seat.fill(true);
    }
    for (;;) {
        const bool anyLeft = std::any_of(game::playCards.begin(), game::playCards.end(),
                                         [](const game::card& c) { return game::inHand(c); });
        if (!anyLeft) {
            return;
        }
        colorEN led = game::KLAV;
        for (std::uint32_t n = 0; n < 4; ++n) {
            t.player = (t.firstPlayer + n) % 4;
            const std::uint32_t c = choose(static_cast<const Turn&>(t));
            game::playCards[c].throwed = true;
            if (n == 0) {
                led = game::playCards[c].color;
            } else if (game::playCards[c].color != led) {
                t.kleurvolgen[t.player][led] = false;
            }
        }
        t.firstPlayer = takeTrick(k, t.firstPlayer);
    }
}

} // namespace randomdeal

// SPDX-License-Identifier: GPL-3.0-or-later
// Asks of the same suit pair up, asker and partner; the asking entries then bid the number of
// tricks up, one level at a time, until only one is left.
#include "bidding/vragen.h"

#include "bidding/Ask.h"
#include "bidding/askdisplay.h"
#include "game/modes.h"
#include "screens/design.h"
#include "seats/seats.h"
#include "wimdows/Wimdows.h"

namespace Ask {

namespace {

constexpr auto FIRST_LEVEL = static_cast<std::uint32_t>(game::FIRST_ASK_LEVEL);
constexpr auto PAIR_EXTRA = static_cast<std::uint32_t>(game::PAIR_EXTRA_TRICKS);
// A pair that wins at level eight keeps it, where a lone winner would step back one.
constexpr std::uint32_t PAIR_KEEPS_LEVEL = 8;
// The pause after each entry's turn in the auction.
constexpr std::uint32_t AUCTION_STEP_MS = 500;

struct Asks {
    std::array<game::choice, 4> vraagAr; // the asking entries; player[3] holds the decider
    std::uint32_t l;                     // index of the last one
};

bool isPair(const game::choice& c) {
    return c.player[1] != game::NOPLAYER;
}

// Each ask pairs with the ask of the same suit just before it, if that one is still a lone
// asker; a third ask of a suit therefore stands alone, and a fourth pairs with the third.
Asks pairUp(std::array<game::choice, 4>& possesion) {
    Asks a{};
    a.vraagAr[0] = possesion[0];
    for (std::size_t i = 0; i + 1 < possesion.size() && possesion[i + 1].mode == game::VRAGEN;
         ++i) {
        game::choice& earlier = possesion[i];
        game::choice& later = possesion[i + 1];
        if (later.kind == earlier.kind && earlier.player[0] != game::NOPLAYER) {
            earlier.player[1] = later.player[0];
            earlier.special = later.special + earlier.special - 3;
            later.player[0] = game::NOPLAYER;
            a.vraagAr[a.l] = earlier;
        } else if (later.player[0] != game::NOPLAYER) {
            ++a.l;
            a.vraagAr[a.l] = later;
        }
    }
    // The partner decides for a pair, the asker for himself.
    for (std::uint32_t k = 0; k <= a.l; ++k) {
        game::choice& e = a.vraagAr[k];
        e.player[3] = isPair(e) ? e.player[1] : e.player[0];
    }
    return a;
}

// The level an entry bids at: a pair counts its tricks together.
std::uint32_t levelOf(const game::choice& entry, std::uint32_t slage) {
    return isPair(entry) ? slage + PAIR_EXTRA : slage;
}

// Whether an entry's decider goes on at a level. The player's seat sees the level asked on its
// bid line before it answers, and the coach is told what the answer is for.
bool goesOn(const game::choice& entry, std::uint32_t slage) {
    const std::uint32_t decider = entry.player[3];
    showTurn(decider);
    seats::GoOnQuestion q;
    q.seat = decider;
    q.byOffer = decider == PLAYERS_SEAT;
    q.suit = entry.kind;
    q.partner = isPair(entry) ? entry.player[0] : game::NOPLAYER;
    q.level = slage;
    q.tricks = levelOf(entry, slage);
    q.estimate = q.byOffer ? -1 : entry.special;
    if (q.byOffer) {
        Write_bied(PLAYERS_SEAT, q.tricks);
        coachView.askSuit = q.suit;
        coachView.askPartner = q.partner;
        coachView.askTricks = q.tricks;
    }
    const bool on = seats::seat(decider).goOn(q);
    if (q.byOffer) showTurn(game::NOPLAYER);
    return on;
}

} // namespace

game::choice vragenContract(std::array<game::choice, 4> possesion, game::choice final_choice) {
    final_choice.mode = game::VRAGEN;
    for (game::choice& c : possesion) {
        c.player[1] = game::NOPLAYER;
    }
    Asks a = pairUp(possesion);

    std::uint32_t tel_pas = 0;
    std::uint32_t k = 0;
    std::uint32_t slage = FIRST_LEVEL;
    bool first_bied = true;
    while (tel_pas < a.l && !gameStopped()) {
        if (k == a.l) {
            ++slage;
            k = 0;
        } else if (first_bied) {
            k = 0;
        } else {
            ++k;
        }
        first_bied = false;
        game::choice& entry = a.vraagAr[k];
        if (entry.mode != game::PAS) {
            const std::uint32_t decider = entry.player[3];
            if (goesOn(entry, slage)) {
                noteBid(decider, game::VRAGEN, entry.kind, levelOf(entry, slage));
                Write_bied(decider, levelOf(entry, slage));
            } else {
                noteBid(decider, game::PAS, entry.kind, levelOf(entry, slage));
                ++tel_pas;
                entry.mode = game::PAS;
                Write_mode(entry, decider);
            }
        }
        design::shownPause(AUCTION_STEP_MS);
    }

    std::uint32_t w = 0;
    while (w < a.l && a.vraagAr[w].mode == game::PAS) {
        ++w;
    }
    const game::choice& winner = a.vraagAr[w];
    // A winner that was not asked at the last level holds the level below.
    if (k < w && slage != FIRST_LEVEL && !(slage == PAIR_KEEPS_LEVEL && isPair(winner))) {
        --slage;
    }
    final_choice.kind = winner.kind;
    final_choice.player[0] = winner.player[0];
    final_choice.player[1] = winner.player[1];
    final_choice.special = static_cast<std::int32_t>(slage + (isPair(winner) ? PAIR_EXTRA : 0));
    return final_choice;
}

} // namespace Ask

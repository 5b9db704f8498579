// SPDX-License-Identifier: GPL-3.0-or-later
// The bidding phase of one deal: troel, the four bids in turn, the human's second bid, and the
// contract that the top bid makes.
#include "bidding/Ask.h"
#include "bidding/askdisplay.h"

#include "bidding/vragen.h"
#include "game/modes.h"
#include "seats/seats.h"
#include "wimdows/Wimdows.h"

#include <algorithm>
#include <vector>

namespace Ask {

namespace {

constexpr std::uint32_t CONTRACT_BOX = 10;
using game::ACE;
using game::KING;
// A troel whose trump is not chosen yet.
constexpr std::int32_t TRUMP_NOT_CHOSEN = 4;
// After a wait, an offer of 11 times the highest bid (a pass, an ask or a misery).
constexpr std::int32_t WAIT_FACTOR = 11;

// The working state of one bidding phase.
struct Phase {
    TroelCheck troel;
    const game::CardAr* pack;              // the deal being bid
    std::array<game::choice, 4> select;    // the other seats' bids, indices 1..3
    std::array<game::choice, 4> possesion; // the four bids, entry 0 the player after the dealer
    game::modesEN highest;
    bool first; // the human is about to open the bidding
    game::choice choice_player;
    game::choice final_choice;
    game::choice top; // the highest bid so far as the status line names it, and its bidder
    std::uint32_t topSeat;
};

// An equal bid leaves the earlier bidder on top.
void noteHighest(Phase& ph, const game::choice& bid, std::uint32_t seat) {
    if (bid.mode >= game::VRAGEN && (ph.top.mode < game::VRAGEN || bid.mode > ph.top.mode)) {
        ph.top = bid;
        ph.topSeat = seat;
    }
    showHighest(ph.top, ph.topSeat);
}

// The player's seat answers an offer, with the status line saying it is its turn; the buttons
// go once it has chosen. The answer is held to the offer.
game::choice offerChoice(Phase& ph, std::int32_t code, bool second) {
    showTurn(PLAYERS_SEAT);
    Wimdows::UpdateWindow();
    const Offer offer = offerFor(code, ph.possesion);
    seats::BidQuestion q;
    q.seat = PLAYERS_SEAT;
    q.byOffer = true;
    q.second = second;
    q.code = offer.code;
    q.soorten = ph.possesion;
    q.suits = offer.suits;
    q.pack = ph.pack;
    const game::choice c = heldToOffer(seats::seat(PLAYERS_SEAT).bid(q), offer, PLAYERS_SEAT);
    Clear_Buttons();
    showTurn(game::NOPLAYER);
    return c;
}

bool hasTroel(const Phase& ph) {
    return ph.troel[0] != game::NOPLAYER;
}

void humanBids(Phase& ph, std::uint32_t start) {
    const std::int32_t code = ph.first && !hasTroel(ph) ? OFFER_FIRST : std::int32_t{ph.highest};
    ph.choice_player = offerChoice(ph, code, false);
    ph.highest = std::max(ph.highest, ph.choice_player.mode);
    noteHighest(ph, ph.choice_player, 0);
    noteBid(0, ph.choice_player.mode, ph.choice_player.kind, 0);
    Write_mode(ph.choice_player, 0);
    ph.possesion[4 - start] = ph.choice_player;
}

// A seat's estimate held to what the rules let a seat bid once: a mode it may bid (no wait, no
// troel, which the aces announce), a suit, and the bid its own.
game::choice estimateHeld(game::choice bid, std::uint32_t seat) {
    if (bid.mode == game::WACHT || bid.mode == game::TROEL || bid.mode > game::SOLOSLIM)
        bid.mode = game::PAS;
    if (bid.kind > game::HART) bid.kind = game::KLAV;
    bid.player[0] = seat;
    return bid;
}

// A seat's estimate below the highest bid so far counts, and shows, as a pass; an equal one
// stands. Each seat bids at its turn, having heard the bids before it.
void computerBids(Phase& ph, std::uint32_t teller, std::uint32_t start) {
    ph.first = false;
    seats::BidQuestion q;
    q.seat = teller;
    q.code = ph.highest;
    q.soorten = ph.possesion;
    q.pack = ph.pack;
    game::choice& bid = ph.select[teller];
    bid = estimateHeld(seats::seat(teller).bid(q), teller);
    if (bid.mode >= ph.highest) {
        ph.highest = bid.mode;
    } else {
        bid.mode = game::PAS;
    }
    ph.possesion[(teller + 4 - start) % 4] = bid;
    showTurn(teller);
    noteHighest(ph, bid, teller);
    noteBid(teller, bid.mode, bid.kind, 0);
    Write_mode(bid, teller);
}

// Every player bids once, from the player after the dealer; 4 stands for the player's seat 0.
void firstPass(Phase& ph, std::uint32_t deal) {
    const std::uint32_t start = deal % 4 + 1;
    std::uint32_t teller = start;
    do {
        if (teller == 4) {
            humanBids(ph, start);
            if (gameStopped()) return;
            teller = 0;
        } else {
            computerBids(ph, teller, start);
        }
        ++teller;
    } while (teller != start);
}

bool someoneJoins(const Phase& ph) {
    const game::choice& own = ph.choice_player;
    if (own.mode != game::VRAGEN || ph.highest != game::VRAGEN) {
        return false;
    }
    return std::any_of(ph.possesion.begin(), ph.possesion.end(), [&own](const game::choice& c) {
        return c.player[0] != 0 && c.mode == game::VRAGEN && c.kind == own.kind;
    });
}

// The human bids again when he waited, was outbid, or asked a suit nobody else asked.
void secondBid(Phase& ph, std::uint32_t deal) {
    const game::choice firstBid = ph.choice_player;
    const bool meegaan = someoneJoins(ph);
    if (gameStopped() || firstBid.mode == game::PAS ||
        (ph.highest == firstBid.mode && (firstBid.mode != game::VRAGEN || meegaan))) {
        return;
    }
    std::int32_t code = OFFER_JOIN;
    if (firstBid.mode == game::WACHT && ph.highest < game::ABONDANCE) {
        code = WAIT_FACTOR * std::int32_t{ph.highest};
    } else if (ph.highest != firstBid.mode) {
        code = ph.highest;
    }
    ph.choice_player = offerChoice(ph, code, true);
    noteHighest(ph, ph.choice_player, 0);
    noteBid(0, ph.choice_player.mode, ph.choice_player.kind, 0);
    Write_mode(ph.choice_player, 0);

    const std::uint32_t own = 4 - (deal % 4 + 1);
    const game::choice& bid = ph.choice_player;
    // A bid in a suit other than the wait's clubs counts as made after the three computer
    // players: it decides ties in the ranking and makes the human the partner of an earlier
    // asker. A clubs bid keeps the human's first place.
    if (firstBid.mode == game::WACHT && game::bidsSuit(bid.mode) && bid.kind != firstBid.kind) {
        std::copy(ph.possesion.begin() + 1, ph.possesion.end(), ph.possesion.begin());
        ph.possesion[3] = bid;
    } else {
        ph.possesion[own] = bid;
    }
}

// The troel's partner names trump; eight tricks in the suit of the partner's card, else nine.
void settleTroel(Phase& ph) {
    game::choice& fc = ph.final_choice;
    const std::uint32_t partner = fc.player[1];
    seats::TrumpQuestion q;
    q.seat = partner;
    q.byOffer = partner == PLAYERS_SEAT;
    q.holder = fc.player[0];
    q.partnerSuit = fc.specialtroel;
    q.soorten = ph.possesion;
    if (q.byOffer) {
        Wimdows::SetFont(1, Wimdows::BID_BLUE);
        Wimdows::Text("!!!!!!Kies Troef!!!!!!! ", 130, 150);
        troelForLabels(fc.player[0], fc.specialtroel);
        showTurn(PLAYERS_SEAT);
        Wimdows::UpdateWindow();
    }
    const game::colorEN asked = seats::seat(partner).trump(q);
    const game::colorEN trump = asked <= game::HART ? asked : game::KLAV;
    if (q.byOffer) {
        Clear_Buttons();
        showTurn(game::NOPLAYER);
    }
    fc.kind = trump;
    fc.special = game::troelTricks(trump == fc.specialtroel);
    noteBid(partner, game::TROEL, trump, 0);
}

// The misery players in ranked order, and a throw-away card for every computer seat: in a
// misery deal all four players throw a card away.
void miseryContract(Phase& ph) {
    game::choice& fc = ph.final_choice;
    fc.mode = game::MISERIE;
    std::size_t i = 0;
    for (; i < ph.possesion.size() && ph.possesion[i].mode == game::MISERIE; ++i) {
        const game::choice& c = ph.possesion[i];
        fc.player[i] = c.player[0];
        if (c.player[0] < game::NOPLAYER) {
            fc.specialmis[c.player[0]] = c.specialmis[c.player[0]];
        }
    }
    for (; i < ph.possesion.size(); ++i) {
        const std::uint32_t p = ph.possesion[i].player[0];
        if (p != 0 && p < game::NOPLAYER) {
            fc.specialmis[p] = ph.possesion[i].specialmis[p];
        }
    }
}

// The contract that the top bid makes when no troel stands.
void contractFromTop(Phase& ph) {
    game::choice& fc = ph.final_choice;
    const game::choice& top = ph.possesion[0];
    if (hasTroel(ph)) {
        fc.player[1] = game::NOPLAYER;
    }
    switch (top.mode) {
    case game::MISERIE:
        miseryContract(ph);
        break;
    case game::VRAGEN:
        fc = vragenContract(ph.possesion, fc);
        break;
    case game::SOLO:
    case game::BLMISERIE:
    case game::ABONDANCE12:
    case game::ABONDANCE:
        fc.kind = top.kind;
        [[fallthrough]];
    case game::SOLOSLIM:
    case game::GRMISERIE:
        fc.mode = top.mode;
        fc.player[0] = top.player[0];
        fc.special = game::tricksToMake(top.mode);
        break;
    default:
        // Everybody passed: the deal is dealt again.
        fc.mode = game::PAS;
        break;
    }
}

game::choice blankChoice() {
    game::choice c{};
    c.mode = game::PAS;
    c.kind = game::KLAV;
    c.player = {game::NOPLAYER, game::NOPLAYER, game::NOPLAYER, game::NOPLAYER};
    c.special = 0;
    c.specialtroel = game::KLAV;
    return c;
}

constexpr TroelCheck NO_TROEL{game::NOPLAYER, game::NOPLAYER, game::KLAV, 0};

// Three aces: the owner of the fourth ace is the partner.
TroelCheck threeAces(const game::CardAr& pack, std::uint32_t h) {
    for (const game::card& c : pack) {
        if (c.number == ACE && c.dealed != h && c.dealed < game::NOPLAYER) {
            return {h, c.dealed, static_cast<std::uint32_t>(c.color), c.number};
        }
    }
    return NO_TROEL;
}

// Four aces: the owner of the highest heart the holder lacks is the partner. The holder has only
// nine other cards, so the four of hearts is reached at the latest.
TroelCheck fourAces(const game::CardAr& pack, std::uint32_t h) {
    for (std::uint32_t number = KING; number >= 1; --number) {
        for (const game::card& c : pack) {
            if (c.color == game::HART && c.number == number && c.dealed != h &&
                c.dealed < game::NOPLAYER) {
                return {h, c.dealed, game::HART, c.number};
            }
        }
    }
    return NO_TROEL;
}

} // namespace

void noteBid(std::uint32_t seat, game::modesEN mode, game::colorEN suit, std::uint32_t level) {
    events::Event e;
    e.kind = events::Kind::BID;
    e.bid = {seat, mode, suit, level};
    events::tell(e);
}

TroelCheck CheckTroel(game::CardAr playCards) {
    std::array<std::uint32_t, 4> aces{};
    for (const game::card& c : playCards) {
        if (c.number == ACE && c.dealed < game::NOPLAYER) {
            ++aces[c.dealed];
        }
    }
    for (std::uint32_t h = 0; h < aces.size(); ++h) {
        if (aces[h] >= 3) {
            return aces[h] == 3 ? threeAces(playCards, h) : fourAces(playCards, h);
        }
    }
    return NO_TROEL;
}

game::choice BidAsk(game::CardAr playCards, std::uint32_t deal) {
    Phase ph{};
    ph.troel = CheckTroel(playCards);
    ph.pack = &playCards;
    OpenBidLines();
    coachView = {};
    coachView.firstLeader = (deal + 1) % 4;
    Write_dealer(deal);
    ph.possesion.fill(blankChoice());
    ph.final_choice = blankChoice();
    ph.first = true;
    ph.highest = game::WACHT;
    ph.top = blankChoice();
    ph.topSeat = game::NOPLAYER;
    if (hasTroel(ph)) {
        // The troel is announced before anybody bids, and sets the bid to beat.
        ph.highest = game::TROEL;
        game::choice& fc = ph.final_choice;
        fc.mode = game::TROEL;
        fc.special = TRUMP_NOT_CHOSEN;
        fc.specialtroel = static_cast<game::colorEN>(ph.troel[2]);
        fc.player[0] = ph.troel[0];
        fc.player[1] = ph.troel[1];
        noteHighest(ph, fc, fc.player[0]);
        noteBid(fc.player[0], game::TROEL, fc.specialtroel, 0);
        Write_mode(fc, CONTRACT_BOX);
    }
    noteHighest(ph, ph.top, ph.topSeat);

    firstPass(ph, deal);
    secondBid(ph, deal);
    selectionsort(ph.possesion);
    if (gameStopped()) {
        Clear_Ask();
        return blankChoice();
    }

    // Only an open misery, a solo or a solo slam beats a troel.
    if (hasTroel(ph) && ph.possesion[0].mode <= game::TROEL) {
        settleTroel(ph);
    } else {
        contractFromTop(ph);
    }
    if (gameStopped()) {
        Clear_Ask();
        return blankChoice();
    }
    Write_mode(ph.final_choice, CONTRACT_BOX);
    Clear_Ask();
    return ph.final_choice;
}

} // namespace Ask

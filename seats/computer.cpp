// SPDX-License-Identifier: GPL-3.0-or-later
// The computer seats: the built-in player and the strong player. A computer seat makes its
// estimate of the deal at its first bid; its later answers (the auction, a troel's trump, the
// card thrown away before a misery) follow from that estimate, as the built-in rules have it.
#include "seats/seats.h"

#include "bidding/selectcomputer.h"
#include "game/cardplay.h"
#include "sterk/sterk.h"

namespace seats {

game::choice BuiltIn::estimate(const game::CardAr& pack) {
    return Ask::selectcomputer(pack, me_);
}

const game::choice& BuiltIn::intended() {
    if (!decided_) {
        intended_ = estimate(game::playCards);
        decided_ = true;
    }
    return intended_;
}

game::choice BuiltIn::bid(const BidQuestion& q) {
    // The first round of a deal is where the estimate is made, with the bids heard before it.
    if (!q.second) {
        intended_ = estimate(*q.pack);
        decided_ = true;
    }
    return intended();
}

game::colorEN BuiltIn::trump(const TrumpQuestion&) {
    return intended().specialtroel;
}

// The rules' estimate of the entry against the level; at the player's seat, whose bid carries
// no estimate, the seat's own.
bool BuiltIn::goOn(const GoOnQuestion& q) {
    const std::int32_t estimate = q.byOffer ? intended().special : q.estimate;
    return estimate >= static_cast<std::int32_t>(q.level);
}

std::uint32_t BuiltIn::throwAway(const ThrowQuestion&) {
    return game::computerThrowAway(me_, intended().specialmis[me_]);
}

std::uint32_t BuiltIn::card(const CardQuestion& q) {
    return game::whichCard(me_, q.firstPlayer, q.troef, q.mode, q.wie, q.kleurvolgen, q.spelersgaan,
                           q.slagenhalen);
}

game::choice Strong::estimate(const game::CardAr& pack) {
    return sterk::selectcomputer(pack, me_);
}

std::uint32_t Strong::card(const CardQuestion& q) {
    return sterk::whichCard(me_, q.firstPlayer, q.troef, q.mode, q.wie, q.kleurvolgen,
                            q.spelersgaan, q.slagenhalen, q.slagen);
}

Computers::Computers(bool strong) {
    for (std::uint32_t s = 1; s < 4; ++s) {
        if (strong)
            seat[s] = std::make_unique<Strong>(s);
        else
            seat[s] = std::make_unique<BuiltIn>(s);
    }
}

Lineup Computers::lineup() const {
    return {nullptr, seat[1].get(), seat[2].get(), seat[3].get()};
}

game::choice Scripted::bid(const BidQuestion& q) {
    return script_.bid ? script_.bid(q) : BuiltIn::bid(q);
}

game::colorEN Scripted::trump(const TrumpQuestion& q) {
    return script_.trump ? script_.trump(q) : BuiltIn::trump(q);
}

bool Scripted::goOn(const GoOnQuestion& q) {
    return script_.goOn ? script_.goOn(q) : BuiltIn::goOn(q);
}

std::uint32_t Scripted::throwAway(const ThrowQuestion& q) {
    return script_.throwAway ? script_.throwAway(q) : BuiltIn::throwAway(q);
}

std::uint32_t Scripted::card(const CardQuestion& q) {
    return script_.card ? script_.card(q) : BuiltIn::card(q);
}

void Scripted::heard(const events::Event& e) {
    if (script_.heard) script_.heard(e);
}

} // namespace seats

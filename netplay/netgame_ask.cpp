// SPDX-License-Identifier: GPL-3.0-or-later
// The player's decisions at a table over the network: each asked with the window's own screens,
// as the bidding and the trick loop of a local game ask the player's seat, and held to what the
// server's question allows.
#include "netplay/netgame_inside.h"
#include "netplay/texts.h"

#include "bidding/Ask.h"
#include "bidding/askdisplay.h"
#include "game/modes.h"
#include "wimdows/Wimdows.h"

#include <bit>

namespace netplay {

namespace {

bool holds(std::uint64_t bits, std::uint32_t i) {
    return i < 64 && (bits >> i & 1u) != 0;
}

std::uint32_t lowest(std::uint64_t bits) {
    return bits == 0 ? game::NOCARD : static_cast<std::uint32_t>(std::countr_zero(bits));
}

net::ClientMessage answerTo(const net::Ask& a) {
    net::ClientMessage m;
    m.type = net::ClientType::ANSWER;
    m.id = a.id;
    m.decision = a.decision;
    return m;
}

} // namespace

net::ClientMessage NetGame::askBid(const net::Ask& a) {
    seats::BidQuestion q;
    q.seat = 0;
    q.byOffer = true;
    q.second = a.second;
    q.code = a.offer;
    q.soorten = a.bids;
    for (std::uint32_t s = 0; s < 4; ++s)
        q.suits[s] = a.byOffer ? holds(a.suits, s) : true;
    Ask::showTurn(0);
    Wimdows::UpdateWindow();
    const game::choice c = human_.bid(q);
    Ask::Clear_Buttons();
    Ask::showTurn(game::NOPLAYER);
    net::ClientMessage m = answerTo(a);
    m.mode = holds(a.modes, c.mode) ? c.mode : game::PAS;
    m.suit = c.kind <= game::HART ? c.kind : game::KLAV;
    return m;
}

net::ClientMessage NetGame::askTrump(const net::Ask& a) {
    Wimdows::SetFont(1, Wimdows::BID_BLUE);
    Wimdows::Text(texts::CHOOSE_TRUMP, 130, 150);
    Ask::troelForLabels(a.holder, a.suit);
    Ask::showTurn(0);
    Wimdows::UpdateWindow();
    seats::TrumpQuestion q;
    q.byOffer = true;
    q.holder = a.holder;
    q.partnerSuit = a.suit;
    q.soorten = a.bids;
    const game::colorEN suit = human_.trump(q);
    Ask::Clear_Buttons();
    Ask::showTurn(game::NOPLAYER);
    net::ClientMessage m = answerTo(a);
    m.suit = holds(a.suits, suit) ? suit : static_cast<game::colorEN>(lowest(a.suits) & 3u);
    return m;
}

net::ClientMessage NetGame::askGoOn(const net::Ask& a) {
    Ask::showTurn(0);
    Ask::Write_bied(0, a.tricks);
    Ask::coachView.askSuit = a.suit;
    Ask::coachView.askPartner = a.partner;
    Ask::coachView.askTricks = a.tricks;
    seats::GoOnQuestion q;
    q.byOffer = true;
    q.suit = a.suit;
    q.partner = a.partner;
    q.level = a.level;
    q.tricks = a.tricks;
    net::ClientMessage m = answerTo(a);
    m.on = human_.goOn(q);
    Ask::showTurn(game::NOPLAYER);
    return m;
}

net::ClientMessage NetGame::askThrow(const net::Ask& a) {
    Wimdows::SetFont(1, Wimdows::BLACK);
    Wimdows::Text(texts::THROW_AWAY, 120, 150);
    Wimdows::UpdateWindow();
    seats::ThrowQuestion q;
    q.contract.mode = contract_.mode;
    q.contract.kind = contract_.suit;
    q.wie = wie_;
    q.firstLeader = contract_.leader;
    const std::uint32_t card = human_.throwAway(q);
    game::gMode = 0;
    Wimdows::Rectangle(100, 150, 400, 170, Wimdows::TABLE_GREEN, true);
    Wimdows::UpdateWindow();
    net::ClientMessage m = answerTo(a);
    m.card = holds(a.cards, card) ? card : lowest(a.cards);
    return m;
}

net::ClientMessage NetGame::askCard(const net::Ask& a) {
    seats::CardQuestion q;
    q.firstPlayer = leader_;
    q.troef = game::card{game::ACE, contract_.suit, game::NOPLAYER, false, false};
    q.mode = contract_.mode;
    q.wie = wie_;
    q.slagen = taken_;
    const std::uint32_t card = human_.card(q);
    net::ClientMessage m = answerTo(a);
    if (holds(a.cards, card)) {
        m.card = card;
        return m;
    }
    // A card the server does not allow (none should be) is taken back for the first it does.
    if (card < 52) game::playCards[card].throwed = false;
    m.card = lowest(a.cards);
    return m;
}

void NetGame::ask(const net::Ask& a) {
    net::ClientMessage m;
    switch (a.decision) {
    case net::Decision::BID:
        m = askBid(a);
        break;
    case net::Decision::TRUMP:
        m = askTrump(a);
        break;
    case net::Decision::GO_ON:
        m = askGoOn(a);
        break;
    case net::Decision::THROW_AWAY:
        m = askThrow(a);
        break;
    case net::Decision::CARD:
        m = askCard(a);
        break;
    }
    client_.send(m);
}

} // namespace netplay

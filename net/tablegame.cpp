// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/tablegame.h"

#include "bidding/offer.h"
#include "game/play.h"
#include "game/trickrules.h"
#include "net/secure.h"

#include <algorithm>

namespace tablegame {

namespace {

using net::Decision;
using net::ServerMessage;
using net::ServerType;

// An ask of a seat that bids by its estimate counts five tricks, as the player's own does.
constexpr std::int32_t ASK_TRICKS = 5;

std::uint32_t bitsOf(const std::array<bool, 4>& suits) {
    std::uint32_t bits = 0;
    for (std::uint32_t s = 0; s < 4; ++s)
        if (suits[s]) bits |= 1u << s;
    return bits;
}

// What a seat that bids once may bid against the highest bid so far: a pass, or a mode it
// could have bid as its estimate that does not fall below that bid (a lower one would count as
// a pass anyway); no wait, and no troel, which the aces announce.
std::uint32_t estimateModes(std::int32_t highest) {
    std::uint32_t modes = 1u << game::PAS;
    for (std::uint32_t m = game::VRAGEN; m <= game::SOLOSLIM; ++m)
        if (m != game::TROEL && static_cast<std::int32_t>(m) >= highest) modes |= 1u << m;
    return modes;
}

std::uint32_t offerModes(std::int32_t code) {
    std::uint32_t modes = 0;
    for (std::uint32_t m = 0; m <= game::SOLOSLIM; ++m)
        if (Ask::allowed(static_cast<game::modesEN>(m), code)) modes |= 1u << m;
    return modes;
}

std::uint64_t handOf(std::uint32_t seat) {
    std::uint64_t bits = 0;
    for (std::uint32_t i = 0; i < 52; ++i) {
        const game::card& c = game::playCards[i];
        if (c.dealed == seat && game::inHand(c)) bits |= std::uint64_t{1} << i;
    }
    return bits;
}

std::vector<std::uint32_t> cardsOf(const game::CardAr& pack, std::uint32_t seat) {
    std::vector<std::uint32_t> cards;
    for (std::uint32_t i = 0; i < 52; ++i)
        if (pack[i].dealed == seat) cards.push_back(i);
    return cards;
}

// The seat with the highest total, the first of equal ones.
std::uint32_t leading(const game::puntenAr& totals) {
    return static_cast<std::uint32_t>(std::max_element(totals.begin(), totals.end()) -
                                      totals.begin());
}

void runGame(net::Table& t, game::RandomBelow below) {
    const net::Table::Setup setup = t.setup();
    std::array<std::unique_ptr<seats::Seat>, 4> sitting;
    for (std::uint32_t s = 0; s < 4; ++s) {
        std::unique_ptr<seats::Seat> computer;
        if (setup.computers == net::Computers::STRONG)
            computer = std::make_unique<seats::Strong>(s);
        else
            computer = std::make_unique<seats::BuiltIn>(s);
        if (setup.kinds[s] == net::SeatKind::PLAYER)
            sitting[s] = std::make_unique<RemoteSeat>(t, s, std::move(computer));
        else
            sitting[s] = std::move(computer);
    }
    TableListener listener(t);
    const events::Listening hearing(listener);
    const seats::Sitting seated(
        {sitting[0].get(), sitting[1].get(), sitting[2].get(), sitting[3].get()});
    game::playAtTable(below);
    t.finished();
}

} // namespace

net::GameRunner runner(game::RandomBelow below) {
    if (below == nullptr) below = net::secure::below;
    return [below](net::Table& t) { runGame(t, below); };
}

RemoteSeat::RemoteSeat(net::Table& table, std::uint32_t seat, std::unique_ptr<seats::Seat> computer)
    : table_(table), me_(seat), computer_(std::move(computer)) {}

std::optional<net::Answer> RemoteSeat::ask(const net::Ask& a) {
    table_.awaitPlayers();
    if (table_.stopping()) {
        game::gMode = 'Q';
        return std::nullopt;
    }
    return table_.ask(me_, a);
}

game::choice RemoteSeat::bid(const seats::BidQuestion& q) {
    net::Ask a;
    a.decision = Decision::BID;
    a.byOffer = q.byOffer;
    a.second = q.second;
    a.offer = q.code;
    a.bids = q.soorten;
    a.modes = q.byOffer ? offerModes(q.code) : estimateModes(q.code);
    a.suits = q.byOffer ? bitsOf(q.suits) : 0xF;
    const auto got = ask(a);
    if (!got) return computer_->bid(q);
    game::choice c{};
    c.mode = got->mode;
    c.kind = got->suit;
    c.player = {me_, game::NOPLAYER, game::NOPLAYER, game::NOPLAYER};
    c.special = c.mode == game::VRAGEN ? ASK_TRICKS : 0;
    return c;
}

game::colorEN RemoteSeat::trump(const seats::TrumpQuestion& q) {
    net::Ask a;
    a.decision = Decision::TRUMP;
    a.suits = 0xF;
    a.holder = q.holder;
    a.suit = q.partnerSuit;
    const auto got = ask(a);
    return got ? got->suit : computer_->trump(q);
}

bool RemoteSeat::goOn(const seats::GoOnQuestion& q) {
    net::Ask a;
    a.decision = Decision::GO_ON;
    a.suit = q.suit;
    a.partner = q.partner;
    a.level = q.level;
    a.tricks = q.tricks;
    const auto got = ask(a);
    return got ? got->on : computer_->goOn(q);
}

std::uint32_t RemoteSeat::throwAway(const seats::ThrowQuestion& q) {
    net::Ask a;
    a.decision = Decision::THROW_AWAY;
    a.cards = handOf(me_);
    const auto got = ask(a);
    return got ? got->card : computer_->throwAway(q);
}

std::uint32_t RemoteSeat::card(const seats::CardQuestion& q) {
    net::Ask a;
    a.decision = Decision::CARD;
    for (std::uint32_t i = 0; i < 52; ++i)
        if (game::mayPlay(game::playCards, me_, i, q.firstPlayer)) a.cards |= std::uint64_t{1} << i;
    const auto got = ask(a);
    return got ? got->card : computer_->card(q);
}

void TableListener::heard(const events::Event& e) {
    ServerMessage m;
    switch (e.kind) {
    case events::Kind::GAME:
        totals_ = e.totals;
        return;
    case events::Kind::DEAL:
        // The whole pack stays here; its number and dealer go out with each hand.
        pack_ = e.pack;
        thrown_ = {game::NOCARD, game::NOCARD, game::NOCARD, game::NOCARD};
        deal_ = {};
        deal_.type = ServerType::DEAL;
        deal_.number = e.number;
        deal_.dealer = e.dealer;
        deal_.totals = totals_;
        deal_.sheet = sheet_;
        return;
    case events::Kind::HAND:
        m = deal_;
        m.cards = cardsOf(e.pack, e.seat);
        break;
    case events::Kind::BID:
        m.type = ServerType::BID;
        m.seat = e.bid.seat;
        m.mode = e.bid.mode;
        m.suit = e.bid.suit;
        m.level = e.bid.level;
        break;
    case events::Kind::CONTRACT:
        m.type = ServerType::CONTRACT;
        m.mode = e.contract.mode;
        m.suit = e.contract.trump;
        m.declarers = e.contract.declarers;
        m.tricks = std::clamp(e.contract.tricksNeeded, 0, 13);
        m.leader = e.contract.firstLeader < 4 ? e.contract.firstLeader : 0;
        break;
    case events::Kind::THROW:
        if (e.seat < 4) thrown_[e.seat] = e.card;
        m.type = ServerType::THROWN;
        m.card = e.card;
        break;
    case events::Kind::SHOWN:
        m.type = ServerType::OPEN;
        m.seat = e.seat;
        m.cards = cardsOf(e.pack, e.seat);
        break;
    case events::Kind::CARD:
        m.type = ServerType::PLAYED;
        m.seat = e.seat;
        m.card = e.card;
        break;
    case events::Kind::TRICK:
        m.type = ServerType::TRICK;
        m.leader = e.trick.leader;
        m.trick = e.trick.cards;
        m.winner = e.trick.winner;
        break;
    case events::Kind::SCORE:
        // The deal is over: the whole of it may be seen now, for the players' histories.
        totals_ = e.totals;
        // A deal everybody passed is dealt again and takes no row of the sheet.
        if (e.tricks != game::puntenAr{}) {
            sheet_.insert(sheet_.begin(), e.totals);
            if (sheet_.size() > net::SHEET_ROWS) sheet_.pop_back();
        }
        m.type = ServerType::SCORE;
        m.taken = e.tricks;
        m.points = e.points;
        m.totals = e.totals;
        for (std::uint32_t i = 0; i < 52; ++i)
            m.owners[i] = static_cast<std::uint8_t>(pack_[i].dealed & 3u);
        m.thrown = thrown_;
        table_.tell(events::EVERY_SEAT, m);
        return;
    case events::Kind::GAME_END:
        m.type = ServerType::END;
        m.totals = e.totals;
        m.winner = leading(e.totals);
        break;
    case events::Kind::TAKE_BACK:
        return; // a game at a table takes nothing back
    }
    table_.tell(e.seenBy, m);
}

} // namespace tablegame

// SPDX-License-Identifier: GPL-3.0-or-later
#include "netplay/netgame.h"

#include "netplay/netgame_inside.h"
#include "netplay/texts.h"

#include "bidding/Ask.h"
#include "bidding/askdisplay.h"
#include "game/dealing.h"
#include "game/trick.h"
#include "panels/review.h"
#include "persistence/settings.h"
#include "screens/design.h"
#include "screens/scoresheet.h"
#include "wimdows/Wimdows.h"
#include "words/words.h"

#include <algorithm>

namespace netplay {

namespace {

using net::ServerMessage;
using net::ServerType;

// How long the cards of a complete trick stay on the table, as in a game at this window.
constexpr std::uint32_t TRICK_SHOWN_MS = 1000;
// The pause after another seat's bid, so that the bidding can be followed.
constexpr std::uint32_t BID_SHOWN_MS = 400;
constexpr std::uint32_t AUCTION_STEP_MS = 500;
constexpr std::uint32_t CONTRACT_BOX = 10;
constexpr auto POLL = std::chrono::milliseconds(50);

game::choice choiceOf(game::modesEN mode, game::colorEN suit, std::uint32_t seat) {
    game::choice c{};
    c.mode = mode;
    c.kind = suit;
    c.player = {seat, game::NOPLAYER, game::NOPLAYER, game::NOPLAYER};
    c.special = mode == game::TROEL ? 4 : 0;
    return c;
}

void reviewLast() {
    review::show(game::lastDeal(), false);
}

} // namespace

std::string toWindow(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
        } else if ((c & 0xE0u) == 0xC0u && i + 1 < utf8.size()) {
            const std::uint32_t cp =
                (c & 0x1Fu) << 6 | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            out += cp < 0x100 ? static_cast<char>(cp) : '?';
            i += 2;
        } else {
            out += '?';
            ++i;
            while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0u) == 0x80u)
                ++i;
        }
    }
    return out;
}

std::string toWire(const std::string& latin1) {
    std::string out;
    for (const char ch : latin1) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            out += static_cast<char>(0xC0u | c >> 6);
            out += static_cast<char>(0x80u | (c & 0x3Fu));
        }
    }
    return out;
}

NetGame::NetGame(net::Client& client, const TableInfo& table) : client_(client), table_(table) {
    std::copy_n(table.ownName.begin(), std::min(table.ownName.size(), naam_.size() - 1),
                naam_.begin());
    events::Event g;
    g.kind = events::Kind::GAME;
    g.name = naam_.data();
    g.strong = table.strong;
    recorder_.playedAtTable(table.code);
    recorder_.heard(g);
}

// The player's hand as the server dealt it; every other card is a stand-in of one of the other
// seats, thirteen each, until the server shows it.
void NetGame::deal(const ServerMessage& m) {
    number_ = m.number;
    dealer_ = m.dealer;
    totals_ = m.totals;
    // The sheet as the server keeps it: a player who comes back has its earlier rows too.
    sheet_ = {};
    for (std::size_t r = 0; r < m.sheet.size() && r < sheet_.size(); ++r)
        sheet_[r] = m.sheet[r];
    game::playCards = game::freshPack();
    std::uint64_t own = 0;
    for (std::uint32_t c : m.cards)
        own |= std::uint64_t{1} << c;
    std::uint32_t next = 0;
    for (std::uint32_t i = 0; i < 52; ++i) {
        game::card& c = game::playCards[i];
        c.dealed = (own >> i & 1u) != 0 ? 0 : 1 + next++ / 13;
    }
    known_ = own;
    contract_ = {};
    taken_ = {0, 0, 0, 0};
    told_.clear();
    top_ = choiceOf(game::PAS, game::KLAV, game::NOPLAYER);
    topSeat_ = game::NOPLAYER;
    troelShown_ = false;
    design::clearScreen();
    design::DrawPlay();
    design::drawPlayCards(game::playCards, game::VRAGEN, {0, 0, 0, 0});
    design::drawName(naam_.data());
    Ask::OpenBidLines();
    Ask::Write_dealer(dealer_);
    Wimdows::UpdateWindow();
}

// A card shown to this seat goes to its owner; the stand-in that owner held goes to the seat
// the card stood in for, so that every hand keeps its count.
void NetGame::place(std::uint32_t card, std::uint32_t seat) {
    if (card >= 52 || seat >= 4) return;
    game::card& c = game::playCards[card];
    const std::uint64_t bit = std::uint64_t{1} << card;
    if ((known_ & bit) == 0 && c.dealed != seat) {
        for (std::uint32_t i = 0; i < 52; ++i) {
            game::card& other = game::playCards[i];
            if (other.dealed == seat && (known_ >> i & 1u) == 0 && game::inHand(other)) {
                other.dealed = c.dealed;
                break;
            }
        }
    }
    c.dealed = seat;
    known_ |= bit;
}

void NetGame::bid(const ServerMessage& m) {
    events::Event e;
    e.kind = events::Kind::BID;
    e.bid = {m.seat, m.mode, m.suit, m.level};
    told_.push_back(e);
    if (m.mode == game::TROEL) {
        // The announcement stands in the contract box; the partner's trump comes with the
        // contract.
        if (!troelShown_) Ask::Write_mode(choiceOf(game::TROEL, m.suit, m.seat), CONTRACT_BOX);
        troelShown_ = true;
    } else if (m.level == 0) {
        const game::choice c = choiceOf(m.mode, m.suit, m.seat);
        if (c.mode >= game::VRAGEN && (top_.mode < game::VRAGEN || c.mode > top_.mode)) {
            top_ = c;
            topSeat_ = m.seat;
        }
        Ask::showHighest(top_, topSeat_);
        Ask::Write_mode(c, m.seat);
    } else if (m.mode == game::VRAGEN) {
        Ask::Write_bied(m.seat, m.level);
    } else {
        Ask::Write_mode(choiceOf(game::PAS, m.suit, m.seat), m.seat);
    }
    Wimdows::UpdateWindow();
    if (m.seat != 0) design::shownPause(m.level == 0 ? BID_SHOWN_MS : AUCTION_STEP_MS);
}

void NetGame::contract(const ServerMessage& m) {
    contract_ = m;
    events::Event e;
    e.kind = events::Kind::CONTRACT;
    e.contract = {m.mode, m.suit, m.declarers, m.tricks, m.leader};
    told_.push_back(e);
    game::choice fc = choiceOf(m.mode, m.suit, game::NOPLAYER);
    fc.player = m.declarers;
    fc.special = m.tricks;
    Ask::Write_mode(fc, CONTRACT_BOX);
    Ask::Clear_Ask();
    wie_ = {0, 0, 0, 0};
    for (std::uint32_t d : m.declarers)
        if (d < 4) wie_[d] = 1;
    design::drawPlayCards(game::playCards, m.mode, wie_);
    design::drawSlagen(taken_);
    leader_ = m.leader;
}

void NetGame::played(const ServerMessage& m) {
    if (m.seat == 0) {
        // A card marked by a click that the server did not take (the time ran out) goes back.
        for (game::card& c : game::playCards)
            if (c.dealed == 0 && c.throwed && !c.played) c.throwed = false;
    } else {
        place(m.card, m.seat);
    }
    game::playCards[m.card].throwed = true;
    game::drawCardToPlay(m.card);
    Wimdows::UpdateWindow();
}

void NetGame::trick(const ServerMessage& m) {
    design::shownPause(TRICK_SHOWN_MS);
    for (std::uint32_t c : m.trick) {
        if (c >= 52) continue;
        game::playCards[c].throwed = false;
        game::playCards[c].played = true;
    }
    ++taken_[m.winner];
    events::Event e;
    e.kind = events::Kind::TRICK;
    e.trick = {m.leader, m.trick, m.winner};
    told_.push_back(e);
    leader_ = m.winner;
    design::DrawThrownRectangle();
    design::DrawPlayRectangle();
    design::drawPlayCards(game::playCards, contract_.mode, wie_);
    design::drawSlagen(taken_);
    Wimdows::UpdateWindow();
}

void NetGame::open(const ServerMessage& m) {
    for (std::uint32_t c : m.cards)
        place(c, m.seat);
    design::drawPlayCards(game::playCards, contract_.mode, wie_);
    Wimdows::UpdateWindow();
}

// Before a misery deal every seat throws a card away: the player's is told, and each other
// seat has one stand-in fewer.
void NetGame::thrown(const ServerMessage& m) {
    game::playCards[m.card].played = true;
    events::Event e;
    e.kind = events::Kind::THROW;
    e.seat = 0;
    e.card = m.card;
    told_.push_back(e);
    for (std::uint32_t s = 1; s < 4; ++s) {
        for (std::uint32_t i = 51; i < 52; --i) {
            game::card& c = game::playCards[i];
            if (c.dealed == s && (known_ >> i & 1u) == 0 && game::inHand(c)) {
                c.played = true;
                break;
            }
        }
    }
    design::DrawPlayRectangle();
    design::drawPlayCards(game::playCards, contract_.mode, wie_);
    Wimdows::UpdateWindow();
}

// The deal is over and the whole of it is shown: it goes to the history as a deal played at
// this window would, and the sheet shows the server's points.
void NetGame::score(const ServerMessage& m) {
    events::Event d;
    d.kind = events::Kind::DEAL;
    d.number = number_;
    d.dealer = dealer_;
    d.pack = game::freshPack();
    for (std::uint32_t i = 0; i < 52; ++i)
        d.pack[i].dealed = m.owners[i];
    recorder_.heard(d);
    for (const events::Event& e : told_)
        recorder_.heard(e);
    events::Event s;
    s.kind = events::Kind::SCORE;
    s.tricks = m.taken;
    s.points = m.points;
    s.totals = m.totals;
    recorder_.heard(s);
    totals_ = m.totals;
    const std::string summary =
        words::dealSummary(contract_.mode, contract_.suit, wie_, m.taken, contract_.tricks);
    sheet_ = design::drawScored(number_, m.totals, sheet_, naam_, recorder_.failure(), reviewLast,
                                summary.c_str());
}

void NetGame::end(const ServerMessage& m) {
    events::Event e;
    e.kind = events::Kind::GAME_END;
    e.totals = m.totals;
    e.won = m.winner == 0;
    recorder_.heard(e);
    design::drawFinalMap(m.winner == 0 ? "winner.bmp" : "loser.bmp", m.totals);
}

void NetGame::seats(const ServerMessage& m) {
    std::array<std::string, 4> names;
    for (std::uint32_t s = 0; s < 4; ++s)
        names[s] = toWindow(m.seats[s].name);
    for (std::uint32_t s = 1; s < 4; ++s) {
        const net::SeatInfo& now = m.seats[s];
        if (now.kind == net::SeatKind::PLAYER && !now.connected && connected_[s]) {
            const std::string note = names[s] + texts::AWAY + names[s] + ".";
            design::drawTableNote(note.c_str());
        }
        connected_[s] = now.kind != net::SeatKind::PLAYER || now.connected;
    }
    words::nameSeats(names);
}

bool NetGame::take(const ServerMessage& m, Ending& ending, std::string& why) {
    switch (m.type) {
    case ServerType::TABLE:
        seats(m);
        break;
    case ServerType::DEAL:
        deal(m);
        break;
    case ServerType::BID:
        bid(m);
        break;
    case ServerType::CONTRACT:
        contract(m);
        break;
    case ServerType::OPEN:
        open(m);
        break;
    case ServerType::THROWN:
        thrown(m);
        break;
    case ServerType::PLAYED:
        played(m);
        break;
    case ServerType::TRICK:
        trick(m);
        break;
    case ServerType::SCORE:
        score(m);
        break;
    case ServerType::ASK:
        ask(m.ask);
        break;
    case ServerType::DECIDED:
        design::drawTableNote(texts::LATE);
        break;
    case ServerType::END:
        end(m);
        ending = Ending::OVER;
        return false;
    case ServerType::BYE:
        why = m.text;
        ending = Ending::LOST;
        return false;
    default:
        break;
    }
    return true;
}

Ending playTable(net::Client& client, std::deque<ServerMessage>& pending, const TableInfo& table,
                 std::string& why) {
    words::nameSeats(table.names);
    // The coach reads a pack of the player's own view, which here holds stand-ins: it is not
    // asked at a table over the network.
    const std::uint8_t tips = settings::value(settings::TIPS);
    settings::change(settings::TIPS, 0);
    NetGame g(client, table);
    Ending ending = Ending::LOST;
    for (bool going = true; going;) {
        if (Wimdows::State() != Wimdows::STATE_ACTIVE) {
            ending = Ending::CLOSED;
            break;
        }
        if (!pending.empty()) {
            const ServerMessage m = pending.front();
            pending.pop_front();
            going = g.take(m, ending, why);
            continue;
        }
        net::ClientEvent e;
        if (!client.wait(e, POLL)) continue;
        if (e.kind == net::ClientEvent::Kind::MESSAGE) {
            going = g.take(e.message, ending, why);
        } else if (e.kind == net::ClientEvent::Kind::CLOSED) {
            why = e.text.empty() ? texts::LOST : e.text;
            going = false;
        }
    }
    settings::change(settings::TIPS, tips);
    words::nameSeats({});
    return ending;
}

} // namespace netplay

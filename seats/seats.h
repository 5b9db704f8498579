// SPDX-License-Identifier: GPL-3.0-or-later
// The seats of the table: every decision of a deal is asked of the seat whose turn it is, through
// one interface, with what that seat may know. Behind it sit the built-in computer player, the
// strong player, the human at this window, a scripted player (tests and tools) and a player at
// another table. The rules check every answer; nothing outside a seat asks who sits there to
// decide who chooses.
#pragma once

#include "game/records.h"
#include "seats/events.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace seats {

// A bid of the first round or a second bid. The player's seat of the rules (seat 0) answers
// offers: code is the offer of the bidding screen (a highest bid, or one of the codes of
// Ask::keuzespeler) and suits the suits a suited bid may name. Another seat bids its estimate
// once (code holds the highest bid so far): a bid below it counts as a pass, an equal one stands.
struct BidQuestion {
    std::uint32_t seat = 0;
    bool byOffer = false;
    bool second = false; // the player's second bid
    std::int32_t code = 0;
    std::array<game::choice, 4> soorten{}; // the bids so far, in the order of the ranking
    std::array<bool, 4> suits{true, true, true, true};
    // The pack of the deal being bid, of which the seat reads its own hand.
    const game::CardAr* pack = &game::playCards;
};

// The troel's partner names trump; partnerSuit is the suit of the card that made the partner
// (eight tricks in that suit, nine in another).
struct TrumpQuestion {
    std::uint32_t seat = 0;
    bool byOffer = false;
    std::uint32_t holder = game::NOPLAYER;
    game::colorEN partnerSuit = game::KLAV;
    std::array<game::choice, 4> soorten{};
};

// The auction: does the seat's ask (alone, or for its pair as the partner) go on at a level?
// level counts as the auction does, tricks is what that level asks of the entry (a pair's two
// more). estimate is the rules' count for an entry of computer seats, which a seat at another
// table is never told; at the player's seat, whose bid carries none, it is -1.
struct GoOnQuestion {
    std::uint32_t seat = 0;
    bool byOffer = false;
    game::colorEN suit = game::KLAV;
    std::uint32_t partner = game::NOPLAYER; // the asker, when the seat decides for a pair
    std::uint32_t level = 0;
    std::uint32_t tricks = 0;
    std::int32_t estimate = -1;
};

// The card a seat throws away before a misery deal.
struct ThrowQuestion {
    std::uint32_t seat = 0;
    game::choice contract{};
    std::array<std::uint32_t, 4> wie{};
    std::uint32_t firstLeader = 0;
};

// The card a seat plays now, with the arguments of the computer card choice and the tricks each
// seat has taken so far in the deal.
struct CardQuestion {
    std::uint32_t seat = 0;
    std::uint32_t firstPlayer = 0;
    game::card troef{};
    game::modesEN mode = game::PAS;
    std::array<std::uint32_t, 4> wie{};
    game::checkColor kleurvolgen{};
    std::uint32_t spelersgaan = 0;
    std::uint32_t slagenhalen = 0;
    std::array<std::int32_t, 4> slagen{};
};

enum class Kind : std::uint8_t { BUILTIN, STRONG, HUMAN, SCRIPTED, REMOTE };

// Who sits at a seat. Every answer is a card's place in game::playCards or a choice; the rules
// check it. A seat is told the events its seat may see while it is seated.
class Seat : public events::Listener {
  public:
    virtual Kind kind() const = 0;
    // mode and kind; a computer seat fills the rest of its estimate too: special (its tricks for
    // an ask), specialtroel (its trump as a troel's partner) and specialmis (its throw-away).
    virtual game::choice bid(const BidQuestion& q) = 0;
    virtual game::colorEN trump(const TrumpQuestion& q) = 0;
    virtual bool goOn(const GoOnQuestion& q) = 0;
    virtual std::uint32_t throwAway(const ThrowQuestion& q) = 0;
    // NOCARD when the seat's turn ended without a card (the table's save or quit was granted).
    virtual std::uint32_t card(const CardQuestion& q) = 0;
    void heard(const events::Event&) override {}
};

// The seat s (0 .. 3); the game never asks an empty one, since the driver fills every seat.
Seat& seat(std::uint32_t s);
// The seat at s, or nullptr when nobody sits there.
Seat* at(std::uint32_t s);
// Whether any seat holds the strong player.
bool anyStrong();

using Lineup = std::array<Seat*, 4>;

// Seats a lineup while it lives: the seats given take their places (nullptr leaves a seat as
// it is), and the seats before come back afterwards. Each seated seat hears the events its seat
// may see.
class Sitting {
  public:
    explicit Sitting(const Lineup& lineup);
    ~Sitting();
    Sitting(const Sitting&) = delete;
    Sitting& operator=(const Sitting&) = delete;

  private:
    Lineup before_;
};

// The computer players, each bidding its estimate and playing by its own card choice.
class BuiltIn : public Seat {
  public:
    explicit BuiltIn(std::uint32_t seat) : me_(seat) {}
    Kind kind() const override { return Kind::BUILTIN; }
    game::choice bid(const BidQuestion& q) override;
    game::colorEN trump(const TrumpQuestion& q) override;
    bool goOn(const GoOnQuestion& q) override;
    std::uint32_t throwAway(const ThrowQuestion& q) override;
    std::uint32_t card(const CardQuestion& q) override;

  protected:
    // The seat's estimate of the deal from its hand in the pack, made at its first bid.
    virtual game::choice estimate(const game::CardAr& pack);
    const game::choice& intended();
    std::uint32_t me_;

  private:
    bool decided_ = false;
    game::choice intended_{};
};

class Strong : public BuiltIn {
  public:
    explicit Strong(std::uint32_t seat) : BuiltIn(seat) {}
    Kind kind() const override { return Kind::STRONG; }
    std::uint32_t card(const CardQuestion& q) override;

  protected:
    game::choice estimate(const game::CardAr& pack) override;
};

// The three computer seats of one kind, as a game seats them.
struct Computers {
    explicit Computers(bool strong);
    std::array<std::unique_ptr<Seat>, 4> seat; // [0] stays empty
    Lineup lineup() const;
};

// A seat whose every answer is a function's; the answers still go through the rules' checks.
// A function left empty answers as the built-in player of that seat would.
struct Script {
    std::function<game::choice(const BidQuestion&)> bid;
    std::function<game::colorEN(const TrumpQuestion&)> trump;
    std::function<bool(const GoOnQuestion&)> goOn;
    std::function<std::uint32_t(const ThrowQuestion&)> throwAway;
    std::function<std::uint32_t(const CardQuestion&)> card;
    std::function<void(const events::Event&)> heard;
};

class Scripted : public BuiltIn {
  public:
    Scripted(std::uint32_t seat, Script script) : BuiltIn(seat), script_(std::move(script)) {}
    Kind kind() const override { return Kind::SCRIPTED; }
    game::choice bid(const BidQuestion& q) override;
    game::colorEN trump(const TrumpQuestion& q) override;
    bool goOn(const GoOnQuestion& q) override;
    std::uint32_t throwAway(const ThrowQuestion& q) override;
    std::uint32_t card(const CardQuestion& q) override;
    void heard(const events::Event& e) override;

  private:
    Script script_;
};

} // namespace seats

// SPDX-License-Identifier: GPL-3.0-or-later
// The answers of a deal, kept for the take-back: every seat's answer in the order the deal asked
// for them. A take-back plays the deal again from its start, each seat answering from this log
// up to the player's decision being taken back, at once and without the shown pauses; from
// there the game is live again. The built-in players would answer the same anyway; a strong
// player answers from the log up to that point and then decides afresh, and may choose
// differently from the same position, as its sampling may.
#pragma once

#include "game/human_seat.h"
#include "seats/seats.h"

#include <cstdint>
#include <vector>

namespace game {

class DealLog {
  public:
    enum class Kind : std::uint8_t { BID, TRUMP, GO_ON, THROW, CARD };
    struct Answer {
        std::uint32_t seat = 0;
        Kind kind = Kind::BID;
        choice bid{};            // BID
        std::uint32_t value = 0; // TRUMP (a suit), GO_ON (0 or 1), THROW, CARD (a place)
        bool chosen = false;     // the player at this window chose it (not played for him)
    };

    // A new deal is dealt: nothing is kept, nothing replayed.
    void clear();
    // The player asked to take back: the log is cut before his last own choice and the deal
    // will be played again up to there. False when he has chosen nothing in this deal yet.
    bool takeBack();
    // Whether the deal is being played again up to the point of a take-back.
    bool replaying() const { return cursor_ < replayTo_; }
    // Whether the player has an own choice in this deal to take back.
    bool anyChoice() const;
    // The take-backs of this deal so far.
    std::uint32_t takeBacks() const { return takeBacks_; }
    // The next answer, while replaying, when it is the seat's of that kind; else the replay
    // stops there and nullptr says to ask the seat.
    const Answer* next(std::uint32_t seat, Kind kind);
    // A live answer, kept.
    void keep(const Answer& a);
    // The last answers are undone (the cards of a trick taken back for a save).
    void forget(std::size_t count);

  private:
    std::vector<Answer> answers_;
    std::size_t cursor_ = 0;
    std::size_t replayTo_ = 0;
    std::uint32_t takeBacks_ = 0;
};

// A seat whose answers go through the deal's log: replayed from it while the deal is played
// again, else asked of the seat behind it and kept.
class LoggedSeat : public seats::Seat {
  public:
    LoggedSeat(std::uint32_t seat, seats::Seat& inner, DealLog& log, const HumanSeat* human)
        : me_(seat), inner_(inner), log_(log), human_(human) {}
    seats::Kind kind() const override { return inner_.kind(); }
    choice bid(const seats::BidQuestion& q) override;
    colorEN trump(const seats::TrumpQuestion& q) override;
    bool goOn(const seats::GoOnQuestion& q) override;
    std::uint32_t throwAway(const seats::ThrowQuestion& q) override;
    std::uint32_t card(const seats::CardQuestion& q) override;
    void heard(const events::Event& e) override { inner_.heard(e); }

  private:
    // The player at this window chose the answer just given (a card played for him did not).
    bool chosen(DealLog::Kind kind) const;
    // Before the player is asked, the take-back is offered when he has a choice to take back.
    void offerTakeBack() const;
    template <typename Ask> DealLog::Answer asked(DealLog::Kind kind, Ask ask);

    std::uint32_t me_;
    seats::Seat& inner_;
    DealLog& log_;
    const HumanSeat* human_;
};

} // namespace game

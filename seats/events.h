// SPDX-License-Identifier: GPL-3.0-or-later
// What happens at the table, told once and in order: the driver tells every listener each step
// of a game as it happens, and each event says which seats may see it. The history's record and
// the review listen to it; a seat listens for what its own seat may see.
#pragma once

#include "game/records.h"
#include "persistence/history_records.h"

#include <array>
#include <cstdint>
#include <string>

namespace events {

enum class Kind : std::uint8_t {
    GAME,     // a game begins: the name, whether it is practice or continued, the kind of computers
    DEAL,     // a deal is dealt: number, dealer and the whole pack (seen by no seat)
    HAND,     // one seat's cards, seen by that seat alone
    BID,      // a bid as the table shows it
    CONTRACT, // the contract that the bidding made
    THROW,    // a card thrown away before a misery deal, seen by its owner
    SHOWN,    // a hand laid face up for everybody (an open misery's declarer)
    CARD,     // a card put on the table
    TRICK,    // a trick taken, with its leader, its cards in the order played and its winner
    SCORE,    // the deal is scored: tricks, points and totals per seat
    GAME_END, // the game is over: its totals
    TAKE_BACK, // the deal being played again up to a take-back; number: the take-backs so far
};

// Who may see an event: one bit per seat.
inline constexpr std::uint32_t EVERY_SEAT = 0xF;
inline constexpr std::uint32_t NO_SEAT = 0;
constexpr std::uint32_t onlySeat(std::uint32_t seat) {
    return 1u << seat;
}

// The public facts of a contract: what everybody at the table knows once the bidding is over.
struct Contract {
    game::modesEN mode = game::PAS;
    game::colorEN trump = game::KLAV;
    std::array<std::uint32_t, 4> declarers{game::NOPLAYER, game::NOPLAYER, game::NOPLAYER,
                                           game::NOPLAYER};
    std::int32_t tricksNeeded = 0;
    std::uint32_t firstLeader = game::NOPLAYER;
};

// A resumed deal: what the save holds beside its pack, the gathered cards in the order of the
// pile, the tricks each seat has taken and the leader of the interrupted trick.
struct Resumed {
    game::CardAr pile{};
    std::uint32_t pileCards = 0;
    game::puntenAr taken{};
    std::uint32_t leader = 0;
};

// One event; a field is filled for the kinds that name it.
struct Event {
    Kind kind = Kind::GAME;
    std::uint32_t seenBy = EVERY_SEAT;
    std::uint32_t seat = game::NOPLAYER; // HAND, THROW, SHOWN, CARD: whose
    std::uint32_t number = 0;            // DEAL: its number in the game; TAKE_BACK: how many
    std::uint32_t dealer = 0;            // DEAL
    bool practice = false;               // GAME: a deal played again, outside any real game
    bool resumed = false;                // GAME: a game continued from the save; DEAL: a deal
                                         // resumed from it
    bool won = false;                    // GAME_END: the player's total reached 50
    bool strong = false;                 // GAME: the computer seats are the strong players
    game::CardAr pack{};                 // DEAL: the pack as dealt (or as saved); GAME of a
                                         // continued game: the saved pack;
                                         // HAND, SHOWN: the pack with only that seat's cards
    std::uint32_t card = game::NOCARD;   // THROW, CARD: the card's place in the pack
    game::card face{};                   // THROW, CARD: the card itself
    fileSystem::HistoryBid bid{};        // BID
    Contract contract{};                 // CONTRACT
    fileSystem::HistoryTrick trick{};    // TRICK
    game::puntenAr tricks{};             // SCORE: tricks per seat
    game::puntenAr points{};             // SCORE: the deal's points
    game::puntenAr totals{};             // GAME: the totals so far; SCORE: the totals after
                                         // the deal; GAME_END: the final ones
    bool realPoints = false;             // SCORE: zero-sum scoring was on
    std::string name;                    // GAME: the player's name
    game::bijhoudenpuntenAR sheet{};     // GAME of a continued game: the saved score sheet
    Resumed saved{};                     // DEAL of a resumed deal
};

// Whether a seat may see an event.
constexpr bool seenBy(const Event& e, std::uint32_t seat) {
    return seat < 4 && (e.seenBy >> seat & 1) != 0;
}

// Hears every event; a listener that speaks for one seat passes on only what that seat may see.
class Listener {
  public:
    virtual ~Listener() = default;
    virtual void heard(const Event& e) = 0;
};

// Listeners hear the events in the order they began to listen. A listener stops before it is
// destroyed; one that stops while an event is told hears no later event.
void listen(Listener& l);
void stop(Listener& l);

// Told by the driver, on the game's thread, at each step.
void tell(const Event& e);

// A pack with only one seat's cards: the others' places hold no card (dealt to nobody).
game::CardAr handOf(const game::CardAr& pack, std::uint32_t seat);

// Listens while it lives.
class Listening {
  public:
    explicit Listening(Listener& l) : listener_(l) { listen(l); }
    ~Listening() { stop(listener_); }
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;

  private:
    Listener& listener_;
};

} // namespace events

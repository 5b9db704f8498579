// SPDX-License-Identifier: GPL-3.0-or-later
// The coach: the strong player's judgement put to the human's seat. For one decision of seat 0
// it weighs every choice over many layouts of the cards seat 0 cannot see, and gives the best
// with the numbers behind it and one line of Dutch that says why. A pure rule like the strong
// player: it reads only what seat 0 may know, from copies handed to it, so that it may run on
// any thread, and the same question with the same seed gets the same answer.
#pragma once

#include "game/pertable.h"
#include "game/records.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace coach {

// The human's decisions: a bid, the trump of a suited bid, the trump a troel's partner names,
// going on in the auction of an ask, the card thrown away before a misery, a card to play.
enum class Decision : std::uint8_t { BID, SUIT, TROEL_TRUMP, GO_ON, THROW_AWAY, CARD };

// The contract as the trick loop plays it.
struct Contract {
    game::modesEN mode = game::VRAGEN;
    game::colorEN trump = game::KLAV;
    std::array<std::uint32_t, 4> wie{};
    std::uint32_t spelersgaan = 1;
    std::uint32_t slagenhalen = 0;
};

// One decision of the human with everything seat 0 knows about it.
struct Question {
    Decision decision = Decision::CARD;
    game::CardAr pack{}; // the pack as it lies: seat 0's hand, the cards gone, the trick
    game::CardAr pile{}; // the pile, whose first cards are a misery's throw-aways
    // The seat that leads the trick on the table, or the first trick of the deal.
    std::uint32_t firstPlayer = 1;
    // BID: bit m set when mode m may be bid. BID, SUIT, TROEL_TRUMP: the suits that may be
    // named. askers[s]: the seat that asked suit s, whom an ask in s joins (NOPLAYER: none).
    std::uint32_t modes = 0;
    std::array<bool, 4> suits{true, true, true, true};
    std::array<std::uint32_t, 4> askers{game::NOPLAYER, game::NOPLAYER, game::NOPLAYER,
                                        game::NOPLAYER};
    // A troel announced in this deal: its holder and partner (NOPLAYER: none); its suit is
    // that of the card that made the partner.
    std::uint32_t troelHolder = game::NOPLAYER;
    std::uint32_t troelPartner = game::NOPLAYER;
    game::colorEN troelSuit = game::KLAV;
    // SUIT: the bid whose trump is to be named. GO_ON: the suit of the ask, its partner
    // (NOPLAYER alone) and the tricks the next level needs.
    game::modesEN mode = game::PAS;
    game::colorEN suit = game::KLAV;
    std::uint32_t partner = game::NOPLAYER;
    std::uint32_t tricks = 0;
    // THROW_AWAY and CARD: the contract, the suits each seat has shown it lacks, the tricks
    // taken so far.
    Contract contract;
    game::checkColor kleurvolgen{};
    std::array<std::int32_t, 4> slagen{};
    std::uint32_t seed = 1;
    std::uint32_t samples = 0; // 0: the coach's own number for the decision
    // BID: a suit weighed whatever the hand, for a review of the suit the human chose; -1 none.
    std::int32_t chosenSuit = -1;
};

// A question with nothing known yet: every suit followable by every seat.
Question question(Decision decision, const game::CardAr& pack);

// One choice weighed. value: the mode of a bid, the suit of a trump, 1 to go on and 0 to stop
// in the auction, the pack index of a card.
struct Option {
    std::uint32_t value = 0;
    game::colorEN suit = game::KLAV; // the trump of a suited bid
    double points = 0;               // seat 0's expected points
    std::uint32_t made = 0;          // layouts in which the contract is made (bids)
    std::uint32_t group = 0;         // equal cards (no live card between them) share a group
};

struct Advice {
    Decision decision = Decision::CARD;
    std::vector<Option> options; // best first
    std::uint32_t samples = 0;
    std::string line; // "Tip: ..." in the game's single-byte text
    const Option& best() const { return options.front(); }
    // The expected points choosing (value, suit) costs against the best choice; 0 for the
    // best itself and for a choice that was not weighed.
    double lossOf(std::uint32_t value, game::colorEN suit = game::KLAV) const;
};

// How many layouts the coach weighs a decision over when its question does not say.
struct Settings {
    std::uint32_t bidSamples = 64;
    std::uint32_t cardSamples = 40;
};
extern VORLAN_PER_TABLE Settings settings;

// The coach's advice; an advice without options when there is nothing to choose. A set stop
// ends the weighing within the layout it is at, and the advice is then one without options.
Advice advise(const Question& q, const std::atomic<bool>* stop = nullptr);

// Dutch names for the lines of text: "harten tien", "vragen", "klaveren".
std::string cardName(const game::card& c);
const char* modeName(game::modesEN mode);
const char* suitName(game::colorEN suit);
// A number with one place after a Dutch decimal comma, "6,4"; a hair from zero is "0,0".
std::string decimal(double v);

} // namespace coach

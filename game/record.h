// SPDX-License-Identifier: GPL-3.0-or-later
// What the history keeps of a game: the recorder listens to the game's events, gathers each deal
// as it is played and hands the finished record to the history file once the deal is scored.
#pragma once

#include "persistence/history.h"
#include "seats/events.h"

#include <cstdint>
#include <optional>
#include <string>

namespace game {

// Shown on the score sheet the first time in a run that the history could not be added to.
inline constexpr const char* HISTORY_FAILED = "De geschiedenis kon niet bijgewerkt worden.";

class GameRecorder : public events::Listener {
  public:
    void heard(const events::Event& e) override;
    // The note to show for the last deal's block when it could not be written (the first time in
    // a run), or nullptr.
    const char* failure() const { return failure_; }
    // Deals written for this game.
    std::uint32_t deals() const { return deals_; }
    // The game is played at a table over the network with this code: each deal's block says so
    // (a line "tafel CODE"), for the statistics and the review.
    void playedAtTable(const std::string& code) { table_ = code; }

  private:
    void beginGame(const events::Event& e);
    void beginDeal(const events::Event& e);
    void takeContract(const events::Contract& k);
    void finishDeal(const events::Event& e);
    void finishGame(const events::Event& e);

    std::string id_;
    std::string name_;
    std::string table_;
    // A continued game's saved deal has this number in the history (zero for a new game); the
    // deals after it are numbered on from it, as the driver counts them.
    std::uint32_t savedNumber_ = 0;
    std::int64_t renumber_ = 0;
    // The pack of a continued game's saved deal when the history holds that deal already.
    bool savedDealKnown_ = false;
    bool practice_ = false;
    bool strong_ = false;
    std::uint32_t deals_ = 0;
    fileSystem::DealRecord deal_; // the deal under way
    events::Resumed saved_;       // what the save held of a resumed deal
    const char* failure_ = nullptr;
};

// The game a save continues in the history, and the number its saved deal has there.
struct Continued {
    std::string game;
    std::uint32_t number = 0;
    bool known = false; // the saved deal itself is in the history already: it is played again
};
// A recorded deal of that name whose pack is the saved one (the saved deal, played to its end
// in an earlier run); else the latest deal of that name that ended on the save's totals after
// deals that ended on the totals of the sheet's rows. Nothing when the history has neither.
std::optional<Continued> continuedGame(const fileSystem::History& h, const std::string& name,
                                       const CardAr& pack, const puntenAr& totals,
                                       const bijhoudenpuntenAR& sheet);

// Whether the records go to the history file (as at start). A tool that plays thousands of games
// turns it off: every record is still made, only the disk is spared.
void keepHistory(bool on);

// Hands each finished deal's record, once it is on disk, to hook (nullptr for none); it must
// return at once. The screens start the coach's marks of the deal with it.
void onDealKept(void (*hook)(const fileSystem::DealRecord&));

// The record of the last deal finished in this run, for the score sheet's review.
const fileSystem::DealRecord& lastDeal();

// The tricks taken before a save, from the saved pile (four cards a trick, each in pack order),
// the tricks each seat took and the leader of the interrupted trick: of every chain of leaders
// and winners that agrees with all of it (each card following suit where its seat could), the
// last tricks that all of them share; none when no chain agrees. Where the save leaves the first
// leader open, the first trick (or more) is left out rather than guessed.
std::vector<fileSystem::HistoryTrick> savedTricks(const CardAr& pack, const events::Resumed& saved,
                                                  std::uint32_t firstPile, std::uint32_t count,
                                                  colorEN trump, modesEN mode);

} // namespace game

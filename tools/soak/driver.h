// SPDX-License-Identifier: GPL-3.0-or-later
// The soak player's inside: what it remembers of the run, the game and the deal, the checks it
// makes at every sleep of the program (observer.cpp) and the moves it makes (player.cpp).
#pragma once

#include "game/records.h"
#include "game/trickrules.h"
#include "persistence/savefile.h"
#include "seats/events.h"
#include "tools/scripted/player.h"
#include "tools/soak/player.h"
#include "tools/soak/screen.h"

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace soak {

// Thrown from the sleep hook to end a run that broke an invariant.
struct Stop {};

// The rules layer's hook for a computer card the rules forbid: the position is kept for the
// observer, which fails the run at its next look, in every build.
void noteIllegalCard(const std::string& position);

// One move of the player, for repeating a run by hand: 'c' click, 'p' press, 'r' release,
// 'd' double-click, 'k' key (x holds the code), 'R'/'U' right press/release, 'w' window closed.
struct Step {
    std::uint64_t ms;
    char what;
    std::int32_t x;
    std::int32_t y;
};

// What a move's code means: how a report tells it, and how it is sent to the headless window.
struct MoveKind {
    char what;
    const char* told;
    int shown; // how many of x, y a report shows
    void (*send)(std::int32_t x, std::int32_t y);
};
// The kind of a move's code; nullptr for an unknown code.
const MoveKind* moveKind(char what);

using Saved = fileSystem::SavedGame;

// The deal being followed.
struct Deal {
    bool active = false; // its trick phase has begun
    bool scored = false;
    bool contractKnown = false;
    bool verifyBox = false; // a resumed deal: compare the box with the saved contract
    Contract contract;
    bool throwAwayDone = false;
    std::array<std::int32_t, 4> tricks{};
    std::uint32_t tricksDone = 0;
    std::uint32_t played = 0;         // cards gone from the hands at the last look
    std::uint32_t leader = 4;         // leader of the trick being played, seen at the human's turn
    std::uint32_t leaderTrick = 99;   // the trick (tricksDone) that leader belongs to
    std::uint32_t expectedLeader = 4; // the winner of the last trick, who must lead the next
};

// What the game told of the deal under way: a take-back plays the deal anew at once, and the
// observer follows it again from what it was told.
struct Told : events::Listener {
    std::array<std::int32_t, 4> tricks{};
    std::uint32_t done = 0;
    std::uint32_t throws = 0;
    std::uint32_t lastWinner = 4;
    bool contract = false;
    bool takenBack = false;
    bool newGame = false; // a new game began (from the end of the last one, without a name entry)
    void heard(const events::Event& e) override;
};

struct Driver {
    Driver(Kind k, std::uint64_t seed, Stats& s);

    Kind kind;
    std::uint64_t seed;
    std::mt19937_64 rng;
    Stats& stats;

    // The run.
    std::vector<Step> steps;
    std::vector<Step> pending; // moves decided in this hook, sent at its end
    std::uint64_t now = 0;
    std::uint64_t last = 0;
    std::uint64_t lastProgress = 0;
    Screen screen = Screen::Unknown;
    Screen prevScreen = Screen::Unknown;
    bool seeded = false;
    bool menuSeen = false;
    bool introWait = false; // this run watches the whole intro
    int gamesWanted = 1;
    std::uint32_t dealLimit = 0;
    int gamesStarted = 0;
    bool rulesVisited = false;
    int rulesClicks = 0;
    bool wantLoad = false;
    bool holding = false;
    std::int32_t holdX = 0;
    std::int32_t holdY = 0;
    bool closed = false; // the player closed the window
    // A run that keeps the history (in the work folder) visits the statistics and a review.
    bool history = false;
    bool statisticsVisited = false;
    bool reviewOpened = false; // on this visit of the statistics page
    int reviewSteps = 0;       // steps still to take in the review shown
    bool sinceReview = false;  // a review was shown since the menu: a game now is practice
    bool practiceGame = false; // the game followed is a deal played again from a review
    std::string failure;
    std::uint32_t illegalSeen = game::illegalCardsSeen();

    // The game.
    bool gameActive = false;
    bool nameTyped = false;
    bool nameKnown = false;
    bool nameByClick = false;
    bool begunByName = false; // the name entry began the game the game is about to tell of
    std::string offeredName;  // the name the name field starts with: the last game's
    bool offeredKnown = true;
    std::string typedName;
    game::puntenAr totals{};
    game::bijhoudenpuntenAR sheet{};
    std::uint32_t dealNo = 1;
    bool lastWasSave = false;
    bool haveSave = false;
    bool saveChecked = false;
    Saved saved;
    Deal deal;
    std::array<bool, 52> prevPlayed{};
    Told told;
    events::Listening listening{told};

    void onSleep(std::uint64_t nowMs);

    // observer.cpp
    [[noreturn]] void fail(const std::string& what);
    void observe();
    void checkPack();
    void beginGame();
    void endGame();
    void beginLoadedGame();
    void beginPracticeGame();
    void observeTricks();
    void humanTurnSeen(std::uint32_t onTable);
    void trickGathered(std::uint32_t played);
    void catchUpTrick();
    void scoreDeal();
    void checkSave();
    bool humanWaits() const;
    void followTakeBack();
    void followNewGame();

    // player.cpp
    bool chance(double p);
    int uniform(int lo, int hi);
    void log(char what, std::int32_t x, std::int32_t y);
    void sendPending();
    void click(std::int32_t x, std::int32_t y);
    void press(std::int32_t x, std::int32_t y);
    void act();
    void carefulAct();
    void chaosAct();
    void menuAct();
    void nameAct();
    void rulesAct();
    void biddingAct();
    void trickAct();
    void throwAwayAct();
    void statisticsAct();
    void reviewAct();
    std::string reportSteps() const;
};

using scripted::onTableCount;
using scripted::playedCount;

} // namespace soak

// SPDX-License-Identifier: GPL-3.0-or-later
// The end-to-end player: at every sleep of the program's main thread it reads the shown frame
// (e2e_eyes.h) and answers as a person at the table would: a key for the intro, the menu
// choices of its plan, its name, a bid, a card (trying the cards of its hand in turn until one
// is taken), the score sheet's continue button, the rules pages' arrows. It never looks inside
// the game. It keeps a log for the tests, and closes the window when its virtual time is up.
#pragma once

#include "game/records.h"
#include "screens/layout.h"
#include "tests/screens/e2e_eyes.h"
#include "tools/scripted/player.h"

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

struct Plan {
    std::deque<std::string> menu;               // "play", "rules", "load", "quit"
    std::deque<std::string> names;              // the name typed for each new game
    std::deque<std::deque<std::string>> rules;  // per visit: "left", "right", "real", "menu"
    std::vector<game::modesEN> bids{game::PAS}; // tried in turn whenever a panel waits
    struct Request {
        std::size_t game;         // the game it belongs to, counted from 0 in the menu's order
        std::uint32_t afterCards; // of that game's cards played by the player
        char button;              // 'S' save, 'Q' quit
    };
    std::deque<Request> requests;      // in the order of the games
    std::uint64_t introKeyAfterMs = 0; // 0: wait until the picture is revealed in full
    std::string screenshot;            // a PNG of a full trick in the middle of a deal
    // The player gives up and closes the window after this virtual time, or after this many
    // sleeps of the program (a screen that polls every millisecond passes little time).
    std::uint64_t limitMs = 2 * 3600ull * 1000;
    std::size_t maxSleeps = 2'000'000;
};

struct GameLog {
    std::string how;                                 // "play NAME" or "load"
    std::vector<std::array<std::int32_t, 4>> sheets; // row 1 of every score sheet
    std::vector<int> sheetRows;                      // the rows each sheet showed
    std::vector<bool> nameOnTable;                   // whether the typed name labelled the seat
    Screen end = Screen::Unknown;                    // the end picture, if any
    std::uint32_t cards = 0;                         // cards the player put on the table
    std::uint32_t throwAways = 0;
    std::uint32_t deals = 0; // deals seen from their bidding
    char request = 0;        // the table button pressed, if any
};

class Player {
  public:
    explicit Player(Plan plan) : plan_(std::move(plan)), limit_(plan_.limitMs) {}

    // The log.
    std::vector<GameLog> games;
    std::vector<std::string> trail;  // the screens in the order they came up
    std::vector<std::string> faults; // what a player would call the game misbehaving
    std::vector<std::string> messages;
    std::vector<int> rulesPagesAtAction; // the page shown when each rules action was made
    std::uint64_t realPointsPause = 0;   // from the real-points press to the page back again
    std::uint32_t bids = 0, auctionAnswers = 0, suitChoices = 0;
    std::int64_t pixelsChangedByLoad = -1; // the table after a load against the table saved
    platform::Image savedTable, loadedTable;
    bool screenshotWritten = false;
    bool timedOut() const { return limit_.timedOut(); }
    std::uint64_t endedAt = 0;

    // The screens in the order they came up, and the last pauses the program made.
    std::string lastScreens(std::size_t n = 25) const {
        std::string s;
        for (std::size_t i = trail.size() > n ? trail.size() - n : 0; i < trail.size(); ++i)
            s += trail[i] + (i + 1 < trail.size() ? " > " : "");
        s += "; last pauses (ms):";
        for (std::size_t i = 0; i < pauses_.size(); ++i)
            s += " " + std::to_string(pauses_[(sleeps_ + i) % pauses_.size()]);
        return s;
    }

  private:
    void onSleep(std::uint64_t now) {
        const std::uint64_t delta = now - last_;
        last_ = now;
        pauses_[sleeps_++ % pauses_.size()] = delta;
        endedAt = now;
        if (limit_.reached(now, sleeps_ > plan_.maxSleeps)) return;
        if (press_.release()) return;
        const Screen s = look();
        if (s != screen_) {
            leave(screen_, s, now);
            trail.push_back(nameOf(s));
            screen_ = s;
            seen_ = 0;
        }
        ++seen_;
        switch (s) {
        case Screen::Intro:
            intro(now);
            break;
        case Screen::Menu:
            menu();
            break;
        case Screen::NameEntry:
            nameEntry();
            break;
        case Screen::Bidding:
            bidding(delta);
            break;
        case Screen::ThrowAway:
            throwAway();
            break;
        case Screen::Trick:
            trick();
            break;
        case Screen::ScoreSheet:
            scoreSheet();
            break;
        case Screen::Winner:
        case Screen::Loser:
            endPicture(s);
            break;
        case Screen::Rules:
            rules(now);
            break;
        case Screen::StopPanel:
            stopPanel();
            break;
        case Screen::Settings:
            if (seen_ == 1) hl::click(325, 633); // straight back to the menu
            break;
        case Screen::Statistics: // this player never opens them
        case Screen::Review:
        case Screen::Unknown:
        case Screen::Message:
            message();
            break;
        }
    }

    GameLog& game() {
        if (games.empty()) newGame("?");
        return games.back();
    }

    void newGame(const std::string& how) {
        games.emplace_back();
        games.back().how = how;
    }

    void leave(Screen from, Screen to, std::uint64_t now) {
        if (from == Screen::Menu && menuClicked_) {
            const std::string choice = plan_.menu.front();
            plan_.menu.pop_front();
            menuClicked_ = false;
            if (choice == "play")
                newGame("play");
            else if (choice == "load")
                newGame("load");
            else if (choice == "rules" && !plan_.rules.empty()) {
                rulesActions_ = plan_.rules.front();
                plan_.rules.pop_front();
            }
        }
        if (from == Screen::ThrowAway) ++game().throwAways;
        if (to == Screen::Bidding && from != Screen::Bidding) ++game().deals;
        // The message stands on the table green until the rules page comes back.
        if (to == Screen::Rules && from != Screen::Rules && realPressedAt_ != 0 &&
            realPointsPause == 0)
            realPointsPause = now - realPressedAt_;
        column_ = 0;
        tries_ = 0;
        waitingForCard_ = false;
    }

    void pressAndHold(Point p) { press_.press(p.x, p.y); }

    void intro(std::uint64_t now) {
        if (introStart_ == 0) introStart_ = now + 1;
        if (keySent_) return;
        const bool revealed = pixel(325, 645) != INTRO_GREY && pixel(325, 645) != 0;
        const bool due =
            plan_.introKeyAfterMs == 0 ? revealed : now + 1 - introStart_ >= plan_.introKeyAfterMs;
        if (due) {
            hl::key(' ');
            keySent_ = true;
        }
    }

    void menu() {
        if (menuClicked_) {
            // The choice shows up at the menu's next poll; a press that is never taken is a fault.
            if (seen_ > 4) {
                faults.push_back("the menu did not take the press on " + plan_.menu.front());
                menuClicked_ = false;
            }
            return;
        }
        if (plan_.menu.empty()) {
            faults.push_back("the menu came back after the plan was done");
            plan_.menu.push_back("quit");
        }
        const std::string& choice = plan_.menu.front();
        if (choice == "close") { // the title bar's close button
            hl::closeWindow();
            return;
        }
        const int i = choice == "play" ? 0 : choice == "rules" ? 1 : choice == "load" ? 2 : 3;
        const Point p = centre(menuButtons[i], 120, 50);
        hl::click(p.x, p.y);
        menuClicked_ = true;
    }

    void nameEntry() {
        if (seen_ == 1) {
            name_ = plan_.names.empty() ? std::string("SPELER") : plan_.names.front();
            if (!plan_.names.empty()) plan_.names.pop_front();
            game().how = "play " + name_;
            // A slip corrected with backspace, and a shift that stores nothing.
            for (std::size_t i = 0; i + 1 < name_.size(); ++i)
                hl::key(static_cast<unsigned char>(name_[i]));
            hl::key('Z');
            hl::key(8);
            hl::key(16);
            hl::key(static_cast<unsigned char>(name_.back()));
            // Every other game ends the name with Enter, the others with the continue button.
            if (games.size() % 2 == 1) hl::key(13);
            return;
        }
        // The text cursor stands just past the name's last column.
        constexpr scripted::TextLook typed{1, 0, 1 << 20, true};
        if (textShown(name_, 235, 305, BLACK, DIALOG, typed)) hl::click(405, 355);
    }

    bool visible(game::modesEN m) const {
        const Button& b = modeButtons[m];
        return b.file != nullptr && pictureShown(b.file, b.at.x, b.at.y, 100, 30);
    }

    void bidding(std::uint64_t delta) {
        if (seen_ == 1 && !name_.empty())
            game().nameOnTable.push_back(textShown(name_, 295, 510, BLACK, GREEN, INK));
        if (textShown(" Er wordt herdeeld!!!", 470, 71, BLUE, GREEN, INK)) {
            if (!redealShown_) ++redeals_;
            redealShown_ = true;
        } else {
            redealShown_ = false;
        }
        // While the bidding waits for the player it polls the mouse with the shortest of pauses;
        // its other pauses (a pressed button, a bid shown) last 100 ms and more.
        if (delta >= 50) return;
        if (pictureShown(arrow.file, arrow.at.x, arrow.at.y, 30, 30)) {
            const bool goOn = auctionAnswers++ % 3 == 0;
            pressAndHold(centre(goOn ? arrow : cross, 30, 30));
            return;
        }
        for (const Button& ace : aces) {
            if (pictureShown(ace.file, ace.at.x, ace.at.y, 50, 70)) {
                ++suitChoices;
                pressAndHold(centre(ace, 50, 70));
                return;
            }
        }
        const std::optional<game::modesEN> wanted = chooseBid();
        if (!wanted) return; // nothing to press yet
        ++bids;
        pressAndHold(centre(modeButtons[*wanted], 100, 30));
    }

    // The next bid of the plan when the panel offers it, else a pass. After a deal that everybody
    // passed the same cards come back with a prearranged deck, so the player then bids anything
    // but a pass.
    std::optional<game::modesEN> chooseBid() {
        const std::size_t n = plan_.bids.size();
        const game::modesEN next = plan_.bids[bids % n];
        if (redeals_ == 0)
            for (game::modesEN m : {next, game::PAS})
                if (visible(m)) return m;
        for (std::size_t i = 0; i < n; ++i) {
            const game::modesEN m = plan_.bids[(bids + i) % n];
            if (m != game::PAS && visible(m)) return m;
        }
        for (int m = game::SOLOSLIM; m >= 0; --m)
            if (m != game::PAS && visible(static_cast<game::modesEN>(m)))
                return static_cast<game::modesEN>(m);
        if (visible(game::PAS)) return game::PAS;
        return std::nullopt;
    }

    // Tries the hand's cards from the left, one per sleep, until the game takes one. The places
    // where the table shows through hold no card and are passed over.
    void clickNextCard() {
        if (tries_ == 13)
            faults.push_back("no card of the hand was taken after trying all of them");
        ++tries_;
        for (int i = 0; i < 13 && pixel(handColumnX(column_), HAND_Y) == GREEN; ++i)
            column_ = (column_ + 1) % 13;
        hl::click(handColumnX(column_), HAND_Y);
        column_ = (column_ + 1) % 13;
    }

    void throwAway() { clickNextCard(); }

    void trick() {
        redeals_ = 0;
        if (!slotEmpty(0)) {
            if (waitingForCard_) {
                ++game().cards;
                waitingForCard_ = false;
                column_ = 0;
                tries_ = 0;
            }
            if (!plan_.screenshot.empty() && !screenshotWritten && cardsOnTable() == 4 &&
                game().cards >= 5) {
                screenshotWritten = hl::writePng(hl::shownFrame(), plan_.screenshot);
            }
            return;
        }
        // The player's turn: the bottom slot waits for his card.
        if (compareAfterLoad_ && game().how == "load") {
            compareAfterLoad_ = false;
            pixelsChangedByLoad = changedPixels(savedTable);
            loadedTable = hl::shownFrame();
        }
        if (!plan_.requests.empty() && plan_.requests.front().game + 1 == games.size() &&
            plan_.requests.front().afterCards <= game().cards) {
            const char button = plan_.requests.front().button;
            plan_.requests.pop_front();
            game().request = button;
            if (button == 'S') {
                savedTable = hl::shownFrame();
                compareAfterLoad_ = true;
            }
            hl::click(60, button == 'S' ? 30 : 75);
            return;
        }
        waitingForCard_ = true;
        clickNextCard();
    }

    // Pixels that differ from a saved frame in the places that tell a table: the insides of the
    // four hand zones, the trick slots, the trick counts and names, the contract box and the two
    // buttons. (The dealer line is written by the bidding only, and a card that left a side hand
    // leaves its outer pixel line outside the zone, so those stay out of the comparison.)
    static std::int64_t changedPixels(const platform::Image& before) {
        struct Box {
            std::int32_t x0, y0, x1, y1;
        };
        constexpr Box places[] = {{181, 550, 469, 618}, {32, 181, 100, 469},  {181, 32, 469, 100},
                                  {550, 181, 618, 469}, {243, 223, 407, 427}, {290, 103, 470, 140},
                                  {290, 505, 470, 548}, {29, 473, 120, 510},  {549, 473, 640, 510},
                                  {471, 0, 649, 179},   {14, 14, 110, 95}};
        std::int64_t n = 0;
        for (const Box& b : places)
            for (std::int32_t y = b.y0; y <= b.y1; ++y)
                for (std::int32_t x = b.x0; x <= b.x1; ++x)
                    n +=
                        before.pixels[static_cast<std::size_t>(y * 650 + x)] != pixel(x, y) ? 1 : 0;
        return n;
    }

    void scoreSheet() {
        if (seen_ == 1) {
            std::array<std::int32_t, 4> row{};
            for (std::size_t i = 0; i < 4; ++i) {
                const auto v = scripted::numberShown((static_cast<int>(i) * 450) / 4 + 156, 180,
                                                     BLACK, SHEET, -999, 999, INK);
                if (!v) faults.push_back("a total on the score sheet could not be read");
                row[static_cast<std::size_t>(i)] = v.value_or(0);
            }
            int rows = 0;
            for (int j = 1; j <= 15; ++j)
                rows += darkPixels(150, 160 + 20 * j, 210, 160 + 20 * j + 14) > 0 ? 1 : 0;
            game().sheets.push_back(row);
            game().sheetRows.push_back(rows);
        }
        hl::click(505, 505);
    }

    // The end picture waits for a click of its own, after its pause.
    void endPicture(Screen s) {
        if (seen_ == 1) game().end = s;
        if (seen_ == 8) hl::click(325, 60);
    }

    void rules(std::uint64_t now) {
        if (rulesActions_.empty()) return;
        const std::string action = rulesActions_.front();
        rulesActions_.pop_front();
        rulesPagesAtAction.push_back(rulesPage());
        if (action == "left")
            hl::click(299, 114);
        else if (action == "right")
            hl::click(377, 114);
        else if (action == "menu")
            hl::click(325, 633);
        else if (action == "real") {
            realPressedAt_ = now + 1;
            realPointsPause = 0;
            hl::click(305, 597);
        }
    }

    // The quit button asks first; a player who pressed it stops without saving.
    void stopPanel() {
        if (seen_ != 1) return;
        const layout::Point stop = layout::stopAnswer[1].middle();
        hl::click(stop.x, stop.y);
    }

    void message() {
        if (seen_ != 1) return;
        if (textShown("Save Successfull!", 275, 325, BLACK, GREEN, INK))
            messages.push_back("saved");
        std::uint32_t w = 0, h = 0;
        const std::string missing = "Er is geen opgeslagen partij om te laden.";
        platform::measureText(1, missing.c_str(), w, h);
        if (textShown(missing, (650 - static_cast<std::int32_t>(w)) / 2, 325, BLACK, GREEN, INK))
            messages.push_back("no save");
    }

    Plan plan_;
    std::array<std::uint64_t, 12> pauses_{};
    std::size_t sleeps_ = 0;
    Screen screen_ = Screen::Unknown;
    std::uint32_t seen_ = 0; // sleeps in a row on the current screen
    std::uint64_t last_ = 0, introStart_ = 0, realPressedAt_ = 0;
    scripted::TimeLimit limit_;
    scripted::Press press_;
    bool keySent_ = false;
    bool menuClicked_ = false;
    std::string name_;
    std::deque<std::string> rulesActions_;
    std::uint32_t column_ = 0, tries_ = 0;
    bool waitingForCard_ = false;
    std::uint32_t redeals_ = 0; // deals everybody passed since the last one played
    bool redealShown_ = false;
    bool compareAfterLoad_ = false;
    // Last, so that it runs the player only while everything above is there.
    scripted::SleepHook hook_{[this](std::uint64_t now) { onSleep(now); }};
};

} // namespace e2e

// SPDX-License-Identifier: GPL-3.0-or-later
// The game played with the keyboard alone, through the program's own entry on the headless
// window: a key ends the intro, Return starts a game, the name is typed, every bid, ace, card
// and score sheet is answered with the arrows and Return, and Ctrl+Q quits once a total has
// reached 50. On the way the focus must stay on the hand, the card Return is pressed on must be
// played, and the last trick is looked at and let go.
#include "persistence/settings.h"
#include "tests/screens/e2e_eyes.h"
#include "tests/screens/screen_script.h"

#include "game/records.h"
#include "platform/headless.h"
#include "screens/focus.h"
#include "screens/vorlan.h"
#include "wimdows/Wimdows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using e2e::Screen;
namespace hl = platform::headless;

constexpr std::uint32_t YELLOW = hl::toPixel(focus::OUTLINE_COLOR);
constexpr std::uint32_t CTRL = platform::KEY_CTRL_HELD;

// The place in the hand (0..12) that the focus outlines, read from the outline's top side on
// the card's own top rows; -1 when no outline is drawn there.
int focusedCard() {
    for (std::int32_t x = 170; x < 480; ++x)
        if (e2e::pixel(x, 551) == YELLOW && e2e::pixel(x + 1, 551) == YELLOW) return (x - 180) / 20;
    return -1;
}

// The pack index of the k-th card the human received, in pack order.
std::uint32_t humanCard(int k) {
    int seen = 0;
    for (std::uint32_t i = 0; i < game::playCards.size(); ++i)
        if (game::playCards[i].dealed == 0 && seen++ == k) return i;
    return game::NOCARD;
}

bool inHand(std::uint32_t idx) {
    return idx != game::NOCARD && game::inHand(game::playCards[idx]);
}

struct KeyPlayer {
    std::vector<std::string> faults;
    int menus = 0, names = 0, sheets = 0, turns = 0, focusChecks = 0;
    int lastTrickViews = 0, lastTrickLooks = 0;
    Screen end = Screen::Unknown;
    int endSleeps = 0;
    std::uint64_t sleeps = 0;
    bool rightButton = false; // the last trick is looked at with the right button instead of L

    Screen screen = Screen::Unknown;
    int turnStep = 0;
    // The card Return was pressed on; by the human's next turn it must have left the hand, for
    // the trick loop refuses a card that does not follow suit.
    std::uint32_t pressed = game::NOCARD;
    platform::Image beforeLook;

    void onSleep() {
        ++sleeps;
        const Screen s = e2e::look();
        const bool fresh = s != screen;
        if (fresh) turnStep = 0;
        menus += fresh && s == Screen::Menu ? 1 : 0;
        sheets += fresh && s == Screen::ScoreSheet ? 1 : 0;
        screen = s;
        switch (s) {
        case Screen::Intro:
            hl::key(' ');
            break;
        case Screen::Menu:
            hl::key(menus == 1 ? focus::RETURN : 'Q' | CTRL);
            break;
        case Screen::NameEntry:
            if (fresh && names++ == 0)
                for (char c : std::string("TOETS\r"))
                    hl::key(static_cast<std::uint32_t>(c));
            break;
        case Screen::ScoreSheet:
            checkPressedCardPlayed(); // before the next deal deals the pack anew
            hl::key(focus::RETURN);
            break;
        case Screen::Bidding:
            hl::key(focus::RETURN);
            break;
        case Screen::ThrowAway:
        case Screen::Trick:
            // While the last trick is looked at, the bottom slot shows its card.
            if (e2e::slotEmpty(0) || turnStep == 2)
                turn();
            else {
                turnStep = 0; // the card is on the table: the next turn starts afresh
                checkPressedCardPlayed();
            }
            break;
        case Screen::Winner:
        case Screen::Loser:
            // The end picture waits for a key of its own; one typed at once is dropped.
            if (end != s) hl::key(focus::RETURN);
            end = s;
            if (++endSleeps == 8) hl::key(focus::RETURN);
            break;
        default:
            break;
        }
    }

    // One step of the human's turn per sleep: walk the cards, look at the last trick, play.
    void turn() {
        switch (turnStep++) {
        case 0:
            checkPressedCardPlayed();
            ++turns;
            hl::key(turns % 3 == 0 ? focus::LEFT : focus::RIGHT);
            break;
        case 1:
            checkFocus();
            beforeLook = hl::shownFrame();
            if (rightButton)
                hl::rightPress(600, 630);
            else
                hl::key(focus::LAST_TRICK);
            break;
        case 2:
            ++lastTrickLooks;
            if (!sameFrame(beforeLook)) ++lastTrickViews;
            if (rightButton)
                hl::rightRelease(600, 630);
            else
                hl::keyUp(focus::LAST_TRICK);
            break;
        case 3:
            if (!sameFrame(beforeLook))
                faults.push_back("the table after the last trick differs, turn " +
                                 std::to_string(turns));
            checkFocus();
            pressed = humanCard(focusedCard());
            hl::key(focus::RETURN);
            break;
        default:
            break;
        }
    }

    void checkFocus() {
        const int k = focusedCard();
        ++focusChecks;
        if (k < 0)
            faults.push_back("no focus in the hand, turn " + std::to_string(turns));
        else if (!inHand(humanCard(k)))
            faults.push_back("the focus is on a card not in the hand, turn " +
                             std::to_string(turns));
    }

    void checkPressedCardPlayed() {
        if (inHand(pressed))
            faults.push_back("Return did not play the focused card, turn " + std::to_string(turns));
        pressed = game::NOCARD;
    }

    static bool sameFrame(const platform::Image& before) {
        return hl::shownFrame().pixels == before.pixels;
    }
};

// The program runs in a scratch folder of its own, with a time limit instead of a hang.
class Keyboard : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::make_unique<screentest::GameFolder>("vorlan_keys");
        hl::reset();
        hl::setTimeLimit(6ull * 3600 * 1000);
    }
    void TearDown() override {
        hl::setSleepHook({});
        hl::setTimeLimit(0);
        hl::reset();
        folder_.reset();
    }
    std::unique_ptr<screentest::GameFolder> folder_;
};

// Plays the program to its end with the player; its status, or -1 when time ran out.
int playGame(KeyPlayer& player) {
    hl::setSleepHook([&](std::uint64_t) { player.onSleep(); });
    try {
        return vorlan::run();
    } catch (const hl::TimeLimitReached&) {
        Wimdows::KillWindow();
        ADD_FAILURE() << "the game did not end by keys; last screen " << e2e::nameOf(player.screen);
        return -1;
    }
}

TEST_F(Keyboard, WholeGameByKeysAlone) {
    KeyPlayer player;
    EXPECT_EQ(playGame(player), 0) << "Ctrl+Q in the menu ends the program";
    for (const std::string& f : player.faults)
        ADD_FAILURE() << f;

    EXPECT_EQ(player.names, 1);
    EXPECT_GE(player.sheets, 1);
    EXPECT_TRUE(player.end == Screen::Winner || player.end == Screen::Loser);
    EXPECT_EQ(player.menus, 2);
    EXPECT_GT(player.turns, 12);
    EXPECT_GT(player.lastTrickViews, 0);
    EXPECT_LT(player.lastTrickViews, player.lastTrickLooks) << "no view before the first trick";
    std::cout << "turns " << player.turns << ", focus checks " << player.focusChecks
              << ", last trick shown " << player.lastTrickViews << " of " << player.lastTrickLooks
              << " looks, sheets " << player.sheets << "\n";
}

// The right button shows the last trick as L does, and the table comes back as it was.
TEST_F(Keyboard, RightButtonShowsTheLastTrick) {
    KeyPlayer player;
    player.rightButton = true;
    EXPECT_EQ(playGame(player), 0);
    for (const std::string& f : player.faults)
        ADD_FAILURE() << f;
    EXPECT_GT(player.lastTrickViews, 0);
}

// The short session of the keys: F1 opens the rules, Right turns to the scoring page, Space
// switches real points on and off, Escape goes back; Down and Up walk the menu; Escape leaves the
// name dialog without a game; then a game is started, Ctrl+S saves it at the first turn and
// Ctrl+Q quits.
TEST_F(Keyboard, MenuRulesNameAndSaveByKeys) {
    std::vector<std::string> trail;
    std::vector<std::uint32_t> script;
    Screen last = Screen::Unknown;
    int menus = 0, names = 0;
    bool realPointsOn = false, realPointsOffAgain = false, saved = false, saveSent = false;
    std::uint64_t rulesSleeps = 0;
    hl::setSleepHook([&](std::uint64_t) {
        const Screen s = e2e::look();
        const bool fresh = s != last;
        if (fresh) trail.push_back(e2e::nameOf(s));
        last = s;
        if (fresh && s == Screen::Menu) ++menus;
        if (s == Screen::Unknown &&
            e2e::textShown("Save Successfull!", 275, 325, e2e::BLACK, e2e::GREEN))
            saved = true;
        switch (s) {
        case Screen::Intro:
            hl::key(focus::RETURN);
            break;
        case Screen::Menu:
            if (!fresh) break;
            if (menus == 1) hl::key(focus::F1);
            if (menus == 2) {
                hl::key(focus::DOWN); // the switch, the next row
                hl::key(focus::UP);   // back on play
                hl::key(focus::RETURN);
            }
            if (menus == 3) hl::key(focus::RETURN);
            if (menus == 4) hl::key('Q' | CTRL);
            break;
        case Screen::Rules:
            ++rulesSleeps;
            if (rulesSleeps == 1)
                for (int i = 0; i < 4; ++i)
                    hl::key(focus::RIGHT);
            if (rulesSleeps == 3) hl::key(focus::SPACE);
            if (rulesSleeps == 20)
                realPointsOn = settings::on(settings::ECHTEPUNTEN) && e2e::rulesPage() == 5;
            if (rulesSleeps == 60) hl::key(focus::SPACE);
            if (rulesSleeps == 62) {
                realPointsOffAgain = !settings::on(settings::ECHTEPUNTEN);
                hl::key(focus::ESCAPE);
            }
            break;
        case Screen::NameEntry:
            if (!fresh) break;
            if (names++ == 0) {
                hl::key(focus::ESCAPE);
            } else {
                for (char c : std::string("SOVIK\r"))
                    hl::key(static_cast<std::uint32_t>(c));
            }
            break;
        case Screen::Bidding:
            hl::key(focus::RETURN);
            break;
        case Screen::ThrowAway:
            hl::key(focus::RETURN);
            break;
        case Screen::Trick:
            if (e2e::slotEmpty(0) && !saveSent) {
                saveSent = true;
                hl::key('S' | CTRL);
            }
            break;
        default:
            break;
        }
    });
    int status = -1;
    try {
        status = vorlan::run();
    } catch (const hl::TimeLimitReached&) {
        Wimdows::KillWindow();
    }
    std::string path;
    for (const std::string& t : trail)
        path += t + " > ";
    EXPECT_EQ(status, 0) << path;
    EXPECT_TRUE(realPointsOn);
    EXPECT_TRUE(realPointsOffAgain);
    EXPECT_EQ(names, 2) << path;
    EXPECT_TRUE(saved) << path;
    EXPECT_TRUE(fs::exists("save.txt"));
    EXPECT_EQ(menus, 4) << path;
}

// The arrows follow the layout: the settings button lies between the columns and between the
// rows, so Down from Spelen and then Right from Laden both reach it; Return opens the page, where
// Right switches the opponents; Escape brings the menu back with the focus still on the button,
// so Return opens the page again.
TEST_F(Keyboard, MenuFocusReachesTheSettingsPage) {
    const bool before = settings::on(settings::TEGENSPELERS);
    int step = 0;
    hl::setSleepHook([&](std::uint64_t) {
        const Screen s = e2e::look();
        if (s == Screen::Intro) hl::key(focus::RETURN);
        if (step == 0 && s == Screen::Menu) {
            hl::key(focus::DOWN);  // the settings button
            hl::key(focus::DOWN);  // Laden, the row below
            hl::key(focus::RIGHT); // the settings button again, the column between
            hl::key(focus::RETURN);
            step = 1;
        } else if (step == 1 && s == Screen::Settings) {
            hl::key(focus::RIGHT);
            hl::key(focus::ESCAPE);
            step = 2;
        } else if (step == 2 && s == Screen::Menu &&
                   settings::on(settings::TEGENSPELERS) != before) {
            hl::key(focus::RETURN);
            step = 3;
        } else if (step == 3 && s == Screen::Settings) {
            hl::key(focus::RIGHT);
            hl::key(focus::ESCAPE);
            step = 4;
        } else if (step == 4 && s == Screen::Menu &&
                   settings::on(settings::TEGENSPELERS) == before) {
            hl::key('Q' | CTRL);
            step = 5;
        }
    });
    int status = -1;
    try {
        status = vorlan::run();
    } catch (const hl::TimeLimitReached&) {
        Wimdows::KillWindow();
    }
    settings::change(settings::TEGENSPELERS, (before) ? 1 : 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(step, 5) << "the step that did not follow";
}

} // namespace

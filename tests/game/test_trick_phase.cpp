// SPDX-License-Identifier: GPL-3.0-or-later
// The trick phase as a whole, with a driver that plays the human's cards by clicking.
#include "game/trick.h"
#include "persistence/settings.h"

#include "game/autoplay.h"
#include "game/human_seat.h"
#include "game/pace.h"

#include "panels/stoppanel.h"
#include "platform/headless.h"
#include "screens/design.h"
#include "screens/layout.h"
#include "tests/game/pack_fixture.h"
#include "tests/game/trick_fixture.h"
#include "tests/screens/table_pictures.h"
#include "wimdows/Wimdows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace tablepictures;
namespace hl = platform::headless;
using game::playCards;

constexpr std::int32_t HAND_Y = 585;

std::uint32_t countOnTable() {
    return static_cast<std::uint32_t>(
        std::count_if(playCards.begin(), playCards.end(), [](const auto& c) { return c.throwed; }));
}

std::uint32_t countPlayed() {
    return static_cast<std::uint32_t>(
        std::count_if(playCards.begin(), playCards.end(), [](const auto& c) { return c.played; }));
}

// The click that plays pack card idx of the human: the middle of its column.
std::int32_t clickX(std::uint32_t idx) {
    std::int32_t k = 0;
    for (std::uint32_t i = 0; i < idx; ++i) {
        k += playCards[i].dealed == 0 ? 1 : 0;
    }
    return k < 12 ? 190 + 20 * k : 450;
}

// The human's cards in hand, the legal ones first (those of the led suit when it holds any).
struct HumanChoice {
    std::vector<std::uint32_t> legal;
    std::vector<std::uint32_t> illegal;
};

HumanChoice humanChoice() {
    const std::uint32_t t = countOnTable();
    int led = -1;
    for (const auto& c : playCards) {
        if (t > 0 && c.throwed && c.dealed == 4 - t) {
            led = c.color;
        }
    }
    HumanChoice hc;
    bool holdsLed = false;
    for (const auto& c : playCards) {
        holdsLed = holdsLed || (c.dealed == 0 && game::inHand(c) && c.color == led);
    }
    for (std::uint32_t i = 0; i < 52; ++i) {
        const auto& c = playCards[i];
        if (c.dealed == 0 && game::inHand(c)) {
            (!holdsLed || c.color == led ? hc.legal : hc.illegal).push_back(i);
        }
    }
    return hc;
}

class TrickPhase : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { enterPictureDir("vorlan_trick_phase_test"); }
    void SetUp() override {
        tricktest::openTable();
        deal(11);
        tricktest::showTable();
    }
    void TearDown() override { tricktest::closeTable(); }

    // The player at this window at seat 0, the built-in players at the others.
    game::HumanSeat human;
    seats::Computers computers{false};
    seats::Sitting sitting{seats::Lineup{&human, computers.seat[1].get(), computers.seat[2].get(),
                                         computers.seat[3].get()}};

    static void deal(unsigned seed) {
        playCards = freshPack();
        std::vector<std::uint32_t> order(52);
        std::iota(order.begin(), order.end(), 0u);
        std::shuffle(order.begin(), order.end(), std::mt19937(seed));
        for (std::uint32_t i = 0; i < 52; ++i) {
            playCards[order[i]].dealed = i % 4;
        }
    }

    static bool panelShown() {
        const layout::Zone& p = layout::STOP_PANEL;
        return hl::shownPixel(p.x + 3, p.y + 3) == 0xC0C0C0 &&
               hl::shownPixel(p.x, p.y + p.height / 2) == 0;
    }
    // How the stop panel is answered, and how often it was shown.
    stoppanel::Answer answer = stoppanel::Answer::STOP;
    int panels = 0;
    bool panelWasShown = false;

    // Runs startGame with the hook given; the hook throws when the phase seems stuck.
    void run(std::uint32_t& nextPlayer, game::modesEN mode, game::colorEN trump,
             std::array<std::int32_t, 4>& slagen, std::uint32_t j, std::array<std::uint32_t, 4> wie,
             std::function<void()> onSleep) {
        int sleeps = 0;
        hl::setSleepHook([&](std::uint64_t) {
            if (++sleeps > 400) {
                throw std::runtime_error("the trick phase is stuck");
            }
            // A quit asks first; the panel is answered as the test says.
            const bool shown = panelShown();
            panels += shown && !panelWasShown ? 1 : 0;
            panelWasShown = shown;
            if (shown) {
                const layout::Point p =
                    layout::stopAnswer[static_cast<std::size_t>(answer)].middle();
                hl::click(p.x, p.y);
                return;
            }
            onSleep();
        });
        const std::uint32_t goers =
            static_cast<std::uint32_t>(std::count(wie.begin(), wie.end(), 1u));
        game::startGame(nextPlayer, game::card{13, trump, 0, false, false}, mode, slagen, j, wie,
                        goers, 8);
        hl::setSleepHook({});
    }
};

struct PhaseCase {
    const char* name;
    game::modesEN mode;
    game::colorEN trump;
    std::array<std::uint32_t, 4> wie;
    std::uint32_t leader;
    unsigned seed;
    bool throwAway; // a misery deal: every seat has thrown away one card before the tricks
};

void PrintTo(const PhaseCase& c, std::ostream* os) {
    *os << c.name;
}

class CompletePhase : public TrickPhase, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(CompletePhase, EveryCardIsPlayedOnceAndEveryTrickCounted) {
    const PhaseCase& pc = GetParam();
    deal(pc.seed);
    std::uint32_t j = 0;
    if (pc.throwAway) {
        std::array<bool, 4> thrown{};
        for (auto& c : playCards) {
            if (!thrown[c.dealed]) {
                thrown[c.dealed] = true;
                c.played = true;
                game::playedCards[j++] = c;
            }
        }
    }
    design::DrawPlay();
    design::drawPlayCards(playCards, pc.mode, pc.wie);
    std::array<std::int32_t, 4> slagen{0, 0, 0, 0};
    std::uint32_t next = pc.leader;
    int humanTurns = 0;
    // The player tries an illegal card first when there is one, then a legal one, then clicks a
    // third card at once; during the pause with a full trick it clicks the hand as well.
    run(next, pc.mode, pc.trump, slagen, j, pc.wie, [&] {
        const std::uint32_t t = countOnTable();
        const HumanChoice hc = humanChoice();
        ASSERT_LE(t, 4u);
        if (t == 4 || hc.legal.empty()) {
            if (!hc.legal.empty()) {
                hl::click(clickX(hc.legal.back()), HAND_Y);
            }
            return;
        }
        ++humanTurns;
        if (!hc.illegal.empty()) {
            hl::click(clickX(hc.illegal.front()), HAND_Y);
        }
        hl::click(clickX(hc.legal.front()), HAND_Y);
        if (hc.legal.size() + hc.illegal.size() > 1) {
            const std::uint32_t other = hc.legal.size() > 1 ? hc.legal.back() : hc.illegal.front();
            hl::click(clickX(other), HAND_Y);
        }
    });
    const int tricks = pc.throwAway ? 12 : 13;
    EXPECT_EQ(game::gMode.load(), 0);
    EXPECT_EQ(countPlayed(), 52u);
    EXPECT_EQ(countOnTable(), 0u);
    EXPECT_EQ(std::accumulate(slagen.begin(), slagen.end(), 0), tricks);
    EXPECT_EQ(humanTurns, tricks);
    EXPECT_GT(slagen[next], 0);
    std::set<std::pair<int, std::uint32_t>> pile;
    for (const auto& c : game::playedCards) {
        pile.insert({c.color, c.number});
    }
    EXPECT_EQ(pile.size(), 52u);
}

INSTANTIATE_TEST_SUITE_P(
    Contracts, CompletePhase,
    ::testing::Values(
        PhaseCase{"vragen", game::VRAGEN, game::KLAV, {1, 0, 1, 0}, 1, 1, false},
        PhaseCase{"solo", game::SOLO, game::HART, {0, 1, 0, 0}, 0, 2, false},
        PhaseCase{"soloslim", game::SOLOSLIM, game::SCHO, {0, 0, 1, 0}, 3, 3, false},
        PhaseCase{"abondance", game::ABONDANCE, game::KOEK, {1, 0, 0, 0}, 2, 4, false},
        PhaseCase{"troel", game::TROEL, game::SCHO, {0, 1, 0, 1}, 3, 5, false},
        PhaseCase{"grMiserie", game::GRMISERIE, game::KLAV, {0, 0, 0, 1}, 1, 6, false},
        PhaseCase{"blMiserie", game::BLMISERIE, game::KLAV, {0, 1, 0, 0}, 2, 7, false},
        PhaseCase{"miserie", game::MISERIE, game::KLAV, {1, 0, 1, 0}, 1, 8, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TrickPhase, SaveWithTwoComputerCardsOnTheTableTakesTheTrickBack) {
    std::array<std::int32_t, 4> slagen{1, 2, 0, 3};
    const auto pileBefore = game::playedCards;
    std::uint32_t next = 2;
    int presses = 0;
    run(next, game::SOLO, game::HART, slagen, 0, {1, 0, 0, 0}, [&] {
        EXPECT_EQ(countOnTable(), 2u);
        if (presses++ == 0) {
            hl::click(30, 30);
        }
    });
    EXPECT_EQ(game::gMode.load(), 'S');
    EXPECT_EQ(next, 2u);
    EXPECT_EQ(countOnTable(), 0u);
    EXPECT_EQ(countPlayed(), 0u);
    EXPECT_EQ(slagen, (std::array<std::int32_t, 4>{1, 2, 0, 3}));
    for (std::uint32_t i = 0; i < 52; ++i) {
        EXPECT_EQ(game::playedCards[i].number, pileBefore[i].number);
        EXPECT_EQ(game::playedCards[i].color, pileBefore[i].color);
    }
    hl::drain();
    EXPECT_EQ(hl::shownPixel(15, 15), SAVE) << "the button is back in its normal look";
    EXPECT_EQ(hl::shownPixel(14, 14), SHADOW);
}

// A press that comes while computer seats are still to play waits until the trick is complete
// (or the human is next), so the saved leader and pile are right.
struct LateSaveCase {
    const char* name;
    bool withHumanCard; // pressed right after the human's card, else during the full-trick pause
};

void PrintTo(const LateSaveCase& c, std::ostream* os) {
    *os << c.name;
}

class LateSave : public TrickPhase, public ::testing::WithParamInterface<LateSaveCase> {};

TEST_P(LateSave, TakesEffectWhenTheTrickIsComplete) {
    std::array<std::int32_t, 4> slagen{0, 0, 0, 0};
    std::uint32_t next = 0;
    bool pressed = false;
    run(next, game::VRAGEN, game::KOEK, slagen, 4, {1, 0, 1, 0}, [&] {
        const std::uint32_t t = countOnTable();
        if (t == 0 && !pressed) {
            hl::click(clickX(humanChoice().legal.front()), HAND_Y);
            if (GetParam().withHumanCard) {
                hl::click(30, 30);
                pressed = true;
            }
        } else if (t == 4 && !pressed) {
            hl::click(30, 30);
            pressed = true;
        }
    });
    EXPECT_EQ(game::gMode.load(), 'S');
    EXPECT_EQ(countPlayed(), 4u);
    EXPECT_EQ(countOnTable(), 0u);
    EXPECT_EQ(std::accumulate(slagen.begin(), slagen.end(), 0), 1);
    EXPECT_EQ(slagen[next], 1) << "the winner of the trick leads the next one";
    for (std::uint32_t p = 4; p < 8; ++p) {
        EXPECT_TRUE(playCards[std::uint32_t((game::playedCards[p].color * 13) +
                                            game::playedCards[p].number - 1)]
                        .played);
    }
}

INSTANTIATE_TEST_SUITE_P(Press, LateSave,
                         ::testing::Values(LateSaveCase{"withHumanCard", true},
                                           LateSaveCase{"duringTrickPause", false}),
                         [](const auto& p) { return std::string(p.param.name); });

// A press during the pause after the deal's last trick: the deal is over and is scored, so a
// save has nothing left to store and is dropped; a quit still ends the game.
struct LastTrickCase {
    const char* name;
    std::int32_t buttonY;
    char expectedMode;
};

void PrintTo(const LastTrickCase& c, std::ostream* os) {
    *os << c.name;
}

class LastTrickPress : public TrickPhase, public ::testing::WithParamInterface<LastTrickCase> {};

TEST_P(LastTrickPress, SaveIsDroppedQuitIsKept) {
    std::array<std::int32_t, 4> slagen{0, 0, 0, 0};
    std::uint32_t next = 1;
    run(next, game::SOLO, game::SCHO, slagen, 0, {1, 0, 0, 0}, [&] {
        const std::uint32_t t = countOnTable();
        if (t == 4 && countPlayed() == 48) {
            hl::click(30, GetParam().buttonY);
        } else if (t < 4) {
            hl::click(clickX(humanChoice().legal.front()), HAND_Y);
        }
    });
    EXPECT_EQ(game::gMode.load(), GetParam().expectedMode);
    EXPECT_EQ(countPlayed(), 52u);
    EXPECT_EQ(std::accumulate(slagen.begin(), slagen.end(), 0), 13);
}

INSTANTIATE_TEST_SUITE_P(Press, LastTrickPress,
                         ::testing::Values(LastTrickCase{"save", 30, 0},
                                           LastTrickCase{"quit", 75, 'Q'}),
                         [](const auto& p) { return std::string(p.param.name); });

// The pace of play: the human's wait polls every 500 ms and a pressed button shows its pressed
// look for 100 ms at every pace; a full trick stays on the table for 1000 ms at the normal pace,
// 1600 ms at the calm one and 350 ms at the quick one.
TEST_F(TrickPhase, WaitsPauseAndPressesKeepTheirPace) {
    const std::pair<game::Pace, std::uint64_t> paces[] = {
        {game::Pace::NORMAAL, 1000}, {game::Pace::RUSTIG, 1600}, {game::Pace::SNEL, 350}};
    for (const auto& [pace, shown] : paces) {
        SCOPED_TRACE(static_cast<int>(pace));
        settings::change(settings::SNELHEID, static_cast<std::uint8_t>(pace));
        deal(11);
        game::gMode = 0;
        tricktest::showTable();
        std::array<std::int32_t, 4> slagen{0, 0, 0, 0};
        std::uint32_t next = 1;
        std::vector<std::uint64_t> at;
        run(next, game::SOLO, game::SCHO, slagen, 0, {1, 0, 0, 0}, [&] {
            at.push_back(platform::nowMs());
            if (countOnTable() == 4) {
                return;
            }
            if (countPlayed() == 8) {
                hl::click(30, 30); // save during the human's wait in the third trick
            } else {
                hl::click(clickX(humanChoice().legal.front()), HAND_Y);
            }
        });
        at.push_back(platform::nowMs());
        std::vector<std::uint64_t> took;
        for (std::size_t k = 1; k < at.size(); ++k) {
            took.push_back(at[k] - at[k - 1]);
        }
        EXPECT_EQ(took, (std::vector<std::uint64_t>{500, shown, 500, shown, 500 + 100}));
        EXPECT_EQ(game::gMode.load(), 'S');
    }
    settings::change(settings::SNELHEID, static_cast<std::uint8_t>(game::Pace::NORMAAL));
}

// With "Enige kaart vanzelf" a player who clicks only when there is a choice gets through the
// whole phase (every last trick leaves one card, and following suit often does), each forced card
// played after its 400 ms; without it the same player waits for ever, and a player who never
// clicks is waited for at the first real choice even with it on.
TEST_F(TrickPhase, TheOnlyPlayableCardIsPlayedForTheHuman) {
    struct Case {
        const char* name;
        bool automatic;
        bool clicksChoices;
        bool completes;
    };
    const Case cases[] = {{"switched on", true, true, true},
                          {"switched off", false, true, false},
                          {"no clicks at all", true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings::change(settings::ENIGEKAART, (c.automatic) ? 1 : 0);
        deal(5);
        game::gMode = 0;
        tricktest::showTable();
        std::array<std::int32_t, 4> slagen{0, 0, 0, 0};
        std::uint32_t next = 0;
        std::uint64_t last = platform::nowMs();
        std::vector<std::uint64_t> took;
        bool stuck = false;
        try {
            run(next, game::VRAGEN, game::HART, slagen, 0, {1, 0, 1, 0}, [&] {
                took.push_back(platform::nowMs() - last);
                last = platform::nowMs();
                const HumanChoice hc = humanChoice();
                if (c.clicksChoices && hc.legal.size() >= 2) {
                    hl::click(clickX(hc.legal.front()), HAND_Y);
                }
            });
        } catch (const std::runtime_error&) {
            stuck = true;
        }
        EXPECT_EQ(!stuck, c.completes);
        if (c.completes) {
            EXPECT_EQ(countPlayed(), 52u);
            EXPECT_NE(std::find(took.begin(), took.end(), 400u), took.end());
        }
    }
    settings::change(settings::ENIGEKAART, 0);
}

// The human's cards that may go now, in tricks on the table: the count and the first of them.
TEST(HumanPlayable, CountsTheCardsThatFollowTheRule) {
    struct Case {
        const char* table;
        std::uint32_t count;
        const char* first;
    };
    const Case cases[] = {
        {"0: 2c 5d 9h", 3, "2c"},                      // the human leads: any card
        {"0: 2c 5d 9h; 3: *Kd", 1, "5d"},              // one card of the led suit
        {"0: 2c 5d 9d; 3: *Kd", 2, "5d"},              // two of the led suit
        {"0: 2c 9h; 1: *Ks; 2: *3s; 3: *As", 2, "2c"}, // void in the led suit: any card
        {"0: 9h; 1: *Ks; 2: *3s; 3: *As", 1, "9h"},    // the last card
        {"0: -2c 5d -9h; 2: *Td; 3: *Qd", 1, "5d"},    // cards gone do not count
        {"0: -2c -5d; 3: *Qd", 0, "none"},             // nothing left in hand
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const game::autoplay::Playable p =
            game::autoplay::humanPlayable(packfixture::tableFrom(c.table).pack);
        EXPECT_EQ(p.count, c.count);
        EXPECT_EQ(packfixture::nameOf(p.first), c.first);
    }
}

TEST_F(TrickPhase, QuitWhenTheHumanLeadsTheFirstTrickEndsAtOnce) {
    std::array<std::int32_t, 4> slagen{0, 0, 0, 0};
    std::uint32_t next = 0;
    run(next, game::SOLO, game::SCHO, slagen, 0, {1, 0, 0, 0}, [] { hl::click(30, 75); });
    EXPECT_EQ(game::gMode.load(), 'Q');
    EXPECT_EQ(next, 0u);
    EXPECT_EQ(countOnTable(), 0u);
    EXPECT_EQ(countPlayed(), 0u);
    EXPECT_EQ(slagen, (std::array<std::int32_t, 4>{0, 0, 0, 0}));
}

TEST_F(TrickPhase, ButtonsAreDrawnAndATrickShowsInTheSlotsDuringThePause) {
    std::array<std::int32_t, 4> slagen{0, 0, 0, 0};
    std::uint32_t next = 1;
    bool checked = false;
    run(next, game::SOLO, game::SCHO, slagen, 0, {1, 0, 0, 0}, [&] {
        const std::uint32_t t = countOnTable();
        if (t == 4 && !checked) {
            checked = true;
            hl::drain();
            // Each seat's card lies in its slot, with the slot's red line on its right.
            const std::pair<std::int32_t, std::int32_t> slots[4] = {
                {300, 355}, {245, 290}, {300, 225}, {355, 290}};
            for (std::uint32_t i = 0; i < 52; ++i) {
                const auto& c = playCards[i];
                if (c.throwed) {
                    const auto [x, y] = slots[c.dealed];
                    EXPECT_EQ(hl::shownPixel(x + 10, y + 10), faceColor(c.color, c.number));
                    EXPECT_EQ(hl::shownPixel(x + 50, y + 10), RED);
                }
            }
            EXPECT_EQ(hl::shownPixel(15, 15), SAVE);
            EXPECT_EQ(hl::shownPixel(15, 60), QUIT);
            hl::click(30, 75);
        } else if (t < 4) {
            hl::click(clickX(humanChoice().legal.front()), HAND_Y);
        }
    });
    EXPECT_TRUE(checked);
    EXPECT_EQ(game::gMode.load(), 'Q');
    hl::drain();
    EXPECT_EQ(hl::shownPixel(310, 235), RED) << "the slots are emptied after the trick";
}

// The quit button asks first: the panel's three answers save, stop, or play on to the end.
struct StopCase {
    const char* name;
    stoppanel::Answer answer;
    char mode;            // gMode once the trick phase has ended
    std::uint32_t played; // cards taken in tricks by then
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

class StopPanel : public TrickPhase, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopPanel, QuitAsksAndTheAnswerDecides) {
    answer = GetParam().answer;
    std::array<std::int32_t, 4> slagen{0, 0, 0, 0};
    std::uint32_t next = 0;
    bool quitPressed = false;
    run(next, game::SOLO, game::SCHO, slagen, 0, {1, 0, 0, 0}, [&] {
        if (!quitPressed) {
            quitPressed = true;
            hl::click(30, 75);
        } else if (countOnTable() < 4) {
            hl::click(clickX(humanChoice().legal.front()), HAND_Y);
        }
    });
    EXPECT_EQ(panels, 1);
    EXPECT_EQ(game::gMode.load(), GetParam().mode);
    EXPECT_EQ(countPlayed(), GetParam().played);
    EXPECT_FALSE(panelShown()) << "the table is put back";
    game::gMode = 0;
}

INSTANTIATE_TEST_SUITE_P(Answers, StopPanel,
                         ::testing::Values(StopCase{"save", stoppanel::Answer::SAVE_AND_STOP, 'S',
                                                    0},
                                           StopCase{"stop", stoppanel::Answer::STOP, 'Q', 0},
                                           StopCase{"play_on", stoppanel::Answer::PLAY_ON, 0, 52}),
                         [](const auto& p) { return std::string(p.param.name); });

// While the human is to play, exactly the cards mayPlay refuses lie under the veil, over the
// whole of the part of each that is seen; once the card is played the veil is gone.
TEST_F(TrickPhase, VeilLiesOverExactlyTheRefusedCards) {
    const auto veiled = [](std::uint32_t rgb) {
        std::uint32_t out = 0;
        for (int shift = 0; shift <= 16; shift += 8)
            out |= ((((rgb >> shift) & 0xFF) * 9) / 16) << shift;
        return out;
    };
    // The columns of the hand where card k is seen: up to the next card still held, or whole.
    const auto seenColumns = [](std::int32_t k, const std::vector<bool>& held) {
        std::int32_t next = k + 1;
        while (next < 13 && !held[static_cast<std::size_t>(next)])
            ++next;
        return std::min(50, 20 * (next - k));
    };
    std::array<std::int32_t, 4> slagen{0, 0, 0, 0};
    std::uint32_t next = 1;
    int turnsWithRefused = 0;
    bool veilLeft = false;
    run(next, game::SOLO, game::SCHO, slagen, 0, {1, 0, 0, 0}, [&] {
        std::vector<std::uint32_t> hand; // pack index of the k-th card the human received
        for (std::uint32_t i = 0; i < 52; ++i)
            if (playCards[i].dealed == 0) hand.push_back(i);
        std::vector<bool> held;
        for (std::uint32_t idx : hand)
            held.push_back(game::inHand(playCards[idx]));
        const HumanChoice hc = humanChoice();
        const bool humanToPlay = countOnTable() < 4 && !hc.legal.empty();
        for (std::size_t k = 0; k < hand.size(); ++k) {
            if (!held[k]) continue;
            const game::card& c = playCards[hand[k]];
            const bool refused = humanToPlay && std::find(hc.illegal.begin(), hc.illegal.end(),
                                                          hand[k]) != hc.illegal.end();
            const std::uint32_t want =
                refused ? veiled(faceColor(c.color, c.number)) : faceColor(c.color, c.number);
            const std::int32_t x0 = 180 + 20 * static_cast<std::int32_t>(k);
            const std::int32_t x1 = x0 + seenColumns(static_cast<std::int32_t>(k), held) - 1;
            for (std::int32_t x : {x0, x1})
                for (std::int32_t y : {550, 619})
                    EXPECT_EQ(hl::shownPixel(x, y), want)
                        << "card " << k << " at " << x << "," << y;
            if (!humanToPlay && hl::shownPixel(x0, 600) != want) veilLeft = true;
        }
        if (!humanToPlay) return;
        turnsWithRefused += hc.illegal.empty() ? 0 : 1;
        hl::click(clickX(hc.legal.front()), HAND_Y);
    });
    EXPECT_GT(turnsWithRefused, 0);
    EXPECT_FALSE(veilLeft);
}

} // namespace

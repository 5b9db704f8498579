// SPDX-License-Identifier: GPL-3.0-or-later
// The bidding screen: texts and places of bids and contracts, the buttons each offer shows and
// accepts, the suit choice and the auction answer, as a player sees and clicks them.
#include "askplayer.h"
#include "game/pace.h"
#include "persistence/settings.h"

#include <set>
#include <string>

namespace {

using namespace asktest;
using game::choice;

constexpr std::uint32_t BLUE = 11534336;

using Panel = std::set<game::modesEN>;

// What each offer lets the human choose: against a highest bid, trump contracts, the ask and
// the misery may equal it, the others must beat it; 11 (waited, all passed) stands against a pass.
struct Offer {
    std::int32_t code;
    Panel buttons;
};
const Panel fromAbondance{game::ABONDANCE, game::GRMISERIE, game::ABONDANCE12, game::BLMISERIE,
                          game::SOLO,      game::SOLOSLIM,  game::PAS};
const Panel againstPass{game::VRAGEN,    game::MISERIE,     game::ABONDANCE,
                        game::GRMISERIE, game::ABONDANCE12, game::BLMISERIE,
                        game::SOLO,      game::SOLOSLIM,    game::PAS};
const std::vector<Offer> offers{
    {-1, Panel(allButtons.begin(), allButtons.end())},
    {0, againstPass},
    {1, againstPass},
    {2, againstPass},
    {3,
     {game::MISERIE, game::ABONDANCE, game::GRMISERIE, game::ABONDANCE12, game::BLMISERIE,
      game::SOLO, game::SOLOSLIM, game::PAS}},
    {4, fromAbondance},
    {5, {game::ABONDANCE12, game::BLMISERIE, game::SOLO, game::SOLOSLIM, game::PAS}},
    {6, {game::ABONDANCE12, game::BLMISERIE, game::SOLO, game::SOLOSLIM, game::PAS}},
    {7, {game::BLMISERIE, game::SOLO, game::SOLOSLIM, game::PAS}},
    {8, {game::SOLO, game::SOLOSLIM, game::PAS}},
    {9, {game::SOLO, game::SOLOSLIM, game::PAS}},
    {10, {game::PAS}},
    {11, againstPass},
    {33, {game::MISERIE, game::PAS}},
    {100, {}},
};

using AskScreen = Table;

TEST_F(AskScreen, EachOfferShowsExactlyTheButtonsItAccepts) {
    const std::array<choice, 4> none{bid(game::PAS), bid(game::PAS), bid(game::PAS),
                                     bid(game::PAS)};
    for (const Offer& o : offers) {
        SCOPED_TRACE("offer " + std::to_string(o.code));
        Ask::possibilities(o.code);
        EXPECT_EQ(visibleButtons(), o.buttons);
        if (o.code == Ask::OFFER_TRUMP) {
            continue;
        }
        for (game::modesEN m : allButtons) {
            SCOPED_TRACE("button " + std::to_string(m));
            // A button the offer covers is dead: the click falls through to the pass.
            play({buttonOf(m), at::DIAMONDS, at::PAS});
            const choice c = Ask::keuzespeler(o.code, none);
            player->clicks.clear();
            const bool offered = o.buttons.count(m) != 0;
            EXPECT_EQ(c.mode, offered ? m : game::PAS);
            EXPECT_EQ(c.player[0], 0u);
            if (offered && m == game::VRAGEN) {
                EXPECT_EQ(c.special, 5);
            }
            if (offered && (m == game::VRAGEN || m == game::ABONDANCE || m == game::ABONDANCE12 ||
                            m == game::SOLO)) {
                EXPECT_EQ(c.kind, game::KOEK);
            } else {
                EXPECT_EQ(c.kind, game::KLAV);
            }
        }
    }
}

TEST_F(AskScreen, TrumpChoiceShowsTheFourAcesAndTakesTheFirstClickedOne) {
    const std::array<choice, 4> none{};
    player->onWait = [](int) {
        EXPECT_TRUE(visibleButtons().empty());
        for (game::colorEN s : {game::KLAV, game::KOEK, game::SCHO, game::HART}) {
            const Point a = aceOf(s);
            EXPECT_LT(pixelsOf(RED, a.x - 24, a.y - 34, a.x + 24, a.y + 34), 1000) << s;
        }
    };
    play({at::PAS, at::SPADES, at::HEARTS});
    EXPECT_EQ(Ask::keuzespeler(Ask::OFFER_TRUMP, none).kind, game::SCHO);
    EXPECT_EQ(player->waits, 1);
}

// A click pressed and released between two looks at the button still counts, on an ace as on a
// mode button.
TEST_F(AskScreen, AClickTooShortForThePollStillChooses) {
    const std::array<choice, 4> none{};
    const auto quickClick = [](Point p) {
        return [p](int) { platform::headless::click(p.x, p.y); };
    };
    player->onWait = quickClick(at::HEARTS);
    EXPECT_EQ(Ask::keuzespeler(Ask::OFFER_TRUMP, none).kind, game::HART);
    player->onWait = quickClick(at::MISERIE);
    EXPECT_EQ(Ask::keuzespeler(-1, none).mode, game::MISERIE);
}

// An ace counts as shown when most of its place is not the red of the trick slot.
bool aceShown(game::colorEN s) {
    const Point a = aceOf(s);
    return pixelsOf(RED, a.x - 24, a.y - 34, a.x + 24, a.y + 34) < 1000;
}

TEST_F(AskScreen, JoiningOffersOnlySuitsAskedAnOddNumberOfTimes) {
    const std::array<choice, 4> asks{
        bid(game::VRAGEN, game::HART, 1), bid(game::VRAGEN, game::KOEK, 2),
        bid(game::VRAGEN, game::HART, 3), bid(game::VRAGEN, game::KLAV, 0)};
    std::set<game::colorEN> shown;
    player->onWait = [&](int wait) {
        if (wait == 1) {
            EXPECT_EQ(visibleButtons(), (Panel{game::VRAGEN, game::PAS}));
        } else {
            for (game::colorEN s : {game::KLAV, game::KOEK, game::SCHO, game::HART}) {
                if (aceShown(s)) {
                    shown.insert(s);
                }
            }
        }
    };
    // Hearts is asked twice: that pair is complete, its ace is not there to click.
    play({at::VRAGEN, at::HEARTS, at::SPADES, at::DIAMONDS});
    const choice c = Ask::keuzespeler(Ask::OFFER_JOIN, asks);
    EXPECT_EQ(c.mode, game::VRAGEN);
    EXPECT_EQ(c.kind, game::KOEK);
    EXPECT_EQ(c.special, 5);
    EXPECT_EQ(shown, (std::set<game::colorEN>{game::KLAV, game::KOEK}));
}

TEST_F(AskScreen, ThreeAsksOfOneSuitLeaveThatSuitToJoin) {
    const std::array<choice, 4> asks{
        bid(game::WACHT, game::KLAV, 0), bid(game::VRAGEN, game::SCHO, 1),
        bid(game::VRAGEN, game::SCHO, 2), bid(game::VRAGEN, game::SCHO, 3)};
    play({at::VRAGEN, at::SPADES});
    const choice c = Ask::keuzespeler(Ask::OFFER_JOIN, asks);
    EXPECT_EQ(c.mode, game::VRAGEN);
    EXPECT_EQ(c.kind, game::SCHO);
}

TEST_F(AskScreen, NothingToJoinLeavesOnlyThePass) {
    // The human waited and two computer players asked the same suit.
    const std::array<choice, 4> asks{bid(game::WACHT, game::KLAV, 0),
                                     bid(game::VRAGEN, game::HART, 1), bid(game::PAS),
                                     bid(game::VRAGEN, game::HART, 3)};
    player->onWait = [](int) { EXPECT_EQ(visibleButtons(), Panel{game::PAS}); };
    play({at::VRAGEN, at::HEARTS, at::PAS});
    EXPECT_EQ(Ask::keuzespeler(Ask::OFFER_JOIN, asks).mode, game::PAS);
    EXPECT_EQ(player->waits, 1);
}

TEST_F(AskScreen, WaitingForTheHumanPollsWithShortPauses) {
    player->thinkMs = 5000;
    play({at::PAS});
    const std::uint64_t t0 = platform::nowMs();
    EXPECT_EQ(Ask::keuzespeler(5, {}).mode, game::PAS);
    EXPECT_GE(platform::nowMs() - t0, 5000u);
    EXPECT_GE(player->longestPollStep, 1u);
    EXPECT_LE(player->longestPollStep, 2u);
}

TEST_F(AskScreen, AWindowThatHasGoneNeverHoldsTheGameInAChoice) {
    Wimdows::KillWindow();
    EXPECT_EQ(Ask::keuzespeler(Ask::OFFER_FIRST, {}).mode, game::PAS);
    EXPECT_EQ(Ask::keuzespeler(Ask::OFFER_TRUMP, {}).kind, game::KLAV);
    EXPECT_FALSE(Ask::Ask_vragen());
}

TEST_F(AskScreen, AuctionAnswerIsTheArrowOrTheCross) {
    player->onWait = [](int) {
        EXPECT_FALSE(isGreen(at::ARROW));
        EXPECT_FALSE(isGreen(at::CROSS));
    };
    play({at::NOWHERE, at::PAS, at::ARROW, at::CROSS});
    EXPECT_TRUE(Ask::Ask_vragen());
    EXPECT_FALSE(Ask::Ask_vragen());
    EXPECT_EQ(player->waits, 2);
}

TEST_F(AskScreen, KeepingTheArrowPressedGoesOnAtEveryLevel) {
    platform::headless::setSleepHook({});
    platform::headless::press(at::ARROW.x, at::ARROW.y);
    EXPECT_TRUE(Ask::Ask_vragen());
    EXPECT_TRUE(Ask::Ask_vragen());
    EXPECT_TRUE(Ask::Ask_vragen());
    platform::headless::release(at::ARROW.x, at::ARROW.y);
}

TEST_F(AskScreen, ClickShowsThePressAndEndsInTheNormalLook) {
    design::drawButton("Pas.bmp", 419, 440, 100, 30);
    Wimdows::UpdateWindow();
    const auto normal = block(418, 439, 522, 473);
    bool sawPressed = false;
    platform::headless::setSleepHook(
        [&](std::uint64_t) { sawPressed = block(418, 439, 522, 473) != normal; });
    const std::uint64_t t0 = platform::nowMs();
    Ask::Click("Pas.bmp", 419, 440, 100, 30);
    EXPECT_EQ(platform::nowMs() - t0, 100u);
    EXPECT_TRUE(sawPressed);
    EXPECT_EQ(block(418, 439, 522, 473), normal);
}

// Each bid area shows the mode text at its origin and the suit name 100 pixels on, exactly as a
// direct rendering of the expected texts does.
struct Shown {
    choice keus;
    const char* mode;
    const char* suit;
};

TEST_F(AskScreen, BidTextsAreExactAtEverySeat) {
    const std::vector<Shown> shown{
        {bid(game::WACHT), "         WACHT", "   "},
        {bid(game::PAS, game::HART), "           PAS", "   "},
        {bid(game::VRAGEN, game::HART), "              ", "HARTEN"},
        {bid(game::MISERIE, game::SCHO), "       MISERIE", "   "},
        {bid(game::ABONDANCE, game::KLAV), "  ABONDANCE:  ", "KLAVEREN"},
        {bid(game::GRMISERIE), " GROTE MISERIE", "   "},
        {bid(game::ABONDANCE12, game::KOEK), "ABOND 12:  ", "KOEKEN"},
        {bid(game::BLMISERIE, game::HART), " BLOTE MISERIE", "   "},
        {bid(game::SOLO, game::SCHO), "       SOLO:  ", "SCHOPPEN"},
        {bid(game::SOLOSLIM, game::SCHO), "      SOLOSLIM", "   "},
    };
    // The text origins, and the rows of each line between the seat's hand and the table.
    const Point origin[] = {{180, 529}, {31, 160}, {180, 101}, {429, 160}};
    const std::int32_t top[] = {528, 159, 102, 159};
    const std::int32_t bottom[] = {548, 179, 121, 179};
    for (std::uint32_t seat = 0; seat < 4; ++seat) {
        const Point o = origin[seat];
        const std::int32_t x1 = std::min(o.x + 220, 649);
        for (const Shown& s : shown) {
            SCOPED_TRACE(std::string(s.mode) + " at seat " + std::to_string(seat));
            Wimdows::Rectangle(o.x - 1, top[seat], x1, bottom[seat], Wimdows::TABLE_GREEN, true);
            Wimdows::SetFont(1, BLUE);
            Wimdows::Text(s.mode, o.x, o.y);
            Wimdows::Text(s.suit, o.x + 100, o.y);
            Wimdows::UpdateWindow();
            const auto expected = block(o.x - 1, top[seat], x1, bottom[seat]);
            Wimdows::Rectangle(o.x - 1, top[seat], x1, bottom[seat], 0, true);
            const std::uint64_t t0 = platform::nowMs();
            Ask::Write_mode(s.keus, seat);
            EXPECT_EQ(platform::nowMs() - t0, 600u);
            EXPECT_EQ(block(o.x - 1, top[seat], x1, bottom[seat]), expected);
        }
    }
    // An ask shows only its suit: nothing blue before the suit name.
    Ask::Write_mode(bid(game::VRAGEN, game::KOEK), 2);
    EXPECT_EQ(bluePixels(180, 101, 279, 120), 0);
    EXPECT_GT(bluePixels(280, 101, 399, 120), 0);
}

// The contract box: mode, "#Slagen:  " and count for an ask or a settled troel, a line per
// player, the trump's ace at (585, 15).
struct Box {
    choice keus;
    bool slagen;
    int players;
    bool ace;
    bool herdeeld;
};

TEST_F(AskScreen, ContractBoxShowsPlayersTricksAndTrumpAce) {
    const std::vector<Box> boxes{
        {bid(game::VRAGEN, game::HART, 2, 0, 8), true, 2, true, false},
        {bid(game::VRAGEN, game::KLAV, 3, 4, 5), true, 1, true, false},
        {bid(game::TROEL, game::KLAV, 1, 3, 4), false, 2, false, false},
        {bid(game::TROEL, game::SCHO, 1, 3, 9), true, 2, true, false},
        {bid(game::ABONDANCE, game::KOEK, 0, 4, 9), false, 1, true, false},
        {bid(game::GRMISERIE, game::KLAV, 1), false, 1, false, false},
        {bid(game::PAS), false, 0, false, true},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(std::to_string(b.keus.mode));
        const choice c = b.keus;
        const std::uint64_t t0 = platform::nowMs();
        Ask::Write_mode(c, 10);
        EXPECT_EQ(platform::nowMs() - t0, b.herdeeld ? 1100u : 600u);
        // An ask's mode text is all blanks.
        EXPECT_EQ(bluePixels(470, 51, 584, 70) > 0, c.mode != game::VRAGEN);
        // " Er wordt herdeeld!!!" and "#Slagen:  " share the line under the mode.
        EXPECT_EQ(bluePixels(470, 71, 584, 90) > 0, b.slagen || b.herdeeld);
        if (!b.herdeeld) {
            EXPECT_EQ(bluePixels(550, 71, 584, 90) > 0, b.slagen);
        }
        for (int j = 0; j < 4; ++j) {
            const std::int32_t y = 91 + 20 * j;
            EXPECT_EQ(bluePixels(470, y, 549, y + 19) > 0, j < b.players) << "line " << j;
            EXPECT_EQ(bluePixels(550, y, 649, y + 19) > 0, j < b.players) << "name " << j;
        }
        EXPECT_EQ(isGreen({610, 50}), !b.ace);
    }
}

// A bid shown and the dealt-again line are shown pauses: 600 ms and 500 ms more at the normal
// pace, stretched by 1.6 at the calm one and shortened to 0.35 at the quick one.
TEST_F(AskScreen, ShownBidsPauseByThePace) {
    struct Case {
        game::Pace pace;
        std::uint64_t bid;
        std::uint64_t dealtAgain;
    };
    const Case cases[] = {{game::Pace::NORMAAL, 600, 1100},
                          {game::Pace::RUSTIG, 960, 1760},
                          {game::Pace::SNEL, 210, 385}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.pace));
        settings::change(settings::SNELHEID, static_cast<std::uint8_t>(c.pace));
        std::uint64_t t0 = platform::nowMs();
        Ask::Write_mode(bid(game::SOLO, game::HART, 1), 1);
        EXPECT_EQ(platform::nowMs() - t0, c.bid);
        t0 = platform::nowMs();
        Ask::Write_mode(bid(game::PAS), 10);
        EXPECT_EQ(platform::nowMs() - t0, c.dealtAgain);
    }
    settings::change(settings::SNELHEID, static_cast<std::uint8_t>(game::Pace::NORMAAL));
}

// The dealer line, every seat's auction level and the contract box, each against a direct
// rendering of the texts it must show, at their places and in their colours.
TEST_F(AskScreen, DealerLevelsAndContractBoxAreExact) {
    const char* names[] = {"YOU   ", "FINRO ", "DESCAN", "HOLMAR"};
    for (std::uint32_t seat = 0; seat < 4; ++seat) {
        SCOPED_TRACE("dealer " + std::to_string(seat));
        design::DrawPlay();
        Wimdows::SetFont(1, 16777215);
        Wimdows::Text("dealer:", 30, 609);
        Wimdows::Text(names[seat], 100, 609);
        Wimdows::UpdateWindow();
        const auto expected = block(20, 600, 179, 645);
        design::DrawPlay();
        // A dealer written again replaces the one before.
        Ask::Write_dealer((seat + 1) % 4);
        Ask::Write_dealer(seat);
        Wimdows::UpdateWindow();
        EXPECT_EQ(block(20, 600, 179, 645), expected);
    }

    const Point level[] = {{380, 529}, {231, 160}, {380, 101}, {629, 160}};
    for (std::uint32_t seat = 0; seat < 4; ++seat) {
        SCOPED_TRACE("level at seat " + std::to_string(seat));
        const Point o = level[seat];
        const std::int32_t x1 = std::min(o.x + 21, 649);
        design::DrawPlay();
        Wimdows::SetFont(1, 8388736);
        Wimdows::TextCard(10, o.x, o.y);
        Wimdows::UpdateWindow();
        const auto expected = block(o.x - 1, o.y - 1, x1, o.y + 19);
        design::DrawPlay();
        Ask::Write_bied(seat, 10);
        Wimdows::UpdateWindow();
        EXPECT_EQ(block(o.x - 1, o.y - 1, x1, o.y + 19), expected);
    }

    struct Expected {
        choice keus;
        std::vector<const char*> lines; // at (470, 51 + 20 j)
        std::vector<const char*> right; // at (550, 51 + 20 j)
        const char* ace;
    };
    choice misery = bid(game::MISERIE);
    misery.player = {2, 0, 3, 1};
    const std::vector<Expected> boxes{
        {bid(game::VRAGEN, game::HART, 2, 0, 8),
         {"              ", "#Slagen:  ", "Player1:  ", "Player2:  "},
         {"", "8", "DESCAN", "YOU   "},
         "Ah.bmp"},
        {bid(game::TROEL, game::SCHO, 1, 3, 9),
         {"      TROEL:  ", "#Slagen:  ", "Player1:  ", "Player2:  "},
         {"", "9", "FINRO ", "HOLMAR"},
         "As.bmp"},
        {bid(game::TROEL, game::SCHO, 1, 3, 4),
         {"      TROEL:  ", "", "Player1:  ", "Player2:  "},
         {"", "", "FINRO ", "HOLMAR"},
         nullptr},
        {misery,
         {"       MISERIE", "", "Player1:  ", "Player2:  ", "Player3:  ", "Player4:  "},
         {"", "", "DESCAN", "YOU   ", "HOLMAR", "FINRO "},
         nullptr},
        {bid(game::ABONDANCE12, game::KOEK, 3),
         {"ABOND 12:  ", "", "Player1:  "},
         {"", "", "HOLMAR"},
         "Ad.bmp"},
        {bid(game::PAS), {"           PAS", " Er wordt herdeeld!!!"}, {}, nullptr},
    };
    for (const Expected& e : boxes) {
        SCOPED_TRACE(e.lines[0]);
        design::DrawPlay();
        Wimdows::SetFont(1, BLUE);
        for (std::size_t j = 0; j < e.lines.size(); ++j) {
            Wimdows::Text(e.lines[j], 470, 51 + 20 * static_cast<std::int32_t>(j));
        }
        for (std::size_t j = 0; j < e.right.size(); ++j) {
            Wimdows::Text(e.right[j], 550, 51 + 20 * static_cast<std::int32_t>(j));
        }
        if (e.ace != nullptr) {
            design::drawCard(585, 15, e.ace, true);
        }
        Wimdows::UpdateWindow();
        const auto expected = block(470, 0, 649, 179);
        design::DrawPlay();
        Ask::Write_mode(e.keus, 10);
        EXPECT_EQ(block(470, 0, 649, 179), expected);
    }
}

TEST_F(AskScreen, AuctionLevelReplacesTheOneBefore) {
    Ask::Write_bied(3, 7);
    Wimdows::UpdateWindow();
    const auto seven = block(628, 159, 649, 180);
    Wimdows::Rectangle(380, 529, 401, 549, 0, true);
    Ask::Write_bied(0, 12);
    Wimdows::UpdateWindow();
    const int purple = pixelsOf(0x800080, 379, 528, 400, 549);
    EXPECT_GT(purple, 0);
    // Two digits fit in the level box: none of the purple spills past it.
    EXPECT_EQ(pixelsOf(0x800080, 401, 520, 420, 560), 0);
    Ask::Write_bied(3, 12);
    Ask::Write_bied(3, 7);
    Wimdows::UpdateWindow();
    EXPECT_EQ(block(628, 159, 649, 180), seven);
}

// The bid lines and the contract box lie right against the hands: drawing and erasing them
// leaves every hand, its cards and its red frame as they were.
TEST_F(AskScreen, BiddingLeavesTheHandsAlone) {
    const Deal d = findDeal([](const Deal&) { return true; });
    design::drawPlayCards(d.pack, game::VRAGEN, {0, 0, 0, 0});
    // The contract box's text starts on the column of the top hand's right frame edge, where
    // a glyph may touch it; the hand itself ends a column earlier.
    const std::vector<std::array<std::int32_t, 4>> hands{
        {180, 549, 470, 619}, {30, 180, 101, 470}, {180, 30, 469, 101}, {549, 180, 619, 470}};
    std::vector<std::vector<std::uint32_t>> before;
    for (const auto& h : hands) {
        before.push_back(block(h[0], h[1], h[2], h[3]));
    }
    choice misery = bid(game::MISERIE);
    misery.player = {2, 0, 3, 1};
    for (std::uint32_t seat = 0; seat < 4; ++seat) {
        Ask::Write_mode(bid(game::ABONDANCE12, game::KOEK), seat);
        Ask::Write_bied(seat, 11);
    }
    Ask::Write_mode(misery, 10);
    Ask::Write_mode(bid(game::VRAGEN, game::HART, 2, 0, 9), 10);
    Ask::Clear_Ask();
    Wimdows::UpdateWindow();
    for (std::size_t k = 0; k < hands.size(); ++k) {
        const auto& h = hands[k];
        EXPECT_EQ(block(h[0], h[1], h[2], h[3]), before[k]) << "seat " << k;
    }
}

TEST_F(AskScreen, ClearAskKeepsOnlyTheContractBoxAndTheDealerLine) {
    Ask::Write_dealer(2);
    for (std::uint32_t seat = 0; seat < 4; ++seat) {
        Ask::Write_mode(bid(game::SOLO, game::SCHO), seat);
        Ask::Write_bied(seat, 9);
    }
    Ask::possibilities(-1);
    Wimdows::SetFont(1, BLUE);
    Wimdows::Text("!!!!!!Kies Troef!!!!!!! ", 130, 150);
    design::drawButton("Pijl.bmp", 400, 499, 30, 30);
    design::drawButton("Kruis.bmp", 460, 499, 30, 30);
    design::drawCard(298, 223, "Ac.bmp", true);
    // Four misery players fill every player line, the last one next to the right seat's bid.
    choice misery = bid(game::MISERIE);
    misery.player = {2, 0, 3, 1};
    Ask::Write_mode(misery, 10);
    const auto box = block(471, 0, 649, 179);
    const auto dealerLine = block(30, 610, 200, 630);
    EXPECT_GT(pixelsOf(0xFFFFFF, 30, 609, 200, 630), 0);
    EXPECT_GT(bluePixels(470, 151, 649, 175), 0);

    Ask::Clear_Ask();
    Wimdows::UpdateWindow();

    EXPECT_EQ(block(471, 0, 649, 179), box);
    EXPECT_EQ(block(30, 610, 200, 630), dealerLine);
    EXPECT_EQ(bluePixels(0, 181, 649, 649), 0);
    EXPECT_EQ(bluePixels(0, 0, 469, 180), 0);
    EXPECT_TRUE(visibleButtons().empty());
    EXPECT_TRUE(isGreen(at::ARROW));
    EXPECT_TRUE(isGreen(at::CROSS));
    // The trick slots are empty again: red, in their green surround.
    EXPECT_EQ(platform::headless::shownPixel(325, 260), RED);
    EXPECT_EQ(platform::headless::shownPixel(299, 224), GREEN);
}

} // namespace

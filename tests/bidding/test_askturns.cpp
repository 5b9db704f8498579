// SPDX-License-Identifier: GPL-3.0-or-later
// The bidding screen beyond its buttons: HOLMAR's bid beside the contract, the prompt and the
// clean aces of a suit choice after the human's own bid, the level asked shown before the
// answer, and the focus of the keys over the buttons that may be chosen.
#include "askplayer.h"
#include "bidding/askdisplay.h"
#include "bidding/vragen.h"
#include "screens/focus.h"
#include "screens/layout.h"

#include <optional>
#include <set>
#include <string>

namespace {

using namespace asktest;
using game::choice;

using AskTurns = Table;

// HOLMAR's bid line runs under the contract box: during a bidding phase his last bid and level
// are shown again beside a contract of up to three players, and go with the other bids.
TEST_F(AskTurns, RightSeatBidStaysReadableBesideTheContract) {
    const std::int32_t x0 = 428, y0 = 159, x1 = 649, y1 = 179;
    choice troel = bid(game::TROEL, game::KLAV, 1, 0, 4);
    choice misery = bid(game::MISERIE);
    misery.player = {2, 0, 3, 1};
    struct Case {
        const char* what;
        choice contract;
        bool shownAgain;
    };
    const Case cases[] = {{"troel", troel, true},
                          {"ask", bid(game::VRAGEN, game::HART, 3, 2, 9), true},
                          {"four miseries", misery, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        design::DrawPlay();
        Ask::OpenBidLines();
        Ask::Write_mode(bid(game::ABONDANCE, game::SCHO, 3), 3);
        Ask::Write_bied(3, 7);
        Wimdows::UpdateWindow();
        const auto holmar = block(x0, y0, x1, y1);
        Ask::Write_mode(c.contract, 10);
        EXPECT_EQ(block(x0, y0, x1, y1) == holmar, c.shownAgain);
        Ask::Clear_Ask();
        Wimdows::UpdateWindow();
        if (c.shownAgain) {
            EXPECT_EQ(bluePixels(x0, y0, x1, y1) + pixelsOf(0x800080, x0, y0, x1, y1), 0);
        }
        // Outside a bidding phase nothing is kept: the contract box alone.
        Ask::Write_mode(bid(game::ABONDANCE, game::SCHO, 3), 3);
        Ask::Write_mode(troel, 10);
        EXPECT_EQ(bluePixels(472, y0 + 1, x1, y1), 0);
    }
}

// The aces of a suit choice after the human's own bid: the mode buttons are gone, a prompt says
// that trump is to be chosen, and the pressed ace leaves no trace of its pressed look.
TEST_F(AskTurns, SuitChoiceAfterOwnBidPromptsAndLeavesNoTrace) {
    const std::array<choice, 4> none{};
    // The middle of the table as the aces alone leave it, without any press.
    const char* pictures[] = {"Ac.bmp", "Ad.bmp", "As.bmp", "Ah.bmp"};
    for (game::colorEN s : {game::KLAV, game::KOEK, game::SCHO, game::HART}) {
        const Point a = aceOf(s);
        design::drawCard(static_cast<std::uint32_t>(a.x - 25), static_cast<std::uint32_t>(a.y - 35),
                         pictures[s], true);
    }
    Wimdows::UpdateWindow();
    const auto aces = block(230, 200, 420, 432);
    design::DrawPlay();

    bool prompted = false, buttonsGone = false;
    player->onWait = [&](int wait) {
        if (wait == 2) {
            buttonsGone = visibleButtons().empty();
            prompted = bluePixels(226, 436, 414, 455) > 0;
        }
    };
    play({at::SOLO, at::HEARTS});
    const choice c = Ask::keuzespeler(-1, none);
    EXPECT_EQ(c.mode, game::SOLO);
    EXPECT_EQ(c.kind, game::HART);
    EXPECT_TRUE(buttonsGone);
    EXPECT_TRUE(prompted);
    EXPECT_EQ(block(230, 200, 420, 432), aces) << "no pressed look left around an ace";
    EXPECT_EQ(bluePixels(226, 436, 414, 455), 0) << "the prompt goes with the choice";
}

// In the auction the human sees the level he is asked for before he answers.
TEST_F(AskTurns, AskedLevelIsShownBeforeTheAnswer) {
    // DESCAN asks clubs and would go on to nine; the human asks hearts.
    std::array<choice, 4> asks{bid(game::VRAGEN, game::KLAV, 2), bid(game::VRAGEN, game::HART, 0),
                               bid(game::PAS), bid(game::PAS)};
    asks[0].special = 9;
    asks[1].special = 5;
    std::vector<int> levelShown;
    player->onWait = [&](int) { levelShown.push_back(pixelsOf(0x800080, 379, 528, 401, 549)); };
    play({at::ARROW, at::CROSS});
    choice fc = bid(game::VRAGEN);
    Ask::vragenContract(asks, fc);
    ASSERT_EQ(levelShown.size(), 2u);
    EXPECT_GT(levelShown[0], 0);
    EXPECT_GT(levelShown[1], 0);
}

// The keys in the bidding: Right walks the focus over the buttons the offer allows, and only
// those, and Return bids the one in focus.
TEST_F(AskTurns, FocusWalksOnlyTheAllowedButtons) {
    constexpr std::uint32_t yellow = platform::headless::toPixel(focus::OUTLINE_COLOR);
    // The top-left corner of the outline, three pixels before the place it surrounds.
    const auto outlined = []() -> std::optional<Point> {
        for (std::int32_t y = 0; y < 650; ++y)
            for (std::int32_t x = 0; x < 650; ++x)
                if (platform::headless::shownPixel(x, y) == yellow) return Point{x + 3, y + 3};
        return std::nullopt;
    };
    for (std::int32_t code : {-1, 0, 4, 7, 10, Ask::OFFER_MISERY}) {
        SCOPED_TRACE("offer " + std::to_string(code));
        design::DrawPlay();
        std::set<game::modesEN> visited;
        bool strayFocus = false;
        int presses = 0;
        game::modesEN last = game::PAS;
        platform::headless::setSleepHook([&](std::uint64_t) {
            if (const auto at = outlined()) {
                bool found = false;
                for (game::modesEN m : allButtons) {
                    const auto& z = layout::bidButton[m];
                    if (z.x == at->x && z.y == at->y) {
                        found = true;
                        visited.insert(m);
                        last = m;
                        strayFocus = strayFocus || isGreen(buttonOf(m));
                    }
                }
                strayFocus = strayFocus || !found;
            }
            platform::headless::key(++presses < 14 ? focus::RIGHT : focus::RETURN);
        });
        const choice c = Ask::keuzespeler(code, {});
        EXPECT_FALSE(strayFocus);
        EXPECT_EQ(visited, visibleButtons());
        EXPECT_EQ(c.mode, last);
    }
}

} // namespace

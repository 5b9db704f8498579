// SPDX-License-Identifier: GPL-3.0-or-later
// The bidding screen at its main moments, read back as a player reads it: the bid lines, the
// aces offered, the contract box. Each moment is also written as a PNG file for a person to look
// at.
#include "askplayer.h"
#include "tools/scripted/contract.h"
#include "tools/scripted/reader.h"

#include <filesystem>
#include <string>

namespace {

using namespace asktest;
using game::choice;

using AskPictures = Table;

std::string picturePath(const char* name) {
    std::filesystem::create_directories(VORLAN_ASK_PICTURES);
    return std::string(VORLAN_ASK_PICTURES) + "/" + name;
}

void snapshot(const char* name) {
    EXPECT_TRUE(platform::headless::writePng(platform::headless::shownFrame(), picturePath(name)));
}

// The contract box as a player reads it.
void expectContract(const choice& want) {
    scripted::Contract shown;
    std::string why;
    ASSERT_TRUE(scripted::readContract(shown, why)) << why;
    EXPECT_EQ(shown.mode, want.mode);
    if (shown.kindShown) {
        EXPECT_EQ(shown.kind, want.kind);
    }
    EXPECT_EQ(shown.player, want.player);
    EXPECT_EQ(shown.special, want.special);
}

// Whether an ace of the suit choice is offered: drawn, neither table nor covering red.
bool aceOffered(game::colorEN s) {
    const Point a = aceOf(s);
    return !scripted::isGreen(a.x, a.y) && !scripted::isRed(a.x, a.y);
}

// The table of a deal in progress: hands, names, dealer line.
void dealtTable(const Deal& d) {
    design::DrawPlay();
    design::drawPlayCards(d.pack, game::VRAGEN, {0, 0, 0, 0});
    design::drawName("Anna");
    Ask::Write_dealer(3);
}

choice entry(game::modesEN mode, game::colorEN kind, std::uint32_t p0, std::uint32_t p1 = 4,
             std::int32_t special = 0) {
    choice c{};
    c.mode = mode;
    c.kind = kind;
    c.player = {p0, p1, 4, 4};
    c.special = special;
    return c;
}

TEST_F(AskPictures, BiddingScreen) {
    const Deal d = findDeal([](const Deal& deal) { return noTroel(deal); });
    dealtTable(d);
    Ask::Write_mode(entry(game::VRAGEN, game::HART, 1), 1);
    Ask::Write_mode(entry(game::PAS, game::KLAV, 2), 2);
    Ask::Write_mode(entry(game::ABONDANCE, game::SCHO, 3), 3);
    Ask::Write_bied(1, 6);
    Ask::possibilities(-1);
    snapshot("full_panel.png");
    EXPECT_TRUE(scripted::textShown("           PAS", 180, 101, scripted::BLUE, scripted::GREEN,
                                    {0, 0, 1 << 20, true}));
    EXPECT_TRUE(
        scripted::textShown("  ABONDANCE:  ", 429, 160, scripted::BLUE, scripted::GREEN, {0}));
    for (int m = 0; m <= game::SOLOSLIM; ++m) {
        if (m != game::TROEL) {
            EXPECT_FALSE(isGreen(buttonOf(static_cast<game::modesEN>(m)))) << m;
        }
    }

    // The join offer: hearts asked twice is covered, clubs and diamonds may be joined.
    const std::array<choice, 4> asks{
        entry(game::VRAGEN, game::HART, 1), entry(game::VRAGEN, game::KOEK, 2),
        entry(game::VRAGEN, game::HART, 3), entry(game::VRAGEN, game::KLAV, 0)};
    dealtTable(d);
    bool offered[4] = {};
    player->onWait = [&offered](int wait) {
        if (wait == 2) {
            snapshot("join_aces.png");
            for (int s = 0; s < 4; ++s)
                offered[s] = aceOffered(static_cast<game::colorEN>(s));
        }
    };
    play({at::VRAGEN, at::DIAMONDS});
    Ask::keuzespeler(Ask::OFFER_JOIN, asks);
    EXPECT_TRUE(offered[game::KLAV]);
    EXPECT_TRUE(offered[game::KOEK]);
    EXPECT_FALSE(offered[game::SCHO]);
    EXPECT_FALSE(offered[game::HART]);

    dealtTable(d);
    Ask::Write_mode(entry(game::VRAGEN, game::HART, 2, 0, 9), 10);
    Ask::Write_bied(2, 9);
    play({at::ARROW});
    Ask::Ask_vragen();
    snapshot("ask_pair_contract.png");
    expectContract(entry(game::VRAGEN, game::HART, 2, 0, 9));
}

TEST_F(AskPictures, TroelContracts) {
    const Deal d =
        findDeal([](const Deal& deal) { return deal.troel[0] == 1 && deal.troel[1] == 0; });
    dealtTable(d);
    choice troel = entry(game::TROEL, game::KLAV, 1, 0, 4);
    Ask::Write_mode(troel, 10);
    player->onWait = [](int wait) {
        if (wait == 2) {
            snapshot("troel_choose_trump.png");
        }
    };
    play({at::PAS, at::HEARTS});
    const choice c = Ask::BidAsk(d.pack, 0);
    design::drawPlayCards(d.pack, c.mode, {0, 1, 0, 0});
    snapshot("troel_contract.png");
    expectContract(c);

    // Four misery players: every player line of the box is used.
    dealtTable(d);
    choice misery = entry(game::MISERIE, game::KLAV, 2);
    misery.player = {2, 0, 3, 1};
    Ask::Write_mode(misery, 10);
    Ask::Clear_Ask();
    Wimdows::UpdateWindow();
    snapshot("misery_four_contract.png");
    expectContract(misery);

    dealtTable(d);
    choice pass = entry(game::PAS, game::KLAV, 4);
    Ask::Write_mode(pass, 10);
    snapshot("all_pass_contract.png");
    EXPECT_TRUE(scripted::textShown("           PAS", 470, 51, scripted::BLUE, scripted::GREEN,
                                    {10, 1, 585}));
}

} // namespace

// Writes what the bidding screen looks like at its main moments as PNG files, for a person to
// look at; the checks only make sure the pictures were written.
#include "askplayer.h"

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

    // The join offer: hearts asked twice is covered, clubs and diamonds may be joined.
    const std::array<choice, 4> asks{
        entry(game::VRAGEN, game::HART, 1), entry(game::VRAGEN, game::KOEK, 2),
        entry(game::VRAGEN, game::HART, 3), entry(game::VRAGEN, game::KLAV, 0)};
    dealtTable(d);
    player->onWait = [](int wait) {
        if (wait == 2) {
            snapshot("join_aces.png");
        }
    };
    play({at::VRAGEN, at::DIAMONDS});
    Ask::keuzespeler(Ask::OFFER_JOIN, asks);

    dealtTable(d);
    Ask::Write_mode(entry(game::VRAGEN, game::HART, 2, 0, 9), 10);
    Ask::Write_bied(2, 9);
    play({at::ARROW});
    Ask::Ask_vragen();
    snapshot("ask_pair_contract.png");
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

    // Four misery players: every player line of the box is used.
    dealtTable(d);
    choice misery = entry(game::MISERIE, game::KLAV, 2);
    misery.player = {2, 0, 3, 1};
    Ask::Write_mode(misery, 10);
    Ask::Clear_Ask();
    Wimdows::UpdateWindow();
    snapshot("misery_four_contract.png");

    dealtTable(d);
    choice pass = entry(game::PAS, game::KLAV, 4);
    Ask::Write_mode(pass, 10);
    snapshot("all_pass_contract.png");
}

} // namespace

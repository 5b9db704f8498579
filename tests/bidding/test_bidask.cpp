// SPDX-License-Identifier: GPL-3.0-or-later
// The bidding phase played through: the human clicks on the screen, the computer players bid
// from deals chosen for the bids wanted, and the contract that comes out is checked.
#include "askplayer.h"
#include "sterk/view.h"

#include <set>
#include <string>

namespace {

using namespace asktest;
using game::choice;

using BiddingPhase = Table;

const Point bidOrigin[] = {{180, 529}, {31, 160}, {180, 101}, {429, 160}};

bool seatShowsText(std::uint32_t seat) {
    const Point o = bidOrigin[seat];
    return bluePixels(o.x, o.y, std::min(o.x + 219, 649), o.y + 19) > 0;
}

std::vector<std::uint32_t> computersWith(const Deal& d, game::modesEN mode) {
    std::vector<std::uint32_t> seats;
    for (std::uint32_t s = 1; s <= 3; ++s) {
        if (d.select[s].mode == mode) {
            seats.push_back(s);
        }
    }
    return seats;
}

bool noneAbove(const Deal& d, game::modesEN mode) {
    for (std::uint32_t s = 1; s <= 3; ++s) {
        if (d.select[s].mode > mode) {
            return false;
        }
    }
    return true;
}

// Only an open misery or a solo of a computer player beats a troel.
bool troelUnbeaten(const Deal& d) {
    return noneAbove(d, game::TROEL);
}

TEST_F(BiddingPhase, PlayersBidInTurnFromTheDealerAndOnlyAnOpeningHumanMayWait) {
    const Deal d = findDeal([](const Deal& deal) { return noTroel(deal); });
    const std::vector<std::vector<std::uint32_t>> orders{
        {1, 2, 3, 0}, {2, 3, 0, 1}, {3, 0, 1, 2}, {0, 1, 2, 3}};
    for (std::uint32_t dealer = 0; dealer < 4; ++dealer) {
        SCOPED_TRACE("dealer " + std::to_string(dealer));
        design::DrawPlay();
        player->waits = 0;
        std::vector<std::uint32_t> order;
        player->onSleep = [&order] {
            for (std::uint32_t seat = 0; seat < 4; ++seat) {
                if (std::find(order.begin(), order.end(), seat) == order.end() &&
                    seatShowsText(seat)) {
                    order.push_back(seat);
                }
            }
        };
        bool waitOffered = false;
        player->onWait = [&waitOffered](int wait) {
            if (wait == 1) {
                waitOffered = !isGreen(at::WACHT);
            }
        };
        play({at::PAS});
        Ask::BidAsk(d.pack, dealer);
        EXPECT_EQ(order, orders[dealer]);
        EXPECT_EQ(waitOffered, dealer == 3);
        EXPECT_TRUE(player->clicks.empty());
    }
}

TEST_F(BiddingPhase, AHumanOpeningAgainstATroelMayNotWait) {
    const Deal d =
        findDeal([](const Deal& deal) { return deal.troel[0] == 1 && troelUnbeaten(deal); });
    std::set<bool> waitShown;
    player->onWait = [&](int wait) {
        if (wait == 1) {
            waitShown.insert(!isGreen(at::WACHT));
            // A troel on the table is bid 7: an open misery, a solo or a slam, or pass.
            EXPECT_TRUE(isGreen(at::ABONDANCE12));
            EXPECT_FALSE(isGreen(at::BLMISERIE));
        }
    };
    play({at::PAS});
    EXPECT_EQ(Ask::BidAsk(d.pack, 3).mode, game::TROEL);
    EXPECT_EQ(waitShown, std::set<bool>{false});
}

TEST_F(BiddingPhase, EverybodyPassingDealsAgain) {
    const Deal d = findDeal(
        [](const Deal& deal) { return noTroel(deal) && computersBidding(deal, game::PAS) == 3; });
    play({at::PAS});
    const choice c = Ask::BidAsk(d.pack, 1);
    EXPECT_EQ(c.mode, game::PAS);
    EXPECT_EQ(c.player, (std::array<std::uint32_t, 4>{4, 4, 4, 4}));
    // " Er wordt herdeeld!!!" under the mode, and no player lines.
    Wimdows::UpdateWindow();
    EXPECT_GT(bluePixels(470, 71, 649, 90), 0);
    EXPECT_EQ(bluePixels(470, 91, 649, 180), 0);
    EXPECT_TRUE(isGreen({610, 50}));
}

TEST_F(BiddingPhase, ATroelNobodyBeatsTakesThePartnersTrump) {
    // One deal where the partner names the troel's own suit (8 tricks), one where it names
    // another (9 tricks).
    for (bool ownSuit : {true, false}) {
        SCOPED_TRACE(ownSuit ? "partner names the troel's suit" : "partner names another suit");
        const Deal d = findDeal([ownSuit](const Deal& deal) {
            const std::uint32_t h = deal.troel[0], p = deal.troel[1];
            return h != 4 && h != 0 && p != 0 && troelUnbeaten(deal) &&
                   (deal.select[p].specialtroel == deal.troel[2]) == ownSuit;
        });
        design::DrawPlay();
        play({at::PAS});
        const choice c = Ask::BidAsk(d.pack, 0);
        const std::uint32_t partner = d.troel[1];
        EXPECT_EQ(c.mode, game::TROEL);
        EXPECT_EQ(c.player[0], d.troel[0]);
        EXPECT_EQ(c.player[1], partner);
        EXPECT_EQ(c.kind, d.select[partner].specialtroel);
        EXPECT_EQ(c.specialtroel, d.troel[2]);
        EXPECT_EQ(c.special, ownSuit ? 8 : 9);
        // The settled troel shows its tricks and its trump ace.
        EXPECT_GT(bluePixels(550, 71, 584, 90), 0);
        EXPECT_FALSE(isGreen({610, 50}));
    }
}

TEST_F(BiddingPhase, AHumanTroelPartnerNamesTrumpWithAnAce) {
    const Deal d = findDeal([](const Deal& deal) {
        return deal.troel[0] != 4 && deal.troel[0] != 0 && deal.troel[1] == 0 &&
               troelUnbeaten(deal);
    });
    bool prompted = false;
    player->onWait = [&](int wait) {
        if (wait == 2) {
            prompted = bluePixels(130, 150, 455, 170) > 0;
            EXPECT_TRUE(isGreen(at::PAS));
            EXPECT_TRUE(isGreen(at::VRAGEN));
        }
    };
    play({at::PAS, at::PAS, at::SPADES});
    const choice c = Ask::BidAsk(d.pack, 2);
    EXPECT_TRUE(prompted);
    EXPECT_EQ(player->waits, 2);
    EXPECT_EQ(c.mode, game::TROEL);
    EXPECT_EQ(c.player[1], 0u);
    EXPECT_EQ(c.kind, game::SCHO);
    EXPECT_EQ(c.special, d.troel[2] == game::SCHO ? 8 : 9);
    // The prompt goes with the rest of the bidding at the next window update.
    Wimdows::UpdateWindow();
    EXPECT_EQ(bluePixels(130, 150, 455, 170), 0);
}

TEST_F(BiddingPhase, ASoloOutbidsTheTroel) {
    const Deal d =
        findDeal([](const Deal& deal) { return deal.troel[0] == 2 && troelUnbeaten(deal); });
    play({at::SOLO, at::HEARTS});
    const choice c = Ask::BidAsk(d.pack, 0);
    EXPECT_EQ(c.mode, game::SOLO);
    EXPECT_EQ(c.kind, game::HART);
    EXPECT_EQ(c.player, (std::array<std::uint32_t, 4>{0, 4, 4, 4}));
    EXPECT_EQ(c.special, 13);
}

TEST_F(BiddingPhase, AComputerBidBelowTheHighestShowsAsAPass) {
    const Deal d = findDeal([](const Deal& deal) {
        return noTroel(deal) && noneAbove(deal, game::MISERIE) &&
               computersBidding(deal, game::VRAGEN) + computersBidding(deal, game::MISERIE) >= 2;
    });
    // What "           PAS" looks like in each computer seat's bid area.
    std::array<std::vector<std::uint32_t>, 4> passShown;
    choice pass{};
    pass.mode = game::PAS;
    pass.player = {4, 4, 4, 4};
    for (std::uint32_t s = 1; s <= 3; ++s) {
        Ask::Write_mode(pass, s);
        const Point o = bidOrigin[s];
        passShown[s] = block(o.x, o.y, std::min(o.x + 219, 649), o.y + 19);
    }
    design::DrawPlay();
    std::array<bool, 4> sawPass{};
    player->onSleep = [&] {
        for (std::uint32_t s = 1; s <= 3; ++s) {
            const Point o = bidOrigin[s];
            sawPass[s] =
                sawPass[s] || block(o.x, o.y, std::min(o.x + 219, 649), o.y + 19) == passShown[s];
        }
    };
    play({at::ABONDANCE, at::CLUBS});
    const choice c = Ask::BidAsk(d.pack, 3);
    EXPECT_EQ(c.mode, game::ABONDANCE);
    EXPECT_EQ(c.kind, game::KLAV);
    EXPECT_EQ(c.player[0], 0u);
    EXPECT_EQ(c.special, 9);
    for (std::uint32_t s = 1; s <= 3; ++s) {
        EXPECT_TRUE(sawPass[s]) << "seat " << s;
    }
}

TEST_F(BiddingPhase, AskingASuitAComputerAskedMakesAPairAtOnce) {
    const Deal d = findDeal([](const Deal& deal) {
        const auto asks = computersWith(deal, game::VRAGEN);
        return noTroel(deal) && asks.size() == 1 && deal.select[asks[0]].kind == game::HART &&
               computersBidding(deal, game::PAS) == 2;
    });
    const std::uint32_t asker = computersWith(d, game::VRAGEN)[0];
    play({at::VRAGEN, at::HEARTS});
    const choice c = Ask::BidAsk(d.pack, 0);
    // No second bid: the mode and the suit were the only choices.
    EXPECT_EQ(player->waits, 2);
    EXPECT_EQ(c.mode, game::VRAGEN);
    EXPECT_EQ(c.kind, game::HART);
    EXPECT_EQ(c.player, (std::array<std::uint32_t, 4>{asker, 0, 4, 4}));
    EXPECT_EQ(c.special, 8);
}

// The human asks clubs or hearts, one computer player asks another suit with at least the trick
// estimate given, and the human answers the auction with the clicks given.
struct Auction {
    const char* name;
    game::colorEN humanSuit;
    std::int32_t computerAtLeast;
    std::vector<Point> answers;
    bool humanWins;
    std::int32_t level;
};

TEST_F(BiddingPhase, TheAuctionRaisesTheLevelUntilOneEntryIsLeft) {
    const std::vector<Auction> auctions{
        // The human asks first (clubs), goes on at 5 and drops at 6: the other was not asked
        // at 6, so it wins at 5.
        {"first drops at 6", game::KLAV, 5, {at::ARROW, at::CROSS}, false, 5},
        // The human asks second (hearts) and drops at 7: the earlier one wins at 7.
        {"later drops at 7", game::HART, 7, {at::ARROW, at::ARROW, at::CROSS}, false, 7},
        // The computer player (at most 5 tricks) drops at 6 once the human went on.
        {"human outlasts", game::KLAV, 5, {at::ARROW, at::ARROW}, true, 6},
    };
    for (const Auction& a : auctions) {
        SCOPED_TRACE(a.name);
        const Deal d = findDeal([&a](const Deal& deal) {
            const auto asks = computersWith(deal, game::VRAGEN);
            if (!noTroel(deal) || asks.size() != 1 || computersBidding(deal, game::PAS) != 2) {
                return false;
            }
            const choice& c = deal.select[asks[0]];
            const bool other =
                a.humanSuit == game::KLAV ? c.kind != game::KLAV : c.kind != game::HART;
            return other && c.special >= a.computerAtLeast &&
                   (!a.humanWins || c.special == a.computerAtLeast);
        });
        const std::uint32_t asker = computersWith(d, game::VRAGEN)[0];
        design::DrawPlay();
        // He asks, keeps his suit when nobody joins him, then answers the auction.
        const Point suit = aceOf(a.humanSuit);
        play({at::VRAGEN, suit, at::VRAGEN, suit});
        player->clicks.insert(player->clicks.end(), a.answers.begin(), a.answers.end());
        const choice c = Ask::BidAsk(d.pack, 0);
        EXPECT_TRUE(player->clicks.empty());
        EXPECT_EQ(c.mode, game::VRAGEN);
        EXPECT_EQ(c.player[0], a.humanWins ? 0u : asker);
        EXPECT_EQ(c.player[1], 4u);
        EXPECT_EQ(c.kind, a.humanWins ? a.humanSuit : d.select[asker].kind);
        EXPECT_EQ(c.special, a.level);
        player->clicks.clear();
    }
}

TEST_F(BiddingPhase, EveryMiseryBidderPlaysAndEveryComputerThrowsACard) {
    const Deal d = findDeal([](const Deal& deal) {
        return noTroel(deal) && computersBidding(deal, game::MISERIE) == 2 &&
               noneAbove(deal, game::MISERIE);
    });
    play({at::MISERIE});
    const choice c = Ask::BidAsk(d.pack, 0);
    EXPECT_EQ(c.mode, game::MISERIE);
    const auto bidders = computersWith(d, game::MISERIE);
    EXPECT_EQ((std::set<std::uint32_t>{c.player[0], c.player[1], c.player[2]}),
              (std::set<std::uint32_t>{0, bidders[0], bidders[1]}));
    EXPECT_EQ(c.player[3], 4u);
    for (std::uint32_t s = 1; s <= 3; ++s) {
        SCOPED_TRACE("seat " + std::to_string(s));
        EXPECT_EQ(c.specialmis[s].kind, d.select[s].specialmis[s].kind);
        EXPECT_EQ(c.specialmis[s].high, d.select[s].specialmis[s].high);
    }
}

// A contract of one player that could fail must say how many tricks it needs.
TEST_F(BiddingPhase, SoleContractsNeedTheirTricks) {
    struct Sole {
        Point button;
        Point suit;
        game::modesEN mode;
        game::colorEN kind;
        std::int32_t special;
    };
    const std::vector<Sole> soles{
        {at::ABONDANCE, at::HEARTS, game::ABONDANCE, game::HART, 9},
        {at::ABONDANCE12, at::SPADES, game::ABONDANCE12, game::SCHO, 12},
        {at::SOLO, at::DIAMONDS, game::SOLO, game::KOEK, 13},
        {at::SOLOSLIM, at::NOWHERE, game::SOLOSLIM, game::KLAV, 13},
        {at::GRMISERIE, at::NOWHERE, game::GRMISERIE, game::KLAV, 0},
        {at::BLMISERIE, at::NOWHERE, game::BLMISERIE, game::KLAV, 0},
    };
    const Deal d = findDeal(
        [](const Deal& deal) { return noTroel(deal) && computersBidding(deal, game::PAS) == 3; });
    for (const Sole& s : soles) {
        SCOPED_TRACE(std::to_string(s.mode));
        design::DrawPlay();
        play({s.button, s.suit});
        const choice c = Ask::BidAsk(d.pack, 3);
        player->clicks.clear();
        EXPECT_EQ(c.mode, s.mode);
        EXPECT_EQ(c.kind, s.kind);
        EXPECT_EQ(c.player, (std::array<std::uint32_t, 4>{0, 4, 4, 4}));
        EXPECT_EQ(c.special, s.special);
    }
}

TEST_F(BiddingPhase, WaitingWhileEverybodyPassesOffersWhatStandsAgainstAPass) {
    const Deal d = findDeal(
        [](const Deal& deal) { return noTroel(deal) && computersBidding(deal, game::PAS) == 3; });
    std::set<game::modesEN> secondPanel;
    player->onWait = [&](int wait) {
        if (wait == 2) {
            EXPECT_TRUE(isGreen(at::WACHT));
            for (game::modesEN m :
                 {game::VRAGEN, game::MISERIE, game::ABONDANCE, game::GRMISERIE, game::ABONDANCE12,
                  game::BLMISERIE, game::SOLO, game::SOLOSLIM, game::PAS}) {
                EXPECT_FALSE(isGreen(buttonOf(m))) << m;
            }
        }
    };
    play({at::WACHT, at::VRAGEN, at::HEARTS});
    choice c = Ask::BidAsk(d.pack, 3);
    EXPECT_EQ(c.mode, game::VRAGEN);
    EXPECT_EQ(c.kind, game::HART);
    EXPECT_EQ(c.player, (std::array<std::uint32_t, 4>{0, 4, 4, 4}));
    EXPECT_EQ(c.special, 5);

    player->onWait = {};
    design::DrawPlay();
    play({at::WACHT, at::MISERIE});
    c = Ask::BidAsk(d.pack, 3);
    EXPECT_EQ(c.mode, game::MISERIE);
    EXPECT_EQ(c.player, (std::array<std::uint32_t, 4>{0, 4, 4, 4}));
    for (std::uint32_t s = 1; s <= 3; ++s) {
        EXPECT_EQ(c.specialmis[s].kind, d.select[s].specialmis[s].kind);
        EXPECT_EQ(c.specialmis[s].high, d.select[s].specialmis[s].high);
    }
}

TEST_F(BiddingPhase, JoiningAfterWaitingMakesTheHumanThePartnerExceptInClubs) {
    // A waited bid in another suit than the wait's clubs moves behind the computer players, so
    // the computer player stays the asker; in clubs the human keeps his first place and asks.
    for (game::colorEN suit : {game::SCHO, game::KLAV}) {
        SCOPED_TRACE(std::to_string(suit));
        const Deal d = findDeal([suit](const Deal& deal) {
            const auto asks = computersWith(deal, game::VRAGEN);
            return noTroel(deal) && asks.size() == 1 && deal.select[asks[0]].kind == suit &&
                   computersBidding(deal, game::PAS) == 2;
        });
        const std::uint32_t asker = computersWith(d, game::VRAGEN)[0];
        design::DrawPlay();
        play({at::WACHT, at::VRAGEN, aceOf(suit)});
        const choice c = Ask::BidAsk(d.pack, 3);
        EXPECT_EQ(c.mode, game::VRAGEN);
        EXPECT_EQ(c.kind, suit);
        const std::array<std::uint32_t, 4> pair =
            suit == game::KLAV ? std::array<std::uint32_t, 4>{0, asker, 4, 4}
                               : std::array<std::uint32_t, 4>{asker, 0, 4, 4};
        EXPECT_EQ(c.player, pair);
        EXPECT_EQ(c.special, 8);
    }
}

TEST_F(BiddingPhase, WaitingWithNothingLeftToJoinOnlyPasses) {
    const Deal d = findDeal([](const Deal& deal) {
        const auto asks = computersWith(deal, game::VRAGEN);
        return noTroel(deal) && asks.size() == 2 &&
               deal.select[asks[0]].kind == deal.select[asks[1]].kind &&
               computersBidding(deal, game::PAS) == 1;
    });
    const auto asks = computersWith(d, game::VRAGEN);
    player->onWait = [](int wait) {
        if (wait == 2) {
            EXPECT_TRUE(isGreen(at::VRAGEN));
            EXPECT_FALSE(isGreen(at::PAS));
        }
    };
    play({at::WACHT, at::VRAGEN, at::PAS});
    const choice c = Ask::BidAsk(d.pack, 3);
    EXPECT_EQ(player->waits, 2);
    EXPECT_EQ(c.mode, game::VRAGEN);
    EXPECT_EQ(c.kind, d.select[asks[0]].kind);
    EXPECT_EQ((std::set<std::uint32_t>{c.player[0], c.player[1]}),
              (std::set<std::uint32_t>{asks[0], asks[1]}));
    EXPECT_EQ(c.special, 8);
}

TEST_F(BiddingPhase, AThirdAskOfASuitStandsAloneAgainstThePair) {
    const Deal d = findDeal([](const Deal& deal) {
        const auto asks = computersWith(deal, game::VRAGEN);
        return noTroel(deal) && asks.size() == 2 && deal.select[asks[0]].kind == game::HART &&
               deal.select[asks[1]].kind == game::HART && computersBidding(deal, game::PAS) == 1;
    });
    const auto asks = computersWith(d, game::VRAGEN);
    // The human joins as the third heart; whenever the auction asks him, he drops out.
    play({at::VRAGEN, at::HEARTS, at::CROSS, at::CROSS, at::CROSS});
    const choice c = Ask::BidAsk(d.pack, 0);
    player->clicks.clear();
    EXPECT_EQ(c.mode, game::VRAGEN);
    EXPECT_EQ(c.kind, game::HART);
    const std::set<std::uint32_t> askers{0, asks[0], asks[1]};
    EXPECT_EQ(askers.count(c.player[0]), 1u);
    EXPECT_NE(c.player[0], c.player[1]);
    EXPECT_TRUE(c.player[1] == 4 || askers.count(c.player[1]) == 1);
    EXPECT_EQ(c.special >= 8, c.player[1] != 4);
}

} // namespace

namespace {

// A pack whose cards go round the table (card i to seat i mod 4), with some cards given away.
struct Gift {
    std::uint32_t number;
    game::colorEN color;
    std::uint32_t seat;
};

game::CardAr packWith(std::initializer_list<Gift> gifts) {
    game::CardAr pack{};
    for (std::uint32_t i = 0; i < 52; ++i) {
        pack[i] = game::card{i % 13 + 1, static_cast<game::colorEN>(i / 13), i % 4, false, false};
    }
    for (const Gift& g : gifts) {
        pack[g.color * 13 + g.number - 1].dealed = g.seat;
    }
    return pack;
}

TEST(CheckTroel, FindsTheHolderAndThePartner) {
    using game::HART;
    using game::KLAV;
    using game::KOEK;
    using game::SCHO;
    struct Case {
        const char* name;
        game::CardAr pack;
        Ask::TroelCheck expected;
    };
    const std::vector<Case> cases{
        {"nobody has three aces", packWith({}), {4, 4, 0, 0}},
        {"three aces, the fourth is the partner's",
         packWith({{13, KLAV, 2}, {13, KOEK, 2}, {13, SCHO, 2}, {13, HART, 1}}),
         {2, 1, HART, 13}},
        {"three aces, the fourth ace names its suit",
         packWith({{13, KLAV, 3}, {13, KOEK, 0}, {13, SCHO, 3}, {13, HART, 3}}),
         {3, 0, KOEK, 13}},
        {"four aces, the king of hearts elsewhere",
         packWith({{13, KLAV, 1}, {13, KOEK, 1}, {13, SCHO, 1}, {13, HART, 1}, {12, HART, 2}}),
         {1, 2, HART, 12}},
        {"four aces and the two top hearts below them: the next heart down",
         packWith({{13, KLAV, 0},
                   {13, KOEK, 0},
                   {13, SCHO, 0},
                   {13, HART, 0},
                   {12, HART, 0},
                   {11, HART, 0},
                   {10, HART, 3}}),
         {0, 3, HART, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Ask::CheckTroel(c.pack), c.expected);
    }
}

// The strong player hears every bid the table shows: each computer seat's true hand agrees with
// what it heard from that seat (levels of an ask too), and some hands of other seats would have
// bid otherwise.
TEST_F(BiddingPhase, TheStrongPlayerHearsTheBidsAsTheRulesMadeThem) {
    std::mt19937 rng(41);
    std::uint32_t played = 0;
    std::uint32_t refused = 0;
    std::uint32_t levels = 0;
    while (played < 40) {
        const game::CardAr pack = randomPack(rng);
        const Ask::TroelCheck troel = Ask::CheckTroel(pack);
        // The human passes: a troel that needs the human's trump is left out.
        if (troel[0] == 0 || troel[1] == 0) continue;
        std::array<sterk::Mask, 4> hands{};
        for (const game::card& c : pack)
            hands[c.dealed] |= sterk::Mask{1} << sterk::bitOf(c);
        design::DrawPlay();
        play({at::PAS});
        tellDeal();
        Ask::BidAsk(pack, played % 4);
        player->clicks.clear();
        ++played;
        const std::vector<sterk::Heard>& heard = sterk::auction();
        for (std::uint32_t s = 1; s <= 3; ++s) {
            EXPECT_TRUE(sterk::agreesWithAuction(hands[s], s, heard)) << "seat " << s;
            for (std::uint32_t t = 0; t < 4; ++t)
                refused += t != s && !sterk::agreesWithAuction(hands[t], s, heard) ? 1u : 0u;
        }
        // Two computer seats asking one suit bid its levels together.
        const std::array<std::uint32_t, 4> asked = sterk::askersOf(heard);
        for (std::uint32_t u = 0; u < 4; ++u) {
            if (__builtin_popcount(asked[u]) != 2 || (asked[u] & 1u) != 0) continue;
            const auto a = static_cast<std::uint32_t>(__builtin_ctz(asked[u]));
            const auto b = static_cast<std::uint32_t>(31 - __builtin_clz(asked[u]));
            EXPECT_TRUE(sterk::pairAgrees(sterk::ruleBid(hands[a], a), sterk::ruleBid(hands[b], b),
                                          static_cast<game::colorEN>(u), heard));
        }
        levels += static_cast<std::uint32_t>(std::count_if(
            heard.begin(), heard.end(), [](const sterk::Heard& h) { return h.level != 0; }));
    }
    EXPECT_GT(refused, 0u);
    EXPECT_GT(levels, 0u);
}

} // namespace

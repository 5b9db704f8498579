// SPDX-License-Identifier: GPL-3.0-or-later
// The strong player's bid reads the auction: its layouts agree with what the earlier seats showed,
// it joins an earlier ask in its suit when its hand fits, and its bid repeats for a seed.
#include "game/modes.h"
#include "sterk/bid.h"
#include "sterk/sterk.h"
#include "sterk/view.h"
#include "tests/game/pack_fixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using game::modesEN;
using sterk::Heard;
using sterk::Mask;

constexpr std::uint32_t ME = 3; // bids after the seats heard before it

Heard bid(std::uint32_t seat, modesEN mode, std::uint32_t suit = 0) {
    return {seat, mode, static_cast<game::colorEN>(suit), 0};
}

// A pack in the fresh order in which seat ME holds the named cards ("Ah Qh 7s ...") and the
// other cards lie with the other seats.
game::CardAr packWith(const std::string& cards) {
    game::CardAr pack = packfixture::freshPack();
    for (game::card& c : pack)
        c.dealed = 0;
    std::istringstream in(cards);
    std::string name;
    while (in >> name)
        pack[packfixture::cardAt(name)].dealed = ME;
    return pack;
}

Mask maskOf(const game::CardAr& pack, std::uint32_t seat) {
    Mask m = 0;
    for (const game::card& c : pack)
        if (c.dealed == seat) m |= Mask{1} << sterk::bitOf(c);
    return m;
}

void hearAll(const std::vector<Heard>& heard) {
    sterk::newAuction();
    for (const Heard& h : heard)
        sterk::hear(h);
}

std::uint32_t acesOf(Mask hand) {
    std::uint32_t n = 0;
    for (std::uint32_t s = 0; s < 4; ++s)
        n += (hand >> (13 * s + 12) & 1) != 0 ? 1u : 0u;
    return n;
}

// Only seat ME plays strong; the other computer seats bid by the built-in rules.
struct StrongBid : ::testing::Test {
    sterk::Settings saved = sterk::settings;
    void SetUp() override {
        sterk::settings.seats = 1u << ME;
        sterk::settings.threads = 2;
        sterk::settings.bidSamples = 48;
    }
    void TearDown() override {
        sterk::settings = saved;
        sterk::newAuction();
    }
};

// Every layout deals the other 39 cards once each, keeps my hand, and agrees with what the
// auction showed: the rule seats' bids, whether a troel was announced (and by whom) and the suit
// a strong seat asked.
TEST_F(StrongBid, LayoutsAgreeWithTheEarlierRuleSeatsAndTheTroel) {
    const Mask mine = maskOf(packWith("Kh Qh 9h 4h Ks 8s 5s Qd 7d 3d 9c 6c 2c"), ME);
    struct Case {
        const char* what;
        std::vector<Heard> heard;
        std::uint32_t troelHolder; // 4: no troel
        std::uint32_t strong;      // the other seats playing strong, a bit each
    };
    const Case cases[] = {
        {"nothing heard", {}, 4, 0},
        {"an ask and a pass", {bid(1, game::VRAGEN, game::SCHO), bid(2, game::PAS)}, 4, 0},
        {"two passes", {bid(1, game::PAS), bid(2, game::PAS)}, 4, 0},
        {"a misery", {bid(1, game::MISERIE), bid(2, game::PAS)}, 4, 0},
        {"a troel and two passes",
         {bid(1, game::TROEL, game::KOEK), bid(1, game::PAS), bid(2, game::PAS)},
         1,
         0},
        {"a strong seat asked", {bid(1, game::VRAGEN, game::KOEK), bid(2, game::PAS)}, 4, 1u << 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hearAll(c.heard);
        sterk::settings.seats = 1u << ME | c.strong;
        std::mt19937_64 rng(5);
        for (int i = 0; i < 40; ++i) {
            const sterk::Position p = sterk::bidLayout(mine, ME, rng);
            ASSERT_EQ(p.hand[ME], mine);
            Mask all = 0;
            for (std::uint32_t s = 0; s < 4; ++s) {
                EXPECT_EQ(sterk::cardCount(p.hand[s]), 13u);
                EXPECT_EQ(all & p.hand[s], 0u);
                all |= p.hand[s];
            }
            for (std::uint32_t s = 1; s <= 2; ++s)
                if (!sterk::speeltSterk(s)) {
                    EXPECT_TRUE(sterk::agreesWithAuction(p.hand[s], s, c.heard)) << "seat " << s;
                }
            for (std::uint32_t s = 0; s < 4; ++s)
                EXPECT_EQ(acesOf(p.hand[s]) >= 3, s == c.troelHolder) << "seat " << s;
            // A strong seat bids by no rule: its ask says that it holds the suit.
            for (const Heard& h : c.heard)
                if (sterk::speeltSterk(h.seat) && h.mode == game::VRAGEN) {
                    EXPECT_TRUE(sterk::holdsAsk(p.hand[h.seat], h.suit));
                }
        }
    }
}

// A hand too weak to ask alone joins an earlier ask of its suit from the human's seat, where the
// pair needs eight tricks together; the same hand passes when nobody asked, and a hand without
// the suit does not join. An ask of a seat bidding by the built-in rules is left to fail alone:
// such a declarer plays its side's cards worse than the search.
TEST_F(StrongBid, JoinsAnEarlierAskOfItsSuitWhenItsHandFits) {
    const std::vector<Heard> humanAsked{bid(0, game::VRAGEN, game::HART), bid(1, game::PAS),
                                        bid(2, game::PAS)};
    const std::vector<Heard> rulesAsked{bid(0, game::PAS), bid(1, game::VRAGEN, game::HART),
                                        bid(2, game::PAS)};
    const std::vector<Heard> threePasses{bid(0, game::PAS), bid(1, game::PAS), bid(2, game::PAS)};
    const char* fits = "Ah Qh 9h 6h 3h Ks 8s 5s Jd 7d 3d 8c 2c";
    const char* noHearts = "Qs Ts 8s 6s 4s Jd 9d 7d 5d Tc 6c 4c 2c";
    struct Case {
        const char* what;
        const char* hand;
        std::vector<Heard> heard;
        bool joinsHearts;
    };
    const Case cases[] = {
        {"the human asked hearts, the hand fits", fits, humanAsked, true},
        {"nobody asked", fits, threePasses, false},
        {"the human asked hearts, the hand has none", noHearts, humanAsked, false},
        {"a rule seat asked hearts", fits, rulesAsked, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hearAll(c.heard);
        const game::choice b = sterk::selectcomputer(packWith(c.hand), ME);
        EXPECT_EQ(b.mode == game::VRAGEN && b.kind == game::HART, c.joinsHearts)
            << "mode " << int{b.mode} << " suit " << int{b.kind};
    }
}

// With a budget in nodes the bid after an auction is the same for any number of threads.
TEST_F(StrongBid, RepeatsForAnyThreadCount) {
    sterk::settings.bidSamples = 0;
    sterk::settings.nodes = 60000;
    sterk::settings.threadsAfterMs = 0;
    const game::CardAr pack = packWith("Ah Qh 9h 6h 3h Ks 8s 5s Jd 7d 3d 8c 2c");
    hearAll({bid(0, game::VRAGEN, game::HART), bid(1, game::PAS), bid(2, game::PAS)});
    std::array<game::choice, 3> bids{};
    const std::uint32_t threads[] = {1, 3, 8};
    for (std::size_t i = 0; i < 3; ++i) {
        sterk::settings.threads = threads[i];
        bids[i] = sterk::selectcomputer(pack, ME);
    }
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(bids[0].mode, bids[i].mode) << threads[i] << " threads";
        EXPECT_EQ(bids[0].kind, bids[i].kind) << threads[i] << " threads";
        EXPECT_EQ(bids[0].special, bids[i].special) << threads[i] << " threads";
    }
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The strong player in the bidding phase: it bids at its turn, having heard the bids before it,
// every bid it makes is one the auction allows, and the contract it expects a round to end in is
// the one the table makes.
#include "askplayer.h"
#include "game/modes.h"
#include "sterk/bid.h"
#include "sterk/sterk.h"
#include "sterk/view.h"

#include <vector>

namespace {

using namespace asktest;

using StrongBidding = Table;

// A deal whose troel needs nothing of the human, who passes throughout.
bool humanStaysOut(const game::CardAr& pack) {
    const Ask::TroelCheck troel = Ask::CheckTroel(pack);
    return troel[0] != 0 && troel[1] != 0;
}

// The round as the built-in rules bid it, the human passing.
sterk::Round ruleRound(const game::CardAr& pack, std::uint32_t dealer) {
    sterk::Round r;
    for (std::uint32_t k = 0; k < 4; ++k)
        r.order[k] = (dealer + 1 + k) % 4;
    for (std::uint32_t s = 1; s < 4; ++s)
        r.bids[s] = Ask::selectcomputer(pack, s);
    r.bids[0] = r.bids[1];
    r.bids[0].mode = game::PAS;
    r.bids[0].player = {0, game::NOPLAYER, game::NOPLAYER, game::NOPLAYER};
    const Ask::TroelCheck troel = Ask::CheckTroel(pack);
    r.troelHolder = troel[0];
    r.troelPartner = troel[1];
    r.troelSuit = troel[2];
    return r;
}

// The contract the strong player expects of a round is the table's own: on random deals, every
// mode, its seats, trump and tricks agree (asks, pairs, the auction's levels, troels, miseries).
TEST_F(StrongBidding, TheExpectedContractIsTheTablesOwn) {
    std::mt19937 rng(23);
    std::uint32_t played = 0;
    std::uint32_t auctions = 0;
    while (played < 120) {
        const game::CardAr pack = randomPack(rng);
        if (!humanStaysOut(pack)) continue;
        const std::uint32_t dealer = played % 4;
        design::DrawPlay();
        play({at::PAS});
        const game::choice table = Ask::BidAsk(pack, dealer);
        player->clicks.clear();
        ++played;
        const sterk::Outcome expected = sterk::outcomeOf(ruleRound(pack, dealer));
        SCOPED_TRACE("deal " + std::to_string(played));
        ASSERT_EQ(expected.mode, table.mode);
        if (table.mode == game::PAS) continue;
        EXPECT_EQ(expected.wie, game::whoGoes(table.player));
        if (game::playsWithTrump(table.mode)) {
            EXPECT_EQ(expected.trump, table.kind);
        }
        if (table.mode == game::VRAGEN || table.mode == game::TROEL) {
            EXPECT_EQ(expected.need, table.special);
        }
        EXPECT_EQ(expected.leader, game::contractOf(table, dealer).firstPlayer);
        auctions += table.mode == game::VRAGEN && table.special > game::FIRST_ASK_LEVEL ? 1u : 0u;
    }
    // Some asks went on past the first level.
    EXPECT_GT(auctions, 0u);
}

struct Made {
    std::uint32_t seat;
    game::choice bid;
    std::vector<sterk::Heard> heard; // the auction when it bid
};
std::vector<Made> made;

void noteMade(std::uint32_t seat, const game::choice& bid) {
    made.push_back({seat, bid, sterk::auction()});
}

// Three strong seats on random deals: each bids once, at its turn, having heard exactly the bids
// of the seats before it; its bid is a pass or one that stands against the highest heard.
TEST_F(StrongBidding, StrongSeatsBidAtTheirTurnAndOnlyWhatTheAuctionAllows) {
    const sterk::Settings saved = sterk::settings;
    seatStrongPlayers();
    sterk::settings.bidSamples = 6;
    sterk::settings.threads = 1;
    sterk::settings.bidMade = noteMade;
    std::mt19937 rng(29);
    for (std::uint32_t played = 0; played < 24;) {
        const game::CardAr pack = randomPack(rng);
        if (!humanStaysOut(pack)) continue;
        const std::uint32_t dealer = played % 4;
        made.clear();
        design::DrawPlay();
        play({at::PAS});
        tellDeal();
        Ask::BidAsk(pack, dealer);
        player->clicks.clear();
        ++played;
        ASSERT_EQ(made.size(), 3u);
        const bool troel = Ask::CheckTroel(pack)[0] < game::NOPLAYER;
        for (const Made& m : made) {
            SCOPED_TRACE("deal " + std::to_string(played) + ", seat " + std::to_string(m.seat));
            const std::uint32_t before = (m.seat + 3 - dealer) % 4;
            ASSERT_EQ(m.heard.size(), before + (troel ? 1u : 0u));
            game::modesEN highest = game::WACHT;
            for (std::size_t i = 0; i < m.heard.size(); ++i) {
                const sterk::Heard& h = m.heard[i];
                // The troel is announced before the round; the round holds no bid of this seat.
                if (troel && i == 0) {
                    EXPECT_EQ(h.mode, game::TROEL);
                } else {
                    EXPECT_NE(h.seat, m.seat);
                }
                highest = std::max(highest, h.mode);
            }
            const game::modesEN mode = m.bid.mode;
            EXPECT_NE(mode, game::WACHT);
            EXPECT_NE(mode, game::TROEL);
            if (mode != game::PAS) {
                EXPECT_GE(mode, highest);
            }
            if (game::bidsSuit(mode)) {
                EXPECT_LT(m.bid.kind, 4);
            }
            if (mode == game::VRAGEN) {
                EXPECT_GE(m.bid.special, game::FIRST_ASK_LEVEL - 1);
            }
        }
    }
    sterk::settings = saved;
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The driver asks the seat whose turn it is, and only that seat, for every decision of a deal,
// and each seat hears what its seat may see: four scripted seats bid, throw away and play whole
// deals through the bidding phase, the throw-away and the trick loop.
#include "bidding/Ask.h"
#include "game/modes.h"
#include "game/play.h"
#include "game/trick.h"
#include "game/trickrules.h"
#include "seats/seats.h"
#include "tests/game/trick_fixture.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

struct Log {
    std::uint32_t asked = 0;        // questions asked of this seat
    std::uint32_t askedOthers = 0;  // questions naming another seat
    std::uint32_t cards = 0;        // cards it chose
    std::uint32_t hands = 0;        // HAND events heard
    std::uint32_t foreignHands = 0; // HAND events of another seat heard
    std::uint32_t seen = 0;         // CARD events heard
    std::vector<std::uint32_t> chosen;
};

// A seat that asks in clubs when it may (the player's seat passes), throws its first card away
// and plays its first card that may go; every question is noted.
seats::Script scriptFor(std::uint32_t seat, Log& log, game::modesEN bid) {
    seats::Script s;
    const auto note = [seat, &log](std::uint32_t asked) {
        ++log.asked;
        log.askedOthers += asked != seat ? 1 : 0;
    };
    s.bid = [=](const seats::BidQuestion& q) {
        note(q.seat);
        game::choice c{};
        c.mode = q.byOffer ? game::PAS : bid;
        c.kind = game::KLAV;
        c.special = 7;
        c.player = {seat, game::NOPLAYER, game::NOPLAYER, game::NOPLAYER};
        return c;
    };
    s.trump = [=](const seats::TrumpQuestion& q) {
        note(q.seat);
        return game::HART;
    };
    s.goOn = [=](const seats::GoOnQuestion& q) {
        note(q.seat);
        return false;
    };
    s.throwAway = [=](const seats::ThrowQuestion& q) {
        note(q.seat);
        for (std::uint32_t i = 0; i < 52; ++i)
            if (game::playCards[i].dealed == seat && game::inHand(game::playCards[i])) return i;
        return game::NOCARD;
    };
    s.card = [=, &log](const seats::CardQuestion& q) {
        note(q.seat);
        ++log.cards;
        for (std::uint32_t i = 0; i < 52; ++i) {
            if (game::mayPlay(game::playCards, seat, i, q.firstPlayer)) {
                log.chosen.push_back(i);
                return i;
            }
        }
        return game::NOCARD;
    };
    s.heard = [seat, &log](const events::Event& e) {
        if (e.kind == events::Kind::HAND) (e.seat == seat ? log.hands : log.foreignHands) += 1;
        if (e.kind == events::Kind::CARD) ++log.seen;
    };
    return s;
}

TEST(SeatsAtTheTable, EachDecisionIsAskedOfItsSeatAlone) {
    tricktest::openTable();
    std::mt19937 rng(17);
    const game::modesEN bids[] = {game::VRAGEN, game::MISERIE, game::PAS};
    std::uint32_t played = 0;
    std::uint32_t miseries = 0;
    for (std::uint32_t deal = 0; deal < 12; ++deal) {
        SCOPED_TRACE("deal " + std::to_string(deal));
        std::array<Log, 4> logs{};
        // One computer seat bids the deal's contract; the others pass.
        const std::uint32_t bidder = 1 + deal % 3;
        std::vector<std::unique_ptr<seats::Scripted>> own;
        seats::Lineup lineup{};
        for (std::uint32_t s = 0; s < 4; ++s) {
            const game::modesEN bid = s == bidder ? bids[deal % 3] : game::PAS;
            own.push_back(std::make_unique<seats::Scripted>(s, scriptFor(s, logs[s], bid)));
            lineup[s] = own.back().get();
        }
        const seats::Sitting sitting(lineup);
        std::array<std::uint32_t, 52> owner{};
        for (std::uint32_t i = 0; i < 52; ++i)
            owner[i] = i / 13;
        std::shuffle(owner.begin(), owner.end(), rng);
        for (std::uint32_t i = 0; i < 52; ++i)
            game::playCards[i] = {i % 13 + 1, static_cast<game::colorEN>(i / 13), owner[i], false,
                                  false};
        const std::uint32_t dealer = deal % 4;
        game::tellDeal(deal + 1, dealer);
        const game::choice gaan = Ask::BidAsk(game::playCards, dealer);
        std::uint32_t cardsEach = 0;
        if (gaan.mode != game::PAS) {
            const game::Contract k = game::contractOf(gaan, dealer);
            std::uint32_t j = 0;
            if (gaan.mode == game::MISERIE) {
                game::throwAwayCard(gaan, k.wie);
                j = 4;
            }
            std::array<std::int32_t, 4> slagen{};
            std::uint32_t first = k.firstPlayer;
            game::startGame(first, k.troef, gaan.mode, slagen, j, k.wie, k.spelersgaan,
                            k.slagenhalen);
            cardsEach = gaan.mode == game::MISERIE ? 12 : 13;
            ++played;
            miseries += gaan.mode == game::MISERIE ? 1 : 0;
            EXPECT_EQ(slagen[0] + slagen[1] + slagen[2] + slagen[3],
                      static_cast<std::int32_t>(cardsEach));
        }
        for (std::uint32_t s = 0; s < 4; ++s) {
            SCOPED_TRACE("seat " + std::to_string(s));
            EXPECT_EQ(logs[s].askedOthers, 0u);
            EXPECT_GE(logs[s].asked, 1u) << "every seat bids";
            EXPECT_EQ(logs[s].cards, cardsEach);
            EXPECT_EQ(logs[s].hands, 1u);
            EXPECT_EQ(logs[s].foreignHands, 0u);
            EXPECT_EQ(logs[s].seen, 4 * cardsEach) << "every card on the table is public";
            // Each card a seat chose is the card that went on the table for it.
            for (std::uint32_t c : logs[s].chosen) {
                EXPECT_EQ(game::playCards[c].dealed, s);
                EXPECT_TRUE(game::playCards[c].played);
            }
        }
    }
    EXPECT_GE(played, 6u);
    EXPECT_GE(miseries, 2u);
    tricktest::closeTable();
}

} // namespace

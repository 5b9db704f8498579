// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the auction: a seat that bids by the built-in rules could only have shown the bids its
// hand makes, so the strong player keeps a layout only when every such seat's hand agrees.
#include "game/modes.h"
#include "game/trickrules.h"
#include "sterk/view.h"
#include "tests/game/auction_fixture.h"
#include "tests/game/pack_fixture.h"
#include "tools/scripted/deals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>

namespace {

using game::modesEN;
using sterk::Heard;
using sterk::Mask;

// The first random thirteen cards whose rule bid at `seat` fits.
Mask handWhere(std::uint32_t seat, const std::function<bool(const game::choice&)>& fits) {
    std::mt19937_64 rng(17);
    std::array<std::uint32_t, 52> bits{};
    for (std::uint32_t b = 0; b < 52; ++b)
        bits[b] = b;
    for (int tries = 0; tries < 1'000'000; ++tries) {
        std::shuffle(bits.begin(), bits.end(), rng);
        Mask hand = 0;
        for (std::uint32_t i = 0; i < 13; ++i)
            hand |= Mask{1} << bits[i];
        if (fits(sterk::ruleBid(hand, seat))) return hand;
    }
    ADD_FAILURE() << "no such hand";
    return 0;
}

using auctionfixture::bid;
using auctionfixture::dealtHands;
using auctionfixture::firstRound;

Heard level(std::uint32_t seat, modesEN mode, std::uint32_t suit, std::uint32_t tricks) {
    return {seat, mode, static_cast<game::colorEN>(suit), tricks};
}

TEST(StrongAuction, ARuleSeatsHandMustHaveMadeTheBidsItShowed) {
    const Mask asks = handWhere(2, [](const game::choice& c) { return c.mode == game::VRAGEN; });
    const Mask passes = handWhere(2, [](const game::choice& c) { return c.mode == game::PAS; });
    const auto asked = sterk::ruleBid(asks, 2);
    const std::uint32_t suit = asked.kind;
    const std::uint32_t other = (suit + 1) % 4;
    const std::uint32_t troelSuit = sterk::ruleBid(asks, 2).specialtroel;
    // An ask strong enough to go on past the first level.
    const Mask goes = handWhere(2, [](const game::choice& c) {
        return c.mode == game::VRAGEN && c.special > game::FIRST_ASK_LEVEL;
    });
    const std::uint32_t its = sterk::ruleBid(goes, 2).kind;
    const auto tricks = static_cast<std::uint32_t>(sterk::ruleBid(goes, 2).special);
    struct Case {
        const char* name;
        Mask hand;
        std::vector<Heard> heard;
        bool agrees;
    };
    const std::vector<Case> cases{
        {"nothing heard", asks, {}, true},
        {"the seat has not bid yet", asks, {bid(1, game::PAS)}, true},
        {"its ask in its suit", asks, {bid(1, game::PAS), bid(2, game::VRAGEN, suit)}, true},
        {"an ask in another suit", asks, {bid(1, game::PAS), bid(2, game::VRAGEN, other)}, false},
        {"a pass with nothing higher before", asks, {bid(1, game::PAS), bid(2, game::PAS)}, false},
        {"a pass after an equal ask",
         asks,
         {bid(1, game::VRAGEN, other), bid(2, game::PAS)},
         false},
        {"an equal ask stands",
         asks,
         {bid(1, game::VRAGEN, other), bid(2, game::VRAGEN, suit)},
         true},
        {"outbid, the ask shows as a pass",
         asks,
         {bid(1, game::ABONDANCE, other), bid(2, game::PAS)},
         true},
        {"below a troel, the ask shows as a pass",
         asks,
         {bid(3, game::TROEL, 1), bid(1, game::PAS), bid(2, game::PAS)},
         true},
        {"a hand that passes", passes, {bid(1, game::PAS), bid(2, game::PAS)}, true},
        {"a hand that passes cannot ask",
         passes,
         {bid(1, game::PAS), bid(2, game::VRAGEN, suit)},
         false},
        {"the troel partner names its rule's trump",
         asks,
         {bid(3, game::TROEL, 1), bid(1, game::PAS), bid(2, game::PAS), bid(3, game::PAS),
          bid(0, game::PAS), bid(2, game::TROEL, troelSuit)},
         true},
        {"the troel partner cannot name another trump",
         asks,
         {bid(3, game::TROEL, 1), bid(1, game::PAS), bid(2, game::PAS), bid(3, game::PAS),
          bid(0, game::PAS), bid(2, game::TROEL, (troelSuit + 1) % 4)},
         false},
        {"alone, it goes on at a level its estimate reaches",
         goes,
         {bid(1, game::PAS), bid(2, game::VRAGEN, its), level(2, game::VRAGEN, its, tricks)},
         true},
        {"alone, it cannot go on beyond its estimate",
         goes,
         {bid(1, game::PAS), bid(2, game::VRAGEN, its), level(2, game::VRAGEN, its, tricks + 1)},
         false},
        {"alone, it passes at the first level beyond",
         goes,
         {bid(1, game::PAS), bid(2, game::VRAGEN, its), level(2, game::PAS, its, tricks + 1)},
         true},
        {"alone, it cannot pass at a level it reaches",
         goes,
         {bid(1, game::PAS), bid(2, game::VRAGEN, its), level(2, game::PAS, its, tricks)},
         false},
        {"a pair's levels are not read seat by seat",
         goes,
         {bid(1, game::VRAGEN, its), bid(2, game::VRAGEN, its), level(2, game::VRAGEN, its, 13)},
         true},
        {"nor are the levels of an ask the human joined with his second bid",
         goes,
         {bid(0, game::WACHT), bid(1, game::PAS), bid(2, game::VRAGEN, its), bid(3, game::PAS),
          bid(0, game::VRAGEN, its), level(2, game::VRAGEN, its, 13)},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sterk::agreesWithAuction(c.hand, 2, c.heard), c.agrees);
    }
}

bool troelDealt(const std::array<Mask, 4>& hands) {
    constexpr Mask aces = Mask{1} << 12 | Mask{1} << 25 | Mask{1} << 38 | Mask{1} << 51;
    return std::any_of(hands.begin(), hands.end(),
                       [](Mask h) { return sterk::cardCount(h & aces) >= 3; });
}

// Whether the rule seats' thirteen cards agree with their bids in a layout for some way of
// dealing the cards thrown away face down to the seats that threw one.
bool agreesSomeWay(const sterk::Seen& seen, const sterk::Position& p) {
    std::vector<std::uint32_t> throwers;
    for (std::uint32_t s = 0; s < 4; ++s)
        if (s != seen.me && seen.handSize[s] + sterk::cardCount(seen.shown[s]) == 12)
            throwers.push_back(s);
    std::vector<std::uint32_t> hidden;
    for (Mask m = seen.unseen & ~(p.hand[0] | p.hand[1] | p.hand[2] | p.hand[3]); m != 0;
         m &= m - 1)
        hidden.push_back(static_cast<std::uint32_t>(__builtin_ctzll(m)));
    if (hidden.size() != throwers.size()) return false;
    std::sort(hidden.begin(), hidden.end());
    do {
        bool all = true;
        for (std::uint32_t s = 1; s < 4 && all; ++s) {
            if ((seen.ruleSeats >> s & 1) == 0) continue;
            Mask hand = p.hand[s] | seen.shown[s];
            for (std::size_t i = 0; i < throwers.size(); ++i)
                if (throwers[i] == s) hand |= Mask{1} << hidden[i];
            all = sterk::agreesWithAuction(hand, s, seen.heard);
        }
        if (all) return true;
    } while (std::next_permutation(hidden.begin(), hidden.end()));
    return false;
}

// A random legal card of the seat to play.
std::uint32_t anyLegalCard(std::mt19937& rng, const randomdeal::Turn& t) {
    std::vector<std::uint32_t> legal;
    for (std::uint32_t i = 0; i < 52; ++i)
        if (game::playCards[i].dealed == t.player && game::inHand(game::playCards[i]) &&
            game::mayPlay(game::playCards, t.player, i, t.firstPlayer))
            legal.push_back(i);
    return legal[randomdeal::below(rng, static_cast<std::uint32_t>(legal.size()))];
}

// What the seat to play knows at a turn, with the auction heard.
sterk::Seen seenAt(const randomdeal::Contract& k, const randomdeal::Turn& t,
                   const std::vector<Heard>& heard) {
    sterk::Seen seen = sterk::lookAt(t.player, t.firstPlayer, auctionfixture::contractOf(k),
                                     t.kleurvolgen, game::playCards, game::playedCards);
    sterk::hearAuction(seen, heard);
    return seen;
}

// The layout of the cards still held.
sterk::Position truthOf(const sterk::Seen& seen) {
    sterk::Position p = seen.now;
    for (const game::card& c : game::playCards)
        if (game::inHand(c)) p.hand[c.dealed] |= Mask{1} << sterk::bitOf(c);
    return p;
}

// Calls check(k, turn, heard) at one random turn of each of many random deals, in contracts with
// and without cards thrown away face down, the human's seat 0 always a player.
template <typename Check> void atRandomTurns(std::uint32_t deals, Check check) {
    std::mt19937 rng(29);
    const modesEN modes[] = {game::VRAGEN, game::SOLO, game::MISERIE};
    for (std::uint32_t d = 0; d < deals; ++d) {
        randomdeal::deal(rng, d % 2 == 1);
        const std::array<Mask, 4> hands = dealtHands();
        if (troelDealt(hands)) continue;
        const std::vector<Heard> heard = firstRound(hands, randomdeal::below(rng, 4));
        const randomdeal::Contract k = randomdeal::contractFor(rng, modes[d % 3], 1);
        game::playedCards = {};
        if (k.mode == game::MISERIE) {
            randomdeal::throwAway(rng);
            std::uint32_t pile = 0;
            for (const game::card& c : game::playCards)
                if (c.played) game::playedCards[pile++] = c;
        }
        const std::uint32_t stop = randomdeal::below(rng, k.mode == game::MISERIE ? 48 : 52);
        std::uint32_t turn = 0;
        randomdeal::playDeal(k, [&](const randomdeal::Turn& t) {
            if (turn++ == stop) check(k, t, heard);
            return anyLegalCard(rng, t);
        });
    }
    game::playedCards = {};
}

// Over random positions: the true layout always agrees with the auction (so nothing the seat
// knows is read wrongly), every layout drawn agrees too, and the auction does turn some of the
// sampler's own layouts away.
TEST(StrongAuction, EveryLayoutDrawnAgreesWithTheRuleSeatsBids) {
    std::uint32_t positions = 0;
    std::uint32_t refused = 0;
    atRandomTurns(90, [&](const randomdeal::Contract& k, const randomdeal::Turn& t,
                          const std::vector<Heard>& heard) {
        const sterk::Seen seen = seenAt(k, t, heard);
        SCOPED_TRACE("mode " + std::to_string(k.mode) + " seat " + std::to_string(t.player));
        ASSERT_NE(seen.ruleSeats, 0u);
        ++positions;
        EXPECT_TRUE(agreesSomeWay(seen, truthOf(seen)));
        const sterk::HeardSampler sampler(seen, positions);
        std::mt19937_64 rng(positions);
        for (int i = 0; i < 30; ++i) {
            std::uint32_t used = 0;
            const sterk::Position p = sampler.draw(rng, &used);
            if (used != 0) {
                EXPECT_TRUE(agreesSomeWay(seen, p)) << "draw " << i;
            }
            if (!agreesSomeWay(seen, sampler.sampler().draw(rng))) ++refused;
        }
    });
    EXPECT_GT(positions, 60u);
    EXPECT_GT(refused, 0u);
}

// A strong seat is taken to hold the suit it asked: four cards at least, and the longer the suit
// the fewer high cards it needs.
TEST(StrongAuction, AnAskerOutsideTheRulesHoldsItsSuit) {
    struct Case {
        const char* hand;
        bool holdsHearts;
    };
    const Case cases[] = {
        {"Ah Kh Qh As Ks Qs Ad Kd Qd Ac Kc Qc Jc", false}, // three hearts, every high card
        {"Ah Kh Qh Jh As Ks Jd 9d 2d 3c 4c 5c 6c", true},  // four hearts and 18 points
        {"Ah Kh Qh Jh As Qs Jd 9d 2d 3c 4c 5c 6c", false}, // four hearts and 17 points
        {"Ah Kh 9h 5h 2h Qs Js Kd 3d 2d 7c 5c 3c", true},  // five hearts and 13 points
        {"Ah Kh 9h 5h 2h Qs Js Jd 3d 2d 7c 5c 3c", false}, // five hearts and 11 points
        {"9h 8h 7h 6h 5h 4h 3h 2h Qs 8s 4d 3d 2c", true},  // eight small hearts
    };
    const game::CardAr fresh = packfixture::freshPack();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hand);
        Mask hand = 0;
        std::istringstream in(c.hand);
        for (std::string name; in >> name;)
            hand |= Mask{1} << sterk::bitOf(fresh[packfixture::cardAt(name)]);
        EXPECT_EQ(sterk::holdsAsk(hand, game::HART), c.holdsHearts);
    }
}

// When a strong seat asked a suit, every layout the card play keeps gives it the ask, where most
// of the sampler's own layouts do not.
TEST(StrongAuction, LayoutsGiveAStrongAskerTheSuitItAsked) {
    const sterk::Settings saved = sterk::settings;
    std::uint32_t positions = 0;
    std::uint32_t refused = 0;
    atRandomTurns(60, [&](const randomdeal::Contract& k, const randomdeal::Turn& t,
                          std::vector<Heard> heard) {
        // A thrown card is not among the asker's shown ones.
        if (k.mode == game::MISERIE) return;
        const std::uint32_t asker = (t.player + 1) % 4;
        sterk::settings.seats = 1u << asker;
        const std::array<Mask, 4> hands = dealtHands();
        std::uint32_t longest = 0;
        for (std::uint32_t u = 1; u < 4; ++u)
            if (sterk::cardCount(hands[asker] & sterk::suitMask(u)) >
                sterk::cardCount(hands[asker] & sterk::suitMask(longest)))
                longest = u;
        for (Heard& h : heard)
            if (h.seat == asker) h = bid(asker, game::VRAGEN, longest);
        const sterk::Seen seen = seenAt(k, t, heard);
        ++positions;
        const sterk::HeardSampler sampler(seen, positions);
        std::mt19937_64 rng(positions);
        for (int i = 0; i < 20; ++i) {
            std::uint32_t used = 0;
            const sterk::Position p = sampler.draw(rng, &used);
            if (used != 0) {
                EXPECT_TRUE(sterk::holdsAsk(p.hand[asker] | seen.shown[asker], longest))
                    << "draw " << i;
            }
            const sterk::Position raw = sampler.sampler().draw(rng);
            if (!sterk::holdsAsk(raw.hand[asker] | seen.shown[asker], longest)) ++refused;
        }
    });
    sterk::settings = saved;
    EXPECT_GT(positions, 30u);
    EXPECT_GT(refused, 10 * positions);
}

// Every layout that fits what the seat knows, found by trying every seat for every unseen card.
void fittingLayouts(const sterk::Seen& seen, const std::vector<std::uint32_t>& cards, std::size_t i,
                    sterk::Position& p, std::vector<sterk::Position>& out) {
    if (i == cards.size()) {
        for (std::uint32_t s = 0; s < 4; ++s)
            if (sterk::cardCount(p.hand[s]) != seen.handSize[s]) return;
        out.push_back(p);
        return;
    }
    for (std::uint32_t s = 0; s < 4; ++s) {
        const Mask bit = Mask{1} << cards[i];
        if (s == seen.me || (seen.barred[s] & bit) != 0) continue;
        p.hand[s] |= bit;
        fittingLayouts(seen, cards, i + 1, p, out);
        p.hand[s] &= ~bit;
    }
}

// Near the end of a deal, where the bids keep some of the layouts that fit and turn others away:
// the draws that find a layout that agrees are exactly those layouts, each equally likely (a
// chi-square test whose bound is far in the tail of the distribution).
TEST(StrongAuction, LayoutsThatAgreeWithTheBidsAreEquallyLikely) {
    std::mt19937 rng(31);
    for (std::uint32_t d = 0; d < 3000; ++d) {
        randomdeal::deal(rng, false);
        const std::array<Mask, 4> hands = dealtHands();
        if (troelDealt(hands)) continue;
        const std::vector<Heard> heard = firstRound(hands, randomdeal::below(rng, 4));
        const randomdeal::Contract k = randomdeal::contractFor(rng, game::VRAGEN, 1);
        game::playedCards = {};
        std::vector<sterk::Position> agreeing;
        std::size_t fitting = 0;
        sterk::Seen seen;
        std::uint32_t turn = 0;
        randomdeal::playDeal(k, [&](const randomdeal::Turn& t) {
            if (turn++ == 44) {
                seen = seenAt(k, t, heard);
                std::vector<std::uint32_t> cards;
                for (Mask m = seen.unseen; m != 0; m &= m - 1)
                    cards.push_back(static_cast<std::uint32_t>(__builtin_ctzll(m)));
                std::vector<sterk::Position> all;
                sterk::Position p = seen.now;
                fittingLayouts(seen, cards, 0, p, all);
                fitting = all.size();
                for (const sterk::Position& l : all)
                    if (agreesSomeWay(seen, l)) agreeing.push_back(l);
            }
            return anyLegalCard(rng, t);
        });
        if (agreeing.size() < 4 || agreeing.size() * 4 > fitting * 3) continue;
        const sterk::HeardSampler sampler(seen, 3);
        std::map<std::array<Mask, 4>, int> drawn;
        const int perLayout = 200;
        const int draws = perLayout * static_cast<int>(agreeing.size());
        std::mt19937_64 draw(17);
        int fellBack = 0;
        for (int i = 0; i < draws;) {
            std::uint32_t used = 0;
            const sterk::Position p = sampler.draw(draw, &used);
            if (used == 0) {
                ++fellBack;
                continue;
            }
            ++drawn[p.hand];
            ++i;
        }
        // Draws whose tries found no layout that agrees are rare.
        EXPECT_LT(fellBack, draws / 100);
        double chi = 0;
        for (const sterk::Position& l : agreeing) {
            const double diff = drawn[l.hand] - perLayout;
            chi += diff * diff / perLayout;
        }
        EXPECT_EQ(drawn.size(), agreeing.size()) << "a draw that does not agree";
        const double freedom = static_cast<double>(agreeing.size() - 1);
        EXPECT_LT(chi, freedom + 6 * std::sqrt(2 * freedom));
        return;
    }
    ADD_FAILURE() << "no position where the bids keep some layouts and not others";
}

// Two rule seats asking a suit together go on while both estimates, less three, reach the level
// bid without the pair's extra tricks; levels of another suit say nothing of them.
TEST(StrongAuction, APairOfRuleSeatsBidsItsLevelsByBothEstimates) {
    game::choice first{};
    game::choice second{};
    first.special = 5;
    second.special = 6; // together 8 tricks: levels up to 8 + 3 extra
    struct Case {
        const char* name;
        std::vector<Heard> heard;
        bool agrees;
    };
    const std::vector<Case> cases{
        {"on at the highest level reached", {level(2, game::VRAGEN, 1, 11)}, true},
        {"on beyond it", {level(2, game::VRAGEN, 1, 12)}, false},
        {"a pass beyond it", {level(2, game::PAS, 1, 12)}, true},
        {"a pass where it reaches", {level(2, game::PAS, 1, 11)}, false},
        {"another suit's levels", {level(3, game::PAS, 2, 5)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sterk::pairAgrees(first, second, game::KOEK, c.heard), c.agrees);
    }
}

} // namespace

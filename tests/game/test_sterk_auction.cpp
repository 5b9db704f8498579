// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the auction: a seat that bids by the built-in rules could only have shown the bids its
// hand makes, so the strong player keeps a layout only when every such seat's hand agrees.
#include "game/modes.h"
#include "game/sterk_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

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

Heard bid(std::uint32_t seat, modesEN mode, std::uint32_t suit = 0) {
    return {seat, mode, static_cast<game::colorEN>(suit), 0};
}

TEST(StrongAuction, ARuleSeatsHandMustHaveMadeTheBidsItShowed) {
    const Mask asks = handWhere(2, [](const game::choice& c) { return c.mode == game::VRAGEN; });
    const Mask passes = handWhere(2, [](const game::choice& c) { return c.mode == game::PAS; });
    const auto asked = sterk::ruleBid(asks, 2);
    const std::uint32_t suit = asked.kind;
    const std::uint32_t other = (suit + 1) % 4;
    const std::uint32_t troelSuit = sterk::ruleBid(asks, 2).specialtroel;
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
        {"the levels of an ask are not read",
         asks,
         {bid(1, game::PAS), bid(2, game::VRAGEN, suit), Heard{2, game::PAS, game::KLAV, 9}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sterk::agreesWithAuction(c.hand, 2, c.heard), c.agrees);
    }
}

} // namespace

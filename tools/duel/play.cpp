// SPDX-License-Identifier: GPL-3.0-or-later
// One worker of the tournament: deals, the game's own bidding phase and trick loop on the
// headless window, seat 0 answering through the human's stand-ins.
#include "game/play.h"
#include "bidding/Ask.h"
#include "game/cardplay.h"
#include "game/modes.h"
#include "game/scoring.h"
#include "game/trick.h"
#include "platform/headless.h"
#include "screens/layout.h"
#include "sterk/sterk.h"
#include "tools/duel/duel.h"
#include "tools/duel/frozen/sterk.h"
#include "tools/scripted/deals.h"
#include "wimdows/Wimdows.h"

#include <algorithm>
#include <random>

namespace duel {
namespace {

// What seat 0 intends in the current deal, decided by the kind sitting there at its first offer,
// when the bids before it have been heard.
struct SeatZero {
    char kind = 'B';
    bool decided = false;
    game::choice intended{};
    std::uint32_t auctionTurns = 0;
} zero;

std::vector<double>* timesOut = nullptr;
std::array<std::uint8_t, 4> bids{};

// The strong kinds answer through sterk, which hands the frozen seats to the frozen copy.
game::choice bidOf(std::uint32_t seat, char kind) {
    return kind != 'B' ? sterk::selectcomputer(game::playCards, seat)
                       : Ask::selectcomputer(game::playCards, seat);
}

// Every strong seat's first-round bid, as it made it.
void bidMade(std::uint32_t seat, const game::choice& bid) {
    bids[seat] = bid.mode;
}

game::choice standInBid(std::int32_t code, std::array<bool, 4>) {
    if (!zero.decided) {
        zero.intended = bidOf(0, zero.kind);
        zero.decided = true;
    }
    game::choice c = zero.intended;
    if (code == Ask::OFFER_TRUMP) c.kind = zero.intended.specialtroel;
    return c;
}

// Seat 0 is asked once at every level of the auction, from the first up.
bool standInGoesOn() {
    const auto level = game::FIRST_ASK_LEVEL + static_cast<std::int32_t>(zero.auctionTurns++);
    return zero.intended.special >= level;
}

std::uint32_t standInCard(std::uint32_t firstPlayer, game::card troef, game::modesEN mode,
                          std::array<std::uint32_t, 4> wie, const game::checkColor& kleurvolgen,
                          std::uint32_t spelersgaan, std::uint32_t slagenhalen,
                          std::array<std::int32_t, 4> slagen) {
    return zero.kind != 'B' ? sterk::whichCard(0, firstPlayer, troef, mode, wie, kleurvolgen,
                                               spelersgaan, slagenhalen, slagen)
                            : game::whichCard(0, firstPlayer, troef, mode, wie, kleurvolgen,
                                              spelersgaan, slagenhalen);
}

// Seat 0 throws away as a computer seat does: the card it named while bidding.
std::uint32_t standInThrow() {
    return game::computerThrowAway(0, zero.intended.specialmis[0]);
}

void timed(double ms) {
    if (timesOut != nullptr) timesOut->push_back(ms);
}

void dealPack(std::uint64_t seed, std::uint32_t deal) {
    std::mt19937 rng(static_cast<std::uint32_t>(seed * 0x9E3779B97F4A7C15ULL + deal));
    randomdeal::deal(rng, false);
}

Record playOne(const Options& o, std::uint32_t deal, const std::string& seating) {
    Record r;
    r.deal = deal;
    dealPack(o.seed, deal);
    const std::uint32_t dealerSeat = deal % 4;
    sterk::settings.seats = 0;
    sterk::settings.otherSeats = 0;
    for (std::uint32_t s = 0; s < 4; ++s) {
        r.kinds[s] = seating[s];
        sterk::settings.seats |= seating[s] != 'B' ? 1u << s : 0u;
        sterk::settings.otherSeats |= seating[s] == 'O' ? 1u << s : 0u;
    }
    // With no strong seat, a seat flag of 0 would follow the game's switch instead.
    if (sterk::settings.seats == 0) sterk::settings.seats = 1u << 4;
    sterk::settings.seed = static_cast<std::uint32_t>(o.seed * 7919 + deal);
    frozen::settings.seed = sterk::settings.seed;
    // A built-in seat's bid is a rule of its cards; a strong seat's is told when it is made.
    for (std::uint32_t s = 0; s < 4; ++s)
        bids[s] = seating[s] == 'B' ? bidOf(s, 'B').mode : game::PAS;
    zero = {seating[0], false, {}, 0};
    const game::choice gaan = Ask::BidAsk(game::playCards, dealerSeat);
    r.bid = bids;
    r.mode = gaan.mode;
    if (gaan.mode == game::PAS) return r;
    game::Contract k = game::contractOf(gaan, dealerSeat);
    std::uint32_t j = 0;
    if (gaan.mode == game::MISERIE) {
        game::throwAwayCard(gaan, k.wie);
        j = 4;
    }
    std::array<std::int32_t, 4> slagen{};
    game::gMode = 0;
    game::startGame(k.firstPlayer, k.troef, gaan.mode, slagen, j, k.wie, k.spelersgaan,
                    k.slagenhalen);
    game::puntenAr points{};
    game::countPoints(points, slagen, gaan.mode, k.wie, gaan.special, k.spelersgaan);
    for (std::uint32_t s = 0; s < 4; ++s)
        r.wie[s] = static_cast<std::uint8_t>(k.wie[s]);
    r.special = gaan.special;
    r.slagen = slagen;
    r.points = points;
    return r;
}

} // namespace

bool validSeating(const std::string& s) {
    return s.size() == 4 && s.find_first_not_of("BSO") == std::string::npos;
}

void playDeals(const Options& o, std::uint32_t first, std::uint32_t step,
               std::vector<Record>& records, std::vector<double>& times) {
    platform::headless::reset();
    constexpr auto side = static_cast<std::uint32_t>(layout::WINDOW_SIZE);
    Wimdows::Window("Vorlan", side, side);
    Wimdows::SetBuffering(true);
    Ask::humanStandIn = {standInBid, standInGoesOn};
    game::humanCardStandIn = standInCard;
    game::humanThrowStandIn = standInThrow;
    sterk::settings.threads = o.threads;
    sterk::settings.nodes = o.nodes;
    sterk::settings.clairvoyant = o.clairvoyant;
    sterk::settings.otherCard = frozen::whichCard;
    sterk::settings.otherBid = frozen::selectcomputer;
    frozen::settings.threads = o.threads;
    frozen::settings.clairvoyant = o.clairvoyant;
    sterk::settings.timed = timed;
    sterk::settings.bidMade = bidMade;
    timesOut = &times;
    for (std::uint32_t d = first; d < o.deals; d += step)
        for (const std::string& seating : o.seatings)
            records.push_back(playOne(o, d, seating));
    timesOut = nullptr;
    Wimdows::KillWindow();
}

} // namespace duel

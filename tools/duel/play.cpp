// SPDX-License-Identifier: GPL-3.0-or-later
// One worker of the tournament: deals, the game's own bidding phase and trick loop on the
// headless window, each kind seated through the seat interface (seat 0 answers the player's
// offers).
#include "game/play.h"
#include "bidding/Ask.h"
#include "game/cardplay.h"
#include "game/modes.h"
#include "game/scoring.h"
#include "game/trick.h"
#include "platform/headless.h"
#include "screens/layout.h"
#include "seats/seats.h"
#include "sterk/sterk.h"
#include "tools/duel/duel.h"
#include "tools/duel/frozen/sterk.h"
#include "tools/scripted/deals.h"
#include "wimdows/Wimdows.h"

#include <algorithm>
#include <random>

namespace duel {
namespace {

std::vector<double>* timesOut = nullptr;
std::array<std::uint8_t, 4> bids{};

// The frozen earlier strong player at a seat; to the strong player's reading of the table it is
// a strong seat like the others, whose bids follow no built-in rule.
class Frozen : public seats::BuiltIn {
  public:
    explicit Frozen(std::uint32_t seat) : BuiltIn(seat) {}
    seats::Kind kind() const override { return seats::Kind::STRONG; }
    std::uint32_t card(const seats::CardQuestion& q) override {
        return frozen::whichCard(me_, q.firstPlayer, q.troef, q.mode, q.wie, q.kleurvolgen,
                                 q.spelersgaan, q.slagenhalen, q.slagen);
    }

  protected:
    game::choice estimate(const game::CardAr& pack) override {
        const game::choice bid = frozen::selectcomputer(pack, me_);
        bids[me_] = bid.mode;
        return bid;
    }
};

// The seats of a seating: B built-in, S strong, O the frozen strong player.
struct Seating {
    explicit Seating(const std::string& kinds) {
        for (std::uint32_t s = 0; s < 4; ++s) {
            if (kinds[s] == 'S')
                seat[s] = std::make_unique<seats::Strong>(s);
            else if (kinds[s] == 'O')
                seat[s] = std::make_unique<Frozen>(s);
            else
                seat[s] = std::make_unique<seats::BuiltIn>(s);
        }
    }
    seats::Lineup lineup() const {
        return {seat[0].get(), seat[1].get(), seat[2].get(), seat[3].get()};
    }
    std::array<std::unique_ptr<seats::Seat>, 4> seat;
};

// Every strong seat's first-round bid, as it made it.
void bidMade(std::uint32_t seat, const game::choice& bid) {
    bids[seat] = bid.mode;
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
    for (std::uint32_t s = 0; s < 4; ++s)
        r.kinds[s] = seating[s];
    const Seating kinds(seating);
    const seats::Sitting sitting(kinds.lineup());
    sterk::settings.seed = static_cast<std::uint32_t>(o.seed * 7919 + deal);
    frozen::settings.seed = sterk::settings.seed;
    // A built-in seat's bid is a rule of its cards; a strong seat's is told when it is made.
    for (std::uint32_t s = 0; s < 4; ++s)
        bids[s] = seating[s] == 'B' ? Ask::selectcomputer(game::playCards, s).mode : game::PAS;
    game::tellDeal(1, dealerSeat);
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
    sterk::settings.threads = o.threads;
    sterk::settings.nodes = o.nodes;
    sterk::settings.clairvoyant = o.clairvoyant;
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

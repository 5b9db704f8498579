// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/review_model.h"

#include "game/modes.h"

#include <algorithm>
#include <array>

namespace review {
namespace {

constexpr std::array<const char*, 11> MODE_NAMES{
    "Wacht",        "Pas",   "Vragen",        "Miserie", "Abondance", "Grote miserie",
    "Abondance 12", "Troel", "Blote miserie", "Solo",    "Soloslim"};
constexpr std::array<const char*, 11> SHORT_NAMES{
    "Wacht",     "Pas",   "Vragen",      "Miserie", "Abond.",  "Gr. miserie",
    "Abond. 12", "Troel", "Bl. miserie", "Solo",    "Soloslim"};
constexpr std::array<const char*, 4> SUIT_NAMES{"klaveren", "koeken", "schoppen", "harten"};
constexpr std::array<const char*, 4> SEAT_NAMES{"", "FINRO", "DESCAN", "HOLMAR"};

const char* modeName(game::modesEN mode) {
    return mode < MODE_NAMES.size() ? MODE_NAMES[mode] : "Pas";
}

const char* suitName(game::colorEN suit) {
    return suit < SUIT_NAMES.size() ? SUIT_NAMES[suit] : "";
}

bool isCard(const Step& s) {
    return s.kind == StepKind::CARD;
}

} // namespace

std::vector<Step> steps(const fileSystem::DealRecord& deal) {
    std::vector<Step> all;
    // A resumed deal whose save did not tell all its first tricks starts from their cards gone.
    std::array<bool, 52> told{};
    for (const fileSystem::HistoryTrick& t : deal.tricks)
        for (const std::uint32_t c : t.cards)
            if (c < told.size()) told[c] = true;
    for (const std::uint32_t c : deal.thrown)
        if (c < told.size()) told[c] = true;
    for (std::uint32_t i = 0; deal.resumed && i < deal.pack.size(); ++i) {
        if (told[i]) continue;
        Step s;
        s.kind = StepKind::GONE;
        s.seat = deal.pack[i].dealed;
        s.card = i;
        all.push_back(s);
    }
    for (const fileSystem::HistoryBid& b : deal.bids) {
        Step s;
        s.kind = b.level > 0 ? StepKind::ANSWER : StepKind::BID;
        s.seat = b.seat;
        s.bid = b;
        all.push_back(s);
    }
    for (std::uint32_t seat = 0; seat < 4; ++seat) {
        if (deal.thrown[seat] >= deal.pack.size()) continue;
        Step s;
        s.kind = StepKind::THROW;
        s.seat = seat;
        s.card = deal.thrown[seat];
        all.push_back(s);
    }
    for (std::uint32_t t = 0; t < deal.tricks.size(); ++t) {
        const fileSystem::HistoryTrick& trick = deal.tricks[t];
        for (std::uint32_t k = 0; k < 4; ++k) {
            Step s;
            s.kind = StepKind::CARD;
            s.seat = (trick.leader + k) % 4;
            s.card = trick.cards[k];
            s.trick = t;
            if (k == 3) s.winner = trick.winner;
            all.push_back(s);
        }
    }
    return all;
}

std::size_t firstShown(const std::vector<Step>& all) {
    std::size_t i = 0;
    while (i < all.size() && all[i].kind == StepKind::GONE)
        ++i;
    return i;
}

View viewAfter(const std::vector<Step>& all, std::size_t shown) {
    View v;
    v.inHand.fill(true);
    shown = std::clamp(shown, firstShown(all), all.size());
    for (std::size_t i = 0; i < shown; ++i) {
        const Step& s = all[i];
        if (s.kind == StepKind::BID || s.kind == StepKind::ANSWER) {
            ++v.bids;
            continue;
        }
        if (s.card < v.inHand.size()) v.inHand[s.card] = false;
        if (s.kind != StepKind::CARD) continue;
        // A new trick clears the table of the one before.
        if (v.winner != game::NOPLAYER) {
            v.onTable.fill(game::NOCARD);
            v.winner = game::NOPLAYER;
        }
        v.onTable[s.seat] = s.card;
        if (s.winner < 4) {
            v.winner = s.winner;
            ++v.taken[s.winner];
        }
    }
    v.played = shown == all.size();
    return v;
}

std::size_t trickOn(const std::vector<Step>& all, std::size_t shown) {
    std::size_t i = shown;
    // Past the bidding first, then to the next card that ends a trick.
    while (i < all.size() && !isCard(all[i]))
        ++i;
    while (i < all.size() && all[i].winner == game::NOPLAYER)
        ++i;
    return std::min(i + 1, all.size());
}

std::size_t trickBack(const std::vector<Step>& all, std::size_t shown) {
    std::size_t i = std::min(shown, all.size());
    // Step off the end of the trick shown, then back to the end of the one before it.
    if (i > 0 && isCard(all[i - 1]) && all[i - 1].winner != game::NOPLAYER) --i;
    while (i > 0 && isCard(all[i - 1]) && all[i - 1].winner == game::NOPLAYER)
        --i;
    return i;
}

const char* shortModeName(game::modesEN mode) {
    return mode < SHORT_NAMES.size() ? SHORT_NAMES[mode] : "Pas";
}

std::string seatName(const fileSystem::DealRecord& deal, std::uint32_t seat) {
    if (seat == 0) return deal.name.empty() ? std::string("Jij") : deal.name;
    return seat < SEAT_NAMES.size() ? SEAT_NAMES[seat] : "";
}

std::string describe(const fileSystem::DealRecord& deal, const Step& s) {
    const std::string who = seatName(deal, s.seat);
    switch (s.kind) {
    case StepKind::BID: {
        std::string text = who + ": " + modeName(s.bid.mode);
        if (game::bidsSuit(s.bid.mode)) text += std::string(" ") + suitName(s.bid.suit);
        return text;
    }
    case StepKind::ANSWER:
        return who + (s.bid.mode == game::PAS ? ": pas bij " : ": verder met ") +
               std::to_string(s.bid.level) + " slagen";
    case StepKind::THROW:
        return who + " gooit " + fileSystem::cardName(deal.pack[s.card]) + " weg";
    case StepKind::GONE:
        return {};
    case StepKind::CARD:
        break;
    }
    std::string text = who + " speelt " + fileSystem::cardName(deal.pack[s.card]);
    if (s.winner < 4)
        text += ", slag " + std::to_string(s.trick + 1) + " voor " + seatName(deal, s.winner);
    return text;
}

std::string contractLine(const fileSystem::DealRecord& deal) {
    if (deal.mode == game::PAS) return "Iedereen past: er wordt herdeeld";
    std::string text = modeName(deal.mode);
    if (game::playsWithTrump(deal.mode) && deal.mode != game::SOLOSLIM)
        text += std::string(" ") + suitName(deal.trump);
    std::string who;
    for (std::uint32_t seat : deal.declarers) {
        if (seat >= game::NOPLAYER) continue;
        who += (who.empty() ? "" : " en ") + seatName(deal, seat);
    }
    if (!who.empty()) text += ", " + who;
    if (!game::isMiserie(deal.mode) && deal.tricksNeeded > 0)
        text += ", " + std::to_string(deal.tricksNeeded) + " slagen";
    return text;
}

} // namespace review

// SPDX-License-Identifier: GPL-3.0-or-later
// The review replays the record: before each of the human's decisions the pack is put back as it
// lay, with what the human had seen of it, and the coach is asked as at the table.
#include "coach/review.h"

#include "coach/inside.h"
#include "game/modes.h"

#include <algorithm>

namespace coach {
namespace {

using fileSystem::DealRecord;
using fileSystem::HistoryBid;

// The highest bid each mode may still be made against, by the bidding's rule: the trump
// contracts, the ask and the misery may equal it, the open, grand and slam contracts must beat
// it. The wait opens the bidding only; nobody bids a troel.
constexpr std::array<std::int32_t, 11> BID_AGAINST{-1, 10, 2, 3, 4, 4, 6, -1, 7, 9, 9};

Contract contractOf(const DealRecord& d) {
    Contract k;
    k.mode = d.mode;
    k.trump = d.trump;
    k.wie = game::whoGoes(d.declarers);
    k.spelersgaan = static_cast<std::uint32_t>(std::count(k.wie.begin(), k.wie.end(), 1u));
    k.slagenhalen = static_cast<std::uint32_t>(std::max(d.tricksNeeded, 0));
    return k;
}

game::CardAr dealtPack(const DealRecord& d) {
    game::CardAr pack = d.pack;
    for (game::card& c : pack)
        c.played = c.throwed = false;
    return pack;
}

std::uint32_t firstLeader(const DealRecord& d) {
    return d.tricks.empty() ? (d.dealer + 1) % 4 : d.tricks[0].leader;
}

Question biddingQuestion(const DealRecord& d, Decision decision) {
    Question q = question(decision, dealtPack(d));
    q.firstPlayer = (d.dealer + 1) % 4;
    for (const HistoryBid& b : d.bids)
        if (b.mode == game::TROEL && b.level == 0 && q.troelHolder == game::NOPLAYER)
            q.troelHolder = b.seat;
    if (d.mode == game::TROEL && d.declarers[1] < game::NOPLAYER) {
        q.troelHolder = d.declarers[0];
        q.troelPartner = d.declarers[1];
    }
    return q;
}

// The human's bid at index i of the bidding, against the bids made before it.
Question bidQuestion(const DealRecord& d, std::size_t i) {
    Question q = biddingQuestion(d, Decision::BID);
    std::int32_t highest = game::WACHT;
    for (std::size_t j = 0; j < i; ++j) {
        const HistoryBid& b = d.bids[j];
        highest = std::max<std::int32_t>(highest, b.mode);
        if (b.mode == game::VRAGEN && b.seat != HUMAN && b.level == 0) q.askers[b.suit] = b.seat;
    }
    for (std::uint32_t m = 0; m <= game::SOLOSLIM; ++m)
        if (BID_AGAINST[m] >= highest || (m == game::WACHT && i == 0)) q.modes |= 1u << m;
    q.modes |= 1u << d.bids[i].mode; // the choice made is always weighed
    q.chosenSuit = static_cast<std::int32_t>(d.bids[i].suit);
    return q;
}

// The human's answer at index i of the auction: the suit of its ask and the partner's seat.
Question answerQuestion(const DealRecord& d, std::size_t i) {
    Question q = biddingQuestion(d, Decision::GO_ON);
    for (const HistoryBid& b : d.bids)
        if (b.seat == HUMAN && b.mode == game::VRAGEN && b.level == 0) q.suit = b.suit;
    for (const HistoryBid& b : d.bids)
        if (b.seat != HUMAN && b.mode == game::VRAGEN && b.level == 0 && b.suit == q.suit)
            q.partner = b.seat;
    q.tricks = d.bids[i].level;
    return q;
}

// The pack as it lay when the card at place k of trick t was to be played, with the voids shown
// and the tricks taken so far.
Question cardQuestion(const DealRecord& d, std::size_t t, std::size_t k) {
    Question q = question(Decision::CARD, dealtPack(d));
    q.contract = contractOf(d);
    std::uint32_t pile = 0;
    for (std::uint32_t seat = 0; seat < 4; ++seat)
        if (d.thrown[seat] < 52) {
            q.pack[d.thrown[seat]].played = true;
            q.pile[pile++] = q.pack[d.thrown[seat]];
        }
    for (std::size_t j = 0; j <= t; ++j) {
        const fileSystem::HistoryTrick& trick = d.tricks[j];
        const std::size_t cards = j < t ? 4 : k;
        const game::colorEN led = d.pack[trick.cards[0]].color;
        for (std::size_t c = 0; c < cards; ++c) {
            game::card& card = q.pack[trick.cards[c]];
            (j < t ? card.played : card.throwed) = true;
            if (card.color != led) q.kleurvolgen[(trick.leader + c) % 4][led] = false;
        }
        if (j < t) ++q.slagen[trick.winner];
    }
    q.firstPlayer = d.tricks[t].leader;
    return q;
}

Question throwQuestion(const DealRecord& d) {
    Question q = question(Decision::THROW_AWAY, dealtPack(d));
    q.contract = contractOf(d);
    q.firstPlayer = firstLeader(d);
    return q;
}

struct Decided {
    std::size_t step;
    Question question;
    std::uint32_t value;
    game::colorEN suit;
};

std::vector<Decided> decisions(const DealRecord& d) {
    std::vector<Decided> out;
    if (d.resumed) return out; // its bidding and first tricks are not known
    for (std::size_t i = 0; i < d.bids.size(); ++i) {
        const HistoryBid& b = d.bids[i];
        if (b.seat != HUMAN || b.mode == game::TROEL) continue;
        if (b.level == 0)
            out.push_back({i, bidQuestion(d, i), b.mode, b.suit});
        else
            out.push_back({i, answerQuestion(d, i), b.mode == game::VRAGEN ? 1u : 0u, b.suit});
    }
    std::size_t step = d.bids.size();
    for (std::uint32_t seat = 0; seat < 4; ++seat) {
        if (d.thrown[seat] >= 52) continue;
        if (seat == HUMAN) out.push_back({step, throwQuestion(d), d.thrown[seat], game::KLAV});
        ++step;
    }
    for (std::size_t t = 0; t < d.tricks.size(); ++t)
        for (std::size_t k = 0; k < 4; ++k, ++step)
            if ((d.tricks[t].leader + k) % 4 == HUMAN)
                out.push_back({step, cardQuestion(d, t, k), d.tricks[t].cards[k], game::KLAV});
    return out;
}

// A choice in words: the card, the answer, or the bid with its suit.
std::string choiceWords(Decision decision, std::uint32_t value, game::colorEN suit,
                        const Question& q) {
    switch (decision) {
    case Decision::CARD:
    case Decision::THROW_AWAY:
        return cardName(q.pack[value]);
    case Decision::GO_ON:
        return value == 1 ? "verder" : "stoppen";
    default: {
        const auto mode = static_cast<game::modesEN>(value);
        std::string s = modeName(mode);
        if (game::bidsSuit(mode)) s += std::string(" in ") + suitName(suit);
        return s;
    }
    }
}

} // namespace

std::size_t decisionsOf(const fileSystem::DealRecord& deal) {
    return decisions(deal).size();
}

DealReview reviewDeal(const fileSystem::DealRecord& deal, std::atomic<std::size_t>* done,
                      const std::atomic<bool>* stop) {
    DealReview r;
    for (const Decided& dec : decisions(deal)) {
        const Advice a = advise(dec.question, stop);
        if (stopped(stop)) return r;
        if (!a.options.empty()) {
            Mark m;
            m.step = dec.step;
            m.advice = choiceWords(a.decision, a.best().value, a.best().suit, dec.question);
            m.chosen = choiceWords(a.decision, dec.value, dec.suit, dec.question);
            m.loss = a.lossOf(dec.value, dec.suit);
            m.same = m.loss <= 0;
            r.totalLoss += m.loss;
            r.marks.push_back(m);
        }
        if (done != nullptr) ++*done;
    }
    markBiggest(r);
    return r;
}

void markBiggest(DealReview& review) {
    const auto worst =
        std::max_element(review.marks.begin(), review.marks.end(),
                         [](const Mark& a, const Mark& b) { return a.loss < b.loss; });
    if (worst != review.marks.end() && worst->loss > 0) worst->biggest = true;
}

} // namespace coach

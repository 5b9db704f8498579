// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/deal_log.h"

#include "panels/takeback.h"
#include "persistence/settings.h"
#include "screens/design.h"

#include <algorithm>

namespace game {

void DealLog::clear() {
    answers_.clear();
    cursor_ = 0;
    replayTo_ = 0;
    takeBacks_ = 0;
}

bool DealLog::anyChoice() const {
    return std::any_of(answers_.begin(), answers_.begin() + static_cast<std::ptrdiff_t>(cursor_),
                       [](const Answer& a) { return a.chosen; });
}

bool DealLog::takeBack() {
    std::size_t last = cursor_;
    while (last > 0 && !answers_[last - 1].chosen)
        --last;
    if (last == 0) return false;
    answers_.resize(last - 1);
    replayTo_ = answers_.size();
    cursor_ = 0;
    ++takeBacks_;
    return true;
}

const DealLog::Answer* DealLog::next(std::uint32_t seat, Kind kind) {
    if (!replaying()) return nullptr;
    const Answer& a = answers_[cursor_];
    if (a.seat != seat || a.kind != kind) {
        // The deal went another way than it went before: from here it is live.
        answers_.resize(cursor_);
        replayTo_ = cursor_;
        return nullptr;
    }
    ++cursor_;
    return &a;
}

void DealLog::forget(std::size_t count) {
    answers_.resize(answers_.size() - std::min(count, answers_.size()));
    cursor_ = answers_.size();
    replayTo_ = 0;
}

void DealLog::keep(const Answer& a) {
    answers_.resize(cursor_);
    answers_.push_back(a);
    cursor_ = answers_.size();
    replayTo_ = 0;
}

bool LoggedSeat::chosen(DealLog::Kind kind) const {
    return human_ != nullptr && (kind != DealLog::Kind::CARD || human_->lastChosen());
}

void LoggedSeat::offerTakeBack() const {
    if (human_ != nullptr) takeback::offer(settings::on(settings::TERUGNEMEN) && log_.anyChoice());
}

template <typename Ask> DealLog::Answer LoggedSeat::asked(DealLog::Kind kind, Ask ask) {
    if (const DealLog::Answer* a = log_.next(me_, kind)) return *a;
    // The deal is live from here: its pauses are shown again.
    design::quickPauses(false);
    offerTakeBack();
    DealLog::Answer a;
    a.seat = me_;
    a.kind = kind;
    ask(a);
    // A turn of the player that ended in a save or a stop gave no card.
    if (human_ != nullptr && kind == DealLog::Kind::CARD && a.value == NOCARD) return a;
    a.chosen = chosen(kind);
    log_.keep(a);
    offerTakeBack();
    return a;
}

choice LoggedSeat::bid(const seats::BidQuestion& q) {
    const bool replayed = log_.replaying();
    const DealLog::Answer a =
        asked(DealLog::Kind::BID, [&](DealLog::Answer& out) { out.bid = inner_.bid(q); });
    if (replayed) inner_.bidGiven(q, a.bid);
    return a.bid;
}

colorEN LoggedSeat::trump(const seats::TrumpQuestion& q) {
    return static_cast<colorEN>(asked(DealLog::Kind::TRUMP, [&](DealLog::Answer& out) {
                                    out.value = inner_.trump(q);
                                }).value);
}

bool LoggedSeat::goOn(const seats::GoOnQuestion& q) {
    return asked(DealLog::Kind::GO_ON, [&](DealLog::Answer& out) {
               out.value = inner_.goOn(q) ? 1 : 0;
           }).value != 0;
}

std::uint32_t LoggedSeat::throwAway(const seats::ThrowQuestion& q) {
    return asked(DealLog::Kind::THROW,
                 [&](DealLog::Answer& out) { out.value = inner_.throwAway(q); })
        .value;
}

std::uint32_t LoggedSeat::card(const seats::CardQuestion& q) {
    return asked(DealLog::Kind::CARD, [&](DealLog::Answer& out) { out.value = inner_.card(q); })
        .value;
}

} // namespace game

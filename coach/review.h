// SPDX-License-Identifier: GPL-3.0-or-later
// The coach after the deal: at each of the human's decisions of a recorded deal (bids, answers in
// the auction, the throw-away, cards), what the coach would have chosen and the points the
// human's choice was expected to cost against it, over the layouts that agree with what the
// human knew at that moment.
#pragma once

#include "coach/coach.h"
#include "persistence/history.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace coach {

// One decision of the human, by its place in the review's steps: the bids and answers in the
// record's order, then the throw-aways by seat, then the cards trick by trick.
struct Mark {
    std::size_t step = 0;
    std::string advice; // the coach's choice in words: "harten tien", "vragen in harten"
    std::string chosen; // the human's choice in the same words
    double loss = 0;    // expected points the human's choice cost against it
    bool same = false;  // the human chose as the coach did (or as well)
    bool biggest = false;
};

struct DealReview {
    std::vector<Mark> marks;
    double totalLoss = 0;
    std::optional<std::uint32_t> openTricks; // what the human's side makes with open hands
};

// The human's decisions of a deal, for the progress of a review.
std::size_t decisionsOf(const fileSystem::DealRecord& deal);

// Reviews a deal; done counts the decisions weighed so far, and a set stop ends the review
// early with what it has.
DealReview reviewDeal(const fileSystem::DealRecord& deal, std::atomic<std::size_t>* done = nullptr,
                      const std::atomic<bool>* stop = nullptr);

// Marks the decision that cost the most, if any cost anything.
void markBiggest(DealReview& review);

} // namespace coach

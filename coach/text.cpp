// SPDX-License-Identifier: GPL-3.0-or-later
// The coach's line of text: its choice and the numbers that make it the best, in the game's
// Dutch and its single-byte text (the dash is byte 0x97 of the window's code page).
#include "coach/inside.h"

#include "game/modes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace coach {
namespace {

constexpr const char* DASH = " \x97 ";

std::string outOf(std::uint32_t made, std::uint32_t samples) {
    return std::to_string(made) + " van " + std::to_string(samples) + " verdelingen";
}

// A bid as the line names it: "vragen in harten", "miserie".
std::string bidName(const Option& o) {
    const auto mode = static_cast<game::modesEN>(o.value);
    std::string s = modeName(mode);
    if (game::bidsSuit(mode)) s += std::string(" in ") + suitName(o.suit);
    return s;
}

// What a contract's layouts say: a misery counts the deals without a trick.
std::string madeIn(const Option& o, std::uint32_t samples, bool only, bool misery = false) {
    return std::string(misery ? "geen slag in " : "gehaald in ") + (only ? "maar " : "") +
           outOf(o.made, samples);
}

bool miseryBid(const Option& o) {
    return game::isMiserie(static_cast<game::modesEN>(o.value));
}

std::string bidLine(const Advice& a) {
    const Option& best = a.best();
    if (best.value != game::PAS && best.value != game::WACHT)
        return "Tip: " + bidName(best) + DASH + madeIn(best, a.samples, false, miseryBid(best));
    // The best of the contracts passed over says why.
    for (const Option& o : a.options)
        if (o.value != game::PAS && o.value != game::WACHT)
            return "Tip: pas" + std::string(DASH) + bidName(o) + ": " +
                   madeIn(o, a.samples, true, miseryBid(o));
    return "Tip: pas";
}

std::string auctionLine(const Advice& a, const Question& q) {
    const Option& best = a.best();
    const Option& go = best.value == 1 ? best : a.options.back();
    const std::string tricks = std::to_string(q.tricks) + " slagen";
    if (best.value == 1) return "Tip: verder tot " + tricks + DASH + madeIn(go, a.samples, false);
    return "Tip: stoppen" + std::string(DASH) + tricks + " " + madeIn(go, a.samples, true);
}

// A card's line: its average and the best of the cards that do something else.
std::string cardLine(const Advice& a, const Question& q) {
    const Option& best = a.best();
    const std::string name = cardName(q.pack[best.value]);
    const std::string head =
        a.decision == Decision::THROW_AWAY ? "Tip: gooi " + name + " weg" : "Tip: " + name;
    const auto other = std::find_if(a.options.begin(), a.options.end(),
                                    [&best](const Option& o) { return o.group != best.group; });
    if (other == a.options.end()) return head + DASH + "de enige keuze";
    const std::string mean = decimal(best.points);
    if (other->points == best.points)
        return head + DASH + "elke kaart gemiddeld " + mean + " punten";
    return head + DASH + "gemiddeld " + mean + " punten, de volgende beste " +
           decimal(other->points);
}

std::string lineOf(const Advice& a, const Question& q) {
    if (a.options.empty()) return {};
    switch (a.decision) {
    case Decision::BID:
        return bidLine(a);
    case Decision::SUIT:
        return "Tip: " + std::string(suitName(a.best().suit)) + DASH +
               madeIn(a.best(), a.samples, false);
    case Decision::TROEL_TRUMP:
        return "Tip: troef " + std::string(suitName(a.best().suit)) + DASH +
               madeIn(a.best(), a.samples, false);
    case Decision::GO_ON:
        return auctionLine(a, q);
    default:
        return cardLine(a, q);
    }
}

} // namespace

std::string decimal(double v) {
    char text[32];
    const double shown = std::fabs(v) < 0.05 ? 0.0 : v;
    std::snprintf(text, sizeof text, "%.1f", shown);
    std::string s = text;
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

void finish(Advice& a, const Question& q) {
    const bool cards = a.decision == Decision::CARD || a.decision == Decision::THROW_AWAY;
    // Among equal cards the lowest is advised, as the strong player plays it.
    std::stable_sort(a.options.begin(), a.options.end(), [&](const Option& x, const Option& y) {
        if (x.points != y.points) return x.points > y.points;
        return cards && q.pack[x.value].number < q.pack[y.value].number;
    });
    a.line = lineOf(a, q);
}

const char* modeName(game::modesEN mode) {
    constexpr std::array<const char*, 11> names{
        "wachten",      "pas",   "vragen",        "miserie", "abondance", "grote miserie",
        "abondance 12", "troel", "blote miserie", "solo",    "solo slim"};
    return mode < names.size() ? names[mode] : "pas";
}

const char* suitName(game::colorEN suit) {
    constexpr std::array<const char*, 4> names{"klaveren", "koeken", "schoppen", "harten"};
    return suit < names.size() ? names[suit] : "";
}

std::string cardName(const game::card& c) {
    constexpr std::array<const char*, 13> ranks{"twee",  "drie", "vier",  "vijf", "zes",
                                                "zeven", "acht", "negen", "tien", "boer",
                                                "vrouw", "heer", "aas"};
    const std::uint32_t r = c.number >= 1 && c.number <= 13 ? c.number - 1 : 0;
    return std::string(suitName(c.color)) + " " + ranks[r];
}

} // namespace coach

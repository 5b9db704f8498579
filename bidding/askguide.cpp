// SPDX-License-Identifier: GPL-3.0-or-later
// The lines that tell a newcomer what the bidding screen asks: whose turn it is, the highest bid
// so far, what each ace of a suit choice means, and the level of the auction's answer.
#include "bidding/askdisplay.h"

#include "game/pertable.h"
#include "screens/design.h"
#include "screens/layout.h"
#include "wimdows/Wimdows.h"
#include "words/words.h"

namespace Ask {

namespace {

constexpr std::uint32_t INK = Wimdows::DEALER_WHITE;
constexpr std::uint32_t NOBODY = 4;
constexpr std::int32_t OFFER_JOIN_CODE = 22;
constexpr std::int32_t OFFER_TRUMP_CODE = 100;

struct Troel {
    std::uint32_t holder = NOBODY;
    game::colorEN partnerSuit = game::KLAV;
};
VORLAN_PER_TABLE Troel troel;

// The seat whose ask of a suit stands alone so far (asks pair two by two in bidding order), or
// NOBODY.
std::uint32_t loneAsker(const std::array<game::choice, 4>& bids, game::colorEN suit) {
    std::uint32_t lone = NOBODY;
    for (const game::choice& c : bids) {
        if (c.mode == game::VRAGEN && c.kind == suit && c.player[0] < NOBODY) {
            lone = lone == NOBODY ? c.player[0] : NOBODY;
        }
    }
    return lone;
}

void writeIn(const layout::Zone& zone, const std::string& text,
             design::Align align = design::Align::LEFT) {
    design::fillZone(zone, Wimdows::TABLE_GREEN);
    design::writeLine(text.c_str(), zone, INK, align);
}

} // namespace

bool gameStopped() {
    return game::gMode.load() == 'Q';
}

void troelForLabels(std::uint32_t holder, game::colorEN partnerSuit) {
    troel = {holder, partnerSuit};
}

std::array<std::string, 4> aceMeanings(std::int32_t code, game::modesEN mode,
                                       const std::array<game::choice, 4>& bids) {
    std::array<std::string, 4> labels;
    for (std::size_t s = 0; s < labels.size(); ++s) {
        const auto suit = static_cast<game::colorEN>(s);
        if (code == OFFER_TRUMP_CODE) {
            labels[s] = std::string(suit == troel.partnerSuit ? "8" : "9") + " slagen met " +
                        words::seatName(troel.holder);
        } else if (mode == game::VRAGEN) {
            const std::uint32_t lone = loneAsker(bids, suit);
            labels[s] = lone == 0 && code == OFFER_JOIN_CODE ? "alleen spelen"
                        : lone < NOBODY && lone != 0
                            ? std::string("meegaan met ") + words::seatName(lone)
                            : "vragen";
        }
    }
    return labels;
}

void showTurn(std::uint32_t seat) {
    if (seat >= NOBODY) {
        design::fillZone(layout::BID_STATUS, Wimdows::TABLE_GREEN);
    } else {
        writeIn(layout::BID_STATUS, words::turnLine(seat));
    }
}

void showHighest(const game::choice& bid, std::uint32_t seat) {
    if (bid.mode < game::VRAGEN || seat >= NOBODY) {
        writeIn(layout::BID_HIGHEST, "Hoogste bod: nog geen bod");
        return;
    }
    // A troel's trump is not known while the bidding runs.
    const std::string contract = bid.mode == game::TROEL ? words::contractName(bid.mode)
                                                         : words::contractText(bid.mode, bid.kind);
    writeIn(layout::BID_HIGHEST, "Hoogste bod: " + contract + " \x97 " + words::seatName(seat));
}

void eraseStatus() {
    design::fillZone(layout::BID_STATUS, Wimdows::TABLE_GREEN);
    design::fillZone(layout::BID_HIGHEST, Wimdows::TABLE_GREEN);
}

void showAceLabels(const std::array<std::string, 4>& labels) {
    for (std::size_t s = 0; s < labels.size(); ++s) {
        if (labels[s].empty()) continue;
        // The left ace's label ends at the ace's right edge; the top one's is centred over it.
        const design::Align align = s == game::HART   ? design::Align::RIGHT
                                    : s == game::KLAV ? design::Align::CENTRE
                                                      : design::Align::LEFT;
        writeIn(layout::aceLabel[s], labels[s], align);
    }
}

void eraseAceLabels() {
    for (const layout::Zone& z : layout::aceLabel) {
        design::fillZone(z, Wimdows::TABLE_GREEN);
    }
}

void showAuctionLevel(std::uint32_t level) {
    writeIn(layout::ARROW_LEVEL, std::to_string(level) + " slagen?", design::Align::CENTRE);
    writeIn(layout::CROSS_LEVEL, "pas", design::Align::CENTRE);
}

void eraseAuctionLevel() {
    design::fillZone(layout::ARROW_LEVEL, Wimdows::TABLE_GREEN);
    design::fillZone(layout::CROSS_LEVEL, Wimdows::TABLE_GREEN);
}

} // namespace Ask

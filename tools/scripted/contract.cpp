// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/scripted/contract.h"

#include "game/modes.h"
#include "platform/platform.h"
#include "screens/layout.h"
#include "tools/scripted/reader.h"

#include <algorithm>
#include <vector>

namespace scripted {
namespace {

using layout::CONTRACT_VALUE;
using layout::contractLine;

const char* const modeTexts[] = {
    "         WACHT", "           PAS", "              ", "       MISERIE",
    "  ABONDANCE:  ", " GROTE MISERIE", "ABOND 12:  ",    "      TROEL:  ",
    " BLOTE MISERIE", "       SOLO:  ", "      SOLOSLIM",
};
const char* const playerLines[] = {"Player1:  ", "Player2:  ", "Player3:  ", "Player4:  "};
const char* const seatNames[] = {"YOU   ", "FINRO ", "DESCAN", "HOLMAR"};
const char* const acePictures[] = {"Ac.bmp", "Ad.bmp", "As.bmp", "Ah.bmp"};

// The trump ace of the contract box, compared in full with the picture file itself.
int aceShown() {
    for (int s = 0; s < 4; ++s)
        if (picture(acePictures[s], 50, 70).width == 50 &&
            pictureShown(acePictures[s], layout::CONTRACT_ACE.x, layout::CONTRACT_ACE.y, 50, 70,
                         1.0, 1))
            return s;
    return -1;
}

} // namespace

bool readContract(Contract& c, std::string& why) {
    Contract got;
    bool found = false;
    for (int m = 0; m <= game::SOLOSLIM && !found; ++m) {
        if (m == game::VRAGEN) continue;
        if (textShown(modeTexts[m], contractLine(0).x, contractLine(0).y, BLUE, GREEN,
                      {10, 1, layout::CONTRACT_ACE.x})) {
            got.mode = static_cast<game::modesEN>(m);
            found = true;
        }
    }
    // An ask shows only blanks for its mode, and its number of tricks below.
    if (!found &&
        textShown("#Slagen:  ", contractLine(1).x, contractLine(1).y, BLUE, GREEN, {0, 1})) {
        got.mode = game::VRAGEN;
        found = true;
    }
    if (!found) {
        why = "the contract box shows no mode";
        return false;
    }
    for (std::uint32_t j = 0; j < 4; ++j) {
        const layout::Point at = contractLine(2 + j);
        std::uint32_t seat = 4;
        for (std::uint32_t s = 0; s < 4 && seat == 4; ++s)
            if (textShown(playerLines[j], at.x, at.y, BLUE, GREEN, {0, 1}) &&
                textShown(seatNames[s], at.x + CONTRACT_VALUE, at.y, BLUE, GREEN))
                seat = s;
        if (seat == 4) break;
        got.player[j] = seat;
    }
    if (got.player[0] == 4) {
        why = "the contract box names no player";
        return false;
    }
    // The box shows the tricks to make for an ask or a troel; the other contracts need a fixed
    // number: nine for abondance, twelve for abondance twelve, all thirteen for the solos.
    got.special = game::tricksToMake(got.mode);
    if (got.mode == game::VRAGEN || got.mode == game::TROEL) {
        got.special = -1;
        for (std::int32_t n = 0; n <= 13 && got.special < 0; ++n)
            if (textShown(std::to_string(n), contractLine(1).x + CONTRACT_VALUE, contractLine(1).y,
                          BLUE, GREEN))
                got.special = n;
        if (got.special < 0) {
            why = "the contract box shows no number of tricks";
            return false;
        }
    }
    if (game::bidsSuit(got.mode)) {
        const int ace = aceShown();
        if (ace < 0) {
            why = "the contract box shows no trump ace";
            return false;
        }
        got.kind = static_cast<game::colorEN>(ace);
        got.kindShown = true;
    }
    c = got;
    return true;
}

std::string describe(const Contract& c) {
    static const char* const suits[] = {"clubs", "diamonds", "spades", "hearts"};
    static const char* const modes[] = {"WACHT",     "PAS",       "VRAGEN",      "MISERIE",
                                        "ABONDANCE", "GRMISERIE", "ABONDANCE12", "TROEL",
                                        "BLMISERIE", "SOLO",      "SOLOSLIM"};
    std::string s = modes[c.mode];
    if (c.kindShown) s += std::string(" ") + suits[c.kind];
    s += " players";
    for (std::uint32_t p : c.player)
        if (p < 4) s += " " + std::to_string(p);
    s += " special " + std::to_string(c.special);
    return s;
}

bool tricksShown(std::uint32_t seat, std::int32_t count) {
    const layout::Point at = layout::seats[seat].count;
    const std::string text = std::to_string(count);
    std::int32_t x = at.x;
    // The left seat's count keeps clear of the score sheet's border: a count of two digits
    // starts further left.
    if (seat == 1) {
        std::uint32_t w = 0, h = 0;
        platform::measureText(1, text.c_str(), w, h);
        x = std::min(x, layout::LEFT_COUNT_END - static_cast<std::int32_t>(w));
    }
    return textShown(text, x, at.y, BLACK, GREEN,
                     {6, 0, seat == 1 ? layout::SHEET_BORDER_X : 1 << 20});
}
} // namespace scripted

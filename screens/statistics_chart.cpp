// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/statistics_chart.h"

#include "wimdows/Wimdows.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace statistics {
namespace {

// The chart's frame in the top right of the page.
constexpr std::int32_t X0 = 340;
constexpr std::int32_t X1 = 630;
constexpr std::int32_t Y0 = 45;
constexpr std::int32_t Y1 = 205;
constexpr std::int32_t ZERO_Y = (Y0 + Y1) / 2;
constexpr std::int32_t HALF = (Y1 - Y0) / 2 - 8;
constexpr std::int32_t SLOT = 14; // a bar and its gap
constexpr std::uint32_t FRAME_GREEN = Wimdows::RgbColor(0, 140, 0);

} // namespace

void drawChart(const std::vector<std::int32_t>& totals) {
    Wimdows::SetFont(1, Wimdows::BLACK);
    Wimdows::Text("Uw eindtotaal, laatste partijen", X0, 15);
    Wimdows::Rectangle(X0, Y0, X1, Y1, FRAME_GREEN, true);
    Wimdows::Rectangle(X0, ZERO_Y, X1, ZERO_Y, Wimdows::BLACK, true);
    if (totals.empty()) {
        Wimdows::Text("Nog geen partij uitgespeeld", X0 + 10, Y0 + 10);
        return;
    }
    std::int32_t most = 1;
    for (std::int32_t v : totals)
        most = std::max(most, std::abs(v));
    for (std::size_t k = 0; k < totals.size(); ++k) {
        const std::int32_t v = totals[k];
        const std::int32_t x = X0 + 6 + SLOT * static_cast<std::int32_t>(k);
        const std::int32_t h = std::max(1, HALF * std::abs(v) / most);
        const std::int32_t top = v >= 0 ? ZERO_Y - h : ZERO_Y + 1;
        const std::int32_t bottom = v >= 0 ? ZERO_Y - 1 : ZERO_Y + h;
        Wimdows::Rectangle(x, top, x + SLOT - 4, bottom,
                           v >= 0 ? Wimdows::BID_BLUE : Wimdows::TABLE_RED, true);
    }
    // The scale: the largest total at the top of the frame.
    const std::string scale = std::to_string(most);
    Wimdows::Text(scale.c_str(), X1 - 40, Y0 + 2);
    Wimdows::Text(("-" + scale).c_str(), X1 - 40, Y1 - 18);
}

} // namespace statistics

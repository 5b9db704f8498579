// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/statistics_chart.h"

#include "screens/layout.h"
#include "wimdows/Wimdows.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace statistics {
namespace {

// The chart's frame, its zero line across the middle and the longest bar either way.
struct Geometry {
    layout::Box frame;
    std::int32_t zeroY;
    std::int64_t half;
};
constexpr Geometry CHART{layout::STATS_CHART, (layout::STATS_CHART.y0 + layout::STATS_CHART.y1) / 2,
                         (layout::STATS_CHART.y1 - layout::STATS_CHART.y0) / 2 - 8};
constexpr layout::Box FRAME = CHART.frame;
constexpr std::int32_t SLOT = 14; // a bar and its gap
constexpr std::uint32_t FRAME_GREEN = Wimdows::RgbColor(0, 140, 0);

// A total's size, in a type that holds that of any 32-bit total.
std::int64_t size(std::int32_t v) {
    return std::abs(static_cast<std::int64_t>(v));
}

} // namespace

void drawChart(const std::vector<std::int32_t>& totals) {
    Wimdows::SetFont(1, Wimdows::BLACK);
    Wimdows::Text("Uw eindtotaal, laatste partijen", FRAME.x0, 15);
    Wimdows::Rectangle(FRAME.x0, FRAME.y0, FRAME.x1, FRAME.y1, FRAME_GREEN, true);
    Wimdows::Rectangle(FRAME.x0, CHART.zeroY, FRAME.x1, CHART.zeroY, Wimdows::BLACK, true);
    if (totals.empty()) {
        Wimdows::Text("Nog geen partij uitgespeeld", FRAME.x0 + 10, FRAME.y0 + 10);
        return;
    }
    std::int64_t most = 1;
    for (std::int32_t v : totals)
        most = std::max(most, size(v));
    for (std::size_t k = 0; k < totals.size(); ++k) {
        const std::int32_t v = totals[k];
        const std::int32_t x = FRAME.x0 + 6 + SLOT * static_cast<std::int32_t>(k);
        const auto h =
            static_cast<std::int32_t>(std::max<std::int64_t>(1, CHART.half * size(v) / most));
        const std::int32_t top = v >= 0 ? CHART.zeroY - h : CHART.zeroY + 1;
        const std::int32_t bottom = v >= 0 ? CHART.zeroY - 1 : CHART.zeroY + h;
        Wimdows::Rectangle(x, top, x + SLOT - 4, bottom,
                           v >= 0 ? Wimdows::BID_BLUE : Wimdows::TABLE_RED, true);
    }
    // The scale: the largest total at the top of the frame.
    const std::string scale = std::to_string(most);
    Wimdows::Text(scale.c_str(), FRAME.x1 - 40, FRAME.y0 + 2);
    Wimdows::Text(("-" + scale).c_str(), FRAME.x1 - 40, FRAME.y1 - 18);
}

} // namespace statistics

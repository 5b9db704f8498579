// SPDX-License-Identifier: GPL-3.0-or-later
// The guidance of the bidding screen, played through: the status lines, what each ace means,
// the level of the auction's answer, the buttons taken away once chosen, and Escape's question.
#include "askplayer.h"
#include "panels/stoppanel.h"
#include "panels/tip.h"
#include "persistence/settings.h"
#include "screens/layout.h"
#include "tools/scripted/screens.h"

#include <random>
#include <string>
#include <vector>

namespace {

using namespace asktest;
using game::choice;

using AskGuide = Table;

constexpr std::uint32_t WHITE = 0xFFFFFF;

enum class Align { LEFT, CENTRE, RIGHT };

// A text the screen shows at the start of the human's wait `wait`, in a place of the layout.
struct Shown {
    int wait;
    std::string text;
    layout::Zone zone;
    Align align = Align::LEFT;
};

bool shownIn(const Shown& s) {
    std::uint32_t w = 0, h = 0;
    platform::measureText(1, s.text.c_str(), w, h);
    const auto width = static_cast<std::int32_t>(w);
    const std::int32_t x = s.align == Align::LEFT     ? s.zone.x
                           : s.align == Align::CENTRE ? s.zone.x + (s.zone.width - width) / 2
                                                      : s.zone.x + s.zone.width - width;
    return scripted::textShown(s.text, x, s.zone.y, WHITE, GREEN, {4, 0, 1 << 20, true});
}

bool anyGuidance() {
    int ink = 0;
    for (const layout::Zone& z :
         {layout::BID_STATUS, layout::BID_HIGHEST, layout::ARROW_LEVEL, layout::CROSS_LEVEL,
          layout::aceLabel[0], layout::aceLabel[1], layout::aceLabel[2], layout::aceLabel[3]})
        ink += pixelsOf(WHITE, z.x, z.y, z.x + z.width, z.y + z.height);
    return ink > 0;
}

std::string name(std::uint32_t seat) {
    const char* names[] = {"jij", "FINRO", "DESCAN", "HOLMAR"};
    return names[seat];
}

std::uint32_t seatWith(const Deal& d, game::modesEN mode) {
    for (std::uint32_t s = 1; s <= 3; ++s)
        if (d.select[s].mode == mode) return s;
    return 4;
}

struct Situation {
    const char* name;
    std::function<bool(const Deal&)> fits;
    std::uint32_t dealer;
    std::vector<Point> clicks;
    std::function<std::vector<Shown>(const Deal&)> shown;
};

const Situation situations[] = {
    {"first bid",
     [](const Deal& d) { return noTroel(d) && computersBidding(d, game::PAS) == 3; },
     3,
     {at::PAS},
     [](const Deal&) {
         return std::vector<Shown>{{1, "Jij bent aan de beurt", layout::BID_STATUS},
                                   {1, "Hoogste bod: nog geen bod", layout::BID_HIGHEST}};
     }},
    {"an ask answered",
     [](const Deal& d) {
         const std::uint32_t s = seatWith(d, game::VRAGEN);
         return noTroel(d) && s < 4 && d.select[s].kind == game::HART &&
                computersBidding(d, game::PAS) == 2;
     },
     0,
     {at::VRAGEN, at::HEARTS},
     [](const Deal& d) {
         const std::string asker = name(seatWith(d, game::VRAGEN));
         return std::vector<Shown>{
             {1, "Hoogste bod: vragen in harten \x97 " + asker, layout::BID_HIGHEST},
             {2, "meegaan met " + asker, layout::aceLabel[game::HART], Align::RIGHT},
             {2, "vragen", layout::aceLabel[game::KLAV], Align::CENTRE},
             {2, "vragen", layout::aceLabel[game::KOEK]}};
     }},
    {"a troel",
     [](const Deal& d) {
         return d.troel[0] != 4 && d.troel[0] != 0 && d.troel[1] == 0 &&
                computersBidding(d, game::BLMISERIE) + computersBidding(d, game::SOLO) +
                        computersBidding(d, game::SOLOSLIM) ==
                    0;
     },
     2,
     {at::PAS, at::SPADES},
     [](const Deal& d) {
         const std::string holder = name(d.troel[0]);
         const auto tricks = [&d, &holder](game::colorEN s) {
             return std::string(s == d.troel[2] ? "8" : "9") + " slagen met " + holder;
         };
         return std::vector<Shown>{
             {1, "Hoogste bod: troel \x97 " + holder, layout::BID_HIGHEST},
             {2, "Jij bent aan de beurt", layout::BID_STATUS},
             {2, tricks(game::KLAV), layout::aceLabel[game::KLAV], Align::CENTRE},
             {2, tricks(game::KOEK), layout::aceLabel[game::KOEK]},
             {2, tricks(game::SCHO), layout::aceLabel[game::SCHO]},
             {2, tricks(game::HART), layout::aceLabel[game::HART], Align::RIGHT}};
     }},
    {"the auction",
     [](const Deal& d) {
         const std::uint32_t s = seatWith(d, game::VRAGEN);
         return noTroel(d) && s < 4 && d.select[s].kind != game::KLAV && d.select[s].special >= 6 &&
                computersBidding(d, game::PAS) == 2;
     },
     0,
     {at::VRAGEN, at::CLUBS, at::VRAGEN, at::CLUBS, at::ARROW, at::CROSS},
     [](const Deal&) {
         return std::vector<Shown>{
             {4, "alleen spelen", layout::aceLabel[game::KLAV], Align::CENTRE},
             {5, "5 slagen?", layout::ARROW_LEVEL, Align::CENTRE},
             {5, "pas", layout::CROSS_LEVEL, Align::CENTRE},
             {6, "6 slagen?", layout::ARROW_LEVEL, Align::CENTRE}};
     }},
    {"everybody passes",
     [](const Deal& d) { return noTroel(d) && computersBidding(d, game::PAS) == 3; },
     1,
     {at::PAS},
     [](const Deal&) {
         return std::vector<Shown>{{1, "Jij bent aan de beurt", layout::BID_STATUS},
                                   {1, "Hoogste bod: nog geen bod", layout::BID_HIGHEST}};
     }},
};

// Each line stands where and when it should, and none is left once the bidding is over.
TEST_F(AskGuide, EachSituationShowsItsLinesAndTakesThemAway) {
    for (const Situation& s : situations) {
        SCOPED_TRACE(s.name);
        const Deal d = findDeal(s.fits);
        const std::vector<Shown> expected = s.shown(d);
        std::vector<bool> seen(expected.size(), false);
        player->onWait = [&](int wait) {
            for (std::size_t i = 0; i < expected.size(); ++i)
                if (expected[i].wait == wait) seen[i] = shownIn(expected[i]);
        };
        design::DrawPlay();
        play(std::initializer_list<Point>{});
        player->clicks.assign(s.clicks.begin(), s.clicks.end());
        player->waits = 0;
        Ask::BidAsk(d.pack, s.dealer);
        Wimdows::UpdateWindow();
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_TRUE(seen[i]) << "wait " << expected[i].wait << ": " << expected[i].text;
        EXPECT_TRUE(player->clicks.empty());
        EXPECT_FALSE(anyGuidance()) << "a line was left after the bidding";
    }
}

// Once the human has bid, the buttons go: while FINRO bids after him, none is on the table and
// the status line says who is thinking.
TEST_F(AskGuide, ButtonsGoOnceTheHumanHasChosen) {
    const Deal d = findDeal(
        [](const Deal& deal) { return noTroel(deal) && computersBidding(deal, game::PAS) == 3; });
    bool checked = false;
    player->onSleep = [&] {
        if (player->waits == 1 && player->clicks.empty() && !checked &&
            shownIn({0, "FINRO denkt na\x85", layout::BID_STATUS})) {
            checked = true;
            EXPECT_TRUE(visibleButtons().empty());
        }
    };
    play({at::PAS});
    Ask::BidAsk(d.pack, 1); // DESCAN opens; FINRO bids after the human
    EXPECT_TRUE(checked);
}

// Escape asks whether to stop, without the save: playing on goes back to the same buttons, a
// stop ends the bidding with nothing bid and the game's quit set.
TEST_F(AskGuide, EscapeAsksAndOnlyAStopEndsTheBidding) {
    const Deal d = findDeal(
        [](const Deal& deal) { return noTroel(deal) && computersBidding(deal, game::PAS) == 3; });
    for (bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stop" : "play on");
        game::gMode = 0;
        design::DrawPlay();
        int panels = 0;
        bool saveOffered = true;
        bool wasShown = false;
        player->waits = 0;
        player->onWait = [](int wait) {
            if (wait == 1) platform::headless::key(27);
        };
        player->onSleep = [&] {
            const bool shown = scripted::stopPanelShown();
            if (shown && !wasShown) {
                ++panels;
                const layout::Zone& save = layout::stopAnswer[0];
                saveOffered = pixelsOf(WHITE, save.x, save.y, save.x + save.width,
                                       save.y + save.height) > save.width * save.height / 2;
                const layout::Point p = layout::stopAnswer[stop ? 1 : 2].middle();
                platform::headless::click(p.x, p.y);
            }
            wasShown = shown;
        };
        player->clicks.clear();
        player->thinkMs = 300; // Escape comes before the press
        if (!stop) play({at::PAS});
        const choice c = Ask::BidAsk(d.pack, 3);
        EXPECT_EQ(panels, 1);
        EXPECT_FALSE(saveOffered);
        EXPECT_EQ(c.mode, game::PAS);
        EXPECT_EQ(game::gMode.load(), stop ? 'Q' : 0);
        EXPECT_EQ(player->waits, stop ? 1 : 2) << "playing on waits for the same bid again";
        game::gMode = 0;
    }
}

// The labels of the aces go whole once an ace is chosen, at every device scale, with the focus
// and the coach's mark drawn round the aces meanwhile: nothing but the table's green and red is
// left where they stood.
class AceLabelsAtScale : public Table, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        ::setenv("VORLAN_SCALE", std::to_string(GetParam()).c_str(), 1);
        Table::SetUp();
    }
    void TearDown() override {
        tip::end();
        Table::TearDown();
        ::unsetenv("VORLAN_SCALE");
    }
};

// Device pixels of the shown frame in the zones, grown by a few logical pixels, that are not
// the table's green or red.
int strayPixels(const std::vector<layout::Zone>& zones, std::int32_t scale) {
    const platform::Image& f = platform::headless::shownFrame();
    int stray = 0;
    for (const layout::Zone& z : zones)
        for (std::int32_t y = (z.y - 4) * scale; y < (z.y + z.height + 5) * scale; ++y)
            for (std::int32_t x = (z.x - 4) * scale; x < (z.x + z.width + 5) * scale; ++x) {
                const std::uint32_t p =
                    f.pixels[static_cast<std::size_t>(y) * f.width + static_cast<std::size_t>(x)];
                stray += p != GREEN && p != RED ? 1 : 0;
            }
    return stray;
}

TEST_P(AceLabelsAtScale, LeaveNothingBehindOnceAnAceIsChosen) {
    settings::change(settings::TIPS, 1);
    coach::settings = {8, 4};
    std::mt19937 rng(3);
    game::playCards = randomPack(rng);
    const std::vector<layout::Zone> labels(layout::aceLabel.begin(), layout::aceLabel.end());
    // FINRO asked hearts alone: the left ace says "meegaan met FINRO", the others "vragen".
    const std::array<choice, 4> asks{bid(game::WACHT, game::KLAV, 0),
                                     bid(game::VRAGEN, game::HART, 1), bid(game::PAS),
                                     bid(game::PAS)};
    int inkWhileChoosing = 0;
    player->onWait = [](int wait) {
        if (wait == 2) {
            platform::headless::key(focus::RIGHT);
            platform::headless::key(tip::KEY);
        }
    };
    player->onSleep = [&] {
        if (player->waits != 2) return;
        tip::awaitAdvice();
        if (tip::shown())
            inkWhileChoosing = std::max(inkWhileChoosing, strayPixels(labels, GetParam()));
    };
    player->thinkMs = 200;
    play({at::VRAGEN, at::HEARTS});
    const choice c = Ask::keuzespeler(Ask::OFFER_JOIN, asks);
    EXPECT_EQ(c.kind, game::HART);
    EXPECT_GT(inkWhileChoosing, 0) << "the labels, the focus and the mark were shown";
    EXPECT_EQ(strayPixels(labels, GetParam()), 0);
    coach::settings = {};
}

INSTANTIATE_TEST_SUITE_P(Scales, AceLabelsAtScale, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "scale" + std::to_string(i.param);
                         });

} // namespace

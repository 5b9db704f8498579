// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/review.h"

#include "game/modes.h"
#include "game/pertable.h"
#include "screens/design.h"
#include "screens/focus.h"
#include "screens/layout.h"
#include "wimdows/Wimdows.h"
#include "words/words.h"

#include <algorithm>
#include <atomic>

namespace review {
namespace {

// What the click handler saw pressed: 0 nothing yet.
enum Press : int { NONE, BACK, ON, MENU, REPLAY };
VORLAN_PER_TABLE std::atomic<int> pressed{NONE};
VORLAN_PER_TABLE std::atomic<bool> replayOffered{false};
VORLAN_PER_TABLE Annotation annotate = nullptr;
VORLAN_PER_TABLE Closed closing = nullptr;

constexpr std::uint32_t POLL_MS = 500;
constexpr std::uint32_t WINNER_YELLOW = Wimdows::RgbColor(255, 230, 0);
constexpr std::int32_t LINE = 18;
// The lines under the trick slots: the contract, the step, its remark and the points.
constexpr std::int32_t TEXT_X = 112;
constexpr std::int32_t CONTRACT_Y = 430;
constexpr std::int32_t STEP_Y = CONTRACT_Y + LINE;
constexpr std::int32_t REMARK_Y = STEP_Y + LINE;
constexpr std::int32_t POINTS_Y = REMARK_Y + LINE;
// The bidding in the top-left corner, clear of the top hand; the deal's particulars in the top
// right.
constexpr std::size_t BID_LINES = 8;
constexpr std::uint32_t BID_ROOM = 168;
constexpr std::array<const char*, 4> SUIT_SHORT{"klav.", "koek.", "schop.", "hart."};

void picture(const char* file, const layout::Zone& z) {
    const std::uint32_t bitmap = Wimdows::LoadBitmap(file, static_cast<std::uint32_t>(z.width),
                                                     static_cast<std::uint32_t>(z.height));
    Wimdows::DrawBitmap(bitmap, z.x, z.y);
    Wimdows::DestroyBitmap(bitmap);
}

void cardAt(const game::card& c, std::int32_t x, std::int32_t y, bool upright) {
    const game::bitmapNaam face = game::chooseCard(c);
    const auto w = static_cast<std::uint32_t>(upright ? layout::CARD_SHORT : layout::CARD_LONG);
    const auto h = static_cast<std::uint32_t>(upright ? layout::CARD_LONG : layout::CARD_SHORT);
    // The deck the player chose, as on the table.
    const std::uint32_t bitmap =
        Wimdows::LoadBitmap(design::deckPicture(face.data()).c_str(), w, h);
    Wimdows::DrawBitmap(bitmap, x, y);
    Wimdows::DestroyBitmap(bitmap);
}

// Every hand face up in pack order; a card that has gone leaves its place empty.
void drawHands(const fileSystem::DealRecord& deal, const View& v) {
    std::array<std::int32_t, 4> k{};
    for (std::size_t i = 0; i < deal.pack.size(); ++i) {
        const game::card& c = deal.pack[i];
        const std::uint32_t seat = c.dealed < 4 ? c.dealed : 3;
        const layout::Seat& s = layout::seats[seat];
        const std::int32_t along = layout::CARD_STEP * k[seat]++;
        if (!v.inHand[i]) continue;
        cardAt(c, s.firstCard.x + (s.upright ? along : 0), s.firstCard.y + (s.upright ? 0 : along),
               s.upright);
    }
}

void drawTable(const fileSystem::DealRecord& deal, const View& v) {
    for (std::uint32_t seat = 0; seat < 4; ++seat) {
        const std::uint32_t c = v.onTable[seat];
        if (c >= deal.pack.size()) continue;
        const layout::Zone at = layout::trickCard(seat);
        cardAt(deal.pack[c], at.x, at.y, true);
    }
    if (v.winner >= 4) return;
    // The card that took the trick gets a yellow frame.
    const layout::Box& b = layout::seats[v.winner].surround;
    Wimdows::Rectangle(b.x0, b.y0, b.x1, b.y1, WINNER_YELLOW, false);
    Wimdows::Rectangle(b.x0 + 1, b.y0 + 1, b.x1 - 1, b.y1 - 1, WINNER_YELLOW, false);
}

void text(const std::string& s, std::int32_t x, std::int32_t y) {
    Wimdows::Text(s.c_str(), x, y);
}

// A line cut to what fits in room pixels.
std::string fitted(std::string s, std::uint32_t room) {
    for (;;) {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        Wimdows::GetTextSize(s.c_str(), 1, width, height);
        if (width <= room || s.empty()) return s;
        s.pop_back();
    }
}

// A bid in the few words the corner has room for: "FINRO: vragen hart.", "HOLMAR: pas bij 8".
std::string bidLine(const fileSystem::DealRecord& deal, const Step& s) {
    const std::string who = seatName(deal, s.seat).substr(0, 8) + ": ";
    const fileSystem::HistoryBid& b = s.bid;
    if (s.kind == StepKind::ANSWER)
        return who + (b.mode == game::PAS ? "pas bij " : "verder, ") + std::to_string(b.level);
    std::string line = who + shortModeName(b.mode);
    if (game::bidsSuit(b.mode) && b.suit < SUIT_SHORT.size())
        line += std::string(" ") + SUIT_SHORT[b.suit];
    return line;
}

void drawBidding(const fileSystem::DealRecord& deal, const std::vector<Step>& all, const View& v) {
    Wimdows::SetFont(1, Wimdows::BID_BLUE);
    text(deal.resumed ? "Bieden: niet bewaard" : "Bieden", 8, 8);
    const std::size_t first = v.bids > BID_LINES ? v.bids - BID_LINES : 0;
    for (std::size_t i = first; i < v.bids; ++i)
        text(fitted(bidLine(deal, all[i]), BID_ROOM), 8,
             8 + LINE * static_cast<std::int32_t>(i - first + 1));
}

void drawParticulars(const fileSystem::DealRecord& deal) {
    Wimdows::SetFont(1, Wimdows::BLACK);
    text("Spel " + std::to_string(deal.number) + (deal.practice ? " (oefenen)" : ""), 480, 8);
    text("Gever: " + seatName(deal, deal.dealer), 480, 8 + LINE);
    text(deal.time.substr(0, 16), 480, 8 + 2 * LINE);
    if (fileSystem::takeBacks(deal) > 0) text(words::TAKEN_BACK_MARK, 480, 8 + 3 * LINE);
}

void drawLines(const fileSystem::DealRecord& deal, const std::vector<Step>& all, std::size_t shown,
               const View& v) {
    Wimdows::SetFont(1, Wimdows::BLACK);
    const bool bidDone = v.bids == deal.bids.size();
    text(bidDone ? "Contract: " + contractLine(deal) : std::string("Het bieden loopt"), TEXT_X,
         CONTRACT_Y);
    if (shown > firstShown(all)) text(describe(deal, all[shown - 1]), TEXT_X, STEP_Y);
    if (annotate != nullptr) text(annotate(deal, all, shown), TEXT_X, REMARK_Y);
    if (!v.played) return;
    std::string points = "Punten:";
    for (std::uint32_t seat = 0; seat < 4; ++seat) {
        const std::int32_t p = deal.points[seat];
        points += "  " + seatName(deal, seat) + " " + (p > 0 ? "+" : "") + std::to_string(p);
    }
    text(points, TEXT_X, POINTS_Y);
}

void drawControls(std::size_t shown, std::size_t count) {
    picture(shown > 0 ? "pijlspelregels.bmp" : "pijlspelregels2.bmp", layout::REVIEW_BACK);
    picture(shown < count ? "anderepijlspelregels.bmp" : "anderepijlspelregels2.bmp",
            layout::REVIEW_ON);
    Wimdows::SetFont(1, Wimdows::BLACK);
    text(std::to_string(shown) + " / " + std::to_string(count), 58, 605);
    // The review goes back where it was opened from, the score sheet or the statistics.
    design::drawWordButton(words::REVIEW_BACK_BUTTON, layout::REVIEW_MENU);
    if (replayOffered) picture("opnieuw.bmp", layout::REVIEW_REPLAY);
}

void draw(const fileSystem::DealRecord& deal, const std::vector<Step>& all, std::size_t shown) {
    const View v = viewAfter(all, shown);
    Wimdows::Rectangle(0, 0, layout::WINDOW_SIZE, layout::WINDOW_SIZE, Wimdows::TABLE_GREEN, true);
    design::DrawPlayRectangle();
    design::DrawThrownRectangle();
    drawHands(deal, v);
    drawTable(deal, v);
    drawBidding(deal, all, v);
    drawParticulars(deal);
    drawLines(deal, all, shown, v);
    drawControls(shown - firstShown(all), all.size() - firstShown(all));
    design::drawSlagen(v.taken);
    design::drawName(seatName(deal, 0).c_str());
}

void click(std::int32_t x, std::int32_t y) {
    if (layout::REVIEW_BACK.holds(x, y))
        pressed = BACK;
    else if (layout::REVIEW_ON.holds(x, y))
        pressed = ON;
    else if (layout::REVIEW_MENU.holds(x, y))
        pressed = MENU;
    else if (replayOffered && layout::REVIEW_REPLAY.holds(x, y))
        pressed = REPLAY;
}

// Left and Right step a card (or a bid), Up and Down a trick; Escape goes back and Return plays
// the deal again when that is offered.
std::size_t readKeys(const std::vector<Step>& all, std::size_t shown) {
    focus::Stroke k;
    while (pressed == NONE && focus::next(k)) {
        if (k.is(focus::LEFT))
            pressed = BACK;
        else if (k.is(focus::RIGHT))
            pressed = ON;
        else if (k.is(focus::UP))
            return trickBack(all, shown);
        else if (k.is(focus::DOWN))
            return trickOn(all, shown);
        else if (k.is(focus::ESCAPE) || k.is(focus::BACKSPACE))
            pressed = MENU;
        else if (k.is(focus::RETURN) && replayOffered)
            pressed = REPLAY;
    }
    return shown;
}

} // namespace

void useAnnotation(Annotation annotation, Closed closed) {
    annotate = annotation;
    closing = closed;
}

Outcome show(const fileSystem::DealRecord& deal, bool offerReplay) {
    const std::vector<Step> all = steps(deal);
    const std::size_t start = firstShown(all);
    std::size_t shown = start;
    replayOffered = offerReplay;
    pressed = NONE;
    draw(deal, all, shown);
    Wimdows::UpdateWindow();
    Wimdows::OnMouseLeft(click);
    focus::beginWait();
    std::string remark = annotate != nullptr ? annotate(deal, all, shown) : std::string();
    for (;;) {
        Wimdows::WaitInput(POLL_MS);
        // A remark worked out meanwhile (the coach's) is shown as soon as it changes.
        if (annotate != nullptr && annotate(deal, all, shown) != remark) {
            remark = annotate(deal, all, shown);
            draw(deal, all, shown);
            Wimdows::UpdateWindow();
        }
        std::size_t next = readKeys(all, shown);
        const int p = pressed.exchange(NONE);
        if (p == MENU || p == REPLAY) {
            replayOffered = false;
            if (closing != nullptr) closing(deal);
            return p == REPLAY ? Outcome::REPLAY : Outcome::BACK;
        }
        if (p == BACK && shown > start) next = shown - 1;
        if (p == ON) next = std::min(shown + 1, all.size());
        if (next == shown) continue;
        shown = next;
        if (annotate != nullptr) remark = annotate(deal, all, shown);
        draw(deal, all, shown);
        Wimdows::UpdateWindow();
    }
}

} // namespace review

// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/statistics.h"

#include "coach/coach.h"
#include "game/play.h"
#include "panels/review.h"
#include "screens/focus.h"
#include "screens/layout.h"
#include "screens/statistics_chart.h"
#include "screens/statistics_model.h"
#include "wimdows/Wimdows.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace statistics {
namespace {

// What the click handler saw: NONE, MENU, OLDER, NEWER, or ROW + the row pressed.
enum Press : int { NONE = -1, MENU = -2, OLDER = -3, NEWER = -4 };
std::atomic<int> pressed{NONE};
std::atomic<std::size_t> rowsShown{0};

constexpr std::uint32_t POLL_MS = 500;
// While the history is read: how long the page waits for it before it shows that it reads, and
// how often it looks again meanwhile.
constexpr auto FIRST_WAIT = std::chrono::milliseconds(200);
constexpr std::uint32_t READING_POLL_MS = 20;
constexpr std::int32_t LINE = 20;
constexpr std::int32_t LEFT_X = 20;
// The count of damaged blocks, on the line of the list's count, clear of the menu picture.
constexpr std::int32_t SKIPPED_Y = layout::STATS_NEWER.y + 5;

constexpr const char* SEAT_NAMES[] = {"", "FINRO", "DESCAN", "HOLMAR"};

void text(const std::string& s, std::int32_t x, std::int32_t y) {
    Wimdows::Text(s.c_str(), x, y);
}

std::string signedNumber(std::int32_t v) {
    return (v > 0 ? "+" : "") + std::to_string(v);
}

void picture(const char* file, const layout::Zone& z) {
    const std::uint32_t bitmap = Wimdows::LoadBitmap(file, static_cast<std::uint32_t>(z.width),
                                                     static_cast<std::uint32_t>(z.height));
    Wimdows::DrawBitmap(bitmap, z.x, z.y);
    Wimdows::DestroyBitmap(bitmap);
}

void drawGames(const Figures& f, std::int32_t& y) {
    const auto games = [](const char* what, const Games& g) {
        return std::string(what) + std::to_string(g.played) + ", gewonnen " +
               std::to_string(g.won) + ", verloren " + std::to_string(g.played - g.won);
    };
    text(games("Partijen: ", f.all), LEFT_X, y += LINE);
    text(games("  gewone spelers: ", f.builtIn), LEFT_X, y += LINE);
    text(games("  sterke spelers: ", f.strong), LEFT_X, y += LINE);
    char perDeal[32];
    std::snprintf(perDeal, sizeof perDeal, "%.2f",
                  f.deals == 0 ? 0.0 : static_cast<double>(f.points) / f.deals);
    std::replace(std::begin(perDeal), std::end(perDeal), '.', ','); // a Dutch decimal comma
    text("Spellen: " + std::to_string(f.deals) + ", punten per spel: " + perDeal, LEFT_X,
         y += LINE);
    // Deals with a take-back count in no figure above: they are told apart, on a line of their own.
    if (f.takenBack > 0)
        text("Met terugnemen gespeeld (niet meegeteld): " + std::to_string(f.takenBack), LEFT_X,
             y += LINE);
    if (!f.anyGame) return;
    text("Beste partij: " + signedNumber(f.best) + ", slechtste: " + signedNumber(f.worst), LEFT_X,
         y += LINE);
    const std::int32_t run = f.run < 0 ? -f.run : f.run;
    text("Reeks: " + std::to_string(run) + (f.run > 0 ? " gewonnen" : " verloren") + " op rij",
         LEFT_X, y += LINE);
}

// A loss below nothing is shown as nothing.
std::string decimal(double v) {
    return coach::decimal(std::max(0.0, v));
}

std::string games(std::uint32_t n) {
    return std::to_string(n) + (n == 1 ? " partij" : " partijen");
}

// The coach's figure, only once it has weighed a deal: a page without marks says nothing of it.
// The games before the latest show whether the player improves.
void drawCoaching(const Coaching& c, std::int32_t& y) {
    if (c.latest.deals == 0) return;
    text("Verwacht verlies per spel (coach):", LEFT_X, y += LINE);
    text("  " + decimal(c.latest.loss) + " punten in de laatste " + games(c.latest.games), LEFT_X,
         y += LINE);
    if (c.earlier.deals > 0)
        text("  daarvoor " + decimal(c.earlier.loss) + " punten in " + games(c.earlier.games),
             LEFT_X, y += LINE);
}

void drawContracts(const Figures& f, std::int32_t& y) {
    y += LINE / 2;
    text("Uw contracten", LEFT_X, y += LINE);
    text("geboden  gespeeld  gehaald", 130, y);
    const std::int32_t header = y;
    for (std::size_t m = game::VRAGEN; m < f.own.size(); ++m) {
        const Tally& t = f.own[m];
        if (t.bid == 0 && t.played == 0) continue;
        text(review::shortModeName(static_cast<game::modesEN>(m)), LEFT_X, y += LINE);
        text(std::to_string(t.bid), 150, y);
        text(std::to_string(t.played), 215, y);
        text(std::to_string(t.made), 275, y);
    }
    if (y == header) text("nog geen: u paste altijd", LEFT_X + 10, y += LINE);
    y += LINE / 2;
    text("De computerspelers", LEFT_X, y += LINE);
    for (std::uint32_t seat = 1; seat < 4; ++seat) {
        const Tally& t = f.seats[seat];
        text(std::string(SEAT_NAMES[seat]) + ": " + std::to_string(t.played) + " keer gespeeld, " +
                 std::to_string(t.made) + " gehaald",
             LEFT_X, y += LINE);
    }
}

std::string rowText(const fileSystem::DealRecord& d) {
    const std::string when = d.time.size() >= 16 ? d.time.substr(5, 11) : d.time;
    return when + "  spel " + std::to_string(d.number) + "  " + review::shortModeName(d.mode) +
           "  " + signedNumber(d.points[0]) + (d.practice ? "  oefening" : "") +
           (fileSystem::takeBacks(d) > 0 ? "  terug" : "");
}

void drawList(const std::vector<fileSystem::DealRecord>& list, std::size_t page) {
    text("De laatste spellen", layout::statsRow(0).x, layout::statsRow(0).y - LINE);
    const std::size_t first = page * layout::STATS_ROWS;
    std::size_t shown = 0;
    for (; shown < layout::STATS_ROWS && first + shown < list.size(); ++shown) {
        const layout::Zone row = layout::statsRow(static_cast<std::uint32_t>(shown));
        text(rowText(list[first + shown]), row.x + 2, row.y + 1);
    }
    rowsShown = shown;
    const bool newer = page > 0;
    const bool older = first + shown < list.size();
    picture(newer ? "pijlspelregels.bmp" : "pijlspelregels2.bmp", layout::STATS_NEWER);
    picture(older ? "anderepijlspelregels.bmp" : "anderepijlspelregels2.bmp", layout::STATS_OLDER);
    text(std::to_string(first + 1) + "-" + std::to_string(first + shown) + " van " +
             std::to_string(list.size()),
         layout::statsRow(0).x, layout::STATS_NEWER.y + 5);
}

void drawEmpty(const Page& p) {
    text(p.foreign ? "Het bestand history.txt is geen geschiedenis van dit spel."
                   : "Er is nog geen spel bewaard.",
         LEFT_X, 280);
    text("Speel een partij: elk spel komt hier te staan.", LEFT_X, 280 + LINE);
}

void drawFrame() {
    Wimdows::Rectangle(0, 0, layout::WINDOW_SIZE, layout::WINDOW_SIZE, Wimdows::TABLE_GREEN, true);
    Wimdows::SetFont(1, Wimdows::BLACK);
    text("Statistieken", LEFT_X, 15);
    picture("hoofdmenu.bmp", layout::STATS_MENU);
    rowsShown = 0;
}

// The page before the history is read: only the way back.
void drawReading() {
    drawFrame();
    text("De geschiedenis wordt gelezen...", LEFT_X, 280);
}

void drawPage(const Page& p, std::size_t page) {
    drawFrame();
    if (p.latest.empty()) {
        drawEmpty(p);
        return;
    }
    std::int32_t y = 25;
    drawGames(p.figures, y);
    drawCoaching(p.coaching, y);
    drawContracts(p.figures, y);
    drawChart(p.figures.recent);
    drawList(p.latest, page);
    if (p.skipped > 0)
        text(std::to_string(p.skipped) + " beschadigde stukken overgeslagen", LEFT_X, SKIPPED_Y);
}

void click(std::int32_t x, std::int32_t y) {
    if (layout::STATS_MENU.holds(x, y))
        pressed = MENU;
    else if (layout::STATS_OLDER.holds(x, y))
        pressed = OLDER;
    else if (layout::STATS_NEWER.holds(x, y))
        pressed = NEWER;
    for (std::uint32_t k = 0; k < rowsShown; ++k)
        if (layout::statsRow(k).holds(x, y)) pressed = static_cast<int>(k);
}

// Up and Down (and Tab) walk the rows of the list, Return opens the one in focus, Left and
// Right turn its pages, Escape goes back to the menu.
void readKeys(std::size_t& at) {
    focus::Stroke k;
    while (pressed == NONE && focus::next(k)) {
        if (k.is(focus::LEFT))
            pressed = NEWER;
        else if (k.is(focus::RIGHT))
            pressed = OLDER;
        else if (k.is(focus::ESCAPE) || k.is(focus::BACKSPACE))
            pressed = MENU;
        else if (k.is(focus::RETURN) && at < rowsShown)
            pressed = static_cast<int>(at);
        else if (const int step = focus::stepOf(k); step != 0 && rowsShown > 0) {
            at = focus::moved(at, rowsShown, step);
            focus::show(layout::statsRow(static_cast<std::uint32_t>(at)));
        }
    }
}

// The review of a listed deal; a practice game asked for from it brings the review back after.
void reviewDeal(const fileSystem::DealRecord& deal) {
    while (review::show(deal, true) == review::Outcome::REPLAY)
        game::playPractice(deal);
}

// The page's figures, read on a thread of their own so that the page answers meanwhile: the
// whole history once a visit, and what a review or a practice deal added when it comes back.
class Reading {
  public:
    Reading() : reader_(fileSystem::historyPath(), fileSystem::marksPath()) { again(); }
    ~Reading() {
        stop_ = true;
        join();
    }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

    // Reads on from where the last reading stopped.
    void again() {
        join();
        done_ = false;
        worker_ = std::thread([this] {
            reader_.readOn(&stop_);
            auto page = std::make_shared<const Page>(reader_.page());
            const std::lock_guard<std::mutex> lock(m_);
            page_ = std::move(page);
            done_ = true;
            cv_.notify_all();
        });
    }

    // The page of the last reading that ended, after waiting at most wait for the one under
    // way; null before the first has ended. fresh says whether the one under way has.
    std::shared_ptr<const Page> page(std::chrono::milliseconds wait, bool& fresh) {
        std::unique_lock<std::mutex> lock(m_);
        fresh = cv_.wait_for(lock, wait, [&] { return done_; });
        return page_;
    }

  private:
    void join() {
        if (worker_.joinable()) worker_.join();
    }

    Reader reader_; // only the worker touches it while it runs
    std::atomic<bool> stop_{false};
    std::thread worker_;
    std::mutex m_;
    std::condition_variable cv_;
    bool done_ = false;
    std::shared_ptr<const Page> page_;
};

std::size_t pagesOf(const Page& p) {
    return (p.latest.size() + layout::STATS_ROWS - 1) / layout::STATS_ROWS;
}

void show(const std::shared_ptr<const Page>& p, std::size_t& page) {
    if (p == nullptr) {
        drawReading();
    } else {
        page = std::min(page, std::max<std::size_t>(pagesOf(*p), 1) - 1);
        drawPage(*p, page);
    }
    Wimdows::UpdateWindow();
}

// Waits for a press, showing the newest page the reading has as soon as it has it; the page
// shown when the press came, null when none was read yet.
std::shared_ptr<const Page> awaitPress(Reading& reading, std::size_t& page, std::size_t& at) {
    bool fresh = false;
    std::shared_ptr<const Page> p = reading.page(FIRST_WAIT, fresh);
    show(p, page);
    Wimdows::OnMouseLeft(click);
    focus::beginWait();
    pressed = NONE;
    while (pressed == NONE) {
        Wimdows::WaitInput(fresh ? POLL_MS : READING_POLL_MS);
        if (!fresh) {
            p = reading.page(std::chrono::milliseconds(0), fresh);
            if (fresh) show(p, page);
        }
        readKeys(at);
    }
    focus::hide();
    return p;
}

} // namespace

void showStatistics() {
    std::size_t page = 0;
    std::size_t at = 0;
    Reading reading;
    for (;;) {
        const std::shared_ptr<const Page> p = awaitPress(reading, page, at);
        const int press = pressed.exchange(NONE);
        if (press == MENU) return;
        if (p == nullptr) continue;
        if (press == OLDER && page + 1 < pagesOf(*p)) ++page;
        if (press == NEWER && page > 0) --page;
        if (press < 0) continue;
        reviewDeal(p->latest[page * layout::STATS_ROWS + static_cast<std::size_t>(press)]);
        reading.again();
    }
}

} // namespace statistics

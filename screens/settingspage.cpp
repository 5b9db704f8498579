// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/settingspage.h"

#include "persistence/settings.h"
#include "screens/design.h"
#include "screens/focus.h"
#include "screens/layout.h"
#include "wimdows/Wimdows.h"

#include <array>
#include <atomic>
#include <vector>

namespace settingspage {
namespace {

using settings::Row;
using settings::TABLE;

constexpr std::uint32_t POLL_MS = 50;
constexpr std::uint32_t PRESS_MS = 50;
constexpr const char* TITLE = "titelinstellingen.bmp";
constexpr const char* MENU_PICTURE = "hoofdmenu.bmp";
constexpr const char* NOT_KEPT = "Instelling niet bewaard: ze geldt alleen tot het spel stopt.";
constexpr std::uint32_t VALUE_FILL = Wimdows::RgbColor(240, 236, 214);

std::string settingsFile;
// The player is told once a run that a change could not be kept; it still holds meanwhile.
bool toldNotKept = false;
bool tipsOffered = false;
// The request of the click handler: 0 none, BACK, or 1 + the shown line whose value was pressed.
constexpr std::uint32_t BACK = 100;
std::atomic<std::uint32_t> q{0};
// The page is on the screen; its click handler stays registered until the next screen
// registers its own and ignores presses once the page has handed over.
std::atomic<bool> open{false};

// The lines the page shows, in order.
std::vector<std::size_t> shownLines() {
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < TABLE.size(); ++i) {
        if (i != settings::TIPS || tipsOffered) shown.push_back(i);
    }
    return shown;
}

void drawValue(std::uint32_t line, const Row& l, const settings::Values& s) {
    const layout::Zone z = layout::settingsValue(line);
    Wimdows::Rectangle(z.x - 1, z.y - 1, z.x + z.width + 3, z.y + z.height + 3,
                       Wimdows::BUTTON_SHADOW, true);
    Wimdows::Rectangle(z.x, z.y, z.x + z.width - 1, z.y + z.height - 1, VALUE_FILL, true);
    const char* word = l.shown[s[l.id]];
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    Wimdows::GetTextSize(word, 1, width, height);
    Wimdows::SetFont(1, Wimdows::BLACK);
    Wimdows::Text(word, z.x + (z.width - static_cast<std::int32_t>(width)) / 2,
                  z.y + (z.height - static_cast<std::int32_t>(height)) / 2);
}

void drawPage(const std::vector<std::size_t>& shown, bool keptFailed) {
    design::clearScreen();
    Wimdows::Rectangle(0, 0, layout::WINDOW_SIZE, layout::WINDOW_SIZE, Wimdows::RULES_GREEN, true);
    const std::uint32_t title = Wimdows::LoadBitmap(TITLE, 505, 55);
    Wimdows::DrawBitmap(title, 73, 20);
    Wimdows::DestroyBitmap(title);
    const settings::Values s = settings::now();
    for (std::uint32_t k = 0; k < shown.size(); ++k) {
        const Row& l = TABLE[shown[k]];
        const layout::Zone z = layout::settingsValue(k);
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        Wimdows::GetTextSize(l.label, 1, width, height);
        Wimdows::SetFont(1, Wimdows::DEALER_WHITE);
        Wimdows::Text(l.label, layout::SETTINGS_NAME_X,
                      z.y + (z.height - static_cast<std::int32_t>(height)) / 2);
        drawValue(k, l, s);
    }
    if (keptFailed) {
        Wimdows::SetFont(1, Wimdows::NOTE_YELLOW);
        Wimdows::Text(NOT_KEPT, layout::SETTINGS_NAME_X, layout::SETTINGS_MENU.y - 40);
    }
    design::drawButton(MENU_PICTURE, layout::SETTINGS_MENU);
}

// Moves the value of a line by steps in the order the page walks them (round at the ends),
// applies it and keeps it in the file; false when the file could not be written.
bool change(const Row& l, int steps) {
    const std::uint8_t value = settings::value(l.id);
    int at = 0;
    while (at < l.count && l.walk[static_cast<std::size_t>(at)] != value)
        ++at;
    const int n = l.count;
    settings::change(l.id, l.walk[static_cast<std::size_t>(((at + steps) % n + n) % n)]);
    return keep();
}

} // namespace

void useSettings(const std::string& path) {
    settingsFile = path;
    toldNotKept = false;
}

bool keep() {
    if (settingsFile.empty()) return true;
    Wimdows::HoldExit(true);
    const bool kept = settings::write(settingsFile, settings::now());
    Wimdows::HoldExit(false);
    return kept;
}

void offerTips(bool shown) {
    tipsOffered = shown;
}

namespace {

// The page while it is shown: its lines, the place of the focus (the main-menu button after
// the last line) and whether a change could not be kept in the file.
struct Page {
    std::vector<std::size_t> shown = shownLines();
    std::size_t at = 0;
    bool keptFailed = false;

    layout::Zone stop(std::size_t k) const {
        return k < shown.size() ? layout::settingsValue(static_cast<std::uint32_t>(k))
                                : layout::SETTINGS_MENU;
    }
    void draw() const {
        drawPage(shown, keptFailed);
        Wimdows::UpdateWindow();
        focus::show(stop(at));
    }
    // Moves a line's value on by steps and shows it; the first failed write of a run is told
    // under the lines.
    void press(std::size_t line, int steps) {
        const Row& l = TABLE[shown[line]];
        const bool kept = change(l, steps);
        focus::hide();
        if (!kept && !toldNotKept) {
            toldNotKept = keptFailed = true;
            draw();
            return;
        }
        drawValue(static_cast<std::uint32_t>(line), l, settings::now());
        Wimdows::UpdateWindow();
        focus::show(stop(at));
    }
    // Up and Down (and Tab) choose a line, the main-menu button last; Right or Return moves the
    // chosen value on, Left back; Return on the button, Escape or Backspace go back to the menu.
    // Returns whether the page is left.
    bool readKeys() {
        focus::Stroke k;
        while (q == 0 && focus::next(k)) {
            const bool sideways = k.is(focus::LEFT) || k.is(focus::RIGHT);
            // The first step shows where the focus is before it moves it.
            const bool shownBefore = focus::drawn();
            if (k.is(focus::ESCAPE) || k.is(focus::BACKSPACE)) return true;
            if (at == shown.size() && k.is(focus::RETURN)) return true;
            const int step = focus::stepOf(k);
            if ((sideways || k.is(focus::RETURN)) && at < shown.size()) {
                press(at, k.is(focus::LEFT) ? -1 : 1);
            } else if (step != 0 && !sideways) {
                if (shownBefore) at = focus::moved(at, shown.size() + 1, step);
                focus::show(stop(at));
            }
        }
        return false;
    }
};

} // namespace

void settings() {
    Page page;
    focus::beginWait();
    q = 0;
    open = true;
    page.draw();
    Wimdows::OnMouseLeft(settingsClick);
    while (true) {
        Wimdows::WaitInput(POLL_MS);
        if (page.readKeys()) break;
        const std::uint32_t request = q.exchange(0);
        if (request == BACK) break;
        // A press on a line takes the focus there too.
        if (request != 0) {
            page.at = request - 1;
            page.press(request - 1, 1);
        }
    }
    open = false;
    focus::hide();
    design::clearScreen();
}

void settingsClick(std::int32_t x, std::int32_t y) {
    if (!open) return;
    if (layout::SETTINGS_MENU.holds(x, y)) {
        design::pressButton(MENU_PICTURE, layout::SETTINGS_MENU, PRESS_MS);
        q = BACK;
        return;
    }
    const std::size_t count = shownLines().size();
    for (std::uint32_t k = 0; k < count; ++k) {
        if (layout::settingsValue(k).holds(x, y)) q = k + 1;
    }
}

} // namespace settingspage

// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/stoppanel.h"

#include "game/pertable.h"
#include "screens/design.h"
#include "screens/focus.h"
#include "screens/layout.h"
#include "wimdows/Wimdows.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <vector>

namespace stoppanel {
namespace {

constexpr std::uint32_t POLL_MS = 100;
constexpr std::int32_t SHADOW = 4;

constexpr const char* TITLE = "Partij stoppen?";
constexpr std::array<const char*, 3> answerText{"Opslaan en stoppen", "Stoppen zonder opslaan",
                                                "Verder spelen"};
// In the first answer's place while saving is not possible: why not.
constexpr const char* NO_SAVE_TEXT = "Opslaan kan alleen tijdens het kaartspel";

// Written by the panel's click handler, read by the waiting main thread; -1 = no answer yet.
VORLAN_PER_TABLE std::atomic<int> clicked{-1};
VORLAN_PER_TABLE std::atomic<bool> saveShown{false};
VORLAN_PER_TABLE std::atomic<bool> endWanted{false};
VORLAN_PER_TABLE void (*rulesPages)() = nullptr;

void panelClick(std::int32_t x, std::int32_t y) {
    for (std::size_t i = 0; i < layout::stopAnswer.size(); ++i) {
        if ((i > 0 || saveShown) && layout::stopAnswer[i].holds(x, y)) {
            clicked = static_cast<int>(i);
        }
    }
}

// A line centred both ways in a zone.
void writeMiddle(const char* text, const layout::Zone& z) {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    Wimdows::GetTextSize(text, 1, width, height);
    const std::int32_t down = std::max(0, (z.height - static_cast<std::int32_t>(height)) / 2);
    design::writeLine(text, {z.x, z.y + down, z.width, z.height - down, layout::Edges::INCLUDED},
                      Wimdows::BLACK, design::Align::CENTRE);
}

void drawAnswer(const layout::Zone& z, const char* text) {
    Wimdows::Rectangle(z.x, z.y, z.x + z.width, z.y + z.height, Wimdows::BLACK, true);
    Wimdows::Rectangle(z.x + 1, z.y + 1, z.x + z.width - 1, z.y + z.height - 1,
                       Wimdows::DEALER_WHITE, true);
    writeMiddle(text, z);
}

void drawPanel(bool saveOffered) {
    const layout::Zone& p = layout::STOP_PANEL;
    Wimdows::Rectangle(p.x + SHADOW, p.y + SHADOW, p.x + p.width + SHADOW, p.y + p.height + SHADOW,
                       Wimdows::BUTTON_SHADOW, true);
    Wimdows::Rectangle(p.x, p.y, p.x + p.width, p.y + p.height, Wimdows::BLACK, true);
    Wimdows::Rectangle(p.x + 1, p.y + 1, p.x + p.width - 1, p.y + p.height - 1, Wimdows::SHEET_GREY,
                       true);
    design::writeLine(TITLE, {p.x, p.y + 12, p.width, 16, layout::Edges::INCLUDED}, Wimdows::BLACK,
                      design::Align::CENTRE);
    for (std::size_t i = 0; i < layout::stopAnswer.size(); ++i) {
        if (i == 0 && !saveOffered) {
            writeMiddle(NO_SAVE_TEXT, layout::stopAnswer[0]);
        } else {
            drawAnswer(layout::stopAnswer[i], answerText[i]);
        }
    }
    Wimdows::UpdateWindow();
}

// The answer Return or a click gives, or -1 while there is none; the focus walks the answers.
int keyAnswer(const std::vector<int>& offered, std::size_t& at) {
    focus::Stroke k;
    while (focus::next(k)) {
        if (const int step = focus::stepOf(k); step != 0) {
            at = focus::moved(at, offered.size(), step);
            focus::show(layout::stopAnswer[static_cast<std::size_t>(offered[at])]);
        } else if (k.is(focus::RETURN) || k.is(focus::SPACE)) {
            return offered[at];
        } else if (k.is(focus::ESCAPE)) {
            return static_cast<int>(Answer::PLAY_ON);
        }
    }
    return -1;
}

// A press that chose an answer is let go before the screen below takes the mouse again.
void waitForRelease() {
    while (Wimdows::MouseLeft() && Wimdows::State() == Wimdows::STATE_ACTIVE) {
        Wimdows::WaitMouse(POLL_MS);
    }
}

} // namespace

Answer ask(bool saveOffered) {
    const layout::Zone& p = layout::STOP_PANEL;
    const Wimdows::SavedArea under =
        Wimdows::SaveArea(p.x, p.y, p.x + p.width + SHADOW, p.y + p.height + SHADOW);
    const Wimdows::MouseProc before = Wimdows::MouseLeftHandler();
    focus::hide();
    saveShown = saveOffered;
    clicked = -1;
    drawPanel(saveOffered);
    Wimdows::OnMouseLeft(panelClick);
    focus::beginWait();
    std::vector<int> offered;
    for (int i = saveOffered ? 0 : 1; i < 3; ++i)
        offered.push_back(i);
    std::size_t at = offered.size() - 1; // playing on is what a stray Return does
    focus::show(layout::stopAnswer[static_cast<std::size_t>(offered[at])]);
    int answer = -1;
    while (answer < 0) {
        answer = clicked.exchange(-1);
        if (answer < 0) answer = keyAnswer(offered, at);
        // A window that has gone stops the game.
        if (answer < 0 && Wimdows::State() != Wimdows::STATE_ACTIVE) {
            answer = static_cast<int>(Answer::STOP);
        }
        if (answer < 0) Wimdows::WaitInput(POLL_MS);
    }
    focus::hide();
    waitForRelease();
    Wimdows::RestoreArea(under);
    Wimdows::UpdateWindow();
    Wimdows::OnMouseLeft(before);
    focus::beginWait();
    const auto chosen = static_cast<Answer>(answer);
    if (chosen == Answer::PLAY_ON) endWanted = false;
    return chosen;
}

void endProgramAfterStop(bool wanted) {
    endWanted = wanted;
}

bool programEnds() {
    return endWanted;
}

void useRulesPages(void (*pages)()) {
    rulesPages = pages;
}

void showRulesPages() {
    if (rulesPages == nullptr) return;
    const Wimdows::MouseProc before = Wimdows::MouseLeftHandler();
    focus::hide();
    const Wimdows::SavedArea screen =
        Wimdows::SaveArea(0, 0, layout::WINDOW_SIZE - 1, layout::WINDOW_SIZE - 1);
    rulesPages();
    Wimdows::RestoreArea(screen);
    Wimdows::UpdateWindow();
    Wimdows::OnMouseLeft(before);
    focus::beginWait();
}

} // namespace stoppanel

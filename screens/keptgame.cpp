// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/keptgame.h"
#include "game/pertable.h"

#include "game/play.h"
#include "persistence/savefile.h"
#include "screens/design.h"
#include "screens/focus.h"
#include "screens/layout.h"
#include "wimdows/Wimdows.h"
#include "words/words.h"

#include <array>
#include <atomic>

namespace keptgame {
namespace {

constexpr std::uint32_t POLL_MS = 100;
enum Answer : int { NONE = -1, GO_ON = 0, DROP = 1, LATER = 2 };
constexpr std::array<const char*, 2> answerWords{words::KEPT_GAME_GO_ON, words::KEPT_GAME_DROP};

VORLAN_PER_TABLE std::atomic<int> clicked{NONE};

void click(std::int32_t x, std::int32_t y) {
    for (std::size_t i = 0; i < layout::keptAnswer.size(); ++i)
        if (layout::keptAnswer[i].holds(x, y)) clicked = static_cast<int>(i);
}

void drawQuestion() {
    design::clearScreen();
    const layout::Zone& p = layout::KEPT_PANEL;
    Wimdows::Rectangle(p.x, p.y, p.x + p.width, p.y + p.height, Wimdows::BLACK, true);
    Wimdows::Rectangle(p.x + 1, p.y + 1, p.x + p.width - 1, p.y + p.height - 1, Wimdows::SHEET_GREY,
                       true);
    design::writeLine(words::KEPT_GAME_QUESTION, {p.x, p.y + 25, p.width, 16, p.edges},
                      Wimdows::BLACK, design::Align::CENTRE);
    design::writeLine(words::KEPT_GAME_ASK, {p.x, p.y + 50, p.width, 16, p.edges}, Wimdows::BLACK,
                      design::Align::CENTRE);
    for (std::size_t i = 0; i < layout::keptAnswer.size(); ++i)
        design::drawWordButton(answerWords[i], layout::keptAnswer[i]);
    Wimdows::UpdateWindow();
}

// Left, Right and Tab walk the answers, Return or Space takes one, Escape leaves the question.
int keyAnswer(std::size_t& at) {
    focus::Stroke k;
    while (focus::next(k)) {
        if (const int step = focus::stepOf(k); step != 0) {
            at = focus::moved(at, layout::keptAnswer.size(), step);
            focus::show(layout::keptAnswer[at]);
        } else if (k.is(focus::RETURN) || k.is(focus::SPACE)) {
            return static_cast<int>(at);
        } else if (k.is(focus::ESCAPE)) {
            return LATER;
        }
    }
    return NONE;
}

int ask() {
    drawQuestion();
    clicked = NONE;
    Wimdows::OnMouseLeft(click);
    focus::beginWait();
    std::size_t at = GO_ON;
    focus::show(layout::keptAnswer[at]);
    int answer = NONE;
    while (answer == NONE && Wimdows::State() == Wimdows::STATE_ACTIVE) {
        Wimdows::WaitInput(POLL_MS);
        answer = clicked.exchange(NONE);
        if (answer == NONE) answer = keyAnswer(at);
    }
    focus::hide();
    Wimdows::OnMouseLeft(nullptr);
    design::clearScreen();
    return answer;
}

} // namespace

void offer() {
    if (!fileSystem::keptExists()) return;
    const int answer = ask();
    if (answer == DROP || (answer == GO_ON && !game::continueKept())) fileSystem::dropKeptGame();
}

} // namespace keptgame

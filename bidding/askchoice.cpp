// SPDX-License-Identifier: GPL-3.0-or-later
// The human's side of the bidding: the mode buttons an offer allows, the suit choice with the
// four aces, and the go-on-or-drop-out answer of the auction. Input is the left button polled on
// the main thread: the button held while the pointer lies in a zone is a click on that zone.
#include "bidding/Ask.h"
#include "bidding/askdisplay.h"

#include "coach/coach.h"
#include "game/modes.h"
#include "panels/stoppanel.h"
#include "panels/tip.h"
#include "screens/design.h"
#include "screens/focus.h"
#include "screens/layout.h"
#include "wimdows/Wimdows.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Ask {

namespace {

// The choice loops wake at every mouse event the window handles; without events they look
// again after this long, so that a window that has gone is noticed.
constexpr std::uint32_t POLL_MS = 100;

using layout::Zone;

struct ModeButton {
    const char* picture;
    game::modesEN mode;

    const Zone& zone() const { return layout::bidButton[mode]; }
};

// The pass is drawn first; the others follow in the order of the two columns.
constexpr std::array<ModeButton, 10> buttons{{
    {"Pas.bmp", game::PAS},
    {"Wacht.bmp", game::WACHT},
    {"Vragen.bmp", game::VRAGEN},
    {"Miserie.bmp", game::MISERIE},
    {"Abondance.bmp", game::ABONDANCE},
    {"GRMiserie.bmp", game::GRMISERIE},
    {"Abondance12.bmp", game::ABONDANCE12},
    {"BLMiserie.bmp", game::BLMISERIE},
    {"Solo.bmp", game::SOLO},
    {"SoloSlim.bmp", game::SOLOSLIM},
}};

// The aces of the suit choice, indexed by suit.
constexpr std::array<const char*, 4> acePicture{"Ac.bmp", "Ad.bmp", "As.bmp", "Ah.bmp"};

constexpr const char* ARROW_PICTURE = "Pijl.bmp";
constexpr const char* CROSS_PICTURE = "Kruis.bmp";

// A place the keys may choose while a choice waits: the index the wait gives for it, and where
// it lies. Left and Right (and Tab) walk the places in their order.
struct Choosable {
    int index;
    Zone zone;
};
using Choosables = std::vector<Choosable>;

// The index a wait gives when the player stopped the game from the bidding.
constexpr int STOPPED = -2;

// Escape (and Ctrl+Q, which then ends the program) asks whether to stop; a stop ends the game
// as the table's quit does. Saving is not offered: a save holds a deal in its card play.
bool stopAsked(bool endProgram) {
    stoppanel::endProgramAfterStop(endProgram);
    if (stoppanel::ask(false) == stoppanel::Answer::PLAY_ON) return false;
    game::gMode = 'Q';
    return true;
}

// The index of the place Return chose, after the keys of the queue moved the focus; -1 if none,
// STOPPED once the player chose to stop. F1 shows the rules pages and comes back.
int keyChoice(const Choosables& places, std::size_t& at) {
    focus::Stroke k;
    while (focus::next(k)) {
        const bool leave = k.is(focus::ESCAPE) || k.ctrlAnd('Q');
        if (leave || k.is(focus::F1)) {
            if (leave && stopAsked(k.ctrlAnd('Q'))) return STOPPED;
            if (!leave) stoppanel::showRulesPages();
            if (!places.empty()) focus::show(places[at].zone);
            continue;
        }
        if (tip::asks(k)) {
            tip::ask();
        } else if (places.empty()) {
            continue;
        } else if (const int step = focus::stepOf(k); step != 0) {
            at = focus::moved(at, places.size(), step);
            focus::show(places[at].zone);
        } else if (k.is(focus::RETURN)) {
            return places[at].index;
        }
    }
    return -1;
}

// The index of the place that holds (x, y), or -1.
int placeAt(const Choosables& places, std::int32_t x, std::int32_t y) {
    for (const Choosable& c : places) {
        if (c.zone.holds(x, y)) return c.index;
    }
    return -1;
}

// While the coach works out its advice the choice loops look again this soon.
constexpr std::uint32_t TIP_POLL_MS = 20;

// The coach's question for a decision of the bidding, with what the human knows of it.
coach::Question biddingQuestion(coach::Decision d) {
    coach::Question q = coach::question(d, game::playCards);
    q.firstPlayer = coachView.firstLeader;
    const TroelCheck troel = CheckTroel(game::playCards);
    q.troelHolder = troel[0];
    q.troelPartner = troel[1];
    q.troelSuit = static_cast<game::colorEN>(troel[2] & 3);
    return q;
}

// Waits until the left button is held at one of the places, or until Return chooses one, the
// focus starting at `at`; gives the place's index. Gives -1 when the window has gone, so that
// the game never hangs on it, and when the player stopped the game. Meanwhile the coach answers
// the question when asked.
int waitForPress(const Choosables& places, std::size_t at, const coach::Question& q) {
    focus::beginWait();
    Wimdows::ForgetPresses();
    std::vector<tip::Place> tipPlaces;
    for (const Choosable& c : places)
        tipPlaces.push_back({static_cast<std::uint32_t>(c.index), c.zone});
    tip::begin(q, tipPlaces);
    if (!places.empty()) focus::show(places[at].zone);
    for (;;) {
        int found = -1;
        std::int32_t px = 0;
        std::int32_t py = 0;
        // Every press since the wait began counts, however short; so does a button still held.
        while (found < 0 && Wimdows::TakePress(px, py))
            found = placeAt(places, px, py);
        if (found < 0 && Wimdows::MouseLeft()) {
            std::int32_t x = 0;
            std::int32_t y = 0;
            Wimdows::MousePos(x, y);
            found = placeAt(places, x, y);
            if (layout::TIP.holds(x, y)) tip::ask();
        }
        found = found >= 0 ? found : keyChoice(places, at);
        if (found == STOPPED) {
            focus::hide();
            tip::end();
            return -1;
        }
        if (found >= 0 || Wimdows::State() != Wimdows::STATE_ACTIVE) {
            focus::hide();
            tip::end();
            return found;
        }
        Wimdows::WaitMouse(tip::update() ? TIP_POLL_MS : POLL_MS);
    }
}

// The mode buttons an offer allows, down the left column and then the right one; the focus
// starts on the pass.
Choosables modePlaces(std::int32_t code, std::size_t& pass) {
    constexpr std::array<std::size_t, 10> order{1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
    Choosables places;
    for (std::size_t i : order) {
        if (!allowed(buttons[i].mode, code)) continue;
        if (buttons[i].mode == game::PAS) pass = places.size();
        places.push_back({static_cast<int>(i), buttons[i].zone()});
    }
    return places;
}

// The coach's question for a bid: the modes the offer allows, the suits one may ask in, and
// whom an ask in a suit somebody asked would join.
coach::Question bidQuestion(std::int32_t code, const SuitSet& choosable,
                            const std::array<game::choice, 4>& soorten) {
    coach::Question q = biddingQuestion(coach::Decision::BID);
    for (const ModeButton& b : buttons)
        if (allowed(b.mode, code)) q.modes |= 1u << b.mode;
    q.suits = choosable;
    for (const game::choice& c : soorten)
        if (c.mode == game::VRAGEN && c.kind < 4 && c.player[0] != 0)
            q.askers[c.kind] = c.player[0];
    return q;
}

std::optional<game::modesEN> chooseMode(std::int32_t code, const coach::Question& q) {
    std::size_t pass = 0;
    const Choosables places = modePlaces(code, pass);
    // The buttons stand for their modes to the coach.
    Choosables byMode = places;
    for (Choosable& c : byMode)
        c.index = buttons[static_cast<std::size_t>(c.index)].mode;
    const int m = waitForPress(byMode, pass, q);
    int b = -1;
    for (std::size_t i = 0; i < byMode.size(); ++i)
        if (byMode[i].index == m) b = places[i].index;
    if (b < 0) {
        return std::nullopt;
    }
    const ModeButton& button = buttons[static_cast<std::size_t>(b)];
    Click(button.picture, button.zone());
    return button.mode;
}

// Shows the aces that may be chosen; an ace asked an even number of times is covered in red.
void showAces(const SuitSet& choosable, const SuitSet& covered) {
    for (std::size_t s = 0; s < layout::aceSlot.size(); ++s) {
        const Zone& z = layout::aceSlot[s];
        if (choosable[s]) {
            design::drawCard(static_cast<std::uint32_t>(z.x), static_cast<std::uint32_t>(z.y),
                             acePicture[s], true);
        } else if (covered[s]) {
            Wimdows::Rectangle(z.x, z.y, z.x + z.width, z.y + z.height, Wimdows::TABLE_RED, true);
        }
    }
    Wimdows::UpdateWindow();
}

// After the human's own bid, the panel gives way to the aces and a line that says what to do.
constexpr const char* TRUMP_PROMPT = "Kies een troefkleur";
constexpr std::int32_t PROMPT_Y = 436;

void showTrumpPrompt() {
    Clear_Buttons();
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    Wimdows::GetTextSize(TRUMP_PROMPT, 1, width, height);
    Wimdows::SetFont(1, Wimdows::BID_BLUE);
    Wimdows::Text(TRUMP_PROMPT, 325 - static_cast<std::int32_t>(width / 2), PROMPT_Y);
}

void eraseTrumpPrompt() {
    Wimdows::Rectangle(226, PROMPT_Y, 414, PROMPT_Y + 20, Wimdows::TABLE_GREEN, true);
    Wimdows::UpdateWindow();
}

// A pressed ace leaves the shadow of its pressed look around its place; the middle of the table
// is drawn again as it was before the press.
void redrawAces(const SuitSet& choosable, const SuitSet& covered) {
    for (const Zone& z : layout::aceSlot) {
        Wimdows::Rectangle(z.x - 1, z.y - 1, z.x + z.width + 3, z.y + z.height + 3,
                           Wimdows::TABLE_GREEN, true);
    }
    design::DrawThrownRectangle();
    showAces(choosable, covered);
}

std::optional<game::colorEN> chooseSuit(const SuitSet& choosable, const coach::Question& q) {
    // The aces go round the table: top, right, bottom, left.
    Choosables places;
    for (std::size_t i = 0; i < layout::aceSlot.size(); ++i) {
        if (choosable[i]) places.push_back({static_cast<int>(i), layout::aceSlot[i]});
    }
    const int s = waitForPress(places, 0, q);
    if (s < 0) {
        return std::nullopt;
    }
    const Zone& z = layout::aceSlot[static_cast<std::size_t>(s)];
    Click(acePicture[static_cast<std::size_t>(s)], z);
    return static_cast<game::colorEN>(s);
}

} // namespace

void possibilities(std::int32_t number) {
    Clear_Buttons();
    // What is drawn is exactly what keuzespeler accepts, so a covered place is never a button.
    for (const ModeButton& b : buttons) {
        if (allowed(b.mode, number)) {
            design::drawButton(b.picture, b.zone());
        }
    }
    Wimdows::UpdateWindow();
}

game::choice keuzespeler(std::int32_t max, std::array<game::choice, 4> soorten) {
    const Offer offer = offerFor(max, soorten);
    possibilities(offer.code);

    game::choice bid{};
    bid.mode = game::PAS;
    bid.kind = game::KLAV;
    bid.player = {0, game::NOPLAYER, game::NOPLAYER, game::NOPLAYER};
    bid.special = 0;
    bid.specialtroel = game::KLAV;

    if (offer.code != OFFER_TRUMP) {
        // A window that has gone counts as a pass.
        bid.mode = chooseMode(offer.code, bidQuestion(offer.code, offer.suits, soorten))
                       .value_or(game::PAS);
    }
    if (offer.code == OFFER_TRUMP || game::aloneWithTrump(bid.mode)) {
        const bool ownBid = offer.code != OFFER_TRUMP;
        if (ownBid) {
            showTrumpPrompt();
        }
        showAces(offer.suits, offer.covered);
        std::array<std::string, 4> labels = aceMeanings(offer.code, bid.mode, soorten);
        for (std::size_t s = 0; s < labels.size(); ++s) {
            if (!offer.suits[s]) labels[s].clear();
        }
        showAceLabels(labels);
        Wimdows::UpdateWindow();
        coach::Question q = bidQuestion(offer.code, offer.suits, soorten);
        q.decision = ownBid ? coach::Decision::SUIT : coach::Decision::TROEL_TRUMP;
        q.mode = bid.mode;
        bid.kind = chooseSuit(offer.suits, q).value_or(game::KLAV);
        eraseAceLabels();
        redrawAces(offer.suits, offer.covered);
        if (ownBid) {
            eraseTrumpPrompt();
        }
    }
    if (bid.mode == game::VRAGEN) {
        bid.special = 5;
    }
    return bid;
}

bool Ask_vragen() {
    Clear_Buttons();
    design::drawButton(ARROW_PICTURE, layout::AUCTION_ARROW);
    design::drawButton(CROSS_PICTURE, layout::AUCTION_CROSS);
    showAuctionLevel(humanLevel());
    Wimdows::UpdateWindow();
    // The focus starts on the cross: dropping out is what a stray Return does.
    const Choosables places{{1, layout::AUCTION_ARROW}, {0, layout::AUCTION_CROSS}};
    coach::Question q = biddingQuestion(coach::Decision::GO_ON);
    q.suit = coachView.askSuit;
    q.partner = coachView.askPartner;
    q.tricks = coachView.askTricks;
    const int answer = waitForPress(places, 1, q);
    eraseAuctionLevel();
    if (answer == 1) {
        Click(ARROW_PICTURE, layout::AUCTION_ARROW);
        return true;
    }
    // A window that has gone drops out.
    if (answer == 0) {
        Click(CROSS_PICTURE, layout::AUCTION_CROSS);
    }
    return false;
}

game::choice ScreenBids::bid(const seats::BidQuestion& q) {
    return keuzespeler(q.code, q.soorten);
}

game::colorEN ScreenBids::trump(const seats::TrumpQuestion& q) {
    return keuzespeler(OFFER_TRUMP, q.soorten).kind;
}

bool ScreenBids::goOn(const seats::GoOnQuestion&) {
    return Ask_vragen();
}

} // namespace Ask

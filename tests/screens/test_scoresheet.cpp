// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/design.h"
#include "screens/scoresheet.h"

#include "platform/headless.h"
#include "platform/keys.h"
#include "tests/game/play_fixture.h"
#include "tests/screens/screen_script.h"
#include "wimdows/Wimdows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace playtest;
using game::bitmapNaam;

constexpr std::uint32_t ENTER = 13, BACKSPACE = 8, SHIFT = 16, SPACE = 32;
constexpr std::uint32_t DIALOG_GREY = 0xDCDCDC;
constexpr std::uint32_t SHEET_GREY = 0xC0C0C0;

class ScoreSheet : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { dir_ = enterGameDir("vorlan_scoresheet"); }
    static void TearDownTestSuite() {
        std::filesystem::current_path("/");
        std::filesystem::remove_all(dir_);
    }
    void SetUp() override { openWindow(); }
    void TearDown() override { Wimdows::KillWindow(); }
    static inline std::filesystem::path dir_;
};

std::vector<std::uint32_t> letters(const std::string& s) {
    return {s.begin(), s.end()};
}

std::vector<std::uint32_t> operator+(std::vector<std::uint32_t> a,
                                     const std::vector<std::uint32_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(ScoreSheet, NameEntryCases) {
    struct Case {
        const char* what;
        std::vector<std::uint32_t> keys;
        std::string name;
    };
    const Case cases[] = {
        {"Enter ends the name", letters("ALICE") + std::vector<std::uint32_t>{ENTER}, "ALICE"},
        {"Enter on an empty line waits for a character",
         std::vector<std::uint32_t>{ENTER, ENTER, 'A', ENTER}, "A"},
        {"18 letters end it without Enter", letters("ABCDEFGHIJKLMNOPQRST"), "ABCDEFGHIJKLMNOPQR"},
        {"Backspace on an empty name changes nothing",
         std::vector<std::uint32_t>{BACKSPACE, BACKSPACE} + letters("AB") +
             std::vector<std::uint32_t>{ENTER},
         "AB"},
        {"Backspace removes the last character",
         letters("ABC") + std::vector<std::uint32_t>{BACKSPACE} + letters("D") +
             std::vector<std::uint32_t>{ENTER},
         "ABD"},
        // Letters arrive as the capital codes whatever the shift state; Shift stores nothing.
        {"Shift alone stores nothing",
         std::vector<std::uint32_t>{SHIFT, 'A', SHIFT, SHIFT, 'B', ENTER}, "AB"},
        {"digits and blanks", std::vector<std::uint32_t>{'J', SPACE, '7', ENTER}, "J 7"},
    };
    for (const Case& c : cases) {
        screentest::Script script;
        for (std::uint32_t k : c.keys)
            script.key(k);
        const bitmapNaam name = design::giveName();
        EXPECT_EQ(std::string(name.data()), c.name) << c.what;
        EXPECT_EQ(name[18], '\0');
        EXPECT_EQ(name[19], '\0');
    }
}

// The name holds the characters the keys type (the platform's text input), in Latin-1 as the
// game shows them; keys that type nothing add nothing.
TEST_F(ScoreSheet, NameHoldsWhatTheKeysType) {
    using namespace platform::keys;
    struct Case {
        std::vector<std::uint32_t> keys; // pressed first
        const char* text;                // then typed
        std::string name;
    };
    const Case cases[] = {
        // Keys that type nothing add nothing (a name needs a character before Enter).
        {{CAPS_LOCK, CTRL, ALT, TAB, LEFT, DOWN, F1, F1 + 10}, "x", "x"},
        {{MINUS, COMMA, PERIOD, SLASH, QUOTE}, "x", "x"},
        {{MINUS, SHIFT}, "Jean-Pierre", "Jean-Pierre"},
        {{QUOTE}, "D'hondt", "D'hondt"},
        {{}, "Zo\xc3\xab", "Zo\xeb"},
        {{}, "\xc3\xa9\xc3\xbc\xc3\xa7 \xc3\x89", "\xe9\xfc\xe7 \xc9"},
        // Control characters and what Latin-1 cannot hold are left out.
        {{},
         "a\tb\x7f\xe2\x82\xac\xf0\x9f\x82\xa1"
         "c",
         "abc"},
    };
    for (const Case& c : cases) {
        screentest::Script script;
        for (std::uint32_t k : c.keys)
            script.key(k);
        script.then([&c] { hl::type(c.text); });
        script.key(ENTER);
        const bitmapNaam name = design::giveName();
        EXPECT_EQ(std::string(name.data()), c.name) << c.text;
    }
}

TEST_F(ScoreSheet, EighteenLettersLeaveLaterKeysQueued) {
    // All twenty keys are typed at once, before the name entry has read the first.
    screentest::Script script;
    script.then([] {
        for (std::uint32_t k : letters("ABCDEFGHIJKLMNOPQRST"))
            hl::key(k);
    });
    const bitmapNaam name = design::giveName();
    hl::drain();
    EXPECT_EQ(std::string(name.data()), "ABCDEFGHIJKLMNOPQR");
    std::uint32_t key = 0;
    ASSERT_TRUE(Wimdows::GetKeyPressed(key));
    EXPECT_EQ(key, static_cast<std::uint32_t>('S'));
    ASSERT_TRUE(Wimdows::GetKeyPressed(key));
    EXPECT_EQ(key, static_cast<std::uint32_t>('T'));
}

TEST_F(ScoreSheet, KeysFromBeforeTheDialogAreDropped) {
    hl::key('X');
    hl::key('Y');
    hl::drain();
    screentest::Script script;
    script.key('Z');
    script.key(ENTER);
    EXPECT_EQ(std::string(design::giveName().data()), "Z");
}

TEST_F(ScoreSheet, ContinuePictureEndsTheNameAndItsEdgesDoNot) {
    screentest::Script script;
    script.key('B');
    script.key('O');
    script.click(370, 355); // the picture's left column
    script.click(400, 345); // its top row
    script.key('B');
    script.then([] {
        EXPECT_TRUE(hasDark(235, 305, 270, 320)); // the name is echoed as typed
        EXPECT_EQ(hl::shownPixel(300, 312), DIALOG_GREY);
        hl::writePng(hl::shownFrame(), pngPath("name_entry"));
    });
    script.click(371, 346);
    const bitmapNaam name = design::giveName();
    EXPECT_EQ(std::string(name.data()), "BOB");
    EXPECT_TRUE(script.done());
}

// The cursor, a thin bar, stands just after the typed text; Backspace takes the letter back and
// the cursor with it.
TEST_F(ScoreSheet, BackspaceErasesTheEchoAndTheCursorFollows) {
    const auto cursorAt = [](std::int32_t x) {
        return hl::shownPixel(x, 312) == 0 && hl::shownPixel(x + 1, 312) == 0;
    };
    screentest::Script script;
    script.then([&] { EXPECT_TRUE(cursorAt(236)) << "on the empty line"; });
    script.key('W');
    script.then([&] {
        EXPECT_TRUE(hasDark(238, 305, 248, 320));
        EXPECT_FALSE(cursorAt(236));
        std::uint32_t w = 0, h = 0;
        Wimdows::GetTextSize("W", 1, w, h);
        EXPECT_TRUE(cursorAt(236 + static_cast<std::int32_t>(w))) << "after the letter";
    });
    script.key(BACKSPACE);
    script.then([&] {
        EXPECT_FALSE(hasDark(238, 305, 260, 320));
        EXPECT_FALSE(hasDark(225, 305, 234, 320));
        EXPECT_TRUE(cursorAt(236));
    });
    script.key('V');
    script.key(ENTER);
    EXPECT_EQ(std::string(design::giveName().data()), "V");
}

// The continue picture does not start a game without a name.
TEST_F(ScoreSheet, ContinuePictureWaitsForAName) {
    screentest::Script script;
    script.click(400, 355);
    script.then([] {});
    script.key('Q');
    script.click(400, 355);
    const bitmapNaam name = design::giveName();
    EXPECT_EQ(std::string(name.data()), "Q");
    EXPECT_TRUE(script.done());
}

TEST(ScoreSheetZones, ContinueReactsInsideThePictureOnly) {
    struct Case {
        std::int32_t x, y;
        bool hit;
    };
    const Case sheet[] = {{470, 505, false}, {471, 505, true}, {539, 505, true}, {540, 505, false},
                          {500, 495, false}, {500, 496, true}, {500, 514, true}, {500, 515, false}};
    for (const Case& c : sheet) {
        design::exitgamepoints = false;
        design::exitGamepoints(c.x, c.y);
        EXPECT_EQ(design::exitgamepoints.load(), c.hit) << c.x << "," << c.y;
    }
    const Case dialog[] = {{370, 355, false}, {371, 355, true},  {439, 355, true},
                           {440, 355, false}, {400, 345, false}, {400, 346, true},
                           {400, 364, true},  {400, 365, false}};
    for (const Case& c : dialog) {
        design::namegiven = false;
        design::quitgiveName(c.x, c.y);
        EXPECT_EQ(design::namegiven.load(), c.hit) << c.x << "," << c.y;
    }
}

// Whether the sheet shows a value in row `row` (1..15) of column `column`.
bool rowShown(int row, int column) {
    const std::int32_t x = (column * 450) / 4 + 156;
    const std::int32_t y = 160 + 20 * row;
    return hasDark(x, y + 2, x + 40, y + 15);
}

TEST_F(ScoreSheet, FirstDealShowsOneRowScoredByTheRules) {
    screentest::Script script;
    script.click(300, 300); // not the continue picture
    script.then([] {
        for (int column = 0; column < 4; ++column) {
            EXPECT_TRUE(rowShown(1, column)) << column;
            EXPECT_FALSE(rowShown(2, column)) << column;
        }
        EXPECT_EQ(hl::shownPixel(110, 300), SHEET_GREY);
        EXPECT_EQ(hl::shownPixel(99, 300), 0u);   // the black border
        EXPECT_EQ(hl::shownPixel(212, 400), 0u);  // a column line
        EXPECT_TRUE(hasDark(136, 130, 180, 150)); // the human's name heads column 0
        EXPECT_TRUE(showsPicture("naamgaverder.bmp", 70, 20, 470, 495));
    });
    script.click(500, 505);
    game::puntenAr totals{0, 0, 0, 0};
    bitmapNaam naam{'A', 'N', 'N'};
    // Asking alone with 8 tricks needed and 9 taken: +9 for the player, -1 for each other.
    const auto sheet =
        design::drawPoints(1, totals, {}, {9, 1, 2, 1}, game::VRAGEN, {1, 0, 0, 0}, naam, 8, 1);
    EXPECT_TRUE(script.done());
    EXPECT_EQ(totals, (game::puntenAr{9, -1, -1, -1}));
    EXPECT_EQ(sheet[0], totals);
    for (std::size_t r = 1; r < 15; ++r)
        EXPECT_EQ(sheet[r], (game::puntenAr{0, 0, 0, 0}));
}

TEST_F(ScoreSheet, SixteenthDealShowsFifteenRowsAndDropsTheOldest) {
    game::bijhoudenpuntenAR incoming{};
    for (int r = 0; r < 15; ++r)
        incoming[static_cast<std::size_t>(r)] = {r + 1, -(r + 1), 100 * (r + 1), -120 - r};
    game::puntenAr totals = incoming[0];
    screentest::Script script;
    script.then([] {
        for (int row = 1; row <= 15; ++row)
            for (int column = 0; column < 4; ++column)
                EXPECT_TRUE(rowShown(row, column)) << row << "," << column;
        hl::writePng(hl::shownFrame(), pngPath("score_sheet"));
    });
    script.click(539, 514);
    // Misery alone, taken a trick: the player loses 9, the others gain 3.
    bitmapNaam naam{};
    const std::string eighteen = "ABCDEFGHIJKLMNOPQR";
    std::copy(eighteen.begin(), eighteen.end(), naam.begin());
    const auto sheet = design::drawPoints(16, totals, incoming, {1, 4, 4, 4}, game::MISERIE,
                                          {0, 0, 1, 0}, naam, 0, 1);
    EXPECT_EQ(totals, (game::puntenAr{4, 2, 91, -117}));
    EXPECT_EQ(sheet[0], totals);
    for (std::size_t r = 1; r < 15; ++r)
        EXPECT_EQ(sheet[r], incoming[r - 1]) << r;
}

// The end picture lies in the place of the top hand, clear of the final scores, names the
// winner under the sheet's rows, and waits past its pause for a key or click of its own: what is
// pressed during the pause (the Returns that ended the sheet) is dropped.
TEST_F(ScoreSheet, EndPictureWaitsForAKeyOrClickOfItsOwn) {
    struct Case {
        const char* file;
        game::puntenAr totals;
        bool byKey;
    };
    const Case cases[] = {{"winner.bmp", {52, 10, -3, 1}, true},
                          {"loser.bmp", {20, 12, 51, 30}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        bool shown = false;
        bool named = false;
        int waited = 0;
        screentest::Script script;
        script.then([&] {
            shown = showsPicture(c.file, 300, 75, 170, 18);
            named = hasDark(110, 500, 250, 512) && !hasDark(300, 490, 460, 524);
            hl::key(ENTER);
            hl::click(505, 505);
            hl::key(ENTER);
        });
        for (int i = 0; i < 3; ++i)
            script.then([&] { ++waited; });
        script.then([&] {
            if (c.byKey)
                hl::key(SPACE);
            else
                hl::click(60, 600);
        });
        design::drawFinalMap(c.file, c.totals);
        EXPECT_TRUE(shown);
        EXPECT_TRUE(named);
        EXPECT_EQ(waited, 3) << "the end picture waited for a key of its own";
        EXPECT_TRUE(script.done());
    }
}

// The first deal's sheet for a name, with the trick counts of the deal on the table beside it.
void showSheet(const std::string& name, game::puntenAr slagen, screentest::Script& script,
               const char* note = nullptr) {
    bitmapNaam naam{};
    std::copy(name.begin(), name.end(), naam.begin());
    design::drawSlagen(slagen);
    script.click(500, 505);
    game::puntenAr totals{};
    design::drawPoints(1, totals, {}, slagen, game::VRAGEN, {1, 0, 0, 0}, naam, 8, 1, note);
}

// The longest name a player can type stays inside its column: the column line and the next
// column's header are untouched.
TEST_F(ScoreSheet, LongNameKeepsToItsColumn) {
    for (const std::string name : {"WWWWWWWWWWWWWWWWWW", "ABCDEFGHIJKLMNOPQR", "ANNA"}) {
        screentest::Script script;
        bool columnClear = false, lineWhole = false, nameShown = false;
        script.then([&] {
            columnClear = !hasDark(214, 126, 246, 159);
            lineWhole = true;
            for (std::int32_t y = 125; y <= 159; ++y)
                lineWhole = lineWhole && hl::shownPixel(212, y) == 0 && hl::shownPixel(213, y) == 0;
            nameShown = hasDark(136, 130, 160, 150);
            if (name[0] == 'A' && name.size() == 18)
                hl::writePng(hl::shownFrame(), pngPath("sheet_long_name"));
        });
        showSheet(name, {9, 1, 2, 1}, script);
        EXPECT_TRUE(columnClear) << name;
        EXPECT_TRUE(lineWhole) << name;
        EXPECT_TRUE(nameShown) << name;
    }
}

// The trick counts beside the sheet stay readable with two digits: the count box drawSlagen
// wrote is still whole once the sheet is up.
TEST_F(ScoreSheet, TwoDigitTrickCountsBesideTheSheetStayReadable) {
    screentest::Script script;
    std::vector<std::uint32_t> before;
    const auto box = [] {
        std::vector<std::uint32_t> px;
        for (std::int32_t y = 473; y <= 492; ++y)
            for (std::int32_t x = 29; x <= 98; ++x)
                px.push_back(hl::shownPixel(x, y));
        return px;
    };
    game::puntenAr slagen{0, 10, 0, 3};
    design::clearScreen();
    design::drawSlagen(slagen);
    before = box();
    EXPECT_FALSE(hasDark(96, 473, 100, 492)) << "the count keeps clear of the sheet's border";
    std::size_t lost = 0;
    script.then([&] {
        const auto after = box();
        for (std::size_t i = 0; i < before.size(); ++i)
            lost += before[i] != after[i] ? 1u : 0u; // a pixel of the text or of its green
    });
    showSheet("ANNA", slagen, script);
    EXPECT_EQ(lost, 0u);
}

// The table's buttons do nothing while the sheet is up, and look it; a press on them changes
// nothing on the screen.
TEST_F(ScoreSheet, TableButtonsAreShownUnavailable) {
    screentest::Script script;
    bool saveOff = false, quitOff = false;
    platform::Image frame;
    std::size_t changed = 0;
    script.then([&] {
        saveOff = showsPicture("save_off.bmp", 90, 30, 15, 15);
        quitOff = showsPicture("quit2_off.bmp", 90, 30, 15, 60);
        frame = hl::shownFrame();
        hl::click(60, 30);
        hl::click(60, 75);
    });
    script.then([&] {
        const platform::Image& now = hl::shownFrame();
        for (std::size_t i = 0; i < now.pixels.size(); ++i)
            changed += now.pixels[i] != frame.pixels[i] ? 1u : 0u;
    });
    script.then([] {});
    showSheet("ANNA", {9, 1, 2, 1}, script);
    EXPECT_TRUE(saveOff);
    EXPECT_TRUE(quitOff);
    EXPECT_EQ(changed, 0u);
}

// A note stands at the foot of the sheet, where no column line runs through it.
TEST_F(ScoreSheet, NoteStandsAtTheFootOfTheSheet) {
    screentest::Script script;
    bool noted = false;
    script.then([&] { noted = hasDark(110, 500, 300, 515) && !hasDark(214, 490, 240, 524); });
    showSheet("ANNA", {9, 1, 2, 1}, script, "Niet opgeslagen.");
    EXPECT_TRUE(noted);
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// What the table tells a newcomer during the card play (whose turn it is, why a card may not
// be played), keys pressed before a screen showed, and the end of a game that offers the next.
#include "game/autoplay.h"
#include "game/pace.h"
#include "game/record.h"
#include "persistence/savefile.h"
#include "persistence/settings.h"
#include "screens/layout.h"
#include "tests/game/play_helpers.h"
#include "words/words.h"

#include <gtest/gtest.h>

namespace {

using namespace playtest;

constexpr std::uint32_t YELLOW = hl::toPixel(Wimdows::NOTE_YELLOW);

bool lineShown(const std::string& text, const layout::Zone& z, std::uint32_t ink) {
    return textShown(text, z.x, z.y, ink, GREEN, {4, 0, 1 << 20, true});
}

// The x of a card of the human's hand that may not be played now, or -1.
std::int32_t veiledCardX() {
    const std::uint32_t t = scripted::onTableCount();
    if (t == 0) return -1;
    std::uint32_t k = 0;
    for (std::uint32_t i = 0; i < 52; ++i) {
        if (game::playCards[i].dealed != 0) continue;
        const bool inHand = game::inHand(game::playCards[i]);
        if (inHand && !game::mayPlay(game::playCards, 0, i, 4 - t)) return scripted::handColumnX(k);
        ++k;
    }
    return -1;
}

// Whether a rectangle of the shown frame is all table green.
bool green(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    for (std::int32_t y = y0; y <= y1; ++y)
        for (std::int32_t x = x0; x <= x1; ++x)
            if (hl::shownPixel(x, y) != GREEN) return false;
    return true;
}

class TableLines : public Play {
  protected:
    void SetUp() override {
        Play::SetUp();
        setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
        settings::change(settings::TIPS, 0);
    }
    void TearDown() override {
        settings::publish(settings::defaults());
        Play::TearDown();
    }
};

// While the player is to play the line under the hand says so (while a computer player thinks
// it names him), and a trick lying complete on the table is nobody's turn; a press on a veiled
// card says which suit must be followed.
TEST_F(TableLines, TheTurnIsToldAndAVeiledCardSaysWhy) {
    Player player;
    bool ownTurnSeen = false, lineGone = false, refusedSaid = false, pressed = false;
    player.before = [&] {
        if (!tableInPlay()) return false;
        ownTurnSeen |= lineShown(words::turnLine(0), layout::TABLE_TURN, WHITE);
        // A trick on the table, shown before it goes, is nobody's turn.
        if (scripted::onTableCount() == 4) lineGone |= green(478, 621, 640, 634);
        if (pressed) {
            for (const game::colorEN suit : {game::KLAV, game::KOEK, game::SCHO, game::HART})
                refusedSaid |= lineShown(words::mustFollow(suit), layout::TABLE_HINT, YELLOW);
            if (refusedSaid) hl::closeWindow();
            return true;
        }
        // From the second trick on, when a trick has lain complete on the table.
        const std::int32_t x = scripted::playedCount() >= 4 ? veiledCardX() : -1;
        if (x < 0 || !lineShown(words::turnLine(0), layout::TABLE_TURN, WHITE)) return false;
        hl::click(x, 585);
        pressed = true;
        return true;
    };
    playUntilClosed(player);
    EXPECT_TRUE(ownTurnSeen);
    EXPECT_TRUE(lineGone);
    EXPECT_TRUE(refusedSaid);
}

// Returns pressed while a decided deal plays itself out are not taken by the score sheet that
// follows: it waits for a press of its own.
TEST_F(TableLines, KeysPressedBeforeTheSheetShowedAreNotTakenByIt) {
    settings::change(settings::AFRONDEN, 1);
    Player player;
    int sheetLooks = 0, sheets = 0, skipped = 0;
    player.before = [&] {
        const scripted::Screen s = scripted::glance();
        if (s == scripted::Screen::ScoreSheet) {
            // The player looks at the sheet a while before going on.
            if (sheetLooks++ < 4) return true;
            return false;
        }
        if (sheetLooks > 0) {
            ++sheets;
            skipped += sheetLooks < 5 ? 1 : 0;
        }
        sheetLooks = 0;
        if (tableInPlay() && !lineShown(words::turnLine(0), layout::TABLE_TURN, WHITE)) hl::key(13);
        if (sheets >= 3) hl::closeWindow();
        return false;
    };
    playUntilClosed(player);
    EXPECT_GE(sheets, 3);
    EXPECT_EQ(skipped, 0) << "a sheet went on by a key pressed before it showed";
}

// The end of a game offers a new one: its button starts it under the same name, without the
// name entry; the name entry of a game from the menu starts with the last name used.
TEST_F(TableLines, TheEndOffersANewGameUnderTheSameName) {
    Player player;
    bool endSeen = false, nameEntryAfter = false, dealtAgain = false;
    int ends = 0;
    player.before = [&] {
        const scripted::Screen s = scripted::look();
        if (s == scripted::Screen::Winner || s == scripted::Screen::Loser) {
            endSeen = true;
            if (ends++ == 6) {
                const layout::Point p = layout::END_AGAIN.middle();
                hl::click(p.x, p.y);
            }
            return true;
        }
        if (!endSeen) return false;
        nameEntryAfter |= s == scripted::Screen::NameEntry;
        if (s == scripted::Screen::Bidding) {
            dealtAgain = true;
            hl::closeWindow();
            return true;
        }
        return false;
    };
    playUntilClosed(player);
    EXPECT_TRUE(endSeen);
    EXPECT_TRUE(dealtAgain);
    EXPECT_FALSE(nameEntryAfter);
}

// The line of a decided deal stands long enough to read, at every pace: at least 1.5 s at the
// normal pace, as stretched or shortened as every shown pause, however few tricks are left.
TEST_F(TableLines, TheDecidedLineStandsLongEnoughToRead) {
    settings::change(settings::AFRONDEN, 1);
    for (const std::uint8_t pace : {std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{2}}) {
        SCOPED_TRACE("pace " + std::to_string(pace));
        settings::change(settings::SNELHEID, pace);
        const std::uint32_t least =
            game::paced(game::autoplay::DECIDED_NOTE_MS, game::chosenPace());
        Player player;
        std::uint64_t since = 0, shortest = ~std::uint64_t{0};
        int notes = 0;
        player.before = [&] {
            std::uint32_t w = 0, h = 0;
            platform::measureText(1, game::autoplay::DECIDED_NOTE, w, h);
            const layout::Point at = layout::TABLE_NOTE;
            const bool shown = tableInPlay() && textShown(game::autoplay::DECIDED_NOTE,
                                                          at.x - static_cast<std::int32_t>(w / 2),
                                                          at.y - static_cast<std::int32_t>(h / 2),
                                                          YELLOW, GREEN, {4, 0, 1 << 20, true});
            if (shown && since == 0) since = platform::nowMs();
            if (!shown && since != 0) {
                shortest = std::min(shortest, platform::nowMs() - since);
                since = 0;
                if (++notes == 3) hl::closeWindow();
            }
            return false;
        };
        playUntilClosed(player);
        ASSERT_GT(notes, 0);
        EXPECT_GE(shortest, least);
        Wimdows::KillWindow();
        openWindow();
    }
}

// The game is kept after every trick beside the save, never in it: closed mid-deal, it continues
// from its last trick; and with "Opslaan en verder spelen" a save goes back to the table.
TEST_F(TableLines, AGameClosedMidDealContinuesFromItsLastTrick) {
    Player player;
    player.before = [&] {
        if (tableInPlay() && scripted::playedCount() >= 8) hl::closeWindow();
        return false;
    };
    playUntilClosed(player);
    Wimdows::KillWindow();
    ASSERT_TRUE(fileSystem::keptExists());
    EXPECT_FALSE(fileSystem::saveExists()) << "the save file is never touched";
    fileSystem::SavedGame kept;
    std::string fault;
    ASSERT_TRUE(fileSystem::readKeptGame(kept, fault)) << fault;
    std::uint32_t keptPlayed = 0;
    for (const card& c : kept.deck)
        keptPlayed += c.played ? 1u : 0u;
    openWindow();
    Player again;
    std::uint32_t seen = 0;
    again.before = [&] {
        if (!tableInPlay()) return false;
        seen = scripted::playedCount();
        hl::closeWindow();
        return true;
    };
    {
        Seat seat(again);
        try {
            EXPECT_TRUE(game::continueKept());
        } catch (const hl::WindowClosed&) {
        }
    }
    EXPECT_GE(keptPlayed, 8u);
    EXPECT_EQ(seen, keptPlayed);
}

TEST_F(TableLines, ASaveWithTheSettingToPlayOnGoesBackToTheTable) {
    settings::change(settings::DOORSPELEN, 1);
    Player player;
    bool saved = false, backAtTable = false;
    player.before = [&] {
        if (!saved && tableInPlay() && scripted::playedCount() >= 4 &&
            lineShown(words::turnLine(0), layout::TABLE_TURN, WHITE)) {
            hl::key('S' | platform::KEY_CTRL_HELD);
            saved = true;
            return true;
        }
        if (saved && fileSystem::saveExists() && tableInPlay()) {
            backAtTable = true;
            hl::closeWindow();
        }
        return false;
    };
    playUntilClosed(player);
    EXPECT_TRUE(saved);
    EXPECT_TRUE(backAtTable);
    EXPECT_FALSE(fileSystem::keptExists()) << "the save holds the game";
}

} // namespace

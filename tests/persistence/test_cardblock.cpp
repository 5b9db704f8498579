// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/fileSystem.h"
#include "tests/persistence/workdir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using fileSystem::TextFile;
using game::card;
using game::CardAr;

// A pack in a mixed order with every owner and both flags in use.
CardAr mixedPack() {
    CardAr pack{};
    for (std::uint32_t i = 0; i < 52; ++i) {
        // 7 and 52 share no factor, so k takes each value 0 to 51 once and no card is doubled.
        // Entry 0 gets k = 3, entry 7 gets k = 0.
        const std::uint32_t k = (i * 7 + 3) % 52;
        // Owners run through 0 to 4, and the two flags meet in all four combinations: entry 0 has
        // only the first, entry 1 only the second, entry 2 neither and entry 9 both.
        pack[i] =
            card{k % 13 + 1, static_cast<game::colorEN>(k / 13), i % 5, i % 3 == 0, i % 4 == 1};
    }
    return pack;
}

// Compares place by place, so the same cards in another order count as different.
bool sameEntries(const CardAr& a, const CardAr& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].number != b[i].number || a[i].color != b[i].color || a[i].dealed != b[i].dealed ||
            a[i].played != b[i].played || a[i].throwed != b[i].throwed)
            return false;
    }
    return true;
}

// Six numbers per entry; suit is given as a card-block code.
std::string entry(int index, int number, int code, int owner, int played, int onTable) {
    // Values go out unpadded and unchecked, so the text differs from the saver's fixed columns and
    // can hold codes and flags the saver would not write.
    return std::to_string(index) + " " + std::to_string(number) + " " + std::to_string(code) + " " +
           std::to_string(owner) + " " + std::to_string(played) + " " + std::to_string(onTable) +
           "\r\n";
}

TEST(CardBlock, WritesFixedColumnsWithCrLf) {
    // The entries not set below keep rank 0. The writer puts them out all the same; it is the
    // reader that refuses such a rank.
    CardAr pack{};
    pack[0] = card{1, game::KLAV, 2, false, false};
    pack[51] = card{13, game::HART, 0, true, false};
    pack[9] = card{10, game::KOEK, 4, false, true};
    std::string out;
    fileSystem::saveCards(pack, out);
    // A line is 16 characters: columns of 2, 3, 2, 2, 2 and 2 for the six numbers, one blank, then
    // CR LF. The offsets below rest on this size, so the test stops here if it is wrong.
    ASSERT_EQ(out.size(), 52u * 16u);
    EXPECT_EQ(out.substr(0, 16), " 0  1 3 2 0 0 \r\n");
    EXPECT_EQ(out.substr(9 * 16, 16), " 9 10 1 4 0 1 \r\n");
    EXPECT_EQ(out.substr(51 * 16, 16), "51 13 0 0 1 0 \r\n");
}

TEST(CardBlock, SuitCodesAreHeartsDiamondsSpadesClubs) {
    CardAr pack{};
    const game::colorEN suits[] = {game::KLAV, game::KOEK, game::SCHO, game::HART};
    const char codes[] = {'3', '1', '2', '0'};
    for (std::size_t s = 0; s < 4; ++s)
        pack[s] = card{5, suits[s], 0, false, false};
    std::string out;
    fileSystem::saveCards(pack, out);
    // Offset 6 in a line is the suit code, after two characters of index, three of rank and one
    // blank.
    for (std::size_t s = 0; s < 4; ++s)
        EXPECT_EQ(out[s * 16 + 6], codes[s]) << "suit " << s;
}

TEST(CardBlock, RoundTripRestoresEveryEntry) {
    const CardAr pack = mixedPack();
    TextFile f;
    fileSystem::saveCards(pack, f.text);
    CardAr back{};
    std::string fault;
    ASSERT_TRUE(fileSystem::readDeck(back, f, fault)) << fault;
    EXPECT_TRUE(sameEntries(pack, back));
}

TEST(CardBlock, TwoBlocksReadOneAfterTheOther) {
    const CardAr first = mixedPack();
    CardAr second = first;
    // Owners 0, 1, 2, 3 and 4 become 3, 2, 1, 0 and 3. Every entry changes owner, so reading the
    // first block twice could not pass for the second.
    for (card& c : second)
        c.dealed = 3 - c.dealed % 4;
    TextFile f;
    fileSystem::saveCards(first, f.text);
    fileSystem::saveCards(second, f.text);
    CardAr a{}, b{};
    std::string fault;
    ASSERT_TRUE(fileSystem::readDeck(a, f, fault));
    // Works only because the first call leaves the read position just behind its own block.
    ASSERT_TRUE(fileSystem::readDeck(b, f, fault));
    EXPECT_TRUE(sameEntries(first, a));
    EXPECT_TRUE(sameEntries(second, b));
    // Nothing but separators is left, so the two reads used up both blocks.
    EXPECT_TRUE(fileSystem::skipSeparators(f));
}

// A hand-made file written with the colorEN values gets clubs and hearts swapped; any code
// other than 0, 1 or 2 reads as clubs and any flag other than 1 as not set.
TEST(CardBlock, ReaderMapsCodesAndFlagsLeniently) {
    TextFile f;
    // The entries try codes 0, 3, 7, -2, 1 and 2 in turn; entry 1 also carries the flags 2 and -1,
    // which must read as not set.
    f.text = entry(0, 1, 0, 0, 1, 1) + entry(1, 1, 3, 0, 2, -1) + entry(2, 1, 7, 0, 0, 0) +
             entry(3, 1, -2, 0, 0, 0) + entry(4, 1, 1, 0, 0, 0) + entry(5, 1, 2, 0, 0, 0);
    // A block needs all 52 entries, so the remaining 46 are plain filler.
    for (int i = 6; i < 52; ++i)
        f.text += entry(99, 2, 2, 1, 0, 0); // the index is read and ignored
    CardAr deck{};
    std::string fault;
    ASSERT_TRUE(fileSystem::readDeck(deck, f, fault)) << fault;
    EXPECT_EQ(deck[0].color, game::HART);
    EXPECT_TRUE(deck[0].played && deck[0].throwed);
    EXPECT_EQ(deck[1].color, game::KLAV);
    EXPECT_FALSE(deck[1].played || deck[1].throwed);
    EXPECT_EQ(deck[2].color, game::KLAV);
    EXPECT_EQ(deck[3].color, game::KLAV);
    EXPECT_EQ(deck[4].color, game::KOEK);
    EXPECT_EQ(deck[5].color, game::SCHO);
    // Every filler line claims index 99, yet the last one lands in place 51: the position in the
    // text decides, not the index.
    EXPECT_EQ(deck[51].number, 2u);
}

TEST(CardBlock, NumbersMaySitBetweenAnySeparators) {
    const CardAr pack = mixedPack();
    std::string plain;
    fileSystem::saveCards(pack, plain);
    // The same numbers, with every blank run and line end replaced by odd mixtures.
    const char* runs[] = {"\t", " \t  ", "\r", "\n\n", "\x1a", " \r\n\t\x1a "};
    TextFile f;
    // Separators ahead of the first number must be skipped as well.
    f.text = "\r\n\t ";
    std::size_t run = 0;
    bool inGap = false;
    for (char c : plain) {
        if (fileSystem::isSeparator(c)) {
            // A whole run of separators becomes a single replacement, taken from the six in turn;
            // inGap keeps the rest of the run from adding more.
            if (!inGap) f.text += runs[run++ % 6];
            inGap = true;
        } else {
            f.text += c;
            inGap = false;
        }
    }
    f.text += "007\x1a"; // trailing text after the block is not read
    CardAr back{};
    std::string fault;
    ASSERT_TRUE(fileSystem::readDeck(back, f, fault)) << fault;
    EXPECT_TRUE(sameEntries(pack, back));
}

TEST(CardBlock, FaultyBlockLeavesDeckUntouched) {
    const CardAr before = mixedPack();
    // The 312 numbers are 52 entries of six. One whole entry and three more numbers make 9, so the
    // text ends within entry 1. Rank and owner faults are reported for texts of a single entry, so
    // those checks come before the missing rest is noticed. The 19-digit token would fit 64 bits
    // but is refused, and is quoted by its first 16 characters.
    struct Case {
        std::string text;
        std::string fault;
    } cases[] = {
        {"", "it ends at entry 0, after 0 of its 312 numbers"},
        {entry(0, 1, 3, 0, 0, 0) + "1 2 3", "it ends at entry 1, after 9 of its 312 numbers"},
        {entry(0, 1, 3, 0, 0, 0) + "1 x5 3 0 0 0", "entry 1 holds \"x5\" where a number belongs"},
        {"0 1 3 0 0 1.0", "entry 0 holds \"1.0\" where a number belongs"},
        {"0 +1 3 0 0 0", "entry 0 holds \"+1\" where a number belongs"},
        {"0 1 3 0 0 1234567890123456789",
         "entry 0 holds \"1234567890123456...\" where a number belongs"},
        {"0 0 3 0 0 0", "entry 0 has rank 0, outside 1..13"},
        {"0 14 3 0 0 0", "entry 0 has rank 14, outside 1..13"},
        {"0 1 3 5 0 0", "entry 0 has owner 5, outside 0..4"},
        {"0 1 3 -1 0 0", "entry 0 has owner -1, outside 0..4"},
    };
    for (const Case& c : cases) {
        TextFile f;
        f.text = c.text;
        // The deck starts out filled. In the cases with a good first entry, a reader that stored
        // entries as it went would overwrite the four at place 0 with another card.
        CardAr deck = before;
        std::string fault;
        EXPECT_FALSE(fileSystem::readDeck(deck, f, fault)) << c.text;
        EXPECT_EQ(fault, c.fault);
        EXPECT_TRUE(sameEntries(deck, before));
    }
}

TEST(TextIo, NumbersAreRightAlignedAndWiderValuesWrittenInFull) {
    std::string out;
    fileSystem::writeNumber(out, 7, 3);
    fileSystem::writeNumber(out, -12, 4);
    // The width is a minimum and no blank is added, so a value that is too wide runs straight on
    // from the one before it.
    fileSystem::writeNumber(out, 12345, 2);
    fileSystem::writeLineEnd(out);
    EXPECT_EQ(out, "  7 -1212345\r\n");
}

TEST(TextIo, ReaderSplitsTokensAtBlanksControlCharactersAndLineEnds) {
    TextFile f;
    // The literal is split because the digits after \x1a would otherwise be read as part of the
    // escape.
    f.text = " -42\t\x1a"
             "0017\r\nAb";
    std::int64_t v = 0;
    ASSERT_TRUE(fileSystem::readNumber(f, v));
    EXPECT_EQ(v, -42);
    ASSERT_TRUE(fileSystem::readNumber(f, v));
    // Leading zeros do not make the number octal: 0017 reads as 17.
    EXPECT_EQ(v, 17);
    // A bad token is not consumed, so the caller can report it.
    EXPECT_FALSE(fileSystem::readNumber(f, v));
    EXPECT_EQ(fileSystem::peekToken(f), "Ab");
    // At the end of the text the token is empty, and an empty token is no number.
    f.pos = f.text.size();
    EXPECT_EQ(fileSystem::peekToken(f), "");
    EXPECT_FALSE(fileSystem::readNumber(f, v));
    TextFile minus;
    minus.text = "-";
    EXPECT_FALSE(fileSystem::readNumber(minus, v));
}

using TextFiles = vorlan_test::WorkDir;

TEST_F(TextFiles, StoredTextLoadsBackByBareName) {
    // The explicit length of 6 keeps the zero byte and the c behind it; without it the string
    // would stop at the b.
    const std::string text = std::string("a\r\nb\0c", 6);
    ASSERT_TRUE(fileSystem::storeText("f.txt", text));
    TextFile f;
    // A position left over from earlier reading must go back to 0 on loading.
    f.pos = 9;
    std::string fault;
    ASSERT_TRUE(fileSystem::loadText("f.txt", f, fault));
    EXPECT_EQ(f.text, text);
    EXPECT_EQ(f.pos, 0u);
}

TEST_F(TextFiles, LoadTellsMissingUnreadableAndTooLargeApart) {
    std::filesystem::create_directory("dir.txt");
    // One byte over the limit is refused, while the file of exactly the limit below still loads.
    ASSERT_TRUE(
        fileSystem::storeText("big.txt", std::string(fileSystem::LARGEST_TEXT_FILE + 1, ' ')));
    ASSERT_TRUE(
        fileSystem::storeText("limit.txt", std::string(fileSystem::LARGEST_TEXT_FILE, ' ')));
    const std::pair<const char*, const char*> cases[] = {
        {"none.txt", "the file does not exist"},
        {"dir.txt", "the file cannot be read"},
        {"big.txt", "the file is too large"},
    };
    for (const auto& [name, expected] : cases) {
        TextFile f;
        // A failed load must leave the text the caller already had.
        f.text = "kept";
        std::string fault;
        EXPECT_FALSE(fileSystem::loadText(name, f, fault)) << name;
        EXPECT_EQ(fault, expected);
        EXPECT_EQ(f.text, "kept");
    }
    TextFile f;
    std::string fault;
    EXPECT_TRUE(fileSystem::loadText("limit.txt", f, fault));
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/savefile.h"

#include "persistence/fileSystem.h"
#include "persistence/textio.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace fileSystem {
namespace {

using game::card;
using game::CardAr;

constexpr std::size_t NAME_BLANKS = 10;
// The auction has no upper level, so a pair that bids on can need more tricks than a deal has;
// the contract's two-character field is the limit of what is read back.
constexpr std::int64_t MOST_TRICKS_NEEDED = 99;
constexpr std::size_t STORED_NAME = 20;
// No real game comes near these totals (a deal moves at most a few hundred points); a file that
// holds more was not written by the game.
constexpr std::int64_t MOST_POINTS = 1'000'000;
// A name always keeps its terminating NUL inside the 20 characters of a bitmapNaam.
constexpr std::size_t LONGEST_NAME = 19;
// The name every save was written under by earlier versions, and the age after which a
// temporary file of a save is surely a left-over.
constexpr const char* LEGACY_TEMP_FILE = "save.txt.new";
constexpr std::chrono::minutes LEFT_OVER_AGE{10};

// ---- writing ----

// A score value that needs all four characters of its field gets a blank in front, so that it
// never touches the value before it.
void scoreValue(std::string& out, std::int32_t value) {
    if (std::to_string(value).size() >= 4) out += ' ';
    writeNumber(out, value, 4);
}

} // namespace

std::string savedText(const SavedGame& s) {
    std::string out;
    saveCards(s.deck, out);
    for (std::size_t p = 0; p < 4; ++p) {
        writeNumber(out, static_cast<std::int64_t>(p), 1);
        out += ' ';
        writeNumber(out, s.slagen[p], 2);
        writeLineEnd(out);
    }
    writeNumber(out, s.first, 1);
    writeLineEnd(out);
    saveCards(s.pile, out);
    writeNumber(out, s.gaan.mode, 2);
    writeLineEnd(out);
    writeNumber(out, s.gaan.kind, 1);
    writeLineEnd(out);
    for (std::uint32_t seat : s.gaan.player) {
        writeNumber(out, seat, 1);
        writeLineEnd(out);
    }
    writeNumber(out, s.gaan.special, 2);
    writeLineEnd(out);
    for (std::int32_t total : s.punten) {
        writeNumber(out, total, 3);
        writeLineEnd(out);
    }
    for (const game::puntenAr& row : s.tabel) {
        for (std::int32_t value : row)
            scoreValue(out, value);
        writeLineEnd(out);
    }
    out.append(s.name.data(), strnlen(s.name.data(), STORED_NAME));
    out.append(NAME_BLANKS, ' ');
    writeLineEnd(out);
    return out;
}

namespace {

// The folder of "save.txt": empty is the working directory; none when no folder may be used.
std::optional<std::string>& saveFolder() {
    static std::optional<std::string> folder{std::string()};
    return folder;
}

std::string inSaveFolder(const std::string& name) {
    if (!saveFolder()) return {};
    return saveFolder()->empty() ? name : (std::filesystem::path(*saveFolder()) / name).string();
}

// A missing folder is made with every missing folder above it, each for the player alone.
bool makeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (folder.empty() || std::filesystem::is_directory(folder, error)) return true;
    const std::filesystem::path parent = folder.parent_path();
    if (parent != folder && !makeFolder(parent)) return false;
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

// A save that was being written when its process was killed leaves its temporary file behind;
// one that old is no other copy's save in progress. The fixed name of earlier versions goes too.
void removeLeftOvers() {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path folder = saveFolder()->empty() ? fs::path(".") : fs::path(*saveFolder());
    const std::string prefix = std::string(SAVE_FILE) + ".";
    const std::string keptPrefix = std::string(KEPT_FILE) + ".";
    const auto old = fs::file_time_type::clock::now() - LEFT_OVER_AGE;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        const bool temporary =
            (name.size() == prefix.size() + 6 && name.rfind(prefix, 0) == 0) ||
            (name.size() == keptPrefix.size() + 6 && name.rfind(keptPrefix, 0) == 0);
        if (name != LEGACY_TEMP_FILE && !temporary) continue;
        std::error_code timeError;
        const auto written = fs::last_write_time(it->path(), timeError);
        if (name == LEGACY_TEMP_FILE || (!timeError && written < old))
            fs::remove(it->path(), timeError);
    }
}

// ---- reading ----

// The file being read and whether any number so far was missing or out of its range.
struct Reader {
    TextFile& f;
    bool failed = false;
};

// Reads the next number, which must lie in lo..hi; any other token, or none, fails the read and
// gives lo, so that nothing out of range is ever handed on.
std::int64_t number(Reader& r, std::int64_t lo, std::int64_t hi) {
    std::int64_t value = lo;
    if (r.failed || !readNumber(r.f, value) || value < lo || value > hi) {
        r.failed = true;
        return lo;
    }
    return value;
}

// A card block whose every field lies in its range: the block reader itself takes any suit code
// above 2 as clubs and any flag but 1 as not set, which a save file never holds.
bool readBlock(TextFile& f, CardAr& deck) {
    const std::size_t start = f.pos;
    Reader r{f};
    for (std::size_t i = 0; i < deck.size(); ++i) {
        number(r, 0, 51);
        number(r, 1, 13);
        number(r, 0, 3);
        number(r, 0, 4);
        number(r, 0, 1);
        number(r, 0, 1);
    }
    if (r.failed) return false;
    f.pos = start;
    std::string fault;
    return readDeck(deck, f, fault);
}

// After the last number of line 135 only blanks may follow on that line; the next line is the
// name followed by the ten blanks the writer added, which are dropped again.
bool readName(const TextFile& f, game::bitmapNaam& name) {
    const std::string& t = f.text;
    std::size_t pos = f.pos;
    while (pos < t.size() && t[pos] != '\n') {
        if (!isSeparator(t[pos])) return false;
        ++pos;
    }
    // The name line must be there, even when it is empty.
    if (pos == t.size() || pos + 1 == t.size()) return false;
    ++pos;
    std::size_t end = pos;
    while (end < t.size() && t[end] != '\r' && t[end] != '\n' && t[end] != '\x1a')
        ++end;
    std::size_t blanks = 0;
    while (blanks < NAME_BLANKS && end > pos && t[end - 1] == ' ') {
        --end;
        ++blanks;
    }
    name.fill('\0');
    const std::size_t length = std::min(end - pos, LONGEST_NAME);
    std::copy_n(t.begin() + static_cast<std::ptrdiff_t>(pos), length, name.begin());
    return true;
}

bool readAll(TextFile& f, SavedGame& s, std::string& fault) {
    fault = "the pack is short or holds a number out of its range";
    if (!readBlock(f, s.deck)) return false;
    Reader r{f};
    for (std::size_t p = 0; p < 4; ++p) {
        number(r, 0, 3);
        s.slagen[p] = static_cast<std::int32_t>(number(r, 0, 13));
    }
    s.first = static_cast<std::uint32_t>(number(r, 0, 3));
    fault = "a trick count or the leader is missing or out of range";
    if (r.failed) return false;
    fault = "the pile is short or holds a number out of its range";
    if (!readBlock(f, s.pile)) return false;
    s.gaan.mode = static_cast<game::modesEN>(number(r, game::VRAGEN, game::SOLOSLIM));
    s.gaan.kind = static_cast<game::colorEN>(number(r, game::KLAV, game::HART));
    s.gaan.player[0] = static_cast<std::uint32_t>(number(r, 0, 3));
    for (std::size_t k = 1; k < 4; ++k)
        s.gaan.player[k] = static_cast<std::uint32_t>(number(r, 0, game::NOPLAYER));
    s.gaan.special = static_cast<std::int32_t>(number(r, 0, MOST_TRICKS_NEEDED));
    for (std::int32_t& total : s.punten)
        total = static_cast<std::int32_t>(number(r, -MOST_POINTS, MOST_POINTS));
    for (game::puntenAr& row : s.tabel)
        for (std::int32_t& value : row)
            value = static_cast<std::int32_t>(number(r, -MOST_POINTS, MOST_POINTS));
    fault = "the contract, the totals or the score sheet is short or out of range";
    if (r.failed) return false;
    fault = "the name line is missing or follows other text";
    return readName(f, s.name);
}

// ---- checking what was read against the rules of a deal in progress ----

bool sameCard(const card& a, const card& b) {
    return a.number == b.number && a.color == b.color;
}

// The contract names each seat at most once.
bool contractFits(const game::choice& gaan) {
    std::array<bool, 4> named{};
    for (std::uint32_t seat : gaan.player) {
        if (seat == game::NOPLAYER) continue;
        if (named[seat]) return false;
        named[seat] = true;
    }
    return true;
}

// The whole pack, none of it lying on the table (a save takes the interrupted trick back into
// the hands).
bool savedPackFits(const CardAr& deck, std::string& fault) {
    if (!packFits(deck, fault)) return false;
    if (std::any_of(deck.begin(), deck.end(), [](const card& c) { return c.throwed; })) {
        fault = "a card of the pack lies on the table";
        return false;
    }
    return true;
}

// The tricks taken, the cards gone from the hands and the start of the pile tell the same story:
// every seat has given one card to each trick (and one more thrown away in a misery deal), and
// the pile holds exactly the cards gone, each once and with its owner.
bool dealFits(const SavedGame& s) {
    const bool misery = s.gaan.mode == game::MISERIE;
    std::int32_t tricks = 0;
    for (std::int32_t n : s.slagen)
        tricks += n;
    if (tricks >= (misery ? 12 : 13)) return false;
    const std::int32_t goneEach = tricks + (misery ? 1 : 0);
    std::array<std::int32_t, 4> gone{};
    for (const card& c : s.deck)
        gone[c.dealed] += c.played ? 1 : 0;
    if (std::any_of(gone.begin(), gone.end(), [&](std::int32_t n) { return n != goneEach; }))
        return false;

    const std::size_t gathered = static_cast<std::size_t>(4 * goneEach);
    std::array<bool, 52> matched{};
    for (std::size_t k = 0; k < gathered; ++k) {
        const card& entry = s.pile[k];
        bool found = false;
        for (std::size_t i = 0; i < s.deck.size() && !found; ++i) {
            const card& c = s.deck[i];
            if (!matched[i] && c.played && sameCard(c, entry) && c.dealed == entry.dealed) {
                matched[i] = true;
                found = true;
            }
        }
        if (!found) return false;
    }
    return true;
}

// Reads a saved game from its text with every check of a load.
bool readText(TextFile& f, SavedGame& read, std::string& fault) {
    if (!readAll(f, read, fault)) return false;
    if (!contractFits(read.gaan)) {
        fault = "the contract names a seat twice";
        return false;
    }
    if (!savedPackFits(read.deck, fault)) return false;
    if (!dealFits(read)) {
        fault = "the tricks taken, the cards gone and the pile do not agree";
        return false;
    }
    return true;
}

} // namespace

void useSaveFolder(std::string folder) {
    saveFolder() = std::move(folder);
}

void useNoSaveFolder() {
    saveFolder().reset();
}

std::string savePath() {
    return inSaveFolder(SAVE_FILE);
}

bool prepareSave() {
    if (!saveFolder() || !makeFolder(*saveFolder())) return false;
    removeLeftOvers();
    return true;
}

namespace {

bool writeGameTo(const std::string& path, const SavedGame& s) {
    if (!saveFolder()) return false;
    // What the reader would refuse is never written: such a save could not be loaded again.
    TextFile check{savedText(s)};
    SavedGame back;
    std::string fault;
    if (!readText(check, back, fault)) return false;
    return replaceFile(path, check.text);
}

bool readGameFrom(const std::string& path, SavedGame& s, std::string& fault) {
    TextFile f;
    SavedGame read;
    if (!saveFolder()) {
        fault = "no folder for the save was found";
        return false;
    }
    if (!loadText(path.c_str(), f, fault) || !readText(f, read, fault)) return false;
    s = read;
    return true;
}

} // namespace

bool writeSavedGame(const SavedGame& s) {
    return writeGameTo(savePath(), s);
}

bool readSavedGame(SavedGame& s, std::string& fault) {
    return readGameFrom(savePath(), s, fault);
}

std::string keptPath() {
    return inSaveFolder(KEPT_FILE);
}

bool writeKeptGame(const SavedGame& s) {
    return makeFolder(saveFolder().value_or(std::string())) && writeGameTo(keptPath(), s);
}

bool readKeptGame(SavedGame& s, std::string& fault) {
    return readGameFrom(keptPath(), s, fault);
}

bool keptExists() {
    std::error_code error;
    return saveFolder() && std::filesystem::is_regular_file(keptPath(), error);
}

void dropKeptGame() {
    std::error_code error;
    if (saveFolder()) std::filesystem::remove(keptPath(), error);
}

bool writeInFile(game::CardAr deck, game::CardAr deckPlayed, game::puntenAr slagen,
                 std::uint32_t first, game::choice gaan, const char* name, game::puntenAr punten,
                 game::bijhoudenpuntenAR puntenTabel) {
    SavedGame s{deck, deckPlayed, slagen, first, gaan, {}, punten, puntenTabel};
    if (name != nullptr) std::copy_n(name, strnlen(name, STORED_NAME), s.name.begin());
    return writeSavedGame(s);
}

bool readFromFile(game::CardAr& deck, game::CardAr& savedDeck, game::puntenAr& slagen,
                  std::uint32_t& first, game::choice& gaan, game::bitmapNaam& name,
                  game::puntenAr& punten, game::bijhoudenpuntenAR& puntenTabel) {
    SavedGame s;
    std::string fault;
    if (!readSavedGame(s, fault)) return false;
    deck = s.deck;
    savedDeck = s.pile;
    slagen = s.slagen;
    first = s.first;
    gaan = s.gaan;
    name = s.name;
    punten = s.punten;
    puntenTabel = s.tabel;
    return true;
}

bool saveExists() {
    std::error_code error;
    return saveFolder() && std::filesystem::exists(savePath(), error);
}

} // namespace fileSystem

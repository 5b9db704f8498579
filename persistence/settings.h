// SPDX-License-Identifier: GPL-3.0-or-later
// The player's settings: one table declares each of them (its key and values in the file, its
// default, its line on the settings page); the file's reader and writer and the settings page are
// driven by it, and the game reads the one record of values published here. The file is
// ${XDG_CONFIG_HOME:-~/.config}/vorlan/settings.txt, one "key value" line per setting.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace settings {

// Every setting, in the order of the settings page and of the file.
enum Id : std::uint8_t {
    TEGENSPELERS, // the computer seats are the strong players
    SNELHEID,     // the pace of the shown pauses, in the order of game::Pace
    ENIGEKAART,   // the human's only playable card is played for them
    AFRONDEN,     // a deal whose points are fixed is played out quickly
    TIPS,         // the coach may give advice
    ECHTEPUNTEN,  // real (zero-sum) points, also switched on the last rules page
    KAARTEN,      // the four-colour deck
    COUNT
};

inline constexpr std::size_t MOST_VALUES = 4;
using Words = std::array<const char*, MOST_VALUES>;

// One setting: its value is a number 0 .. count - 1, written in the file as words[value] and
// shown on the page as shown[value]; a press on the page walks the values in the order walk.
struct Row {
    Id id;
    const char* key;
    std::uint8_t count;
    Words words;
    std::uint8_t byDefault;
    const char* label;
    Words shown;
    std::array<std::uint8_t, MOST_VALUES> walk;
};

// The defaults are the game as it always played: built-in opponents at the normal pace, nothing
// played automatically, the two-colour deck; the coach's advice is on until the player turns it
// off, so its line lists "aan" first.
inline constexpr std::array<Row, COUNT> TABLE{{
    {TEGENSPELERS, "sterkespelers", 2, {"0", "1"}, 0, "Tegenspelers", {"gewoon", "sterk"}, {0, 1}},
    {SNELHEID,
     "snelheid",
     3,
     {"rustig", "normaal", "snel"},
     1,
     "Snelheid",
     {"rustig", "normaal", "snel"},
     {0, 1, 2}},
    {ENIGEKAART, "enigekaart", 2, {"0", "1"}, 0, "Enige kaart vanzelf", {"uit", "aan"}, {0, 1}},
    {AFRONDEN, "afronden", 2, {"0", "1"}, 0, "Uitgemaakt spel afronden", {"uit", "aan"}, {0, 1}},
    {TIPS, "tips", 2, {"0", "1"}, 1, "Tips", {"uit", "aan"}, {1, 0}},
    {ECHTEPUNTEN, "echtepunten", 2, {"0", "1"}, 0, "Echte punten", {"uit", "aan"}, {0, 1}},
    {KAARTEN,
     "kaarten",
     2,
     {"gewoon", "vierkleuren"},
     0,
     "Kaarten",
     {"gewoon", "vier kleuren"},
     {0, 1}},
}};

// The value of every setting, indexed by Id.
using Values = std::array<std::uint8_t, COUNT>;

constexpr Values defaults() {
    Values v{};
    for (const Row& r : TABLE)
        v[r.id] = r.byDefault;
    return v;
}

// The settings a file's text holds. A file that only has some of the lines (as the first
// programs wrote, with the strong switch alone) keeps the defaults for the others; a line it
// does not know is passed over; a known key with a value it may not have, a key given twice or
// a line that is not one key and one value makes the whole text damaged: the defaults.
Values parse(std::string_view text);

// The text of the settings file, every setting on its own line.
std::string format(const Values& values);

// The settings file's path; empty when no absolute config folder can be found.
std::string path();

// A settings file is a few lines; anything longer was not written by the game.
inline constexpr std::size_t LARGEST_SETTINGS_FILE = 4096;

// The settings in the file. Only a regular file of at most LARGEST_SETTINGS_FILE bytes is read,
// without waiting; a missing, damaged, oversized or special file gives the defaults.
Values read(const std::string& path);

// Writes the settings to a temporary file of its own beside path, flushes it to disk and renames
// it over path, so that the file is always either the old one or the new one whole; makes the
// folder when it is missing. False when the settings could not be kept.
bool write(const std::string& path, const Values& values);

// The settings the game plays by, published in this one place; any thread may read them.
Values now();
std::uint8_t value(Id id);
// A setting of two values is on at 1.
bool on(Id id);
void publish(const Values& values);
void change(Id id, std::uint8_t value);

} // namespace settings

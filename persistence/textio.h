// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing the game's text files: numbers right-aligned in fields, lines ending in
// CR LF, and a reader that takes numbers as tokens between runs of blanks, tabs, CR, LF or
// Ctrl-Z. Files are read and written whole, by bare name in the working directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fileSystem {

// A text file read into memory, with the position of the next character to read.
struct TextFile {
    std::string text;
    std::size_t pos = 0;
};

// Largest file the game reads; its own files are a few kilobytes.
inline constexpr std::size_t LARGEST_TEXT_FILE = 1 << 20;

// Reads the named file whole into text, at most limit bytes. Only a regular file is read, and it
// is opened without waiting, so that a pipe, a device or a link to one never blocks or floods
// the game. On failure text is left as it was and fault says why: "the file does not exist",
// "the file cannot be read" (also anything but a regular file) or "the file is too large".
bool readRegularFile(const char* name, std::size_t limit, std::string& text, std::string& fault);

// readRegularFile into f (position 0), up to LARGEST_TEXT_FILE.
bool loadText(const char* name, TextFile& f, std::string& fault);

// Writes text as the whole new content of the named file; false when any step failed.
bool storeText(const char* name, std::string_view text);

// Puts text in the place of the file at path so that the file is always either the old one or
// the new one whole: the text goes to a temporary file of a name no other writer uses, in the
// same folder, reaches the disk, and only then is renamed over path. False when any step
// failed; the temporary file is then gone and path is as it was.
bool replaceFile(const std::string& path, std::string_view text);
// Writes the whole text to the open file, going on after a signal; false on a failed write.
bool writeAll(int fd, std::string_view text);

bool isSeparator(char c);

// Moves past any blanks, tabs, CR, LF and Ctrl-Z; true when nothing else is left.
bool skipSeparators(TextFile& f);

// The next token (after any separators), without moving past it; empty at the end.
std::string_view peekToken(TextFile& f);

// Reads the next token as a decimal number (an optional minus sign and up to 18 digits).
// False when no token is left or the token is not such a number; the position then stays at the
// start of that token.
bool readNumber(TextFile& f, std::int64_t& value);

// Appends value in decimal, right-aligned in a field of width characters filled with blanks on
// the left; a wider value is written in full.
void writeNumber(std::string& out, std::int64_t value, std::size_t width);

// Appends the line end of every text file of the game, CR LF.
void writeLineEnd(std::string& out);

} // namespace fileSystem

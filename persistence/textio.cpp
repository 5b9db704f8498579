// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/textio.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fileSystem {
namespace {

// Eighteen digits give at most 999999999999999999, which fits in 64 signed bits, so readNumber
// cannot overflow.
constexpr std::size_t LONGEST_NUMBER = 18;

// Reads what is left of fd, stopping once more than limit bytes came.
bool readAtMost(int fd, std::size_t limit, std::string& text) {
    char chunk[4096];
    // The text may end up to one chunk above the limit; that surplus is how the caller tells a
    // file that is too large from one of exactly limit bytes.
    while (text.size() <= limit) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got == 0) return true;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        text.append(chunk, static_cast<std::size_t>(got));
    }
    return true;
}

// The rename itself is made durable too.
void syncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the working directory.
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    // By now the new file is in place, so a failure here is not reported.
    if (dir < 0) return;
    ::fsync(dir);
    ::close(dir);
}

} // namespace

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t done = ::write(fd, text.data(), text.size());
        if (done < 0 && errno == EINTR) continue;
        // Zero counts as a failure, since trying again without progress could loop forever.
        if (done <= 0) return false;
        // A write may take only part of the text; the next round goes on with the rest.
        text.remove_prefix(static_cast<std::size_t>(done));
    }
    return true;
}

bool readRegularFile(const char* name, std::size_t limit, std::string& text, std::string& fault) {
    // Without O_NONBLOCK, opening a pipe waits for a writer; a regular file reads as always.
    const int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        fault = errno == ENOENT ? "the file does not exist" : "the file cannot be read";
        return false;
    }
    struct stat info {};
    std::string read;
    // The check is made on the open descriptor, so it holds for the very file that is read even if
    // the name is given to another meanwhile.
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const bool ok = regular && readAtMost(fd, limit, read);
    ::close(fd);
    if (!ok) {
        fault = "the file cannot be read";
        return false;
    }
    if (read.size() > limit) {
        fault = "the file is too large";
        return false;
    }
    // The caller's text changes only here, after every check has passed.
    text = std::move(read);
    return true;
}

bool loadText(const char* name, TextFile& f, std::string& fault) {
    std::string text;
    if (!readRegularFile(name, LARGEST_TEXT_FILE, text, fault)) return false;
    f.text = std::move(text);
    f.pos = 0;
    return true;
}

bool replaceFile(const std::string& path, std::string_view text) {
    const std::filesystem::path target(path);
    // The temporary file lies in the target's own folder, so the rename stays within one file
    // system and swaps the files in one step. mkstemp fills in the six X's with a name not yet in
    // use.
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return false;
    bool ok = writeAll(fd, text);
    // The call stands before "&& ok" here and at the close, so both run even after a failed write
    // and the descriptor is always released.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    // Only a complete and flushed file is renamed; after any failure the old file at path is still
    // there.
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        std::remove(temporary.c_str());
        return false;
    }
    syncFolder(target.parent_path());
    return true;
}

// Writes straight into the named file, which opening empties first; unlike with replaceFile, the
// old content is gone even when the write fails.
bool storeText(const char* name, std::string_view text) {
    std::FILE* file = std::fopen(name, "wb");
    if (file == nullptr) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Buffered bytes may reach the file only at the close, so its result counts too.
    ok = std::fclose(file) == 0 && ok;
    return ok;
}

bool isSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\x1a';
}

// True when nothing but separators was left.
bool skipSeparators(TextFile& f) {
    while (f.pos < f.text.size() && isSeparator(f.text[f.pos]))
        ++f.pos;
    return f.pos >= f.text.size();
}

// Moves past separators but not past the token, which is empty at the end of the text. The view
// points into f.text and holds only while that is unchanged.
std::string_view peekToken(TextFile& f) {
    skipSeparators(f);
    std::size_t end = f.pos;
    while (end < f.text.size() && !isSeparator(f.text[end]))
        ++end;
    return std::string_view(f.text).substr(f.pos, end - f.pos);
}

bool readNumber(TextFile& f, std::int64_t& value) {
    const std::string_view token = peekToken(f);
    std::size_t i = 0;
    const bool negative = !token.empty() && token[0] == '-';
    if (negative) ++i;
    // Refuses an empty token and a lone "-".
    if (i == token.size() || token.size() - i > LONGEST_NUMBER) return false;
    std::int64_t result = 0;
    for (; i < token.size(); ++i) {
        if (token[i] < '0' || token[i] > '9') return false;
        result = result * 10 + (token[i] - '0');
    }
    value = negative ? -result : result;
    // Only a valid number is consumed; after a failure the position is at the start of the refused
    // token and value is unchanged.
    f.pos += token.size();
    return true;
}

// The width is a minimum: in width 3, 7 becomes two blanks and "7", while 1234 is written whole.
void writeNumber(std::string& out, std::int64_t value, std::size_t width) {
    const std::string digits = std::to_string(value);
    if (digits.size() < width) out.append(width - digits.size(), ' ');
    out += digits;
}

void writeLineEnd(std::string& out) {
    out += "\r\n";
}

} // namespace fileSystem

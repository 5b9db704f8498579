// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/blocks.h"

#include "persistence/textio.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fileSystem {
namespace {

// No block the game writes comes near this; a longer one is damage, and holding it would let a
// forged file fill the memory.
constexpr std::size_t MOST_BLOCK = 64 * 1024;
// The file is read this much at a time.
constexpr std::size_t PIECE = 1 << 20;
// Enough of the start of a file to hold any first line the game writes.
constexpr std::size_t OPENING_BYTES = 64;
// How long an append waits for another copy's append to end before it gives up.
constexpr auto LOCK_WAIT = std::chrono::seconds(5);
constexpr auto LOCK_POLL = std::chrono::milliseconds(5);

std::string versionLine(const BlockFile& kind) {
    return std::string(kind.header) + ' ' + std::to_string(kind.version);
}

bool isHeader(std::string_view line, std::string_view header) {
    if (line.size() <= header.size() + 1 || line.substr(0, header.size()) != header ||
        line[header.size()] != ' ')
        return false;
    const std::string_view number = line.substr(header.size() + 1);
    std::uint32_t version = 0;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), version);
    return error == std::errc{} && end == number.data() + number.size() && version >= 1;
}

// The first line of a file, ended or not.
Opening openingOfLine(std::string_view line, bool ended, const BlockFile& kind) {
    if (!line.empty() && line.back() == '\r' && ended) line.remove_suffix(1);
    if (!ended && versionLine(kind).rfind(line, 0) == 0)
        return line.empty() ? Opening::EMPTY : Opening::TORN;
    return isHeader(line, kind.header) ? Opening::OWN : Opening::FOREIGN;
}

// Up to count bytes of the file from offset on.
std::string readAt(int fd, std::uint64_t offset, std::size_t count) {
    std::string text(count, '\0');
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n =
            ::pread(fd, text.data() + got, count - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    return text;
}

// Lines in, blocks out: the one reading of a file of blocks, whether it comes whole or in pieces.
class Splitter {
  public:
    Splitter(const BlockFile& kind, StartsBlock starts, const TakeBlock& take, std::uint64_t at)
        : kind_(kind), starts_(starts), take_(take), offset_(at), resume_(at) {}

    // Reading starts inside the file, past its first line: what comes before the first block's
    // start is the end of a block that is not read, and a line cut by the start is no line.
    void startInside(bool atLineStart) {
        opening_ = Opening::OWN;
        waiting_ = true;
        cutLine_ = !atLineStart;
    }

    void feed(std::string_view piece) {
        while (!piece.empty() && opening_ != Opening::FOREIGN) {
            const std::size_t end = piece.find('\n');
            if (end == std::string_view::npos) {
                partial_.append(piece);
                offset_ += piece.size();
                return;
            }
            offset_ += end + 1;
            if (partial_.empty()) {
                line(piece.substr(0, end), true);
            } else {
                partial_.append(piece.substr(0, end));
                line(partial_, true);
                partial_.clear();
            }
            piece.remove_prefix(end + 1);
        }
    }

    Blocks finish() {
        if (opening_ != Opening::FOREIGN && (!partial_.empty() || headerDue()))
            line(partial_, false);
        if (inBlock_ && !dropping_) ++blocks_.skipped;
        cut_ = inBlock_ ? 1 : 0;
        blocks_.missing = opening_ == Opening::EMPTY || opening_ == Opening::TORN;
        blocks_.foreign = opening_ == Opening::FOREIGN;
        return blocks_;
    }

    std::uint64_t resume() const { return resume_; }
    std::uint32_t cut() const { return cut_; }
    bool foreign() const { return opening_ == Opening::FOREIGN; }

  private:
    bool headerDue() const { return opening_ == Opening::EMPTY; }

    void line(std::string_view l, bool ended) {
        if (headerDue()) {
            opening_ = openingOfLine(l, ended, kind_);
            if (opening_ == Opening::OWN) resume_ = offset_;
            return;
        }
        if (cutLine_) {
            cutLine_ = false;
            return;
        }
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        if (l.empty()) return;
        const bool first = starts_(l);
        if (waiting_ && !first) return;
        waiting_ = false;
        if (first) {
            if (inBlock_ && !dropping_) ++blocks_.skipped; // cut off by the next block
            clear();
        }
        if (l == "end") {
            if (!inBlock_)
                ++blocks_.skipped; // an end with no block
            else if (!dropping_ && !take_(views()))
                ++blocks_.skipped;
            clear();
            resume_ = offset_;
            return;
        }
        inBlock_ = true;
        if (dropping_) return;
        text_.append(l);
        text_.push_back('\n');
        if (text_.size() > MOST_BLOCK) {
            ++blocks_.skipped;
            dropping_ = true;
            text_.clear();
        }
    }

    std::vector<std::string_view> views() {
        lines_.clear();
        std::string_view rest = text_;
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            lines_.push_back(rest.substr(0, end));
            rest.remove_prefix(end + 1);
        }
        return lines_;
    }

    void clear() {
        text_.clear();
        inBlock_ = false;
        dropping_ = false;
    }

    const BlockFile& kind_;
    StartsBlock starts_;
    const TakeBlock& take_;
    Opening opening_ = Opening::EMPTY;
    bool waiting_ = false;  // for the first block's start
    bool cutLine_ = false;  // the first line fed is the end of a line
    bool inBlock_ = false;  // lines of a block came since the last end
    bool dropping_ = false; // the block under way is too long and already counted
    std::string partial_;   // a line whose end has not come yet
    std::string text_;      // the lines of the block under way, each ending in a line end
    std::vector<std::string_view> lines_;
    std::uint64_t offset_; // in the file, of the next byte fed
    std::uint64_t resume_; // just after the last line that ended a block
    std::uint32_t cut_ = 0;
    Blocks blocks_;
};

// The file opened for reading without following a link; -1 when it cannot be, with foreign or
// missing set to say why.
int openToRead(const std::string& path, Blocks& b, struct stat& st) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
        b.missing = errno == ENOENT;
        b.foreign = !b.missing;
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        b.foreign = true;
        return -1;
    }
    return fd;
}

void feedFrom(int fd, std::uint64_t from, std::uint64_t size, Splitter& s,
              const std::atomic<bool>* stop = nullptr) {
    while (from < size && !s.foreign() && (stop == nullptr || !stop->load())) {
        const std::string piece =
            readAt(fd, from, static_cast<std::size_t>(std::min<std::uint64_t>(PIECE, size - from)));
        if (piece.empty()) return;
        s.feed(piece);
        from += piece.size();
    }
}

bool makeFolderOf(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (folder.empty() || std::filesystem::is_directory(folder, error)) return true;
    std::filesystem::create_directories(folder, error);
    if (error) return false;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    return true;
}

// The file's lock, shared by every copy of the game; a file system without locks goes without.
bool lock(int fd) {
    const auto until = std::chrono::steady_clock::now() + LOCK_WAIT;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return errno == ENOLCK || errno == EOPNOTSUPP;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(LOCK_POLL);
    }
}

// The block's text as it goes on the end of a file of that opening and size.
std::string appended(Opening opening, std::uint64_t size, const BlockFile& kind,
                     std::string_view block) {
    std::string text;
    if (opening != Opening::OWN) {
        // The first line, or the rest of one that a failed first write left unfinished.
        text = versionLine(kind).substr(static_cast<std::size_t>(size)) + '\n';
    }
    // A blank line first: a block cut short by an earlier failure then ends where the next block
    // begins, and only that block is lost.
    text += '\n';
    text += block;
    return text;
}

} // namespace

Opening openingOf(std::string_view start, const BlockFile& kind) {
    const std::size_t end = start.find('\n');
    return openingOfLine(start.substr(0, end), end != std::string_view::npos, kind);
}

Blocks splitBlocks(std::string_view text, const BlockFile& kind, StartsBlock starts,
                   const TakeBlock& take) {
    Splitter s(kind, starts, take, 0);
    s.feed(text);
    return s.finish();
}

Blocks readNewest(const std::string& path, const BlockFile& kind, StartsBlock starts,
                  const TakeBlock& take) {
    Blocks b;
    struct stat st {};
    const int fd = openToRead(path, b, st);
    if (fd < 0) return b;
    const auto size = static_cast<std::uint64_t>(st.st_size);
    const std::uint64_t from = size > kind.largest ? size - kind.largest : 0;
    Splitter s(kind, starts, take, from);
    if (from > 0) {
        const Opening o = openingOf(readAt(fd, 0, OPENING_BYTES), kind);
        if (o != Opening::OWN) {
            ::close(fd);
            b.foreign = true;
            return b;
        }
        s.startInside(readAt(fd, from - 1, 1) == "\n");
    }
    feedFrom(fd, from, size, s);
    ::close(fd);
    return s.finish();
}

bool readsOn(const std::string& path, const Reading& at) {
    struct stat st {};
    return at.from > 0 && ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           st.st_ino == at.file && static_cast<std::uint64_t>(st.st_size) >= at.from;
}

Blocks readOn(const std::string& path, const BlockFile& kind, StartsBlock starts,
              const TakeBlock& take, Reading& at, const std::atomic<bool>* stop) {
    Blocks b;
    struct stat st {};
    const int fd = openToRead(path, b, st);
    if (fd < 0) return b;
    const auto size = static_cast<std::uint64_t>(st.st_size);
    if (at.from > 0 && (st.st_ino != at.file || size < at.from)) {
        ::close(fd);
        return b;
    }
    Splitter s(kind, starts, take, at.from);
    if (at.from > 0) s.startInside(true);
    feedFrom(fd, at.from, size, s, stop);
    ::close(fd);
    b = s.finish();
    at = {st.st_ino, s.resume(), s.cut()};
    return b;
}

bool appendTo(const std::string& path, const BlockFile& kind, std::string_view block) {
    if (!makeFolderOf(path)) return false;
    const int fd = ::open(path.c_str(),
                          O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = lock(fd) && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const Opening opening = ok ? openingOf(readAt(fd, 0, OPENING_BYTES), kind) : Opening::FOREIGN;
    ok = opening != Opening::FOREIGN;
    if (ok) {
        const std::string text =
            appended(opening, static_cast<std::uint64_t>(st.st_size), kind, block);
        ok = writeAll(fd, text) && ::fsync(fd) == 0;
        // Under the lock nobody else appended since: what lies past the old end is this
        // append's alone, and taking it back leaves every other block whole.
        if (!ok && ::ftruncate(fd, st.st_size) == 0) ::fsync(fd);
    }
    return ::close(fd) == 0 && ok;
}

} // namespace fileSystem

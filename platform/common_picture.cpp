// SPDX-License-Identifier: GPL-3.0-or-later
// The picture loader: the file is read, checked, decoded and scaled to the requested size; small
// pictures are kept decoded and refused files are remembered, each for the unchanged file.
#include "platform/common.h"
#include "platform/datafiles.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace platform::common {

namespace {

// A file as it is now: a file rewritten, replaced or touched is another file.
struct Identity {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    timespec ctime{};

    explicit Identity(const struct stat& st)
        : dev(st.st_dev), ino(st.st_ino), size(st.st_size), mtime(st.st_mtim), ctime(st.st_ctim) {}

    bool sameFile(const Identity& o) const { return dev == o.dev && ino == o.ino; }
    bool operator==(const Identity& o) const {
        return sameFile(o) && size == o.size && sameTime(mtime, o.mtime) &&
               sameTime(ctime, o.ctime);
    }

  private:
    static bool sameTime(const timespec& a, const timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    }
};

// The cards and buttons are loaded again at every redraw of the table: small pictures are kept
// once decoded and scaled, and a file that could not be read is not read again, as long as it
// is still the same file, unchanged.
class PictureCache {
  public:
    // At scale 1; a device scale s allows s * s times as much, the same pictures.
    static constexpr std::uint64_t MOST_PIXELS = 64 * 64 * 4; // one picture at most
    static constexpr std::uint64_t ALL_PIXELS = 512 * 1024;   // 2 MB in all
    static constexpr std::size_t MOST_REFUSED = 64;

    bool find(const Identity& id, std::uint32_t width, std::uint32_t height, Image& out) {
        std::lock_guard lock(m_);
        for (const Entry& e : entries_) {
            if (e.id == id && e.picture.width == width && e.picture.height == height) {
                out = e.picture;
                return true;
            }
        }
        return false;
    }

    void keep(const Identity& id, const Image& picture, std::uint32_t scale) {
        const std::uint64_t pixels = std::uint64_t{picture.width} * picture.height;
        const std::uint64_t area = std::uint64_t{scale} * scale;
        if (pixels > MOST_PIXELS * area) return;
        std::lock_guard lock(m_);
        // A file changed in place leaves its old entry behind; dropping it keeps the cache small.
        std::erase_if(entries_, [&](const Entry& e) {
            return e.id.sameFile(id) && e.picture.width == picture.width &&
                   e.picture.height == picture.height;
        });
        if (total_ + pixels > ALL_PIXELS * area) {
            entries_.clear();
            total_ = 0;
        }
        entries_.push_back({id, picture});
        total_ += pixels;
    }

    bool refused(const Identity& id) {
        std::lock_guard lock(m_);
        return std::find(refused_.begin(), refused_.end(), id) != refused_.end();
    }

    void refuse(const Identity& id) {
        std::lock_guard lock(m_);
        std::erase_if(refused_, [&](const Identity& r) { return r.sameFile(id); });
        if (refused_.size() >= MOST_REFUSED) refused_.erase(refused_.begin());
        refused_.push_back(id);
    }

  private:
    struct Entry {
        Identity id;
        Image picture;
    };

    std::mutex m_;
    std::vector<Entry> entries_;
    std::uint64_t total_ = 0;
    std::vector<Identity> refused_;
};

PictureCache& pictureCache() {
    static PictureCache& cache = *new PictureCache; // used until the very end of the program
    return cache;
}

// A picture file, read once and kept while it stays unchanged, refused for good while it
// stays unchanged, or missing.
enum class Read { Loaded, Refused, Missing };

Read loadChecked(const char* file, bool png, std::uint32_t width, std::uint32_t height,
                 std::uint32_t scale, Image& out) {
    struct stat st {};
    if (::stat(file, &st) != 0 || !S_ISREG(st.st_mode)) return Read::Missing;
    const Identity id(st);
    if (pictureCache().find(id, width, height, out)) return Read::Loaded;
    if (pictureCache().refused(id)) return Read::Refused;
    Image picture;
    if (!(png ? decodePng(file, picture)
              : decodeBmp(file, static_cast<std::uint64_t>(st.st_size), picture))) {
        pictureCache().refuse(id);
        return Read::Refused;
    }
    if (picture.width == width && picture.height == height) {
        out = std::move(picture);
    } else {
        scaleImage(picture, width, height, out);
    }
    pictureCache().keep(id, out, scale);
    return Read::Loaded;
}

// The sets to try for a device scale: its own, then the larger ones (shrinking keeps more of
// the drawing), then the smaller ones down to the BMP file itself. Scale 1 tries the BMP alone.
struct SetOrder {
    std::array<std::uint32_t, MOST_SCALE> sets{};
    std::uint32_t count = 0;
};

SetOrder setsFor(std::uint32_t scale) {
    SetOrder order;
    order.sets[order.count++] = scale;
    if (scale == 1) return order;
    for (std::uint32_t s = scale + 1; s <= MOST_SCALE; ++s)
        order.sets[order.count++] = s;
    for (std::uint32_t s = scale - 1; s >= 1; --s)
        order.sets[order.count++] = s;
    return order;
}

bool loadAtScale(const char* file, std::uint32_t width, std::uint32_t height, std::uint32_t scale,
                 Image& out) {
    const std::uint32_t w = width * scale;
    const std::uint32_t h = height * scale;
    // The sets stand beside the BMP file wherever the game finds it.
    const std::string bmp = datafiles::find(file);
    const SetOrder order = setsFor(scale);
    for (std::uint32_t i = 0; i < order.count; ++i) {
        const std::uint32_t set = order.sets[i];
        const std::string path = set == 1 ? bmp : setFile(bmp.c_str(), set);
        if (loadChecked(path.c_str(), set != 1, w, h, scale, out) == Read::Loaded) return true;
    }
    return false;
}

} // namespace

std::string setFile(const char* file, std::uint32_t scale) {
    const std::string path(file);
    const std::size_t slash = path.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    std::string stem = path.substr(start);
    if (const std::size_t dot = stem.rfind('.'); dot != std::string::npos) stem.resize(dot);
    return path.substr(0, start) + std::to_string(scale) + "x/" + stem + ".png";
}

bool loadPicture(const char* file, std::uint32_t width, std::uint32_t height, Image& out,
                 std::uint32_t scale) {
    if (file == nullptr || scale < 1 || scale > MOST_SCALE ||
        std::uint64_t{width} * scale > MAX_SIDE || std::uint64_t{height} * scale > MAX_SIDE ||
        std::uint64_t{width} * height * scale * scale > MAX_PIXELS) {
        return false;
    }
    // Whatever the file holds, the game goes on without the picture.
    try {
        return loadAtScale(file, width, height, scale, out);
    } catch (...) {
        return false;
    }
}

} // namespace platform::common

// The picture loader: the file is read, checked, decoded and scaled to the requested size; small
// pictures are kept decoded and refused files are remembered, each for the unchanged file.
#include "platform/common.h"

#include <algorithm>
#include <mutex>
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

    void keep(const Identity& id, const Image& picture) {
        const std::uint64_t pixels = std::uint64_t{picture.width} * picture.height;
        if (pixels > MOST_PIXELS) return;
        std::lock_guard lock(m_);
        // A file changed in place leaves its old entry behind; dropping it keeps the cache small.
        std::erase_if(entries_, [&](const Entry& e) {
            return e.id.sameFile(id) && e.picture.width == picture.width &&
                   e.picture.height == picture.height;
        });
        if (total_ + pixels > ALL_PIXELS) {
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

bool loadChecked(const char* file, std::uint32_t width, std::uint32_t height, Image& out) {
    struct stat st {};
    if (::stat(file, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const Identity id(st);
    if (pictureCache().find(id, width, height, out)) return true;
    if (pictureCache().refused(id)) return false;
    Image picture;
    if (!decodeBmp(file, static_cast<std::uint64_t>(st.st_size), picture)) {
        pictureCache().refuse(id);
        return false;
    }
    if (picture.width == width && picture.height == height) {
        out = std::move(picture);
    } else {
        scaleImage(picture, width, height, out);
    }
    pictureCache().keep(id, out);
    return true;
}

} // namespace

bool loadBmp(const char* file, std::uint32_t width, std::uint32_t height, Image& out) {
    if (file == nullptr || width > MAX_SIDE || height > MAX_SIDE ||
        std::uint64_t{width} * height > MAX_PIXELS) {
        return false;
    }
    // Whatever the file holds, the game goes on without the picture.
    try {
        return loadChecked(file, width, height, out);
    } catch (...) {
        return false;
    }
}

} // namespace platform::common

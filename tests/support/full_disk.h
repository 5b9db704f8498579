// SPDX-License-Identifier: GPL-3.0-or-later
// A full disk for as long as it lives: no file of this process can grow (a write fails as on a
// full disk, for the superuser too), while files can still be made, read and renamed.
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace testsupport {

class FullDisk {
  public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, old_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

  private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

} // namespace testsupport

// SPDX-License-Identifier: GPL-3.0-or-later
// The table server the load program measures: vorlan-server started as a child on a free port,
// with a certificate of its own in a fresh folder, stopped with SIGTERM at the end.
#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>

namespace loadtest {

class ServerChild {
  public:
    ServerChild(const std::string& program, std::uint32_t tables);
    ~ServerChild();
    bool started() const { return port_ != 0; }
    std::uint16_t port() const { return port_; }
    // The server's resident memory and its threads, from /proc.
    std::uint64_t residentKiB() const;
    std::uint32_t threads() const;

  private:
    std::uint64_t statusField(const char* name) const;
    pid_t pid_ = -1;
    std::uint16_t port_ = 0;
    std::string folder_;
};

} // namespace loadtest

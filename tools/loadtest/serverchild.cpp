// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/loadtest/serverchild.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace loadtest {

ServerChild::ServerChild(const std::string& program, std::uint32_t tables) {
    char folder[] = "/tmp/vorlan-loadtest-XXXXXX";
    if (mkdtemp(folder) == nullptr) return;
    folder_ = folder;
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        dup2(out[1], 1);
        close(out[0]);
        const std::string most = std::to_string(tables + 100);
        execl(program.c_str(), program.c_str(), "--port", "0", "--bind", "127.0.0.1", "--state",
              folder, "--per-address", "100000", "--tables", most.c_str(),
              static_cast<char*>(nullptr));
        std::perror(program.c_str());
        _exit(127);
    }
    close(out[1]);
    // The server's first line names its port once it listens.
    FILE* in = fdopen(out[0], "r");
    char line[512] = {};
    unsigned port = 0;
    if (in != nullptr && std::fgets(line, sizeof line, in) != nullptr &&
        std::sscanf(line, "vorlan-server: listening on port %u", &port) == 1)
        port_ = static_cast<std::uint16_t>(port);
    else
        std::fprintf(stderr, "the server did not start: %s\n", line);
}

ServerChild::~ServerChild() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    if (!folder_.empty()) {
        std::error_code e;
        std::filesystem::remove_all(folder_, e);
    }
}

std::uint64_t ServerChild::statusField(const char* name) const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    const std::size_t n = std::strlen(name);
    while (std::getline(in, line))
        if (line.compare(0, n, name) == 0) return std::strtoull(line.c_str() + n, nullptr, 10);
    return 0;
}

std::uint64_t ServerChild::residentKiB() const {
    return statusField("VmRSS:");
}

std::uint32_t ServerChild::threads() const {
    return static_cast<std::uint32_t>(statusField("Threads:"));
}

} // namespace loadtest

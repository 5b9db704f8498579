// SPDX-License-Identifier: GPL-3.0-or-later
// vorlan-server as a process of its own, started by a test with the options it gives, on a
// free port it names on its first line, and stopped with SIGTERM.
#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace nettest {

class ServerProcess {
  public:
    explicit ServerProcess(std::vector<std::string> args) {
        int out[2];
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            std::vector<char*> argv;
            std::string program = VORLAN_SERVER_BINARY;
            argv.push_back(program.data());
            for (std::string& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        out_ = ::fdopen(out[0], "r");
        char line[512] = {};
        unsigned port = 0;
        if (out_ != nullptr && std::fgets(line, sizeof line, out_) != nullptr &&
            std::sscanf(line, "vorlan-server: listening on port %u", &port) == 1)
            port_ = static_cast<std::uint16_t>(port);
        else
            ADD_FAILURE() << "vorlan-server did not start: " << line;
    }
    ~ServerProcess() {
        if (pid_ > 0 && status_ < 0) stop();
        if (out_ != nullptr) std::fclose(out_);
    }
    std::uint16_t port() const { return port_; }
    // A signal (SIGTERM unless told), and the exit status once it has ended.
    int stop(int signal = SIGTERM) {
        ::kill(pid_, signal);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return status_;
    }

  private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
    std::uint16_t port_ = 0;
    int status_ = -1;
};

} // namespace nettest

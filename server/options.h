// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of vorlan-server.
#pragma once

#include "net/server.h"

#include <cstdint>
#include <string>

namespace serverprogram {

struct Options {
    net::ServerOptions server;
    std::string certFile;
    std::string keyFile;
    std::string peerCertFile;
    std::string stateDir;
    // Stop once no table has been held for this many seconds (0: never).
    std::uint32_t idleExit = 0;
    bool help = false;
    bool version = false;
};

// False with the reason when the command line is wrong.
bool parse(int argc, char** argv, Options& o, std::string& fault);

extern const char* const USAGE;

} // namespace serverprogram

// SPDX-License-Identifier: GPL-3.0-or-later
// vorlan-server: the table server. It serves until SIGTERM or SIGINT, then tells every player,
// ends every table and exits 0.
#include "net/secure.h"
#include "net/server.h"
#include "net/tablegame.h"
#include "persistence/xdg.h"
#include "server/options.h"

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#ifndef VORLAN_VERSION
#define VORLAN_VERSION "0"
#endif

namespace {

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// The certificate and key from their files, or the server's own kept in its state folder.
bool identity(serverprogram::Options& o, std::string& fault) {
    net::secure::Identity& id = o.server.identity;
    if (!o.certFile.empty()) {
        if (!readFile(o.certFile, id.certificate) || !readFile(o.keyFile, id.key)) {
            fault = "cannot read " + o.certFile + " or " + o.keyFile;
            return false;
        }
        return true;
    }
    std::string dir = o.stateDir;
    if (dir.empty()) {
        const std::string data = xdg::gameFolder(xdg::Kind::Data);
        if (data.empty()) {
            fault = "no folder for the certificate: give --cert and --key, or --state";
            return false;
        }
        dir = (std::filesystem::path(data) / "server").string();
    }
    id = net::secure::keptIdentity(dir);
    if (id.certificate.empty()) {
        fault = "cannot make or read a certificate in " + dir;
        return false;
    }
    return true;
}

// Waits for SIGTERM or SIGINT, or, with an idle exit, until the server has held no table for
// that long.
void serve(const net::Server& server, std::uint32_t idleExit) {
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGINT);
    std::uint32_t idle = 0;
    for (;;) {
        const timespec second{1, 0};
        if (sigtimedwait(&stop, nullptr, &second) > 0) return;
        idle = server.tables() == 0 ? idle + 1 : 0;
        if (idleExit != 0 && idle >= idleExit) return;
    }
}

} // namespace

int main(int argc, char** argv) {
    serverprogram::Options o;
    std::string fault;
    if (!serverprogram::parse(argc, argv, o, fault)) {
        std::fprintf(stderr, "vorlan-server: %s\n", fault.c_str());
        return 2;
    }
    if (o.help || o.version) {
        const int written = o.help ? std::fputs(serverprogram::USAGE, stdout)
                                   : std::printf("vorlan-server %s\n", VORLAN_VERSION);
        return written < 0 || std::fflush(stdout) != 0 ? 1 : 0;
    }
    if (!identity(o, fault) ||
        (!o.peerCertFile.empty() && !readFile(o.peerCertFile, o.server.peerAuthority))) {
        std::fprintf(stderr, "vorlan-server: %s\n",
                     fault.empty() ? "cannot read --peer-cert" : fault.c_str());
        return 1;
    }
    // The signals are taken by the main thread alone: every thread started later blocks them.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    // Thousands of players need as many open connections as the system allows the server.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    net::Server server(o.server, tablegame::runner());
    if (!server.start(fault)) {
        std::fprintf(stderr, "vorlan-server: %s\n", fault.c_str());
        return 1;
    }
    std::printf("vorlan-server: listening on port %u, certificate %s\n",
                static_cast<unsigned>(server.port()),
                net::secure::fingerprint(o.server.identity.certificate).c_str());
    std::fflush(stdout);
    serve(server, o.idleExit);
    server.stop();
    std::printf("vorlan-server: stopped\n");
    return 0;
}

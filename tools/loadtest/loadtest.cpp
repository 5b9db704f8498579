// SPDX-License-Identifier: GPL-3.0-or-later
// vorlan-loadtest: many tables of four headless players on one table server, each player
// speaking the real protocol and deciding at a human pace. It prints the round trip of a move
// (an answer sent, the next message received) at its percentiles, the server's memory per
// table and the machine's load.
//
//   vorlan-loadtest [--tables N] [--seconds S] [--pace MIN-MAX] [--server PATH]
#include "net/client.h"
#include "net/protocol.h"
#include "tools/loadtest/bots.h"
#include "tools/loadtest/serverchild.h"

#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#ifndef VORLAN_SERVER_BINARY
#define VORLAN_SERVER_BINARY "vorlan-server"
#endif

namespace {

struct Options {
    std::uint32_t tables = 2000;
    std::uint32_t seconds = 120;
    std::uint32_t paceLow = 800;
    std::uint32_t paceHigh = 2500;
    std::uint32_t threads = 4;
    std::string server = VORLAN_SERVER_BINARY;
};

bool number(const char* s, std::uint32_t& out) {
    const auto [end, e] = std::from_chars(s, s + std::strlen(s), out);
    return e == std::errc{} && *end == '\0';
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const char* v = argv[i + 1];
        if (key == "--tables" && number(v, o.tables)) continue;
        if (key == "--seconds" && number(v, o.seconds)) continue;
        if (key == "--threads" && number(v, o.threads)) continue;
        if (key == "--server") {
            o.server = v;
            continue;
        }
        if (key == "--pace") {
            const char* dash = std::strchr(v, '-');
            if (dash != nullptr && std::from_chars(v, dash, o.paceLow).ec == std::errc{} &&
                number(dash + 1, o.paceHigh) && o.paceLow <= o.paceHigh)
                continue;
        }
        return false;
    }
    return argc % 2 == 1;
}

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

void raiseFileLimit() {
    rlimit r{};
    if (getrlimit(RLIMIT_NOFILE, &r) == 0) {
        r.rlim_cur = r.rlim_max;
        setrlimit(RLIMIT_NOFILE, &r);
    }
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: vorlan-loadtest [--tables N] [--seconds S] [--pace MIN-MAX]"
                             " [--threads N] [--server PATH]\n");
        return 2;
    }
    raiseFileLimit();
    std::printf("load average before: %s (%u cores)\n", loadAverage().c_str(),
                std::thread::hardware_concurrency());
    loadtest::ServerChild server(o.server, o.tables);
    if (!server.started()) return 1;
    const std::uint64_t baseline = server.residentKiB();

    net::ClientThreads threads(o.threads);
    loadtest::Room room(threads, server.port(), {o.paceLow, o.paceHigh});
    const auto seatedAt = room.seat(o.tables);
    if (room.tablesPlaying() < o.tables) {
        std::fprintf(stderr, "only %u of %u tables started\n", room.tablesPlaying(), o.tables);
        return 1;
    }
    std::printf("%u tables of four players seated and started in %.1f s\n", o.tables, seatedAt);
    room.play(std::chrono::seconds(o.seconds));
    const std::uint64_t resident = server.residentKiB();
    const loadtest::Figures f = room.figures();
    std::printf(
        "server: %llu KiB before the tables, %llu KiB with them: %.1f KiB a table, "
        "%u threads\n",
        static_cast<unsigned long long>(baseline), static_cast<unsigned long long>(resident),
        static_cast<double>(resident - std::min(resident, baseline)) / o.tables, server.threads());
    std::printf("moves: %zu answers (%zu cards), %zu errors, %zu late, %zu connections lost\n",
                f.answers, f.cards, f.errors, f.late, f.lost);
    std::printf("round trip of a card (ms): p50 %.2f  p90 %.2f  p99 %.2f  max %.2f\n", f.p50, f.p90,
                f.p99, f.max);
    std::printf("round trip of any answer (ms): p99 %.2f\n", f.p99All);
    std::printf("load average after: %s\n", loadAverage().c_str());
    room.leave();
    return f.p99 < 50.0 && f.lost == 0 ? 0 : 1;
}

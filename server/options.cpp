// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/options.h"

#include <charconv>
#include <getopt.h>

namespace serverprogram {

const char* const USAGE =
    "Usage: vorlan-server [OPTION]...\n"
    "The table server of Vorlan: players open a table, pass its code to friends and\n"
    "play Belgian whist together; computers take the empty seats and the seats of\n"
    "players who drop out. WebSocket over TLS.\n"
    "\n"
    "  -p, --port N          listen on port N (default 7337; 0: a free port, printed)\n"
    "  -b, --bind ADDRESS    listen on this address only (default: all)\n"
    "  -c, --cert FILE       the certificate chain (PEM)\n"
    "  -k, --key FILE        its private key (PEM)\n"
    "      --state DIR       without --cert and --key: a certificate of its own kept\n"
    "                        in DIR (default ${XDG_DATA_HOME:-~/.local/share}/vorlan/server)\n"
    "  -t, --tables N        hold at most N tables (default 5000)\n"
    "      --threads N       network threads (default: half the cores, 2 to 8)\n"
    "      --per-address N   connections from one address (default 64)\n"
    "      --redis HOST[:PORT]  share the table directory in this Redis\n"
    "      --advertise HOST:PORT  this server as the others of the directory reach it\n"
    "      --peer-cert FILE  the certificate the servers of the directory share\n"
    "      --idle-exit S     stop after S seconds without any table\n"
    "  -h, --help            show this help and exit\n"
    "  -v, --version         show the version and exit\n"
    "\n"
    "It stops cleanly on SIGTERM and SIGINT: every player is told, every table ends.\n"
    "See vorlan-server(6).\n";

namespace {

template <typename T> bool number(const char* text, T low, T high, T& out) {
    const std::string_view s(text);
    std::uint64_t v = 0;
    const auto [end, e] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (e != std::errc{} || end != s.data() + s.size() || v < low || v > high) return false;
    out = static_cast<T>(v);
    return true;
}

enum LongOnly : int { STATE = 256, THREADS, PER_ADDRESS, REDIS, ADVERTISE, PEER_CERT, IDLE_EXIT };

constexpr option LONG_OPTIONS[] = {
    {"port", required_argument, nullptr, 'p'},
    {"bind", required_argument, nullptr, 'b'},
    {"cert", required_argument, nullptr, 'c'},
    {"key", required_argument, nullptr, 'k'},
    {"state", required_argument, nullptr, STATE},
    {"tables", required_argument, nullptr, 't'},
    {"threads", required_argument, nullptr, THREADS},
    {"per-address", required_argument, nullptr, PER_ADDRESS},
    {"redis", required_argument, nullptr, REDIS},
    {"advertise", required_argument, nullptr, ADVERTISE},
    {"peer-cert", required_argument, nullptr, PEER_CERT},
    {"idle-exit", required_argument, nullptr, IDLE_EXIT},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'v'},
    {nullptr, 0, nullptr, 0},
};

bool take(int c, const char* arg, Options& o, std::string& fault) {
    net::ServerOptions& s = o.server;
    switch (c) {
    case 'p':
        if (number<std::uint16_t>(arg, 0, 65535, s.port)) return true;
        fault = "--port takes a number from 0 to 65535";
        return false;
    case 'b':
        s.bind = arg;
        return true;
    case 'c':
        o.certFile = arg;
        return true;
    case 'k':
        o.keyFile = arg;
        return true;
    case STATE:
        o.stateDir = arg;
        return true;
    case 't':
        if (number<std::uint32_t>(arg, 1, 100000, s.maxTables)) return true;
        fault = "--tables takes a number from 1 to 100000";
        return false;
    case THREADS:
        if (number<std::uint32_t>(arg, 1, 64, s.threads)) return true;
        fault = "--threads takes a number from 1 to 64";
        return false;
    case PER_ADDRESS:
        if (number<std::uint32_t>(arg, 1, 100000, s.limits.perAddress)) return true;
        fault = "--per-address takes a number from 1 to 100000";
        return false;
    case REDIS:
        if (net::splitAddress(arg, s.redisHost, s.redisPort)) {
            if (std::string_view(arg).find(':') == std::string_view::npos) s.redisPort = 6379;
            return true;
        }
        fault = "--redis takes HOST or HOST:PORT";
        return false;
    case ADVERTISE:
        s.advertise = arg;
        return true;
    case PEER_CERT:
        o.peerCertFile = arg;
        return true;
    case IDLE_EXIT:
        if (number<std::uint32_t>(arg, 1, 1000000, o.idleExit)) return true;
        fault = "--idle-exit takes a number of seconds";
        return false;
    case 'h':
        o.help = true;
        return true;
    case 'v':
        o.version = true;
        return true;
    default:
        fault = "unknown option; see --help";
        return false;
    }
}

} // namespace

bool parse(int argc, char** argv, Options& o, std::string& fault) {
    optind = 1;
    opterr = 0;
    for (;;) {
        const int c = getopt_long(argc, argv, "p:b:c:k:t:hv", LONG_OPTIONS, nullptr);
        if (c == -1) break;
        if (c == '?' || c == ':') {
            fault = "unknown option or missing value; see --help";
            return false;
        }
        if (!take(c, optarg, o, fault)) return false;
    }
    if (optind < argc) {
        fault = std::string("unexpected argument: ") + argv[optind];
        return false;
    }
    if (o.certFile.empty() != o.keyFile.empty()) {
        fault = "--cert and --key go together";
        return false;
    }
    return true;
}

} // namespace serverprogram

// SPDX-License-Identifier: GPL-3.0-or-later
#include "netplay/localserver.h"

#include "net/secure.h"
#include "persistence/xdg.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace netplay {

namespace {

// How long the game's own server stays without any table before it stops.
constexpr const char* IDLE_EXIT_SECONDS = "600";
constexpr auto START_WAIT = std::chrono::seconds(10);

bool answers(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
}

// The server runs in a session of its own, its output gone, so that it neither holds the
// game's terminal nor ends with it; a second fork leaves no child for the game to collect.
bool spawn(const std::string& program, const std::string& state, std::uint16_t port) {
    const pid_t first = ::fork();
    if (first < 0) return false;
    if (first == 0) {
        ::setsid();
        if (::fork() != 0) ::_exit(0);
        const int quiet = ::open("/dev/null", O_RDWR);
        ::dup2(quiet, 0);
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
        const std::string p = std::to_string(port);
        // A bare name is looked up on PATH.
        ::execlp(program.c_str(), program.c_str(), "--port", p.c_str(), "--state", state.c_str(),
                 "--idle-exit", IDLE_EXIT_SECONDS, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(first, &status, 0);
    return true;
}

} // namespace

std::string serverProgram() {
    std::error_code e;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", e);
    if (!e) {
        for (const char* beside : {"vorlan-server", "server/vorlan-server"}) {
            const std::filesystem::path p = self.parent_path() / beside;
            if (::access(p.c_str(), X_OK) == 0) return p.string();
        }
    }
    return "vorlan-server";
}

LocalServer startLocalServer(std::uint16_t port) {
    LocalServer s;
    s.port = port;
    const std::string data = xdg::gameFolder(xdg::Kind::Data);
    if (data.empty()) {
        s.fault = "Geen map voor het certificaat van de server.";
        return s;
    }
    const std::string state = (std::filesystem::path(data) / "server").string();
    // The game and its server share one certificate, made here the first time.
    const net::secure::Identity id = net::secure::keptIdentity(state);
    s.certificate = id.certificate;
    s.fingerprint = net::secure::fingerprint(id.certificate);
    if (s.fingerprint.empty()) {
        s.fault = "Het certificaat van de server kan niet gemaakt worden.";
        return s;
    }
    if (!answers(port)) {
        if (!spawn(serverProgram(), state, port)) {
            s.fault = "De server kan niet gestart worden.";
            return s;
        }
        const auto until = std::chrono::steady_clock::now() + START_WAIT;
        while (!answers(port) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    s.running = answers(port);
    if (!s.running) s.fault = "De server op deze computer start niet.";
    return s;
}

std::vector<std::string> localAddresses(std::uint16_t port) {
    std::vector<std::string> found;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return found;
    for (const ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
        if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET) continue;
        if ((a->ifa_flags & IFF_LOOPBACK) != 0 || (a->ifa_flags & IFF_UP) == 0) continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
        if (::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) != nullptr)
            found.push_back(std::string(text) + ":" + std::to_string(port));
    }
    ::freeifaddrs(list);
    return found;
}

} // namespace netplay

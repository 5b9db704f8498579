// SPDX-License-Identifier: GPL-3.0-or-later
// The tournament over worker processes and its figures: points per deal with a 95 % confidence
// interval, how often each kind makes and bids each contract, and the time of a decision.
#include "game/modes.h"
#include "game/records.h"
#include "tools/duel/duel.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>

namespace duel {
namespace {

const char* const MODE_NAMES[] = {"WACHT",     "PAS",       "VRAGEN",      "MISERIE",
                                  "ABONDANCE", "GRMISERIE", "ABONDANCE12", "TROEL",
                                  "BLMISERIE", "SOLO",      "SOLOSLIM"};

template <typename T> void writeAll(const std::string& path, const std::vector<T>& v) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(v.data()),
              static_cast<std::streamsize>(v.size() * sizeof(T)));
}

template <typename T> void readAll(const std::string& path, std::vector<T>& v) {
    std::ifstream in(path, std::ios::binary);
    T t;
    while (in.read(reinterpret_cast<char*>(&t), sizeof(T)))
        v.push_back(t);
}

// The seats scored for a contract: the pair, each misery player of two, or the highest seat.
std::vector<std::uint32_t> scoredSeats(const Record& r) {
    std::vector<std::uint32_t> seats;
    for (std::uint32_t s = 0; s < 4; ++s)
        if (r.wie[s] == 1) seats.push_back(s);
    if (seats.size() != 2 && !seats.empty()) seats = {seats.back()};
    return seats;
}

bool made(const Record& r, const std::vector<std::uint32_t>& seats, std::uint32_t seat) {
    if (game::isMiserie(static_cast<game::modesEN>(r.mode))) return r.slagen[seat] == 0;
    std::int32_t taken = 0;
    for (std::uint32_t s : seats)
        taken += r.slagen[s];
    return taken >= r.special;
}

struct Kind {
    std::map<int, std::pair<std::uint64_t, std::uint64_t>> contracts; // played, made
    std::map<int, std::uint64_t> bids;
    std::uint64_t seats = 0;
};

void describe(std::ostringstream& out, const char* name, const Kind& k) {
    out << name << " contracts (declared / made):";
    for (const auto& [mode, pm] : k.contracts)
        out << " " << MODE_NAMES[mode] << " " << pm.first << "/" << pm.second << " ("
            << (pm.first ? 100 * pm.second / pm.first : 0) << " %)";
    out << "\n" << name << " bids per seat-deal:";
    for (const auto& [mode, n] : k.bids)
        out << " " << MODE_NAMES[mode] << " " << std::fixed << std::setprecision(1)
            << 100.0 * static_cast<double>(n) / static_cast<double>(k.seats) << " %";
    out << "\n";
}

std::string summarise(const std::vector<Record>& records, std::vector<double> times) {
    std::map<std::uint32_t, double> perDeal; // strong minus built-in, summed over the seatings
    double strongSum = 0;
    double builtinSum = 0;
    Kind kinds[2];
    for (const Record& r : records) {
        double strong = 0;
        double builtin = 0;
        for (std::uint32_t s = 0; s < 4; ++s) {
            const bool st = (r.strongSeats >> s & 1) != 0;
            (st ? strong : builtin) += r.points[s];
            Kind& k = kinds[st ? 0 : 1];
            ++k.seats;
            ++k.bids[r.bid[s]];
        }
        strongSum += strong;
        builtinSum += builtin;
        perDeal[r.deal] += (strong - builtin) / 2.0;
        if (r.mode == game::PAS) continue;
        const auto seats = scoredSeats(r);
        for (std::uint32_t s : seats) {
            auto& pm = kinds[(r.strongSeats >> s & 1) ? 0 : 1].contracts[r.mode];
            ++pm.first;
            pm.second += made(r, seats, s) ? 1u : 0u;
        }
    }
    const double n = static_cast<double>(perDeal.size());
    double mean = 0;
    for (const auto& [d, v] : perDeal)
        mean += v / n;
    double var = 0;
    for (const auto& [d, v] : perDeal)
        var += (v - mean) * (v - mean) / std::max(n - 1, 1.0);
    const double half = 1.96 * std::sqrt(var / std::max(n, 1.0));
    std::sort(times.begin(), times.end());
    auto at = [&](double q) {
        return times.empty()
                   ? 0.0
                   : times[static_cast<std::size_t>(q * static_cast<double>(times.size() - 1))];
    };
    const double plays = static_cast<double>(records.size());
    std::ostringstream out;
    out << std::fixed << std::setprecision(2);
    out << "deals " << perDeal.size() << ", deal-plays " << records.size() << "\n";
    out << "points per deal-play (both seats of a kind): strong " << strongSum / plays
        << ", built-in " << builtinSum / plays << "\n";
    out << "strong minus built-in per deal-play: " << mean << " (95 % CI " << mean - half << " .. "
        << mean + half << ")\n";
    describe(out, "strong", kinds[0]);
    describe(out, "built-in", kinds[1]);
    out << "strong decisions " << times.size() << ": median " << at(0.5) << " ms, 99th percentile "
        << at(0.99) << " ms, longest " << (times.empty() ? 0.0 : times.back()) << " ms\n";
    return out.str();
}

} // namespace

bool tournament(const Options& o, std::string& report) {
    char dirTemplate[] = "/tmp/vorlan-duel-XXXXXX";
    const char* dir = mkdtemp(dirTemplate);
    if (dir == nullptr) return false;
    std::vector<pid_t> children;
    for (std::uint32_t w = 0; w < o.jobs; ++w) {
        const pid_t pid = fork();
        if (pid == 0) {
            std::vector<Record> records;
            std::vector<double> times;
            playDeals(o, w, o.jobs, records, times);
            const std::string base = std::string(dir) + "/" + std::to_string(w);
            writeAll(base + ".records", records);
            writeAll(base + ".times", times);
            std::fflush(nullptr);
            _exit(0);
        }
        if (pid < 0) return false;
        children.push_back(pid);
    }
    bool ok = true;
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    std::vector<Record> records;
    std::vector<double> times;
    for (std::uint32_t w = 0; w < o.jobs; ++w) {
        const std::string base = std::string(dir) + "/" + std::to_string(w);
        readAll(base + ".records", records);
        readAll(base + ".times", times);
        std::remove((base + ".records").c_str());
        std::remove((base + ".times").c_str());
    }
    rmdir(dir);
    report = summarise(records, times);
    return ok && records.size() == 2 * static_cast<std::size_t>(o.deals);
}

} // namespace duel

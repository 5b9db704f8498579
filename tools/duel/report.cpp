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
    double points = 0;
};

const char* kindName(char k) {
    return k == 'S' ? "strong" : k == 'O' ? "frozen strong" : "built-in";
}

void describe(std::ostringstream& out, char kind, const Kind& k) {
    const char* name = kindName(kind);
    out << name << " points per seat-deal: " << k.points / static_cast<double>(k.seats) << "\n";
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

// The mean of per-deal figures and the half width of its 95 % confidence interval.
std::pair<double, double> meanOf(const std::map<std::uint32_t, double>& perDeal) {
    const double n = static_cast<double>(perDeal.size());
    double mean = 0;
    for (const auto& [d, v] : perDeal)
        mean += v / n;
    double var = 0;
    for (const auto& [d, v] : perDeal)
        var += (v - mean) * (v - mean) / std::max(n - 1, 1.0);
    return {mean, 1.96 * std::sqrt(var / std::max(n, 1.0))};
}

void interval(std::ostringstream& out, const char* what,
              const std::map<std::uint32_t, double>& perDeal) {
    const auto [mean, half] = meanOf(perDeal);
    out << what << ": " << mean << " (95 % CI " << mean - half << " .. " << mean + half << ")\n";
}

std::string seatingOf(const Record& r) {
    return std::string(r.kinds.begin(), r.kinds.end());
}

// Two kinds, two seats each, in every seating: the duplicate comparison of the first kind
// against the second, per deal-play.
void pairComparison(std::ostringstream& out, const std::vector<Record>& records) {
    std::string kinds;
    for (const Record& r : records)
        for (char k : r.kinds)
            if (kinds.find(k) == std::string::npos) kinds += k;
    if (kinds.size() != 2) return;
    std::sort(kinds.begin(), kinds.end(), [](char a, char b) {
        return std::string("SOB").find(a) < std::string("SOB").find(b);
    });
    std::map<std::uint32_t, double> perDeal;
    std::map<std::uint32_t, double> plays;
    for (const Record& r : records) {
        if (std::count(r.kinds.begin(), r.kinds.end(), kinds[0]) != 2) return;
        double d = 0;
        for (std::uint32_t s = 0; s < 4; ++s)
            d += (r.kinds[s] == kinds[0] ? 1 : -1) * r.points[s];
        perDeal[r.deal] += d;
        plays[r.deal] += 1;
    }
    for (auto& [deal, v] : perDeal)
        v /= plays[deal];
    const std::string what =
        std::string(kindName(kinds[0])) + " minus " + kindName(kinds[1]) + " per deal-play";
    interval(out, what.c_str(), perDeal);
}

// Seat 0's points in each seating, and the first seating's against the second's deal by deal.
void seatZero(std::ostringstream& out, const std::vector<Record>& records) {
    std::map<std::string, std::map<std::uint32_t, double>> bySeating;
    std::vector<std::string> order;
    for (const Record& r : records) {
        const std::string s = seatingOf(r);
        if (bySeating.find(s) == bySeating.end()) order.push_back(s);
        bySeating[s][r.deal] = r.points[0];
    }
    for (const std::string& s : order)
        interval(out, ("seat 0 points per deal, seating " + s).c_str(), bySeating[s]);
    if (order.size() < 2) return;
    std::map<std::uint32_t, double> diff;
    for (const auto& [deal, v] : bySeating[order[0]])
        diff[deal] = v - bySeating[order[1]][deal];
    interval(out, ("seat 0 in " + order[0] + " minus in " + order[1]).c_str(), diff);
}

std::string summarise(const std::vector<Record>& records, std::vector<double> times) {
    std::map<char, Kind> kinds;
    std::map<std::uint32_t, int> deals;
    for (const Record& r : records) {
        ++deals[r.deal];
        for (std::uint32_t s = 0; s < 4; ++s) {
            Kind& k = kinds[r.kinds[s]];
            ++k.seats;
            ++k.bids[r.bid[s]];
            k.points += r.points[s];
        }
        if (r.mode == game::PAS) continue;
        const auto seats = scoredSeats(r);
        for (std::uint32_t s : seats) {
            auto& pm = kinds[r.kinds[s]].contracts[r.mode];
            ++pm.first;
            pm.second += made(r, seats, s) ? 1u : 0u;
        }
    }
    std::sort(times.begin(), times.end());
    auto at = [&](double q) {
        return times.empty()
                   ? 0.0
                   : times[static_cast<std::size_t>(q * static_cast<double>(times.size() - 1))];
    };
    std::ostringstream out;
    out << std::fixed << std::setprecision(2);
    out << "deals " << deals.size() << ", deal-plays " << records.size() << "\n";
    pairComparison(out, records);
    seatZero(out, records);
    for (const auto& [kind, k] : kinds)
        describe(out, kind, k);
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
    return ok && records.size() == o.seatings.size() * static_cast<std::size_t>(o.deals);
}

} // namespace duel

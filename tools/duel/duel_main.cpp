// SPDX-License-Identifier: GPL-3.0-or-later
// vorlan-duel: the duplicate tournament of kinds of computer players.
//   vorlan-duel [--deals N] [--jobs J] [--seed S] [--threads T] [--nodes N] [--seats A,B,..]
//               [--clairvoyant]
// Every deal is played once per seating; a seating names the kind at seats 0..3: B built-in,
// S strong, O the frozen earlier strong player (default BSBS,SBSB). With --clairvoyant the strong
// player sees every hand: the ceiling of what sampling can reach. Each strong decision uses one
// thread unless --threads says otherwise (0: as at the table) and searches --nodes nodes (0: the
// table's time budget instead).
#include "tools/duel/duel.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A comma-separated list of seatings such as BSSS,BBBB.
bool seatingsFrom(const std::string& text, std::vector<std::string>& out) {
    out.clear();
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        out.push_back(text.substr(from, comma - from));
        if (!duel::validSeating(out.back())) return false;
        from = comma + 1;
    }
    return !out.empty();
}

} // namespace

int main(int argc, char** argv) {
    duel::Options o;
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    o.jobs = static_cast<std::uint32_t>(cores > 2 ? cores - 2 : 1);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--deals" && more)
            o.deals = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (a == "--jobs" && more)
            o.jobs = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (a == "--seed" && more)
            o.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--threads" && more)
            o.threads = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (a == "--nodes" && more)
            o.nodes = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--seats" && more && seatingsFrom(argv[++i], o.seatings))
            continue;
        else if (a == "--clairvoyant")
            o.clairvoyant = true;
        else {
            std::fprintf(stderr, "usage: vorlan-duel [--deals N] [--jobs J] [--seed S] "
                                 "[--threads T] [--nodes N] [--seats A,B,..] [--clairvoyant]\n");
            return 2;
        }
    }
    o.jobs = std::max(1u, std::min(o.jobs, o.deals));
    std::string report;
    const bool ok = duel::tournament(o, report);
    std::printf("%s%s", o.clairvoyant ? "clairvoyant strong player\n" : "", report.c_str());
    return ok ? 0 : 1;
}

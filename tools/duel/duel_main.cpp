// SPDX-License-Identifier: GPL-3.0-or-later
// vorlan-duel: the duplicate tournament of the strong against the built-in computer players.
//   vorlan-duel [--deals N] [--jobs J] [--seed S] [--threads T] [--clairvoyant]
// Every deal is played twice, the strong player once at seats 1 and 3 and once at 0 and 2. With
// --clairvoyant the strong player sees every hand: the ceiling of what sampling can reach. Each
// strong decision uses one thread unless --threads says otherwise (0: as at the table).
#include "tools/duel/duel.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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
        else if (a == "--clairvoyant")
            o.clairvoyant = true;
        else {
            std::fprintf(stderr, "usage: vorlan-duel [--deals N] [--jobs J] [--seed S] "
                                 "[--threads T] [--clairvoyant]\n");
            return 2;
        }
    }
    o.jobs = std::max(1u, std::min(o.jobs, o.deals));
    std::string report;
    const bool ok = duel::tournament(o, report);
    std::printf("%s%s", o.clairvoyant ? "clairvoyant strong player\n" : "", report.c_str());
    return ok ? 0 : 1;
}

#!/usr/bin/python3
"""Run every benchmark program and compare its figures with the baseline kept in the repository.

    /usr/bin/python3 tools/bench/compare.py [--build BUILD_DIR] [--baseline FILE] [--update]
                                            [--threshold 0.20] [--filter REGEX] [--repetitions 3]

Each program in BUILD_DIR/tools named bench_* is run with JSON output, each benchmark several
times; its figure is the fastest of those runs, since a shared machine only ever makes a run
slower than the code itself. A benchmark whose time
per iteration is more than the threshold (20 %) above its baseline is flagged, and the exit
status is then 1. --update writes the figures just measured as the new baseline instead.
Benchmarks that are new or gone are listed but do not fail the comparison.
"""

import argparse
import glob
import json
import os
import subprocess
import sys

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


UNITS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def in_ns(figure):
    return figure["real_time"] * UNITS[figure["time_unit"]]


def run_programs(build, regex, repetitions):
    figures = {}
    programs = sorted(p for p in glob.glob(os.path.join(build, "tools", "bench_*"))
                      if os.access(p, os.X_OK) and os.path.isfile(p))
    if not programs:
        sys.exit("no benchmark programs in %s/tools (build the bench_* targets first)" % build)
    for program in programs:
        name = os.path.basename(program)
        command = [program, "--benchmark_format=json",
                   "--benchmark_repetitions=%d" % repetitions]
        if regex:
            command.append("--benchmark_filter=" + regex)
        print("running %s" % name, file=sys.stderr)
        done = subprocess.run(command, stdout=subprocess.PIPE, check=False)
        if done.returncode != 0:
            sys.exit("%s failed with status %d" % (name, done.returncode))
        if not done.stdout.strip():
            continue  # the filter left nothing of this program
        for b in json.loads(done.stdout)["benchmarks"]:
            if b.get("run_type", "iteration") != "iteration" or b.get("error_occurred"):
                continue
            key = "%s/%s" % (name, b.get("run_name", b["name"]))
            figure = {"real_time": b["real_time"], "time_unit": b["time_unit"]}
            if key not in figures or in_ns(figure) < in_ns(figures[key]):
                figures[key] = figure
    return figures


def compare(baseline, figures, threshold, filtered):
    slower = []
    # With a filter only what was run is compared.
    keys = set(figures) if filtered else set(baseline) | set(figures)
    for key in sorted(keys):
        if key not in figures:
            print("%-70s gone" % key)
            continue
        if key not in baseline:
            print("%-70s new: %.4g %s" % (key, figures[key]["real_time"],
                                            figures[key]["time_unit"]))
            continue
        old, new = in_ns(baseline[key]), in_ns(figures[key])
        change = (new - old) / old if old > 0 else 0.0
        flag = "  SLOWER" if change > threshold else ""
        unit = baseline[key]["time_unit"]
        scale = UNITS[unit]
        print("%-70s %+7.1f %%  (%.4g -> %.4g %s)%s" % (
            key, 100 * change, old / scale, new / scale, unit, flag))
        if change > threshold:
            slower.append(key)
    return slower


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(REPO, "build"))
    parser.add_argument("--baseline", default=os.path.join(REPO, "tools", "bench", "baseline.json"))
    parser.add_argument("--update", action="store_true")
    parser.add_argument("--threshold", type=float, default=0.20)
    parser.add_argument("--filter", default="")
    parser.add_argument("--repetitions", type=int, default=3)
    args = parser.parse_args()

    figures = run_programs(args.build, args.filter, max(args.repetitions, 1))
    if args.update:
        with open(args.baseline, "w") as out:
            json.dump(figures, out, indent=1, sort_keys=True)
            out.write("\n")
        print("baseline written: %d figures in %s" % (len(figures), args.baseline))
        return 0
    with open(args.baseline) as f:
        baseline = json.load(f)
    slower = compare(baseline, figures, args.threshold, bool(args.filter))
    if slower:
        print("%d benchmark(s) more than %.0f %% slower than the baseline" % (
            len(slower), 100 * args.threshold))
        return 1
    print("no benchmark more than %.0f %% slower than the baseline" % (100 * args.threshold))
    return 0


if __name__ == "__main__":
    sys.exit(main())

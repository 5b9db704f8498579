#!/usr/bin/env python3
"""Figures of the real game at each device scale, under Xvfb on a 3840 x 2160 screen.

Usage: scale_figures.py VORLAN_BINARY ASSETS_DIR SETS_DIR [--starts N]

SETS_DIR holds the generated picture sets (2x/, 3x/). For VORLAN_SCALE 1, 2 and 3: the time
from starting the process to the first intro frame (the intro's grey cover at the window's
scale), the median of N starts, and the peak resident memory (VmHWM) of the process once the
intro has been shown in full and the main menu is up.
"""
import os
import shutil
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from idle_cpu import Pixel, find_window, make_workdir  # noqa: E402


def peak_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def start(binary, workdir, scale):
    env = dict(os.environ, VORLAN_SCALE=str(scale))
    return subprocess.Popen([binary], cwd=workdir, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def wait_grey(pixel, wid, scale, t0):
    while pixel.get(wid, 10 * scale, 600 * scale) != (70, 70, 70):
        if time.monotonic() - t0 > 30:
            raise SystemExit("FAIL: no intro frame within 30 s")
        time.sleep(0.001)
    return (time.monotonic() - t0) * 1000


def figures(binary, workdir, scale, starts):
    pixel = Pixel()
    times, peaks = [], []
    for _ in range(starts):
        t0 = time.monotonic()
        proc = start(binary, workdir, scale)
        wid = find_window()
        times.append(wait_grey(pixel, wid, scale, t0))
        # The whole intro, then a key for the menu: the peak covers the intro's loading.
        time.sleep(4)
        subprocess.run(["xdotool", "key", "--window", str(wid), "space"], check=True)
        time.sleep(1.5)
        peaks.append(peak_kb(proc.pid))
        proc.terminate()
        proc.wait(timeout=10)
    return statistics.median(times), max(peaks)


def inner(binary, assets, sets, starts):
    base, workdir = make_workdir(assets, "vorlan_scale_")
    for scale in ("2x", "3x"):
        if os.path.isdir(os.path.join(sets, scale)):
            shutil.copytree(os.path.join(sets, scale), os.path.join(workdir, scale))
    try:
        for scale in (1, 2, 3):
            ms, kb = figures(binary, workdir, scale, starts)
            print(f"scale {scale}: first intro frame after {ms:.0f} ms (median of {starts}), "
                  f"peak resident memory {kb / 1024:.1f} MB")
    finally:
        shutil.rmtree(base)
    return 0


def main():
    args = sys.argv[1:]
    if args[:1] == ["--inner"]:
        sys.exit(inner(args[1], args[2], args[3], int(args[4])))
    if len(args) < 3:
        sys.exit(__doc__)
    starts = int(args[args.index("--starts") + 1]) if "--starts" in args else 5
    paths = [os.path.abspath(a) for a in args[:3]]
    cmd = ["xvfb-run", "-a", "-s", "-screen 0 3840x2160x24", "/usr/bin/python3",
           os.path.abspath(__file__), "--inner", *paths, str(starts)]
    sys.exit(subprocess.run(cmd).returncode)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Figures and screenshots of the real game at each device scale, under Xvfb on a 3840 x 2160
screen.

Usage: scale_figures.py VORLAN_BINARY ASSETS_DIR SETS_DIR [--starts N] [--shots OUT_DIR]

SETS_DIR holds the generated picture sets (2x/, 3x/). For VORLAN_SCALE 1, 2 and 3: the time
from starting the process to the first intro frame (the intro's grey cover at the window's
scale), the median of N starts, and the peak resident memory (VmHWM) of the process once the
intro has been shown in full and the main menu is up.

With --shots, screenshots instead: for each scale OUT_DIR/menu_Nx.png, table_Nx.png (mid-deal,
cards on the table) and rules_Nx.png (the first rules page), each the window's client area.
Then, at scale 2, the window resized to 1800 x 1100 (resized.png, the table between its green
bars) and a press in the table that must still reach the game's rules button
(resized_rules.png). Last, on a 640 x 480 screen, small_screen.png: the window scaled down to fit.
"""
import contextlib
import os
import shutil
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from idle_cpu import Driver, Pixel, find_window, make_workdir, run, start_game  # noqa: E402


@contextlib.contextmanager
def running(binary, workdir, scale):
    """The game at a device scale for the length of a block, ended after it."""
    proc = start_game(binary, workdir, scale)
    try:
        yield proc
    finally:
        proc.terminate()
        proc.wait(timeout=10)


def peak_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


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
        with running(binary, workdir, scale) as proc:
            wid = find_window()
            times.append(wait_grey(pixel, wid, scale, t0))
            # The whole intro, then a key for the menu: the peak covers the intro's loading.
            time.sleep(4)
            run("xdotool", "key", "--window", str(wid), "space")
            time.sleep(1.5)
            peaks.append(peak_kb(proc.pid))
    return statistics.median(times), max(peaks)


def geometry(wid):
    out = run("xdotool", "getwindowgeometry", "--shell", str(wid))
    g = dict(line.split("=") for line in out.split())
    return int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])


def save_window(wid, path):
    from PIL import Image
    x, y, w, h = geometry(wid)
    run("import", "-window", "root", path + ".root.png")
    Image.open(path + ".root.png").convert("RGB").crop((x, y, x + w, y + h)).save(path)
    os.remove(path + ".root.png")
    print(f"  {os.path.basename(path)}: {w} x {h}", flush=True)


def to_menu(d):
    d.wait_for(lambda f: f["screen"] == "intro", "the intro")
    d.key("space")
    d.wait_for(lambda f: f["screen"] == "menu", "the menu")
    time.sleep(0.5)


def shots_at(binary, workdir, scale, out):
    with running(binary, workdir, scale) as proc:
        d = Driver(proc, find_window(), workdir, scale)
        to_menu(d)
        save_window(d.wid, os.path.join(out, f"menu_{scale}x.png"))
        d.press(460, 275)
        d.wait_for(lambda f: f["screen"] == "rules" and f["page"] == 1, "the rules")
        time.sleep(0.3)
        save_window(d.wid, os.path.join(out, f"rules_{scale}x.png"))
        d.press(325, 633)
        d.wait_for(lambda f: f["screen"] == "menu", "the menu")
        d.press(190, 275)
        d.wait_for(lambda f: f["screen"] == "name", "the name entry")
        d.key("V", "U", "X", "O", "Return")
        d.pass_until_trick()
        d.play_card()
        d.play_card()
        d.wait_for(lambda f: f["screen"] == "trick" and f["cards"] >= 1, "cards on the table")
        time.sleep(0.3)
        save_window(d.wid, os.path.join(out, f"table_{scale}x.png"))


def resized(binary, workdir, out):
    with running(binary, workdir, 2) as proc:
        d = Driver(proc, find_window(), workdir, 2)
        to_menu(d)
        run("xdotool", "windowsize", str(d.wid), "1800", "1100")
        time.sleep(1.5)
        save_window(d.wid, os.path.join(out, "resized.png"))
        # The table stands 1100 pixels square between bars of 350: the rules button of the menu,
        # logical (460, 275), is at 350 + 460 * 1100 / 650 across.
        x, y = 350 + 460 * 1100 // 650, 275 * 1100 // 650
        run("xdotool", "mousemove", "--window", str(d.wid), str(x), str(y), "click", "1")
        # The rules screen's darker green, at logical (5, 5) of the table.
        from PIL import Image
        deadline = time.time() + 30
        while True:
            save_window(d.wid, os.path.join(out, "resized_rules.png"))
            shot = Image.open(os.path.join(out, "resized_rules.png"))
            if shot.getpixel((350 + 8, 8)) == (0, 128, 0):
                print("  the press in the resized window reached the menu's rules button")
                break
            if time.time() > deadline:
                raise SystemExit("FAIL: the press in the resized window did not reach the game")
            time.sleep(0.5)


def small_screen(binary, workdir, out):
    with running(binary, workdir, 1):
        wid = find_window()
        time.sleep(2)
        save_window(wid, os.path.join(out, "small_screen.png"))


def inner(binary, assets, sets, starts, out, mode):
    base, workdir = make_workdir(assets, "vorlan_scale_", sets)
    try:
        if mode == "small":
            small_screen(binary, workdir, out)
        elif mode == "shots":
            for scale in (1, 2, 3):
                shots_at(binary, workdir, scale, out)
            resized(binary, workdir, out)
        else:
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
        sys.exit(inner(args[1], args[2], args[3], int(args[4]), args[5], args[6]))
    if len(args) < 3:
        sys.exit(__doc__)
    starts = int(args[args.index("--starts") + 1]) if "--starts" in args else 5
    out = os.path.abspath(args[args.index("--shots") + 1]) if "--shots" in args else ""
    runs = [("3840x2160x24", "figures")]
    if out:
        os.makedirs(out, exist_ok=True)
        runs = [("3840x2160x24", "shots"), ("640x480x24", "small")]
    paths = [os.path.abspath(a) for a in args[:3]]
    for screen, mode in runs:
        cmd = ["xvfb-run", "-a", "-s", f"-screen 0 {screen}", "/usr/bin/python3",
               os.path.abspath(__file__), "--inner", *paths, str(starts), out or "-", mode]
        status = subprocess.run(cmd).returncode
        if status != 0:
            sys.exit(status)


if __name__ == "__main__":
    main()

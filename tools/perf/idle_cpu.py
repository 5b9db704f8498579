#!/usr/bin/env python3
"""Performance figures of the real game under Xvfb.

Usage: idle_cpu.py VORLAN_BINARY ASSETS_DIR [--seconds N] [--starts N]

1. Start-up: from starting the process to the first intro frame in the window (the intro's grey
   cover), read from the window's pixels every millisecond or so; several starts.
2. Processor use while each screen waits for the player: the intro after its reveal, the main
   menu, the name entry, the bidding panel, the player's turn at the table, the score sheet and
   the rules pages. The game is driven there as a person would (xdotool, screenshots), then
   utime + stime of the process (all its threads, /proc/<pid>/stat) is read over N seconds
   (10 by default). The goal is under 1 % of one core on every screen.

Runs itself inside `xvfb-run -a`. The screen reading is that of the real-window test.
"""
import ctypes
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "screens"))

GOAL = 1.0  # per cent of one core


def run(*args):
    return subprocess.run(list(args), check=True, capture_output=True, text=True).stdout


class Pixel:
    """Reads single pixels of a window straight from the X server."""

    def __init__(self):
        x11 = ctypes.CDLL("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XGetImage.restype = ctypes.c_void_p
        x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                  ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x11.XGetPixel.restype = ctypes.c_ulong
        x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        x11.XDestroyImage.argtypes = [ctypes.c_void_p]
        x11.XSetErrorHandler.argtypes = [ctypes.c_void_p]
        self.x11 = x11
        self.display = x11.XOpenDisplay(None)
        # A window that is not mapped yet gives BadMatch; ignore it and try again.
        self._handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(
            lambda d, e: 0)
        x11.XSetErrorHandler(ctypes.cast(self._handler, ctypes.c_void_p))

    def get(self, window, x, y):
        img = self.x11.XGetImage(self.display, window, x, y, 1, 1, 0xFFFFFFFF, 2)  # ZPixmap
        if not img:
            return None
        value = self.x11.XGetPixel(img, 0, 0)
        self.x11.XDestroyImage(img)
        return ((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF)


def find_window(timeout=30):
    end = time.time() + timeout
    while time.time() < end:
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Vorlan$"],
                             capture_output=True, text=True).stdout.split()
        if out:
            return int(out[0])
        time.sleep(0.002)
    raise SystemExit("FAIL: no window named Vorlan")


def start_game(binary, workdir, scale=None):
    """The game in its working directory; with a scale, at that device scale."""
    env = dict(os.environ, VORLAN_SCALE=str(scale)) if scale else None
    return subprocess.Popen([binary], cwd=workdir, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def measure_startup(binary, workdir, starts):
    pixel = Pixel()
    times, shown = [], []
    for _ in range(starts):
        t0 = time.monotonic()
        proc = start_game(binary, workdir)
        wid = find_window()
        t_window = time.monotonic() - t0
        while True:
            if pixel.get(wid, 10, 600) == (70, 70, 70):
                break
            if time.monotonic() - t0 > 30:
                raise SystemExit("FAIL: no intro frame within 30 s")
            time.sleep(0.001)
        times.append((time.monotonic() - t0) * 1000)
        shown.append(t_window * 1000)
        proc.terminate()
        proc.wait(timeout=10)
    return times, shown


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime


def cpu_percent(pid, seconds):
    t0, w0 = cpu_ticks(pid), time.monotonic()
    time.sleep(seconds)
    t1, w1 = cpu_ticks(pid), time.monotonic()
    return (t1 - t0) / os.sysconf("SC_CLK_TCK") / (w1 - w0) * 100


class Driver:
    """Plays the real game with xdotool, reading screenshots as the real-window test does; at a
    device scale the presses land at that many times the logical position."""

    def __init__(self, proc, wid, workdir, scale=1):
        from e2e_xvfb_look import Frame  # the test's eyes
        self.Frame = Frame
        self.proc, self.wid, self.workdir = proc, wid, workdir
        self.scale = scale
        geo = dict(l.split("=") for l in run("xdotool", "getwindowgeometry", "--shell",
                                             str(wid)).split())
        self.ox, self.oy = int(geo["X"]), int(geo["Y"])
        self.shot = os.path.join(workdir, "..", "shot.png")
        self.last_press = (-100, -100, 0.0)

    def look(self):
        from PIL import Image
        if self.proc.poll() is not None:
            raise SystemExit("FAIL: the game ended")
        run("import", "-window", "root", self.shot)
        return self.Frame(Image.open(self.shot), self.ox, self.oy, self.workdir,
                          self.scale).facts()

    def wait_for(self, test, what, timeout=120):
        end = time.time() + timeout
        while time.time() < end:
            facts = self.look()
            if test(facts):
                return facts
            time.sleep(0.2)
        raise SystemExit(f"FAIL: waited {timeout} s for {what}; last: {facts}")

    def press(self, x, y):
        px, py, at = self.last_press
        if abs(px - x) <= 4 and abs(py - y) <= 4 and time.time() - at < 0.7:
            time.sleep(0.7)  # not a double-click
        run("xdotool", "mousemove", "--window", str(self.wid), str(x * self.scale),
            str(y * self.scale), "mousedown", "1")
        time.sleep(0.15)
        run("xdotool", "mouseup", "1")
        self.last_press = (x, y, time.time())

    def key(self, *keys):
        run("xdotool", "key", "--window", str(self.wid), *keys)

    def pass_until_trick(self):
        """Passes (or drops out of an auction) whenever the bidding offers it."""
        end = time.time() + 120
        while time.time() < end:
            f = self.look()
            if f["screen"] == "trick":
                return
            if f["screen"] == "bidding" and f["arrows"] == 1:
                self.press(475, 514)
            elif f["screen"] == "bidding" and f["pas"] == 1:
                self.press(469, 455)
            time.sleep(0.5)
        raise SystemExit("FAIL: the bidding did not end")

    def play_card(self):
        facts = self.wait_for(lambda f: f["screen"] != "trick" or f["slot0"] == "empty",
                              "the player's turn")
        if facts["screen"] != "trick":
            return False
        before = facts["hand"]
        empty = facts["green"].split(",")
        for k in range(13):
            if str(k) in empty:
                continue  # the table shows through: no card there
            self.press(190 + 20 * k if k < 12 else 450, 590)
            end = time.time() + 3
            while time.time() < end:
                f = self.look()
                if f["screen"] != "trick" or f["slot0"] == "card" or f["hand"] != before:
                    return True
                time.sleep(0.2)
        raise SystemExit("FAIL: no card was taken")


def measure_screens(binary, workdir, seconds):
    proc = start_game(binary, workdir)
    figures = []
    try:
        d = Driver(proc, find_window(), workdir)

        def measure(name):
            time.sleep(1)  # the screen has settled
            figures.append((name, cpu_percent(proc.pid, seconds)))
            print(f"  {name:<22} {figures[-1][1]:6.2f} % of a core", flush=True)

        # The intro's wait for a key once the picture is revealed in full (about 21 s).
        d.wait_for(lambda f: f["screen"] == "intro", "the intro")
        pixel, end = Pixel(), time.time() + 60
        while time.time() < end and pixel.get(d.wid, 325, 645) in ((70, 70, 70), None):
            time.sleep(0.5)
        measure("intro (revealed)")
        d.key("space")
        d.wait_for(lambda f: f["screen"] == "menu", "the menu")
        measure("main menu")
        d.press(190, 275)
        d.wait_for(lambda f: f["screen"] == "name", "the name entry")
        measure("name entry")
        d.key("V", "U", "X", "O", "Return")
        d.wait_for(lambda f: f["screen"] == "bidding" and f["pas"] == 1, "the bidding panel")
        measure("bidding panel")
        d.pass_until_trick()
        d.wait_for(lambda f: f["screen"] == "trick" and f["slot0"] == "empty", "the turn")
        measure("player's turn")
        while d.play_card():
            pass
        d.wait_for(lambda f: f["screen"] == "sheet", "the score sheet")
        measure("score sheet")
        d.press(505, 505)
        d.wait_for(lambda f: f["screen"] == "bidding", "the next deal")
        # Leave the game with the table's quit button at the next turn, then the rules.
        d.pass_until_trick()
        d.wait_for(lambda f: f["screen"] == "trick" and f["slot0"] == "empty", "the turn")
        d.press(60, 75)
        d.wait_for(lambda f: f["screen"] == "menu", "the menu")
        d.press(460, 275)
        d.wait_for(lambda f: f["screen"] == "rules", "the rules")
        measure("rules page")
        d.press(325, 633)
        d.wait_for(lambda f: f["screen"] == "menu", "the menu")
        d.press(460, 425)
        status = proc.wait(timeout=30)
        if status != 0:
            raise SystemExit(f"FAIL: the game ended with status {status}")
    finally:
        if proc.poll() is None:
            proc.terminate()
            proc.wait(timeout=10)
    return figures


def make_workdir(assets, prefix, sets=None):
    """A scratch folder with a working directory holding the game's pictures and deck files, and
    the picture sets (2x/, 3x/) of the folder `sets`, as `make play` sets it up; returns both."""
    base = tempfile.mkdtemp(prefix=prefix)
    workdir = os.path.join(base, "run")
    os.makedirs(workdir)
    for name in os.listdir(assets):
        if name.endswith((".bmp", ".txt")):
            shutil.copy(os.path.join(assets, name), workdir)
    for scale in ("2x", "3x"):
        if sets and os.path.isdir(os.path.join(sets, scale)):
            shutil.copytree(os.path.join(sets, scale), os.path.join(workdir, scale))
    return base, workdir


def inner(binary, assets, seconds, starts):
    base, workdir = make_workdir(assets, "vorlan_perf_")
    try:
        times, shown = measure_startup(binary, workdir, starts)
        print(f"start-up to the first intro frame: median {statistics.median(times):.0f} ms, "
              f"max {max(times):.0f} ms over {starts} starts "
              f"(window visible after median {statistics.median(shown):.0f} ms)")
        print(f"processor use while waiting for the player, over {seconds} s each:")
        figures = measure_screens(binary, workdir, seconds)
        over = [name for name, cpu in figures if cpu >= GOAL]
        print("all screens under 1 % of a core" if not over else
              f"over the 1 % goal: {', '.join(over)}")
        return 0 if not over else 1
    finally:
        shutil.rmtree(base)


def main():
    args = sys.argv[1:]
    if args[:1] == ["--inner"]:
        sys.exit(inner(args[1], args[2], float(args[3]), int(args[4])))
    if len(args) < 2:
        sys.exit(__doc__)
    seconds, starts = 10.0, 5
    if "--seconds" in args:
        seconds = float(args[args.index("--seconds") + 1])
    if "--starts" in args:
        starts = int(args[args.index("--starts") + 1])
    binary, assets = os.path.abspath(args[0]), os.path.abspath(args[1])
    cmd = ["xvfb-run", "-a", "-s", "-screen 0 800x800x24", "/usr/bin/python3",
           os.path.abspath(__file__), "--inner", binary, assets, str(seconds), str(starts)]
    sys.exit(subprocess.run(cmd).returncode)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""The real window under Xvfb: picture, click, key, double-click and close.

Usage: xvfb_window_test.py PROBE. Starts its own `xvfb-run -a` and runs itself inside it.
Prints the probe's resident memory and its processor use while it waits for input.
"""
import ctypes
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

SKIP = 77


def fail(msg):
    print("FAIL:", msg)
    sys.exit(1)


def run(*args):
    return subprocess.run(list(args), check=True, capture_output=True, text=True).stdout


class Probe:
    def __init__(self, path):
        self.proc = subprocess.Popen([path], stdout=subprocess.PIPE, text=True, bufsize=1)
        self.lines = []
        self.cv = threading.Condition()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stdout:
            with self.cv:
                self.lines.append(line.strip())
                self.cv.notify_all()

    def expect(self, text, timeout=10):
        deadline = time.time() + timeout
        with self.cv:
            while text not in self.lines:
                left = deadline - time.time()
                if left <= 0:
                    fail(f"expected {text!r} on the probe's output, got {self.lines}")
                self.cv.wait(left)
            self.lines.remove(text)


def screenshot(path):
    from PIL import Image
    run("import", "-window", "root", path)
    return Image.open(path).convert("RGB")


def expect_pixels(shot, ox, oy, expected, what):
    """Each window pixel (x, y) of `expected` has its colour on the screenshot."""
    for (x, y), colour in expected.items():
        got = shot.getpixel((ox + x, oy + y))
        if got != colour:
            fail(f"{what}: pixel ({x}, {y}) is {got}, expected {colour}")


def send_close(window_id):
    """The title bar's close button: WM_DELETE_WINDOW, as a window manager sends it."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                    ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                    ("data", ctypes.c_long * 5), ("pad", ctypes.c_char * 96)]

    display = x11.XOpenDisplay(None)
    ev = ClientMessage()
    ev.type = 33  # ClientMessage
    ev.window = window_id
    ev.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    ev.format = 32
    ev.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    ev.data[1] = 0  # CurrentTime
    x11.XSendEvent(display, window_id, 0, 0, ctypes.byref(ev))
    x11.XFlush(display)
    x11.XCloseDisplay(display)


def figures(pid):
    with open(f"/proc/{pid}/status") as f:
        rss = next(int(l.split()[1]) for l in f if l.startswith("VmRSS"))

    def ticks():
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])

    t0, w0 = ticks(), time.time()
    time.sleep(3)
    t1, w1 = ticks(), time.time()
    cpu = (t1 - t0) / os.sysconf("SC_CLK_TCK") / (w1 - w0) * 100
    print(f"probe resident memory: {rss / 1024:.1f} MB; processor while waiting: {cpu:.2f}%")


def inner(probe_path):
    probe = Probe(probe_path)
    probe.expect("ready")
    wid = run("xdotool", "search", "--sync", "--onlyvisible", "--name", "^Vorlan$").split()[0]
    geo = dict(l.split("=") for l in run("xdotool", "getwindowgeometry", "--shell", wid).split())
    ox, oy = int(geo["X"]), int(geo["Y"])
    if (int(geo["WIDTH"]), int(geo["HEIGHT"])) != (650, 650):
        fail(f"client area is {geo['WIDTH']} x {geo['HEIGHT']}")
    tmp = tempfile.mkdtemp()
    time.sleep(0.3)
    shot = screenshot(os.path.join(tmp, "picture.png"))
    expected = {(5, 5): (0, 176, 0), (100, 100): (176, 0, 0), (199, 149): (176, 0, 0),
                (200, 150): (0, 176, 0), (350, 350): (0, 0, 255), (500, 520): (255, 255, 0),
                (549, 549): (255, 255, 0), (520, 520): (0, 176, 0), (649, 649): (0, 176, 0)}
    expect_pixels(shot, ox, oy, expected, "the window")

    run("xdotool", "mousemove", "--window", wid, "120", "130", "click", "1")
    probe.expect("click 120 130")
    time.sleep(0.3)
    if screenshot(os.path.join(tmp, "click.png")).getpixel((ox + 120, oy + 130)) != (255, 255, 255):
        fail("the callback's drawing did not reach the window")
    # A second press at once on the same place is a double-click: no callback. A third,
    # after the double-click time, is a press again.
    run("xdotool", "mousemove", "--window", wid, "400", "200", "click", "--repeat", "2",
        "--delay", "80", "1")
    time.sleep(0.7)
    run("xdotool", "click", "1")
    probe.expect("click 400 200")
    probe.expect("click 400 200")
    time.sleep(0.3)
    if probe.lines:
        fail(f"a double-click gave a callback: {probe.lines}")
    # Two quick clicks on neighbouring cards (20 pixels apart) are two presses.
    run("xdotool", "mousemove", "--window", wid, "200", "560", "click", "1",
        "mousemove", "--window", wid, "220", "560", "click", "1")
    probe.expect("click 200 560")
    probe.expect("click 220 560")
    run("xdotool", "key", "--window", wid, "a", "Return")
    probe.expect("key 65")
    probe.expect("key 13")

    # While the button is held the window keeps the mouse: a position left of and above it
    # comes out as a number near 65535.
    run("xdotool", "windowmove", "--sync", wid, "100", "100")
    time.sleep(0.3)
    geo = dict(l.split("=") for l in run("xdotool", "getwindowgeometry", "--shell", wid).split())
    ox, oy = int(geo["X"]), int(geo["Y"])
    run("xdotool", "mousemove", "--window", wid, "600", "20", "mousedown", "1")
    probe.expect("click 600 20")
    run("xdotool", "mousemove", str(ox - 30), str(oy - 40))
    time.sleep(0.3)
    run("xdotool", "key", "--window", wid, "p")
    probe.expect("key 80")
    probe.expect("pos 65506 65496 1")
    run("xdotool", "mouseup", "1")
    time.sleep(0.3)
    run("xdotool", "key", "--window", wid, "p")
    probe.expect("key 80")
    probe.expect(f"pos 65506 65496 0")

    figures(probe.proc.pid)

    # The window cannot be made smaller than the table at half its size: the desktop is told so.
    hints = run("xprop", "-id", wid, "WM_NORMAL_HINTS")
    if "program specified minimum size: 325 by 325" not in hints:
        fail(f"the window asks for no minimum size of 325 x 325: {hints}")

    # Resized to 760 x 400 the client area stands 400 pixels square in the middle, between bars
    # of 180, scaled down smoothly; presses come back in client pixels, those in a bar outside it.
    run("xdotool", "windowmove", "--sync", wid, "0", "0")
    run("xdotool", "windowsize", "--sync", wid, "760", "400")
    time.sleep(0.5)
    geo = dict(l.split("=") for l in run("xdotool", "getwindowgeometry", "--shell", wid).split())
    ox, oy = int(geo["X"]), int(geo["Y"])
    if (int(geo["WIDTH"]), int(geo["HEIGHT"])) != (760, 400):
        fail(f"the resized window is {geo['WIDTH']} x {geo['HEIGHT']}")
    shot = screenshot(os.path.join(tmp, "resized.png"))
    expect_pixels(shot, ox, oy, {(10, 200): (0, 176, 0), (750, 200): (0, 176, 0),
                                 (180 + 350 * 400 // 650, 350 * 400 // 650): (0, 0, 255),
                                 (180 + 150 * 400 // 650, 125 * 400 // 650): (176, 0, 0)},
                  "the resized window")
    run("xdotool", "mousemove", "--window", wid, "254", "80", "click", "1")
    probe.expect("click 121 130")
    time.sleep(0.7)
    run("xdotool", "mousemove", "--window", wid, "100", "200", "click", "1")
    probe.expect("click 65406 325")

    send_close(int(wid))
    try:
        status = probe.proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        probe.proc.kill()
        fail("the process did not end after the window was closed")
    if status != 0:
        fail(f"the process ended with status {status}")
    shutil.rmtree(tmp)
    print("PASS")


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--inner":
        inner(sys.argv[2])
        return
    for tool in ("xvfb-run", "xdotool", "import", "xprop"):
        if shutil.which(tool) is None:
            print(f"SKIP: {tool} is not installed")
            sys.exit(SKIP)
    cmd = ["xvfb-run", "-a", "-s", "-screen 0 800x800x24", sys.executable,
           os.path.abspath(__file__), "--inner", os.path.abspath(sys.argv[1])]
    sys.exit(subprocess.run(cmd, timeout=120).returncode)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""The eyes of the real-window test: what a screenshot of the game window shows.

Usage: e2e_xvfb_look.py SHOT.png OX OY PICTURES_DIR [SCALE]
Prints one line of shell assignments, for example
    screen=trick page=0 slot0=empty cards=2 pas=0 arrows=0 ace=0 table=3f2a... focus=0
where OX, OY is the client area's top-left corner on the screen and PICTURES_DIR holds the
pictures the game draws (the game draws every one at its own size, so they compare 1:1). At a
device scale of 2 or 3 the client area is that many times larger: each logical pixel is read
at its top-left device pixel, and pictures are compared with the scale's set (2x/NAME.png).
Also imported as a module by tools/perf.
"""
import hashlib
import os
import sys

from PIL import Image

GREEN = (0, 176, 0)
RED = (176, 0, 0)
SHEET = (192, 192, 192)
DIALOG = (220, 220, 220)
BLACK = (0, 0, 0)
INTRO_GREY = (70, 70, 70)
RULES_GREEN = (0, 128, 0)
FOCUS = (255, 240, 0)  # the keyboard focus and the last trick's winner outline

_pictures = {}


def hand_x(k):
    """The x a player clicks to take the k-th card (0-based) of his hand: the visible strip of
    each card, and the whole of the rightmost one."""
    return 190 + 20 * k if k < 12 else 450


class Frame:
    """The 650 x 650 client area of a screenshot, in logical pixels."""

    def __init__(self, shot, ox, oy, pictures, scale=1):
        self.s = scale
        side = 650 * scale
        self.img = shot.convert("RGB").crop((ox, oy, ox + side, oy + side))
        self.px = self.img.load()
        self.pictures = pictures

    def at(self, x, y):
        return self.px[x * self.s, y * self.s]

    def _picture(self, name):
        if self.s == 1:
            path = os.path.join(self.pictures, name)
        else:
            path = os.path.join(self.pictures, "%dx" % self.s, os.path.splitext(name)[0] + ".png")
        if path not in _pictures:
            pic = Image.open(path).convert("RGB")
            _pictures[path] = (pic.size, pic.load())
        return _pictures[path]

    def shows(self, name, x, y, share=0.9, stride=3, rows=None):
        """Whether most of a picture stands at (x, y)."""
        (w, h), pic = self._picture(name)
        s = self.s
        same = total = 0
        for py in range(0, rows or h // s, stride):
            for px in range(0, w // s, stride):
                fx, fy = x + px, y + py
                if 0 <= fx < 650 and 0 <= fy < 650:
                    total += 1
                    same += self.px[fx * s, fy * s] == pic[px * s, py * s]
        return total > 0 and same >= share * total

    def count(self, x0, y0, x1, y1, test):
        return sum(1 for y in range(y0, y1 + 1) for x in range(x0, x1 + 1) if test(self.at(x, y)))

    def slot_empty(self, seat):
        x, y = [(300, 355), (245, 290), (300, 225), (355, 290)][seat]
        return all(self.at(x + dx, y + dy) == RED for dx, dy in ((5, 5), (25, 35), (44, 64)))

    def crop(self, x0, y0, x1, y1):
        s = self.s
        return self.img.crop((x0 * s, y0 * s, (x1 + 1) * s, (y1 + 1) * s))

    def rules_page(self):
        pages = ["gamerules1.bmp", "gamerules2.bmp", "gamerules3.bmp", "gamerules4.bmp",
                 "puntentelling.bmp"]
        for n, page in enumerate(pages, 1):
            if self.shows(page, 0, 130, share=0.95, stride=7, rows=480):
                return n
        return 0

    def table_digest(self):
        """A digest of what tells a table: the insides of the hand zones, the trick slots, the
        trick counts and names, the contract box and the two buttons."""
        boxes = [(181, 550, 469, 618), (32, 181, 100, 469), (181, 32, 469, 100),
                 (550, 181, 618, 469), (243, 223, 407, 427), (290, 103, 470, 140),
                 (290, 505, 470, 548), (29, 473, 120, 510), (549, 473, 640, 510),
                 (471, 0, 649, 179), (14, 14, 110, 95)]
        h = hashlib.sha1()
        for x0, y0, x1, y1 in boxes:
            h.update(self.crop(x0, y0, x1, y1).tobytes())
        return h.hexdigest()[:16]

    def hand_digest(self):
        return hashlib.sha1(self.crop(181, 550, 469, 618).tobytes()).hexdigest()[:16]

    def screen(self):
        dark = lambda c: max(c) < 60
        if self.at(10, 600) == INTRO_GREY or self.shows("intro.bmp", 1, 1, 0.95, 3, 50):
            return "intro"
        if self.shows("titelspelregels.bmp", 73, 20):
            return "rules"
        if self.shows("titelinstellingen.bmp", 73, 20):
            return "settings"
        if self.shows("winner.bmp", 170, 18):
            return "winner"
        if self.shows("loser.bmp", 170, 18):
            return "loser"
        if self.at(105, 130) == SHEET and self.at(99, 124) == BLACK:
            return "sheet"
        if self.at(125, 240) == BLACK and self.at(130, 250) == SHEET and self.at(5, 5) == GREEN:
            return "kept"  # at start: continue the game that was kept after its last trick?
        if self.at(175, 275) == BLACK and self.at(178, 193) == SHEET and self.at(5, 5) == GREEN:
            return "stoppanel"  # the panel that asks before a game stops
        if self.at(5, 5) == GREEN and self.count(225, 275, 480, 292, lambda c: c == SHEET) > 20:
            return "realpoints"  # the real-points message, light grey on the table
        if self.at(205, 280) == DIALOG and self.at(199, 274) == BLACK:
            return "name"
        if self.shows("vorlan.bmp", 75, 45):
            return "menu"
        if self.at(470, 600) == RED and self.at(101, 300) == RED:
            if self.shows("save.bmp", 15, 15) or self.shows("save.bmp", 17, 17, 0.8):
                return "trick"
            if self.count(120, 150, 400, 168, dark) > 30:
                return "throwaway"
            return "bidding"
        if self.at(5, 5) == GREEN and self.count(200, 320, 450, 345, dark) > 20:
            return "message"  # a message on the empty table ("Save Successfull!")
        return "unknown"

    def facts(self):
        s = self.screen()
        aces = [("Ac.bmp", 298, 223), ("Ad.bmp", 357, 288), ("As.bmp", 298, 357),
                ("Ah.bmp", 243, 288)]
        ace = next((i + 1 for i, (n, x, y) in enumerate(aces) if self.shows(n, x, y)), 0)
        return {
            "screen": s,
            "page": self.rules_page() if s == "rules" else 0,
            "slot0": "empty" if self.slot_empty(0) else "card",
            "cards": sum(0 if self.slot_empty(i) else 1 for i in range(4)),
            "pas": int(s == "bidding" and self.shows("Pas.bmp", 419, 440)),
            "arrows": int(s == "bidding" and self.shows("Kruis.bmp", 460, 499)),
            "ace": ace if s == "bidding" else 0,
            "table": self.table_digest(),
            "hand": self.hand_digest(),
            "green": ",".join(str(k) for k in range(13) if self.at(hand_x(k), 590) == GREEN),
            "focus": int(self.focus_pixels() > 40),
        }

    def focus_pixels(self):
        side = 650 * self.s
        return dict((c, n) for n, c in self.img.getcolors(side * side)).get(FOCUS, 0) // (
            self.s * self.s)


def main():
    shot, ox, oy, pictures = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
    scale = int(sys.argv[5]) if len(sys.argv) > 5 else 1
    facts = Frame(Image.open(shot), ox, oy, pictures, scale).facts()
    print(" ".join(f"{k}='{v}'" for k, v in facts.items()))


if __name__ == "__main__":
    main()

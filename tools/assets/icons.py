"""The game's icon: two fanned cards, a spade and a heart, on a rounded square of table green.

The icon is one list of filled outlines in a 256 x 256 space. The same outlines give the
scalable SVG and, drawn four times larger and reduced with a Lanczos filter, the PNG sizes of
the desktop's icon theme and the BMP the window shows as its icon.
"""

import math
import os

from PIL import Image, ImageDraw

import art

APP_ID = "io.github.vorlan.Vorlan"
SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
# The window icon among the game's pictures; magenta marks its see-through corners.
WINDOW_ICON = "icon.bmp"
WINDOW_ICON_SIDE = 64
LOAD_SIZES = {WINDOW_ICON: (WINDOW_ICON_SIDE, WINDOW_ICON_SIDE)}
SEE_THROUGH = (255, 0, 255)

FELT = (0, 150, 0)
FELT_EDGE = (0, 96, 0)
PAPER = art.CREAM
INK = art.BLACK
RED = art.RED
SUPERSAMPLE = art.SCALE


def _rounded_rect(x0, y0, x1, y1, r, steps=12):
    points = []
    corners = ((x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90),
               (x0 + r, y0 + r, 180))
    for cx, cy, start in corners:
        for k in range(steps + 1):
            a = math.radians(start + 90 * k / steps)
            points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def _heart(cx, cy, size, upside_down=False):
    """The classic heart curve, size units across; upside down it is the body of a spade."""
    points = []
    for k in range(72):
        t = 2 * math.pi * k / 72
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        points.append((cx + x * size / 34, cy + (-y if upside_down else y) * size / 34))
    return points


def _turned(points, angle, pivot):
    a = math.radians(angle)
    c, s = math.cos(a), math.sin(a)
    px, py = pivot
    return [(px + (x - px) * c - (y - py) * s, py + (x - px) * s + (y - py) * c)
            for x, y in points]


def _card(angle, pips):
    """One card turned about a point below the fan, with its pip outlines."""
    pivot = (128, 236)
    outline = _rounded_rect(83, 48, 173, 184, 12)
    inner = _rounded_rect(87, 52, 169, 180, 9)
    shapes = [(INK, _turned(outline, angle, pivot)), (PAPER, _turned(inner, angle, pivot))]
    shapes += [(colour, _turned(points, angle, pivot)) for colour, points in pips]
    return shapes


def shapes():
    """(colour, outline) pairs, drawn in order."""
    spade = [(INK, _heart(128, 110, 52, upside_down=True)),
             (INK, [(128, 112), (114, 142), (142, 142)])]
    heart = [(RED, _heart(128, 112, 56))]
    return ([(FELT_EDGE, _rounded_rect(8, 8, 248, 248, 48)),
             (FELT, _rounded_rect(16, 16, 240, 240, 40))]
            + _card(-17, spade) + _card(15, heart))


def svg():
    def hexcolour(c):
        return "#%02x%02x%02x" % c
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" '
             'viewBox="0 0 256 256">']
    for colour, points in shapes():
        path = " ".join("%.2f,%.2f" % p for p in points)
        lines.append('  <polygon fill="%s" points="%s"/>' % (hexcolour(colour), path))
    lines.append("</svg>")
    return ("\n".join(lines) + "\n").encode()


def picture(side):
    """The icon at side x side pixels, with its transparency."""
    big = side * SUPERSAMPLE
    image = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    f = big / 256.0
    for colour, points in shapes():
        draw.polygon([(x * f, y * f) for x, y in points], fill=colour + (255,))
    return image.resize((side, side), Image.LANCZOS)


def window_icon():
    """The window's icon as an opaque picture: see-through pixels become magenta."""
    icon = picture(WINDOW_ICON_SIDE)
    flat = Image.new("RGB", icon.size, SEE_THROUGH)
    flat.paste(icon.convert("RGB"), mask=icon.getchannel("A").point(lambda a: 255 if a >= 128
                                                                    else 0))
    return flat


def theme_files():
    """The icon theme's files by path below the theme folder: one PNG per size and the SVG."""
    files = {}
    for side in SIZES:
        path = os.path.join("%dx%d" % (side, side), "apps", APP_ID + ".png")
        files[path] = picture(side)
    files[os.path.join("scalable", "apps", APP_ID + ".svg")] = svg()
    return files


def write_theme(themedir):
    """Writes the icon theme's files below themedir (the hicolor folder)."""
    for path, content in sorted(theme_files().items()):
        target = os.path.join(themedir, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        if isinstance(content, bytes):
            with open(target, "wb") as f:
                f.write(content)
        else:
            content.save(target, optimize=False)

"""Drawing helpers shared by the picture generator: fonts, suit shapes, bevels and the BMP writer.

Everything is drawn from code. Shapes are drawn on a canvas SCALE times larger than the
picture and reduced with a Lanczos filter for smooth edges; small text is drawn afterwards at
the picture's own size, where the font's hinting keeps it crisp.

Coordinates are always those of the 1x picture. A set for a device scale of 2 or 3
(set_device_scale) is drawn by the same code at that many times the size: the canvas grows,
and the text drawn on finished pictures (label, pen, font) is set at that many times its
size, never enlarged afterwards.
"""

import math
import struct

from PIL import Image, ImageDraw, ImageFont

SCALE = 4
FONT_DIR = "/usr/share/fonts/truetype/dejavu/"

TABLE_GREEN = (0, 176, 0)
RULES_GREEN = (0, 128, 0)
RED = (200, 16, 32)
BLACK = (20, 20, 24)
GOLD = (236, 196, 64)
CREAM = (252, 248, 236)

# Suits in the order of the game's suit numbers: clubs, diamonds, spades, hearts.
SUITS = ("c", "d", "s", "h")
SUIT_COLOUR = {"c": BLACK, "d": RED, "s": BLACK, "h": RED}

_fonts = {}

# The device scale of the pictures being drawn: 1 for the game's own BMP files, 2 or 3 for
# the sharp sets of large screens.
DEVICE = 1


def set_device_scale(scale):
    global DEVICE
    DEVICE = scale


def px(value):
    """A 1x coordinate or length in pixels of the picture being drawn."""
    return value * DEVICE


def _face(name, size):
    key = (name, size)
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(FONT_DIR + name + ".ttf", size)
    return _fonts[key]


class ScaledFont:
    """A font set at DEVICE times its size that measures in 1x pixels."""

    def __init__(self, name, size):
        self.face = _face(name, size * DEVICE)

    def getlength(self, text):
        return self.face.getlength(text) / DEVICE


def font(name, size):
    """A DejaVu font by file stem ("DejaVuSans-Bold") at a pixel size of the 1x picture."""
    return _face(name, size) if DEVICE == 1 else ScaledFont(name, size)


class ScaledPen:
    """ImageDraw's calls in 1x coordinates on a picture drawn at DEVICE times the size: a box
    covers the same pixels grown DEVICE times, a line is DEVICE times as wide."""

    def __init__(self, image):
        self.draw = ImageDraw.Draw(image)

    @staticmethod
    def _box(box):
        x0, y0, x1, y1 = box
        return [x0 * DEVICE, y0 * DEVICE, (x1 + 1) * DEVICE - 1, (y1 + 1) * DEVICE - 1]

    def text(self, xy, text, font, fill, anchor=None):
        self.draw.text((px(xy[0]), px(xy[1])), text, font=font.face, fill=fill, anchor=anchor)

    def line(self, points, fill, width=1):
        half = (DEVICE - 1) / 2
        self.draw.line([(px(x) + half, px(y) + half) for x, y in points], fill=fill,
                       width=width * DEVICE)

    def rectangle(self, box, fill=None, outline=None, width=1):
        self.draw.rectangle(self._box(box), fill=fill, outline=outline, width=width * DEVICE)

    def rounded_rectangle(self, box, radius, fill=None, outline=None, width=1):
        self.draw.rounded_rectangle(self._box(box), radius=radius * DEVICE, fill=fill,
                                    outline=outline, width=width * DEVICE)

    def ellipse(self, box, fill=None, outline=None, width=1):
        self.draw.ellipse(self._box(box), fill=fill, outline=outline, width=width * DEVICE)


def pen(image):
    """Drawing on a finished picture in 1x coordinates."""
    return ImageDraw.Draw(image) if DEVICE == 1 else ScaledPen(image)


class Canvas:
    """A picture of width x height drawn at SCALE times its size; coordinates are picture pixels."""

    def __init__(self, width, height, background):
        self.width = width
        self.height = height
        self.f = SCALE * DEVICE  # canvas pixels per 1x picture pixel
        self.image = Image.new("RGB", (width * self.f, height * self.f), background)
        self.draw = ImageDraw.Draw(self.image)

    def s(self, value):
        return value * self.f

    def pts(self, points):
        return [(x * self.f, y * self.f) for x, y in points]

    def box(self, x0, y0, x1, y1):
        return [x0 * self.f, y0 * self.f, x1 * self.f - 1, y1 * self.f - 1]

    def rect(self, x0, y0, x1, y1, fill=None, outline=None, width=0.0, radius=0.0):
        """Rectangle covering picture pixels x0..x1-1, y0..y1-1 (fractional values allowed)."""
        self.draw.rounded_rectangle(self.box(x0, y0, x1, y1), radius=round(radius * self.f),
                                    fill=fill, outline=outline, width=round(width * self.f))

    def ellipse(self, x0, y0, x1, y1, fill=None, outline=None, width=0.0):
        self.draw.ellipse(self.box(x0, y0, x1, y1), fill=fill, outline=outline,
                          width=round(width * self.f))

    def polygon(self, points, fill=None, outline=None, width=0.0):
        self.draw.polygon(self.pts(points), fill=fill, outline=outline,
                          width=round(width * self.f))

    def line(self, points, fill, width):
        self.draw.line(self.pts(points), fill=fill, width=max(1, round(width * self.f)),
                       joint="curve")

    def text(self, xy, text, name, size, fill, anchor="la"):
        """Large text drawn at the high resolution (titles); size in picture pixels."""
        self.draw.text((xy[0] * self.f, xy[1] * self.f), text, font=_face(name, size * self.f),
                       fill=fill, anchor=anchor)

    def suit(self, suit, cx, cy, size, colour=None, flip=False):
        draw_suit(self, suit, cx, cy, size, colour or SUIT_COLOUR[suit], flip)

    def paste(self, picture, x, y):
        """Paste a finished picture (at its own size) scaled up into this canvas."""
        big = picture.resize((picture.width * SCALE, picture.height * SCALE), Image.LANCZOS)
        self.image.paste(big, (round(x * self.f), round(y * self.f)))

    def finish(self):
        return self.image.resize((px(self.width), px(self.height)), Image.LANCZOS)


def _heart_outline(steps=72):
    """Unit heart, point down, in a box of -1..1 (from the classic heart curve)."""
    pts = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((x / 17.0, -(y - 2.5) / 14.5))
    return pts


_HEART = _heart_outline()


def draw_suit(cv, suit, cx, cy, size, colour, flip=False):
    """Draw a suit symbol of height `size` centred on (cx, cy); flip turns it upside down,
    as the pips of the lower half of a real card are printed."""
    half = size / 2.0
    sign = -1.0 if flip else 1.0

    def place(points, sx=1.0):
        return [(cx + px * half * sx, cy + sign * py * half) for px, py in points]

    if suit == "h":
        cv.polygon(place(_HEART, 0.98), fill=colour)
    elif suit == "d":
        cv.polygon(place(_diamond_outline(), 1.0), fill=colour)
    elif suit == "s":
        body = [(px, -py * 0.86 + 0.02) for px, py in _HEART]
        cv.polygon(place(body, 0.98), fill=colour)
        cv.polygon(place([(-0.07, 0.3), (0.07, 0.3), (0.42, 1.0), (-0.42, 1.0)]), fill=colour)
    else:
        r = 0.44
        for bx, by in ((0.0, -0.5), (-0.5, 0.22), (0.5, 0.22)):
            cv.ellipse(cx + (bx - r) * half, cy + sign * by * half - r * half,
                       cx + (bx + r) * half, cy + sign * by * half + r * half, fill=colour)
        cv.polygon(place([(-0.16, -0.1), (0.16, -0.1), (0.16, 0.3), (-0.16, 0.3)]), fill=colour)
        cv.polygon(place([(-0.08, 0.2), (0.08, 0.2), (0.42, 1.0), (-0.42, 1.0)]), fill=colour)


def _diamond_outline(steps=16):
    """A diamond with slightly hollow sides, as printed on cards."""
    corners = [(0.0, -1.0), (0.76, 0.0), (0.0, 1.0), (-0.76, 0.0)]
    pts = []
    for k in range(4):
        (x0, y0), (x1, y1) = corners[k], corners[(k + 1) % 4]
        for i in range(steps):
            t = i / steps
            shrink = 1.0 - 0.1 * math.sin(math.pi * t)
            pts.append(((x0 + (x1 - x0) * t) * shrink, (y0 + (y1 - y0) * t) * shrink))
    return pts


def bevel(cv, x0, y0, x1, y1, top, bottom, light, dark, depth=2.0):
    """A raised panel: a vertical gradient from `top` to `bottom` with a light upper-left
    edge and a dark lower-right edge, so the picture looks like a button standing out."""
    steps = max(1, round((y1 - y0) * cv.f))
    for i in range(steps):
        t = i / max(1, steps - 1)
        colour = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))
        cv.draw.line([(x0 * cv.f, y0 * cv.f + i), (x1 * cv.f - 1, y0 * cv.f + i)], fill=colour)
    d = depth
    cv.polygon([(x0, y0), (x1, y0), (x1 - d, y0 + d), (x0 + d, y0 + d), (x0 + d, y1 - d),
                (x0, y1)], fill=light)
    cv.polygon([(x1, y1), (x0, y1), (x0 + d, y1 - d), (x1 - d, y1 - d), (x1 - d, y0 + d),
                (x1, y0)], fill=dark)


def label(image, xy, text, name, size, fill, anchor="mm", shadow=None):
    """Small text drawn at the picture's own size, optionally with a one-pixel shadow."""
    draw = pen(image)
    if shadow is not None:
        draw.text((xy[0] + 1, xy[1] + 1), text, font=font(name, size), fill=shadow, anchor=anchor)
    draw.text(xy, text, font=font(name, size), fill=fill, anchor=anchor)


def bmp_bytes(image):
    """A Windows BMP: 24 bits per pixel, uncompressed, rows bottom-up padded to 4 bytes."""
    image = image.convert("RGB")
    width, height = image.size
    row_size = (width * 3 + 3) & ~3
    pad = b"\0" * (row_size - width * 3)
    raw = image.tobytes()
    rows = []
    for y in range(height - 1, -1, -1):
        row = raw[y * width * 3:(y + 1) * width * 3]
        bgr = bytearray(row)
        bgr[0::3], bgr[2::3] = row[2::3], row[0::3]
        rows.append(bytes(bgr) + pad)
    pixels = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels

"""The 52 card faces and the card back, 50 x 70 pixels.

A hand overlaps its cards so that only the left 20 pixels of each show; the rank and a small
suit symbol therefore sit in the top-left corner, inside the leftmost 18 pixels. The pips and
court figures stand to the right of that corner.
"""

from PIL import Image, ImageDraw

import art
from art import BLACK, GOLD, RED, TABLE_GREEN, Canvas

WIDTH, HEIGHT = 50, 70
RANKS = ("2", "3", "4", "5", "6", "7", "8", "9", "T", "J", "Q", "K", "A")
RANK_TEXT = {"T": "10"}

BORDER = (52, 52, 60)
BLUE = (36, 64, 160)
SKIN = (250, 216, 176)
WHITE = (255, 255, 255)

# Pip field: three columns and the top and bottom pip rows (pixel centres).
COLS = (21.0, 31.0, 41.0)
TOP, BOTTOM = 10.5, 59.5
PIP = 9.0

# Pip layouts as on real cards: (column 0..2, height 0..1 from the top row to the bottom row).
LAYOUT = {
    "2": [(1, 0), (1, 1)],
    "3": [(1, 0), (1, 0.5), (1, 1)],
    "4": [(0, 0), (2, 0), (0, 1), (2, 1)],
    "5": [(0, 0), (2, 0), (1, 0.5), (0, 1), (2, 1)],
    "6": [(0, 0), (2, 0), (0, 0.5), (2, 0.5), (0, 1), (2, 1)],
    "7": [(0, 0), (2, 0), (1, 0.25), (0, 0.5), (2, 0.5), (0, 1), (2, 1)],
    "8": [(0, 0), (2, 0), (1, 0.25), (0, 0.5), (2, 0.5), (1, 0.75), (0, 1), (2, 1)],
    "9": [(0, 0), (2, 0), (0, 1 / 3), (2, 1 / 3), (1, 0.5), (0, 2 / 3), (2, 2 / 3), (0, 1),
          (2, 1)],
    "T": [(0, 0), (2, 0), (1, 1 / 6), (0, 1 / 3), (2, 1 / 3), (0, 2 / 3), (2, 2 / 3),
          (1, 5 / 6), (0, 1), (2, 1)],
}


# The four-colour deck, for players who tell red from black badly or play on a small screen:
# clubs green, diamonds blue, hearts red, spades black, on every face, index and pip. Its
# pictures lie beside the usual ones, named with FOUR_COLOUR_MARK before the extension.
GREEN = (0, 128, 40)
DIAMOND_BLUE = (16, 72, 208)
FOUR_COLOURS = {"c": GREEN, "d": DIAMOND_BLUE, "s": BLACK, "h": RED}
FOUR_COLOUR_MARK = "_vk"


def card_name(rank, suit, four_colours=False):
    return rank + suit + (FOUR_COLOUR_MARK if four_colours else "") + ".bmp"


def _blank(cv):
    cv.rect(0, 0, WIDTH, HEIGHT, fill=WHITE, outline=BORDER, width=1, radius=3.5)


def _pips(cv, rank, suit, colour):
    for col, height in LAYOUT[rank]:
        y = TOP + (BOTTOM - TOP) * height
        cv.suit(suit, COLS[col], y, PIP, colour, flip=height > 0.5)


def _ace(cv, suit, colour):
    cx, cy = 31.5, 36.0
    if suit == "s":
        cv.ellipse(cx - 14, cy - 15, cx + 14, cy + 15, outline=BLACK, width=0.5)
        cv.suit(suit, cx, cy, 22, colour)
    else:
        cv.suit(suit, cx, cy, 25, colour)


def _court(cv, rank, suit, colour):
    """A double-headed court figure in a frame: the upper half is drawn, then repeated upside
    down, as on real cards. King: crown, beard and sword; queen: pearl crown, long hair and a
    flower; jack: feathered cap and a halberd."""
    x0, y0, x1, y1 = 16.5, 4.0, 46.5, 66.0
    mid = (y0 + y1) / 2
    cv.rect(x0, y0, x1, y1, fill=(255, 250, 232))
    _figure(cv, rank, x0, y0, (mid - y0))
    half = cv.image.crop(cv.box(x0, y0, x1, mid))
    cv.image.paste(half.rotate(180), (round(cv.s(x0)), round(cv.s(mid))))
    cv.line([(x0, mid), (x1, mid)], fill=colour, width=0.5)
    cv.rect(x0, y0, x1, y1, outline=colour, width=0.75)
    cv.suit(suit, x0 + 4.2, y0 + 4.6, 5.5, colour)
    cv.suit(suit, x1 - 4.2, y1 - 4.6, 5.5, colour, flip=True)


def _figure(cv, rank, fx, fy, h):
    """The upper half of a court figure in a frame 30 wide and h high at (fx, fy)."""

    def p(x, y):
        return (fx + x, fy + y)

    def poly(points, fill, outline=None):
        cv.polygon([p(x, y) for x, y in points], fill=fill, outline=outline,
                   width=0.4 if outline else 0)

    def oval(x0, y0, x1, y1, fill, outline=None):
        cv.ellipse(fx + x0, fy + y0, fx + x1, fy + y1, fill=fill, outline=outline,
                   width=0.4 if outline else 0)

    robe, trim, hair = {"K": (RED, GOLD, (120, 80, 40)), "Q": (BLUE, RED, GOLD),
                        "J": (GOLD, RED, (70, 40, 20))}[rank]
    # Shoulders and robe, down to the middle line.
    poly([(2.5, h + 0.5), (27.5, h + 0.5), (25, 20.5), (19.5, 18), (10.5, 18), (5, 20.5)],
         robe, BLACK)
    poly([(12.5, 18.5), (17.5, 18.5), (16.5, h + 0.5), (13.5, h + 0.5)], trim)
    if rank == "Q":
        oval(8.5, 6.5, 21.5, 21.5, hair)
    oval(10.5, 8.5, 19.5, 18.5, SKIN, BLACK)
    # Eyes.
    oval(12.6, 12.2, 13.6, 13.2, BLACK)
    oval(16.4, 12.2, 17.4, 13.2, BLACK)
    if rank == "K":
        poly([(10.8, 14.5), (19.2, 14.5), (18, 19.5), (15, 21.5), (12, 19.5)], (236, 236, 240),
             BLACK)
        poly([(10, 9.5), (20, 9.5), (21, 2.5), (18.3, 6), (15, 1.5), (11.7, 6), (9, 2.5)], GOLD,
             BLACK)
        oval(14.2, 6.2, 15.8, 7.8, RED)
        # Sword held upright.
        cv.line([p(25.2, 3), p(25.2, 17)], fill=(110, 110, 120), width=1.1)
        cv.line([p(23, 15.5), p(27.4, 15.5)], fill=GOLD, width=1.1)
    elif rank == "Q":
        poly([(11, 9.5), (19, 9.5), (19.5, 6), (17.3, 7.5), (15, 5), (12.7, 7.5), (10.5, 6)],
             GOLD, BLACK)
        for x in (10.5, 15, 19.5):
            oval(x - 0.9, 4.0 if x == 15 else 5.0, x + 0.9, 5.8 if x == 15 else 6.8, WHITE,
                 BLACK)
        poly([(13, 16.5), (17, 16.5), (15, 17.5)], RED)
        # A flower held in the hand.
        cv.line([p(24.5, 9), p(23.5, 20)], fill=(40, 130, 50), width=0.8)
        for dx, dy in ((0, -1.6), (1.6, 0), (0, 1.6), (-1.6, 0)):
            oval(24.5 + dx - 1.2, 8 + dy - 1.2, 24.5 + dx + 1.2, 8 + dy + 1.2, RED)
        oval(23.6, 7.1, 25.4, 8.9, GOLD)
    else:
        oval(9.5, 11.5, 11.5, 17, hair)
        oval(18.5, 11.5, 20.5, 17, hair)
        poly([(12, 7), (13.5, 6.5), (10.5, 1.5), (9.5, 2.2)], GOLD, BLACK)
        poly([(8.5, 10.5), (21.5, 10.5), (20, 6.5), (15, 5), (10, 6.5)], RED, BLACK)
        cv.line([p(15.3, 16.2), p(16.7, 16.2)], fill=(160, 60, 60), width=0.6)
        # Halberd.
        cv.line([p(25.5, 2), p(25.5, h)], fill=(120, 80, 40), width=1.0)
        poly([(25.5, 3), (21.5, 4.5), (21.5, 8), (25.5, 7)], (150, 150, 160), BLACK)


def face(rank, suit, big=False, four_colours=False):
    """A card face at 50 x 70; with `big` the drawing at SCALE times that size instead, its
    index drawn at the same resolution (for the intro's picture). With `four_colours` every
    suit has a colour of its own."""
    colour = (FOUR_COLOURS if four_colours else art.SUIT_COLOUR)[suit]
    cv = Canvas(WIDTH, HEIGHT, TABLE_GREEN)
    _blank(cv)
    if rank in LAYOUT:
        _pips(cv, rank, suit, colour)
    elif rank == "A":
        _ace(cv, suit, colour)
    else:
        _court(cv, rank, suit, colour)
    cv.suit(suit, 8.5, 22.5, 8.5, colour)
    if big:
        text = "10" if rank == "T" else rank
        cv.text((8.5, 2.5), text, "DejaVuSansCondensed-Bold", 14 if rank != "T" else 12,
                colour, anchor="mt")
        return cv.image
    image = cv.finish()
    _index(image, rank, colour)
    return image


def _index(image, rank, colour):
    """The rank in the top-left corner; the two digits of the ten are set closer together so
    that the whole index stays within the leftmost 16 pixels."""
    name = "DejaVuSansCondensed-Bold"
    if rank == "T":
        art.label(image, (1, 3), "1", name, 14, colour, anchor="lt")
        art.label(image, (8, 3), "0", name, 14, colour, anchor="lt")
    else:
        art.label(image, (8.5, 3), rank, name, 14, colour, anchor="mt")


def back():
    """The back: a white edge around a blue panel with a regular lattice of diamonds and a
    gold inner line."""
    cv = Canvas(WIDTH, HEIGHT, TABLE_GREEN)
    _blank(cv)
    x0, y0, x1, y1 = 3.5, 3.5, WIDTH - 3.5, HEIGHT - 3.5
    panel = Canvas(round(x1 - x0), round(y1 - y0), (30, 48, 128))
    step, light = 7.0, (104, 136, 220)
    k = -12
    while k * step < WIDTH + HEIGHT:
        panel.line([(k * step, 0), (k * step + panel.height, panel.height)], fill=light, width=0.9)
        panel.line([(k * step, panel.height), (k * step + panel.height, 0)], fill=light, width=0.9)
        k += 1
    for i in range(-1, 8):
        for j in range(-1, 10):
            cx, cy = step / 2 + i * step, j * step
            panel.ellipse(cx - 0.9, cy - 0.9, cx + 0.9, cy + 0.9, fill=GOLD)
    panel.rect(0, 0, panel.width, panel.height, outline=GOLD, width=0.9, radius=2)
    mask = Image.new("L", panel.image.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, mask.width - 1, mask.height - 1],
                                           radius=panel.s(2), fill=255)
    cv.image.paste(panel.image, (round(cv.s(x0)), round(cv.s(y0))), mask)
    return cv.finish()


def all_cards():
    """Every card picture by file name, in the order of the pack (clubs, diamonds, spades,
    hearts; each from the two to the ace), then the back, then the four-colour faces."""
    pictures = {}
    for suit in art.SUITS:
        for rank in RANKS:
            pictures[card_name(rank, suit)] = face(rank, suit)
    pictures["backDr.bmp"] = back()
    for suit in art.SUITS:
        for rank in RANKS:
            pictures[card_name(rank, suit, True)] = face(rank, suit, four_colours=True)
    return pictures

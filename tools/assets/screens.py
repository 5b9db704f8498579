"""Title, intro, buttons, end pictures and the furniture of the rules screen."""

import math

from PIL import Image, ImageDraw

import art
import cards
from art import CREAM, GOLD, RULES_GREEN, TABLE_GREEN, Canvas

BURGUNDY = ((168, 36, 44), (104, 14, 22), (226, 120, 110), (54, 6, 10))
NAVY = ((52, 92, 178), (22, 44, 110), (140, 176, 236), (10, 20, 60))
GREEN_BTN = ((40, 160, 70), (14, 96, 36), (150, 226, 150), (4, 50, 16))
GREY_BTN = ((176, 176, 176), (128, 128, 128), (214, 214, 214), (90, 90, 90))

SANS_BOLD = "DejaVuSans-Bold"
COND_BOLD = "DejaVuSansCondensed-Bold"
SERIF_BOLD = "DejaVuSerif-Bold"


def _button_base(width, height, palette, depth=2.0):
    top, bottom, light, dark = palette
    cv = Canvas(width, height, bottom)
    art.bevel(cv, 0, 0, width, height, top, bottom, light, dark, depth)
    return cv


# The room a button's label keeps on each side, inside the gold frame, in 1x pixels.
LABEL_MARGIN = 7
# Every button drawn, as (width, height, text, size, palette, font): the check draws each again
# at every device scale and measures its label.
BUTTONS_DRAWN = []


def label_size(text, size, width, font=SANS_BOLD):
    """The label's size: the one asked for, or smaller where the text would not keep its
    margin at the device scale being drawn (hinting makes text relatively wider at some
    scales)."""
    while size > 6 and art.font(font, size).getlength(text) + 1 > width - 2 * LABEL_MARGIN:
        size -= 1
    return size


def button(width, height, text, size, palette=BURGUNDY, font=SANS_BOLD):
    """A raised button with a centred label. The game shows a press by drawing the same
    picture two pixels lower and to the right."""
    BUTTONS_DRAWN.append((width, height, text, size, palette, font))
    cv = _button_base(width, height, palette)
    inset = 3.5
    cv.rect(inset, inset, width - inset, height - inset, outline=GOLD, width=0.6)
    image = cv.finish()
    art.label(image, (width / 2, height / 2), text, font, label_size(text, size, width, font),
              CREAM, shadow=(30, 0, 0))
    return image


def arrow_button(direction, active):
    """The 27 x 28 page arrows of the rules screen; the inactive one is greyed."""
    width, height = 27, 28
    cv = _button_base(width, height, GREEN_BTN if active else GREY_BTN)
    colour = CREAM if active else (208, 208, 208)
    if direction < 0:
        pts = [(7, 14), (16, 6), (16, 11), (21, 11), (21, 17), (16, 17), (16, 22)]
    else:
        pts = [(20, 14), (11, 6), (11, 11), (6, 11), (6, 17), (11, 17), (11, 22)]
    cv.polygon([(x + 0.6, y + 0.6) for x, y in pts], fill=(20, 40, 20) if active else (110,) * 3)
    cv.polygon(pts, fill=colour)
    return cv.finish()


def pijl():
    """The auction's go-on button: a white arrow pointing right on green."""
    cv = _button_base(30, 30, GREEN_BTN)
    pts = [(24, 15), (14, 6), (14, 11), (6, 11), (6, 19), (14, 19), (14, 24)]
    cv.polygon([(x + 0.7, y + 0.7) for x, y in pts], fill=(4, 50, 16))
    cv.polygon(pts, fill=CREAM)
    return cv.finish()


def kruis():
    """The auction's drop-out button: a white cross on red."""
    cv = _button_base(30, 30, BURGUNDY)
    for (a, b) in (((8, 8), (22, 22)), ((22, 8), (8, 22))):
        cv.line([(a[0] + 0.7, a[1] + 0.7), (b[0] + 0.7, b[1] + 0.7)], fill=(54, 6, 10), width=4)
    for (a, b) in (((8, 8), (22, 22)), ((22, 8), (8, 22))):
        cv.line([a, b], fill=CREAM, width=4)
    return cv.finish()


def tip_button():
    """The coach's button: a small light bulb and "Tip" on blue."""
    width, height = 70, 26
    cv = _button_base(width, height, NAVY)
    cv.rect(3.5, 3.5, width - 3.5, height - 3.5, outline=GOLD, width=0.6)
    cv.ellipse(9, 5, 19, 15, fill=(255, 236, 140), outline=(120, 90, 20), width=0.6)
    cv.rect(11.5, 15, 16.5, 20, fill=(200, 200, 200), outline=(90, 90, 90), width=0.5)
    image = cv.finish()
    art.label(image, (width / 2 + 7, height / 2), "Tip", SANS_BOLD, 13, CREAM, shadow=(0, 0, 40))
    return image


def _suit_row(cv, cx, cy, size, gap):
    """The four suit symbols in white discs, centred on (cx, cy)."""
    for i, suit in enumerate(("s", "h", "c", "d")):
        x = cx + (i - 1.5) * gap
        cv.ellipse(x - size * 0.75, cy - size * 0.75, x + size * 0.75, cy + size * 0.75,
                   fill=CREAM, outline=GOLD, width=1)
        cv.suit(suit, x, cy, size)


def title():
    """"vorlan.bmp", 500 x 120: the name in gold on a dark green board framed in gold, with
    two suit symbols on either side; the corners are table green so it sits on the table."""
    cv = Canvas(500, 120, TABLE_GREEN)
    cv.rect(4, 4, 496, 116, fill=(0, 70, 20), outline=GOLD, width=3, radius=14)
    cv.rect(10, 10, 490, 110, outline=(200, 160, 50), width=1, radius=10)
    for i, suit in enumerate(("s", "h")):
        _disc(cv, suit, 42 + i * 46, 60, 24)
    for i, suit in enumerate(("c", "d")):
        _disc(cv, suit, 412 + i * 46, 60, 24)
    cv.text((252, 63), "VORLAN", SERIF_BOLD, 52, (20, 30, 10), anchor="mm")
    cv.text((250, 60), "VORLAN", SERIF_BOLD, 52, GOLD, anchor="mm")
    return cv.finish()


def _disc(cv, suit, cx, cy, size):
    r = size * 0.8
    cv.ellipse(cx - r, cy - r, cx + r, cy + r, fill=CREAM, outline=GOLD, width=1.5)
    cv.suit(suit, cx, cy, size)


INTRO_LINES = (
    "Welkom bij Vorlan, het Belgische kleurenwiezen.",
    "Jij speelt met 52 kaarten tegen drie computerspelers:",
    "FINRO links, DESCAN boven en HOLMAR rechts.",
    "Vraag een troefkleur en zoek een partner, of speel alleen:",
    "miserie, abondance, solo of zelfs solo slim.",
    "Wie drie azen heeft, speelt troel met een partner.",
    "Het spel eindigt zodra iemand 50 punten heeft.",
    "De spelregels staan in het hoofdmenu. Veel plezier!",
)


def intro():
    """"intro.bmp", 650 x 650. The title above y = 52 shows at once; each of the eight text
    lines sits in its band of 29 pixels from y = 52 and is uncovered from left to right; the
    picture of a card table below y = 284 is uncovered from the top down."""
    cv = Canvas(650, 650, (24, 40, 30))
    for y in range(650):
        t = y / 649
        colour = (round(20 + 10 * t), round(44 - 10 * t), round(32 - 6 * t))
        cv.draw.line([(0, cv.s(y)), (cv.s(650), cv.s(y) + cv.f)], fill=colour, width=cv.f)
    cv.text((325, 27), "VORLAN", SERIF_BOLD, 36, GOLD, anchor="mm")
    for x in (150, 500):
        for i, suit in enumerate(("s", "h") if x < 325 else ("c", "d")):
            _disc(cv, suit, x - 16 + 32 * i, 26, 16)
    cv.line([(30, 50), (620, 50)], fill=(200, 160, 50), width=1)
    # The table below y = 284: felt, a wooden rim and a fan of cards.
    cv.ellipse(55, 300, 595, 600, fill=(96, 56, 24))
    cv.ellipse(65, 308, 585, 592, fill=(0, 120, 30))
    cv.ellipse(85, 322, 565, 578, outline=(60, 170, 70), width=1.5)
    image = cv.finish()
    _fan(image, 325, 560)
    _hint(image)
    for i, line in enumerate(INTRO_LINES):
        art.label(image, (40, 52 + 29 * i + 14), line, "DejaVuSans", 17, CREAM, anchor="lm",
                  shadow=(0, 0, 0))
    return image


def _card_rgba(rank, suit, width, height, angle):
    width, height = art.px(width), art.px(height)
    big = cards.face(rank, suit, big=True).resize((width, height), Image.LANCZOS)
    mask = Image.new("L", (width * 4, height * 4), 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, width * 4 - 1, height * 4 - 1],
                                           radius=width * 4 // 14, fill=255)
    mask = mask.resize((width, height), Image.LANCZOS)
    card = big.convert("RGBA")
    card.putalpha(mask)
    return card.rotate(angle, resample=Image.BICUBIC, expand=True)


def _fan(image, cx, cy):
    """Seven cards fanned out from a point below their centre."""
    hand = (("A", "c"), ("K", "d"), ("Q", "s"), ("A", "h"), ("J", "c"), ("T", "h"), ("A", "s"))
    width, height = 100, 140
    radius = 220
    for i, (rank, suit) in enumerate(hand):
        angle = (3 - i) * 11.0
        card = _card_rgba(rank, suit, width, height, angle)
        a = math.radians(angle)
        px = cx - math.sin(a) * radius
        py = cy + 40 - math.cos(a) * radius
        image.paste(card, (round(art.px(px) - card.width / 2), round(art.px(py) - card.height / 2)),
                    card)


def _hint(image):
    draw = art.pen(image)
    draw.rounded_rectangle([150, 606, 500, 636], radius=8, fill=(16, 30, 20), outline=GOLD)
    art.label(image, (325, 621), "Druk op een toets om te beginnen", SANS_BOLD, 15, CREAM)


def end_picture(win):
    """"winner.bmp" and "loser.bmp", 300 x 75, shown in the place of the top hand, clear of
    the final scores on the sheet below."""
    if win:
        board, edge, head, line = (0, 86, 28), GOLD, "GEWONNEN!", "Proficiat, jij haalde 50 punten!"
    else:
        board, edge, head, line = (86, 16, 22), (200, 200, 200), "VERLOREN", \
            "Helaas, een tegenspeler was je voor."
    cv = Canvas(300, 75, TABLE_GREEN)
    cv.rect(2, 2, 298, 73, fill=board, outline=edge, width=2.5, radius=10)
    cv.rect(7, 7, 293, 68, outline=edge, width=0.8, radius=7)
    suits = ("h", "s") if win else ("c", "d")
    _disc(cv, suits[0], 32, 37.5, 17)
    _disc(cv, suits[1], 268, 37.5, 17)
    if win:
        for x, y, r in ((32, 12, 4), (268, 12, 4), (32, 63, 4), (268, 63, 4)):
            _star(cv, x, y, r)
    cv.text((151.5, 30), head, SERIF_BOLD, 26, (10, 10, 10), anchor="mm")
    cv.text((150, 28.5), head, SERIF_BOLD, 26, edge if win else CREAM, anchor="mm")
    image = cv.finish()
    art.label(image, (150, 57), line, SANS_BOLD, 11, CREAM)
    return image


def _star(cv, cx, cy, r):
    pts = []
    for k in range(10):
        a = math.pi / 2 + k * math.pi / 5
        rad = r if k % 2 == 0 else r * 0.45
        pts.append((cx + rad * math.cos(a), cy - rad * math.sin(a)))
    cv.polygon(pts, fill=GOLD)


def rules_title(text="SPELREGELS"):
    """"titelspelregels.bmp", 505 x 55, on the rules screen's green; the settings page's title
    is drawn alike with its own word."""
    cv = Canvas(505, 55, RULES_GREEN)
    cv.rect(2, 2, 503, 53, fill=(0, 70, 20), outline=GOLD, width=2, radius=10)
    _disc(cv, "s", 40, 27.5, 20)
    _disc(cv, "h", 80, 27.5, 20)
    _disc(cv, "c", 425, 27.5, 20)
    _disc(cv, "d", 465, 27.5, 20)
    cv.text((254, 29.5), text, SERIF_BOLD, 32, (10, 20, 10), anchor="mm")
    cv.text((252.5, 28), text, SERIF_BOLD, 32, GOLD, anchor="mm")
    return cv.finish()


BID_BUTTONS = (
    ("Pas.bmp", "Pas"), ("Wacht.bmp", "Wacht"), ("Vragen.bmp", "Vragen"),
    ("Miserie.bmp", "Miserie"), ("Abondance.bmp", "Abondance"),
    ("GRMiserie.bmp", "Grote miserie"), ("Abondance12.bmp", "Abondance 12"),
    ("BLMiserie.bmp", "Blote miserie"), ("Solo.bmp", "Solo"), ("SoloSlim.bmp", "Solo slim"),
)


def all_screens():
    pictures = {
        "vorlan.bmp": title(),
        "intro.bmp": intro(),
        "play.bmp": button(120, 50, "Spelen", 16),
        "rules.bmp": button(120, 50, "Spelregels", 15),
        "load.bmp": button(120, 50, "Laden", 16),
        "quit.bmp": button(120, 50, "Stoppen", 16),
        "instellingen.bmp": button(120, 50, "Instellingen", 14),
        "save.bmp": button(90, 30, "Opslaan", 13),
        "quit2.bmp": button(90, 30, "Stoppen", 13),
        # The table's buttons while the score sheet is up, where they do nothing.
        "save_off.bmp": button(90, 30, "Opslaan", 13, GREY_BTN),
        "quit2_off.bmp": button(90, 30, "Stoppen", 13, GREY_BTN),
        "naamgaverder.bmp": button(70, 20, "Verder", 11),
        "Pijl.bmp": pijl(),
        "Kruis.bmp": kruis(),
        "winner.bmp": end_picture(True),
        "loser.bmp": end_picture(False),
        "titelspelregels.bmp": rules_title(),
        "titelinstellingen.bmp": rules_title("INSTELLINGEN"),
        "pijlspelregels.bmp": arrow_button(-1, True),
        "pijlspelregels2.bmp": arrow_button(-1, False),
        "anderepijlspelregels.bmp": arrow_button(1, True),
        "anderepijlspelregels2.bmp": arrow_button(1, False),
        "hoofdmenu.bmp": button(187, 24, "Hoofdmenu", 13),
        # The coach's picture on the table and in the bidding panel.
        "Tip.bmp": tip_button(),
        # The history's screens: the menu's statistics page, the score sheet's review and the
        # review's practice game.
        "statistieken.bmp": button(120, 50, "Statistieken", 15),
        "bekijkspel.bmp": button(110, 20, "Bekijk het spel", 11),
        "opnieuw.bmp": button(165, 24, "Speel dit spel opnieuw", 12),
        # Playing together: the menu's button, its page's title and the page's three buttons.
        "samenspelen.bmp": button(120, 50, "Samen spelen", 14),
        "titelsamenspelen.bmp": rules_title("SAMEN SPELEN"),
        "nieuwetafel.bmp": button(150, 30, "Nieuwe tafel", 13),
        "aanschuiven.bmp": button(150, 30, "Aanschuiven", 13),
        "beginnen.bmp": button(150, 30, "Beginnen", 13),
    }
    for name, text in BID_BUTTONS:
        pictures[name] = button(100, 30, text, 13, NAVY, COND_BOLD)
    return pictures

"""The five rules pages, 650 x 500 each, drawn at (0, 130) on the rules screen's green.

The text is set in 12-pixel DejaVu Sans on a cream sheet. Words between ** are bold. The
lowest rows of each page lie under the main-menu button at (232, 621), so the sheet ends above
them. Page 5 holds the real-points switch at x 285-325, y 455-480 of the page (client x
285-325, y 585-610), the spot the rules screen reacts to.
"""

import art
import rules_text
from art import GOLD, RULES_GREEN, Canvas

WIDTH, HEIGHT = 650, 500
SHEET = (14, 4, 636, 488)
INK = (28, 28, 32)
HEAD = (120, 20, 28)
SIZE = 12
LINE = 15
REGULAR = "DejaVuSans"
BOLD = "DejaVuSans-Bold"
SWITCH = (285, 455, 325, 480)


def _tokens(text):
    """Split text into words, each a list of (piece, bold) pairs; ** toggles bold. A piece
    that follows a ** without a blank (a comma after a bold word) stays with its word."""
    words = []
    bold = False
    for i, part in enumerate(text.split("**")):
        if i > 0:
            bold = not bold
        pieces = part.split()
        if not pieces:
            continue
        attach = words and part[0] not in " \n"
        for k, piece in enumerate(pieces):
            if k == 0 and attach:
                words[-1].append((piece, bold))
            else:
                words.append([(piece, bold)])
        if part[-1] in " \n":
            words.append([])
    return [w for w in words if w]


class Writer:
    def __init__(self, image, left, right, top):
        self.image = image
        self.draw = art.pen(image)
        self.left = left
        self.right = right
        self.y = top

    def paragraph(self, text, indent=0, colour=INK, right=None):
        right = right or self.right
        x0 = self.left + indent
        x = x0
        space = art.font(REGULAR, SIZE).getlength(" ")
        line_used = False
        for word in _tokens(text):
            w = sum(art.font(BOLD if b else REGULAR, SIZE).getlength(t) for t, b in word)
            if line_used and x + w > right:
                self.y += LINE
                x = x0
            for piece, bold in word:
                face = art.font(BOLD if bold else REGULAR, SIZE)
                self.draw.text((x, self.y), piece, font=face, fill=colour)
                x += face.getlength(piece)
            x += space
            line_used = True
        self.y += LINE + 2

    def bullet(self, text):
        cx, cy = self.left + 5, self.y + 7
        self.draw.ellipse([cx - 2, cy - 2, cx + 2, cy + 2], fill=HEAD)
        self.paragraph(text, indent=14)

    def heading(self, text):
        self.y += 4
        self.draw.text((self.left, self.y), text, font=art.font(BOLD, 13), fill=HEAD)
        self.y += 17

    def table(self, rows, columns):
        """A ruled table; the first row is the header. `columns` are the left edges."""
        top = self.y
        for r, row in enumerate(rows):
            face = art.font(BOLD if r == 0 else REGULAR, SIZE)
            if r % 2 == 1:
                self.draw.rectangle([self.left, self.y - 1, self.right, self.y + LINE - 2],
                                    fill=(244, 234, 206))
            for c, cell in enumerate(row):
                self.draw.text((columns[c], self.y), cell, font=face, fill=HEAD if r == 0 else INK)
            self.y += LINE
            if r == 0:
                self.draw.line([(self.left, self.y - 2), (self.right, self.y - 2)], fill=HEAD)
        self.draw.rectangle([self.left, top - 2, self.right, self.y - 1], outline=(180, 150, 90))
        self.y += 4

    def gap(self, pixels):
        self.y += pixels


def _sheet(page, title):
    cv = Canvas(WIDTH, HEIGHT, RULES_GREEN)
    x0, y0, x1, y1 = SHEET
    cv.rect(x0 + 2, y0 + 3, x1 + 2, y1 + 3, fill=(0, 90, 0), radius=8)
    cv.rect(x0, y0, x1, y1, fill=(253, 248, 232), outline=GOLD, width=1.5, radius=8)
    cv.suit("s", 34, 22, 11)
    cv.suit("h", 48, 22, 11)
    cv.suit("c", 602, 22, 11)
    cv.suit("d", 616, 22, 11)
    image = cv.finish()
    draw = art.pen(image)
    draw.text((62, 13), title, font=art.font("DejaVuSerif-Bold", 17), fill=HEAD)
    note = "blz. %d van 5" % page
    face = art.font(REGULAR, SIZE)
    draw.text((588 - face.getlength(note), 16), note, font=face, fill=(110, 100, 80))
    draw.line([(28, 36), (622, 36)], fill=GOLD)
    return image


def _render(page, title, blocks):
    image = _sheet(page, title)
    w = Writer(image, 30, 620, 42)
    for kind, *args in blocks:
        getattr(w, kind)(*args)
    # Page 5 keeps the rows of its switch free.
    bottom = SWITCH[1] - 4 if page == 5 else SHEET[3] - 4
    if w.y > bottom:
        raise ValueError("rules page %d overflows its sheet (y = %d)" % (page, w.y))
    return image, w


def _switch(image, on=False):
    """The real-points switch: a slider, framed so that it reads as a control; red with the
    knob on the left while off, green with the knob on the right once real points are on."""
    x0, y0, x1, y1 = SWITCH
    cv = Canvas(x1 - x0 + 8, y1 - y0 + 8, (253, 248, 232))
    fill, outline = ((30, 140, 50), (10, 60, 20)) if on else ((150, 40, 40), (70, 10, 10))
    cv.rect(4, 4, x1 - x0 + 4, y1 - y0 + 4, fill=fill, outline=outline, width=1, radius=12.5)
    knob = 20.0 if on else 0.0
    cv.ellipse(6.5 + knob, 6.5, 26.5 + knob, 26.5, fill=(250, 250, 250), outline=(90, 90, 90),
               width=1)
    image.paste(cv.finish(), (art.px(x0 - 4), art.px(y0 - 4)))


SWITCH_HINT = {False: "\u2190 klik hier om ze aan te zetten",
               True: "aan: spatie zet ze weer uit"}
# The part of page 5 that shows the switch's state: the switch and its hint to the right.
SWITCH_STATE = (SWITCH[0] - 4, SWITCH[1] - 4, 630, SWITCH[3] + 4)


def page(n, real_points=False):
    title, blocks = rules_text.PAGES[n - 1]
    image, writer = _render(n, title, blocks)
    if n == 5:
        _switch(image, real_points)
        draw = art.pen(image)
        face = art.font(BOLD, SIZE)
        draw.text((278, 467), "Echte punten", font=face, fill=HEAD, anchor="rm")
        draw.text((334, 461), SWITCH_HINT[real_points], font=art.font(REGULAR, SIZE), fill=INK)
    return image


def switch_on():
    """The switch and its hint as page 5 shows them once real points are on; the rules
    screen draws it over the page at SWITCH_STATE (client y + 130)."""
    return page(5, True).crop(SWITCH_STATE)


def all_pages():
    names = ("gamerules1.bmp", "gamerules2.bmp", "gamerules3.bmp", "gamerules4.bmp",
             "puntentelling.bmp")
    pictures = {name: page(i + 1) for i, name in enumerate(names)}
    pictures["puntentelling_aan.bmp"] = switch_on()
    return pictures

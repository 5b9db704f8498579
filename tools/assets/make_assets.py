#!/usr/bin/python3
"""Draw every picture of the game and write the deck files.

    /usr/bin/python3 tools/assets/make_assets.py [OUTPUT_DIR] [--small SMALL_PNG] [--icons THEME_DIR]
    /usr/bin/python3 tools/assets/make_assets.py --scale 2 SET_DIR

OUTPUT_DIR (default: the repository's assets/) receives the 24-bit uncompressed BMP files,
the four deck files and contact_sheet.png, a labelled view of every picture at its load size.
The desktop icons go to the icon theme folder (default: desktop/icons/hicolor/).
--small also writes a half-size copy of the contact sheet. With --scale 2 or 3 only the
picture set for that device scale is written, every picture drawn at that many times its
size as PNG, named after its BMP ("2c.png"). The output depends only on this code and the
DejaVu fonts: running it twice gives identical files.
"""

import argparse
import os
import sys

from PIL import Image, ImageDraw

sys.dont_write_bytecode = True  # keep the source folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art  # noqa: E402
import cards  # noqa: E402
import decks  # noqa: E402
import icons  # noqa: E402
import rules_pages  # noqa: E402
import screens  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ICON_THEME = os.path.join(REPO, "desktop", "icons", "hicolor")
SHEET_WIDTH = 1340
SHEET_BACK = (0, 150, 0)


def all_pictures():
    pictures = {}
    pictures.update(cards.all_cards())
    pictures.update(screens.all_screens())
    pictures.update(rules_pages.all_pages())
    pictures[icons.WINDOW_ICON] = icons.window_icon()
    return pictures


class Sheet:
    """Builds the contact sheet from top to bottom, one labelled row at a time."""

    def __init__(self):
        self.parts = []
        self.y = 10

    def heading(self, text):
        self.parts.append(("text", 12, self.y, text, 18))
        self.y += 28

    def row(self, items, gap=12, label=True):
        """items: (picture, caption) pairs laid out left to right, wrapping at the width."""
        x, height = 12, 0
        small = art.font("DejaVuSans", 10)
        for picture, caption in items:
            cell = max(picture.width, small.getlength(caption) if label and caption else 0)
            if x + cell > SHEET_WIDTH - 12:
                self.y += height + (18 if label else 8)
                x, height = 12, 0
            self.parts.append(("image", x, self.y, picture))
            if label and caption:
                self.parts.append(("text", x, self.y + picture.height + 2, caption, 10))
            x += round(cell) + gap
            height = max(height, picture.height)
        self.y += height + (22 if label else 10)

    def render(self):
        image = Image.new("RGB", (SHEET_WIDTH, self.y + 10), SHEET_BACK)
        draw = ImageDraw.Draw(image)
        for part in self.parts:
            if part[0] == "image":
                image.paste(part[3], (part[1], part[2]))
            else:
                _, x, y, text, size = part
                face = art.font("DejaVuSans-Bold" if size > 12 else "DejaVuSans", size)
                draw.text((x, y), text, font=face, fill=(255, 255, 255))
        return image


def _hand(pictures, names, sideways):
    """A hand as the table shows it: each card 20 pixels further than the one before."""
    w, h = (70, 50) if sideways else (50, 70)
    span = 20 * (len(names) - 1)
    image = Image.new("RGB", (w, h + span) if sideways else (w + span, h), art.TABLE_GREEN)
    for k, name in enumerate(names):
        card = pictures[name].resize((w, h), Image.BILINEAR)
        image.paste(card, (0, 20 * k) if sideways else (20 * k, 0))
    return image


def contact_sheet(pictures):
    sheet = Sheet()
    sheet.heading("Kaarten, 50 x 70")
    for suit in art.SUITS:
        sheet.row([(pictures[cards.card_name(r, suit)], cards.card_name(r, suit))
                   for r in cards.RANKS] + ([(pictures["backDr.bmp"], "backDr.bmp")]
                                            if suit == "c" else []), gap=14)
    sheet.heading("Vier kleuren (Instellingen: Kaarten), 50 x 70")
    for suit in art.SUITS:
        sheet.row([(pictures[cards.card_name(r, suit, True)], cards.card_name(r, suit, True))
                   for r in cards.RANKS], gap=14)
    sheet.heading("Uitgerekt tot 70 x 50 (zijwaartse handen) en een hand zoals op tafel")
    sideways = ["Ah.bmp", "Kc.bmp", "Qd.bmp", "Js.bmp", "Th.bmp", "7c.bmp", "2d.bmp",
                "backDr.bmp"]
    sheet.row([(pictures[n].resize((70, 50), Image.BILINEAR), n) for n in sideways], gap=14)
    hand = ["4c.bmp", "Tc.bmp", "Qc.bmp", "Ad.bmp", "3s.bmp", "9s.bmp", "Js.bmp", "Ks.bmp",
            "2h.bmp", "7h.bmp", "Th.bmp", "Qh.bmp", "Ah.bmp"]
    sheet.row([(_hand(pictures, hand, False), "hand (elke kaart 20 px zichtbaar)"),
               (_hand(pictures, ["backDr.bmp"] * 13, True), "FINRO"),
               (_hand(pictures, hand, True), "blote miserie"),
               (_hand(pictures, ["backDr.bmp"] * 13, False), "DESCAN")], gap=30)
    sheet.heading("Titel, intro en eindbeelden")
    sheet.row([(pictures["vorlan.bmp"], "vorlan.bmp 500 x 120"),
               (pictures["intro.bmp"], "intro.bmp 650 x 650")])
    sheet.row([(pictures["winner.bmp"], "winner.bmp 300 x 75"),
               (pictures["loser.bmp"], "loser.bmp 300 x 75"),
               (pictures["titelspelregels.bmp"], "titelspelregels.bmp 505 x 55")])
    sheet.row([(pictures["titelinstellingen.bmp"], "titelinstellingen.bmp 505 x 55"),
               (pictures["titelsamenspelen.bmp"], "titelsamenspelen.bmp 505 x 55")])
    sheet.heading("Knoppen")
    names = ["play.bmp", "rules.bmp", "load.bmp", "quit.bmp", "save.bmp", "quit2.bmp",
             "save_off.bmp", "quit2_off.bmp", "naamgaverder.bmp", "Pijl.bmp", "Kruis.bmp", "hoofdmenu.bmp", "pijlspelregels.bmp",
             "pijlspelregels2.bmp", "anderepijlspelregels.bmp", "anderepijlspelregels2.bmp"]
    sheet.row([(pictures[n], n) for n in names], gap=16)
    sheet.row([(pictures[n], n) for n in ("instellingen.bmp", "statistieken.bmp",
                                          "bekijkspel.bmp", "opnieuw.bmp", "Tip.bmp")], gap=16)
    sheet.row([(pictures[n], n) for n in ("samenspelen.bmp", "nieuwetafel.bmp", "aanschuiven.bmp",
                                          "beginnen.bmp")], gap=16)
    sheet.row([(pictures[n], n) for n, _ in screens.BID_BUTTONS], gap=16)
    sheet.heading("Spelregels, 650 x 500")
    pages = ["gamerules1.bmp", "gamerules2.bmp", "gamerules3.bmp", "gamerules4.bmp",
             "puntentelling.bmp"]
    sheet.row([(pictures[n], n) for n in pages], gap=16)
    sheet.row([(pictures["puntentelling_aan.bmp"], "puntentelling_aan.bmp (echte punten aan)")])
    return sheet.render()


def write(outdir, small=None, icon_theme=None):
    os.makedirs(outdir, exist_ok=True)
    pictures = all_pictures()
    for name, picture in sorted(pictures.items()):
        with open(os.path.join(outdir, name), "wb") as f:
            f.write(art.bmp_bytes(picture))
    for name, data in sorted(decks.all_decks().items()):
        with open(os.path.join(outdir, name), "wb") as f:
            f.write(data)
    sheet = contact_sheet(pictures)
    sheet.save(os.path.join(outdir, "contact_sheet.png"), optimize=False)
    if small:
        os.makedirs(os.path.dirname(os.path.abspath(small)), exist_ok=True)
        reduced = sheet.resize((sheet.width // 2, sheet.height // 2), Image.LANCZOS)
        reduced.save(small, optimize=False)
    if icon_theme:
        icons.write_theme(icon_theme)


def write_set(outdir, scale):
    os.makedirs(outdir, exist_ok=True)
    art.set_device_scale(scale)
    for name, picture in sorted(all_pictures().items()):
        # The window's icon is the desktop's business, at sizes of its own.
        if name != icons.WINDOW_ICON:
            picture.save(os.path.join(outdir, os.path.splitext(name)[0] + ".png"),
                         optimize=False)
    art.set_device_scale(1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("outdir", nargs="?", default=os.path.join(REPO, "assets"))
    parser.add_argument("--small", default=None, help="also write a half-size contact sheet")
    parser.add_argument("--icons", default=ICON_THEME,
                        help="the icon theme folder the desktop icons go to")
    parser.add_argument("--scale", type=int, choices=(2, 3), default=None,
                        help="write only the picture set for this device scale")
    args = parser.parse_args()
    if args.scale:
        write_set(args.outdir, args.scale)
    else:
        write(args.outdir, args.small, args.icons)


if __name__ == "__main__":
    main()

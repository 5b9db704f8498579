#!/usr/bin/python3
"""Checks the committed pictures and deck files.

    /usr/bin/python3 tools/assets/check_assets.py [ASSETS_DIR]

- The generator, run into a fresh folder, gives exactly the files in ASSETS_DIR (the
  deck files byte for byte, the pictures to within a font library's anti-aliasing), and no
  file there is stale.
- Every picture the game loads exists as a 24-bit uncompressed BMP whose size is the size the
  game loads it at.
- Every deck file is a card block that the game's reader accepts, giving 52 distinct cards,
  13 to each seat, and the computer hands bid as the deal means them to.
"""

import os
import shutil
import struct
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source folder free of caches
sys.path.insert(0, HERE)

import bidding_model as bm  # noqa: E402
import decks  # noqa: E402
import icons  # noqa: E402
import make_assets  # noqa: E402
import screens  # noqa: E402

ASSETS = os.path.join(make_assets.REPO, "assets")

# Every picture the game loads, with the size it loads it at.
LOAD_SIZES = {"backDr.bmp": (50, 70), "vorlan.bmp": (500, 120), "intro.bmp": (650, 650),
              "save.bmp": (90, 30), "quit2.bmp": (90, 30), "save_off.bmp": (90, 30),
              "quit2_off.bmp": (90, 30), "puntentelling_aan.bmp": (349, 33), "Pijl.bmp": (30, 30),
              "Kruis.bmp": (30, 30), "naamgaverder.bmp": (70, 20), "winner.bmp": (300, 75),
              "loser.bmp": (300, 75), "titelspelregels.bmp": (505, 55),
              "titelinstellingen.bmp": (505, 55), "titelsamenspelen.bmp": (505, 55),
              "nieuwetafel.bmp": (150, 30), "aanschuiven.bmp": (150, 30),
              "beginnen.bmp": (150, 30),
              "hoofdmenu.bmp": (187, 24), "bekijkspel.bmp": (110, 20), "opnieuw.bmp": (165, 24),
              "Tip.bmp": (70, 26)}
LOAD_SIZES.update({rank + suit + ".bmp": (50, 70) for rank in "23456789TJQKA" for suit in "cdsh"})
LOAD_SIZES.update({rank + suit + "_vk.bmp": (50, 70) for rank in "23456789TJQKA"
                   for suit in "cdsh"})
LOAD_SIZES.update({n: (120, 50) for n in ("play.bmp", "rules.bmp", "load.bmp", "quit.bmp",
                                          "instellingen.bmp", "statistieken.bmp",
                                          "samenspelen.bmp")})
LOAD_SIZES.update({n: (100, 30) for n in (
    "Pas.bmp", "Wacht.bmp", "Vragen.bmp", "Miserie.bmp", "Abondance.bmp", "GRMiserie.bmp",
    "Abondance12.bmp", "BLMiserie.bmp", "Solo.bmp", "SoloSlim.bmp")})
LOAD_SIZES.update({n: (27, 28) for n in (
    "pijlspelregels.bmp", "pijlspelregels2.bmp", "anderepijlspelregels.bmp",
    "anderepijlspelregels2.bmp")})
LOAD_SIZES.update({n: (650, 500) for n in (
    "gamerules1.bmp", "gamerules2.bmp", "gamerules3.bmp", "gamerules4.bmp", "puntentelling.bmp")})
LOAD_SIZES.update(icons.LOAD_SIZES)
DECK_FILES = ("test.txt", "troel.txt", "solo.txt", "soloslim.txt")
SHEET = "contact_sheet.png"


def bmp_size(data):
    """(width, height) of a 24-bit uncompressed bottom-up BMP; AssertionError otherwise."""
    assert data[:2] == b"BM", "not a BMP"
    file_size, _, _, offset = struct.unpack_from("<IHHI", data, 2)
    header, width, height, planes, bpp, compression, image_size = struct.unpack_from(
        "<IiiHHII", data, 14)
    assert file_size == len(data), "stored file size %d, real %d" % (file_size, len(data))
    assert (header, planes, bpp, compression) == (40, 1, 24, 0), "not 24-bit uncompressed"
    assert width > 0 and height > 0, "bad size %d x %d" % (width, height)
    row = (width * 3 + 3) & ~3
    assert offset == 54 and image_size == row * height == len(data) - 54, "bad pixel block"
    return width, height


def _mean_difference(path_a, path_b):
    """Mean difference per channel of two pictures of one size. Another build of the font
    library may shift a few anti-aliased pixels, which must not fail the check."""
    from PIL import Image, ImageChops, ImageStat
    with Image.open(path_a) as a, Image.open(path_b) as b:
        if a.size != b.size:
            return 255.0
        diff = ImageChops.difference(a.convert("RGB"), b.convert("RGB"))
        return sum(ImageStat.Stat(diff).mean) / 3.0


class Generated(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.fresh = tempfile.mkdtemp(prefix="vorlan_assets_")
        make_assets.write(cls.fresh)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.fresh)

    def test_committed_files_are_what_the_generator_makes(self):
        made = sorted(os.listdir(self.fresh))
        committed = sorted(os.listdir(ASSETS))
        self.assertEqual(made, committed, "run tools/assets/make_assets.py")
        for name in made:
            if name.endswith(".txt"):
                with open(os.path.join(self.fresh, name), "rb") as a, \
                        open(os.path.join(ASSETS, name), "rb") as b:
                    self.assertTrue(a.read() == b.read(), name + " differs from a fresh run")
            else:
                self.assertLess(_mean_difference(os.path.join(self.fresh, name),
                                                 os.path.join(ASSETS, name)), 1.0,
                                name + " differs from a fresh run")

    def test_two_runs_give_identical_files(self):
        again = tempfile.mkdtemp(prefix="vorlan_assets_")
        try:
            make_assets.write(again)
            for name in os.listdir(self.fresh):
                with open(os.path.join(self.fresh, name), "rb") as a, \
                        open(os.path.join(again, name), "rb") as b:
                    self.assertTrue(a.read() == b.read(), name + " changes between runs")
        finally:
            shutil.rmtree(again)


class Pictures(unittest.TestCase):
    def test_every_loaded_picture_is_a_bmp_of_its_load_size(self):
        for name, size in sorted(LOAD_SIZES.items()):
            with self.subTest(name=name):
                path = os.path.join(ASSETS, name)
                self.assertTrue(os.path.exists(path), name + " is missing")
                with open(path, "rb") as f:
                    self.assertEqual(bmp_size(f.read()), size)

    def test_no_picture_beyond_those_the_game_loads(self):
        bmps = {n for n in os.listdir(ASSETS) if n.endswith(".bmp")}
        self.assertEqual(bmps, set(LOAD_SIZES))

    def test_real_points_switch_is_drawn_where_the_page_reacts(self):
        from PIL import Image
        with Image.open(os.path.join(ASSETS, "puntentelling.bmp")) as page:
            zone = page.convert("RGB").crop((286, 456, 325, 480))
            red = sum(1 for r, g, b in zone.getdata() if r > 120 and g < 80 and b < 80)
            self.assertGreater(red, zone.width * zone.height // 3)


class ButtonLabels(unittest.TestCase):
    """Every button's label keeps a margin inside the button at every device scale: a label
    that fills its button at one scale reads as cut off."""

    def test_every_label_keeps_its_margin_at_every_scale(self):
        import art
        del screens.BUTTONS_DRAWN[:]
        screens.all_screens()
        buttons = sorted(set(screens.BUTTONS_DRAWN))
        self.assertGreater(len(buttons), 10)
        try:
            for scale in (1, 2, 3):
                art.set_device_scale(scale)
                for width, height, text, size, palette, font in buttons:
                    with self.subTest(text=text, scale=scale):
                        image = screens.button(width, height, text, size, palette, font)
                        left, right = _label_columns(image)
                        room = (screens.LABEL_MARGIN - 1) * scale
                        self.assertGreaterEqual(left, room)
                        self.assertLessEqual(right, width * scale - 1 - room)
        finally:
            art.set_device_scale(1)


def _label_columns(image):
    """The first and last column that hold the label's cream ink (the gold frame has little
    blue, the bevel and the grounds are darker)."""
    rgb = image.convert("RGB")
    px = rgb.load()
    w, h = rgb.size
    def cream(p):
        return p[0] > 230 and p[1] > 225 and p[2] > 200

    cols = [x for x in range(w) if any(cream(px[x, y]) for y in range(h))]
    return cols[0], cols[-1]


def _hands(name):
    with open(os.path.join(ASSETS, name), "rb") as f:
        data = f.read()
    cards = decks.read_block(data)
    return data, cards, [[(n, "cdsh".index(s)) for n, s, o in cards if o == seat]
                         for seat in range(4)]


class Decks(unittest.TestCase):
    def test_each_deck_is_a_full_deal_in_the_card_block_layout(self):
        for name in DECK_FILES:
            with self.subTest(deck=name):
                data, cards, hands = _hands(name)
                lines = data.split(b"\r\n")
                self.assertEqual(lines[-1], b"")
                self.assertEqual(len(lines), 53)
                for i, line in enumerate(lines[:-1]):
                    self.assertEqual(len(line), 14)
                    self.assertEqual(int(line[:2]), i)
                self.assertEqual(len({(n, s) for n, s, _ in cards}), 52)
                self.assertTrue(all(1 <= n <= 13 for n, _, _ in cards))
                self.assertEqual([len(h) for h in hands], [13, 13, 13, 13])

    def test_test_deck_human_and_descan_ask_hearts(self):
        _, _, hands = _hands("test.txt")
        self.assertIsNone(bm.troel(hands))
        self.assertEqual(bm.computer_bid(hands[1])[0], bm.PAS)
        self.assertEqual(bm.computer_bid(hands[2])[:2], (bm.VRAGEN, bm.HART))
        self.assertEqual(bm.computer_bid(hands[3])[0], bm.PAS)
        self.assertGreaterEqual(sum(1 for n, s in hands[0] if s == bm.HART), 5)

    def test_troel_deck_makes_the_human_the_partner(self):
        _, _, hands = _hands("troel.txt")
        self.assertEqual(bm.troel(hands), (1, 0))
        for seat in (1, 2, 3):
            # Only open misery or solo would push the troel aside.
            self.assertLess(bm.computer_bid(hands[seat])[0], bm.BLMISERIE)

    def test_solo_deck_computers_pass(self):
        _, _, hands = _hands("solo.txt")
        self.assertIsNone(bm.troel(hands))
        for seat in (1, 2, 3):
            self.assertEqual(bm.computer_bid(hands[seat])[0], bm.PAS)
        # Spades are led by FINRO at most; DESCAN and HOLMAR must follow, not trump, then.
        for seat in (2, 3):
            self.assertTrue(any(s == bm.SCHO for _, s in hands[seat]))

    def test_soloslim_deck_human_takes_every_trick_without_trumps(self):
        _, _, hands = _hands("soloslim.txt")
        self.assertIsNone(bm.troel(hands))
        self.assertTrue(all(bm.computer_bid(hands[s])[0] < bm.SOLO for s in (1, 2, 3)))
        human_suits = {s for _, s in hands[0]}
        # FINRO leads the first trick and holds only suits in which the human holds every
        # card above all the others: each trick is the human's, whatever is played.
        self.assertTrue({s for _, s in hands[1]} <= human_suits)
        for suit in human_suits:
            mine = [n for n, s in hands[0] if s == suit]
            theirs = [n for seat in (1, 2, 3) for n, s in hands[seat] if s == suit]
            self.assertGreater(min(mine), max(theirs, default=0))


def _files_below(folder):
    return sorted(os.path.relpath(os.path.join(top, name), folder)
                  for top, _, names in os.walk(folder) for name in names)


class Icons(unittest.TestCase):
    """The desktop's icons: every size the menu and the task bar ask for, drawn by the
    generator, with the see-through corners an icon needs."""

    def test_committed_icons_are_what_the_generator_draws(self):
        fresh = tempfile.mkdtemp(prefix="vorlan_icons_")
        try:
            icons.write_theme(fresh)
            made = _files_below(fresh)
            self.assertEqual(made, _files_below(make_assets.ICON_THEME),
                             "run tools/assets/make_assets.py")
            for path in made:
                a, b = os.path.join(fresh, path), os.path.join(make_assets.ICON_THEME, path)
                if path.endswith(".svg"):
                    with open(a, "rb") as fa, open(b, "rb") as fb:
                        self.assertTrue(fa.read() == fb.read(), path + " differs")
                else:
                    self.assertLess(_mean_difference(a, b), 1.0, path + " differs")
        finally:
            shutil.rmtree(fresh)

    def test_each_png_has_its_size_and_clear_corners(self):
        from PIL import Image
        for side in icons.SIZES:
            path = os.path.join(make_assets.ICON_THEME, "%dx%d" % (side, side), "apps",
                                icons.APP_ID + ".png")
            with self.subTest(side=side), Image.open(path) as png:
                self.assertEqual(png.size, (side, side))
                self.assertEqual(png.mode, "RGBA")
                self.assertLess(png.getpixel((0, 0))[3], 8)
                self.assertEqual(png.getpixel((side // 2, side // 2))[3], 255)

    def test_the_svg_is_a_256_pixel_drawing(self):
        import xml.etree.ElementTree as ET
        path = os.path.join(make_assets.ICON_THEME, "scalable", "apps", icons.APP_ID + ".svg")
        root = ET.parse(path).getroot()
        self.assertEqual(root.get("viewBox"), "0 0 256 256")
        self.assertGreater(len(root), 4)


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        ASSETS = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)

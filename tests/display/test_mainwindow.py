"""The main window as the built program shows it on a real display: a picture of it kept for
review, every text whole on the screen, and the names a screen reader gives its controls."""

import os
import struct
import sys
import zlib
from collections import Counter
from pathlib import Path

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

# The content area at the font the layout was drawn for; another family scales it.
CONTENT_WIDTH, CONTENT_HEIGHT = 1040, 740
IN_REFERENCE_FAMILY = harness.IN_REFERENCE_FAMILY

PROGRESS_NOTE = ("Normalement je donne une indication du déroulement d'une longue opération "
                 "(savoir quel % de cette opération a été réalisé).")
SLIDER_TEXT = "Je suis un Slider servant à régler une valeur"
BAR_TEXT = "Je suis une barre de progression"
LIST_TEXT = "Cliquez les entêtes de colonnes pour trier"

# The static texts that are not left-aligned; a text runs towards the edge it is not aligned to.
ALIGNMENT = {
    "Nous sommes des boutons d'action": "right",
    PROGRESS_NOTE: "centre",
}

# (role, name) of controls that have no caption of their own: each is named by the text that
# explains it. Labels keep their own text as their name.
NAMED_BY_THE_TEXT_BESIDE = [
    ("slider", SLIDER_TEXT),
    ("progress bar", BAR_TEXT),
    ("label", SLIDER_TEXT),
    ("label", BAR_TEXT),
    ("label", LIST_TEXT),
    ("label", "JCi-contre des flèches UpDown 0"),  # with the counter Open appends
]

# The swatches' places in the content area and the colours the window opens with.
SWATCHES_AT_OPEN = [
    ("beside the popup menu", (23, 213, 255, 22), (255, 0, 0)),
    ("in the radio buttons' group", (376, 565, 258, 22), (255, 0, 0)),
    ("beside the check boxes", (297, 597, 31, 70), (0, 0, 0)),
]

FREE_COLUMNS = 3  # next to the edge a text runs to
INK = 100  # grey levels from the background that make a pixel part of a letter, not its halo


def write_png(path: Path, width: int, height: int, rgb: bytes) -> None:
    """Writes 8-bit RGB pixels, row after row, as a PNG file."""
    def chunk(kind: bytes, data: bytes) -> bytes:
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    stride = width * 3
    raw = b"".join(b"\0" + rgb[y * stride:(y + 1) * stride] for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                     + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


class Picture:
    """Pixels of a screen area, with the colour that fills most of it as its background."""

    def __init__(self, area: harness.Rect, rgb: bytes):
        self.area = area
        self.rgb = rgb
        self.background = Counter(rgb[i:i + 3] for i in range(0, len(rgb), 3)).most_common(1)[0][0]

    def _grey(self, pixel: bytes) -> int:
        return (pixel[0] * 11 + pixel[1] * 16 + pixel[2] * 5) // 32

    def ink(self, x: int, y: int) -> bool:
        at = (y * self.area.width + x) * 3
        return abs(self._grey(self.rgb[at:at + 3]) - self._grey(self.background)) > INK

    def column_has_ink(self, x: int) -> bool:
        return any(self.ink(x, y) for y in range(self.area.height))

    def row_has_ink(self, y: int) -> bool:
        return any(self.ink(x, y) for x in range(self.area.width))


class MainWindowOnScreen(harness.DisplayTest):
    @classmethod
    def setUpClass(cls):
        # One program for all the checks: they only look.
        cls.desktop = cls.open_session("test_mainwindow")
        cls.desktop.__enter__()
        try:
            cls.program, cls.window = harness.start_program(cls.desktop, ready="quit")
            cls.frame = cls.main_frame(cls.desktop, cls.program)
        except BaseException:
            cls.desktop.__exit__(*sys.exc_info())
            raise

    @classmethod
    def tearDownClass(cls):
        cls.desktop.__exit__(None, None, None)

    def picture(self, area: harness.Rect) -> Picture:
        return Picture(area, self.desktop.grab(area))

    def showing(self, role: str) -> list[harness.AccessibleNode]:
        return self.frame.find_all(role=role, where=lambda n: n.showing and n.extents is not None)

    def test_keptPictureShowsEachSwatchInItsFirstColour(self):
        area = self.desktop.window_geometry(self.window)
        scale = area.width / CONTENT_WIDTH
        if IN_REFERENCE_FAMILY:
            self.assertEqual(area.width, CONTENT_WIDTH)
        else:
            self.assertGreaterEqual(area.width, CONTENT_WIDTH)
        content_height = round(CONTENT_HEIGHT * scale)
        self.assertGreater(area.height, content_height)  # the menu bar above the content
        picture = self.picture(area)
        path = self.desktop.artifacts_dir / "main-window.png"
        write_png(path, area.width, area.height, picture.rgb)
        # The picture shows the window as opened: each swatch in its first colour, at its
        # place below the menu bar.
        content_top = area.height - content_height
        for name, (x, y, width, height), colour in SWATCHES_AT_OPEN:
            with self.subTest(swatch=name):
                cx = round((x + width / 2) * scale)
                cy = content_top + round((y + height / 2) * scale)
                at = (cy * area.width + cx) * 3
                self.assertEqual(tuple(picture.rgb[at:at + 3]), colour)

    def test_noStaticTextIsCutAtTheEdgeOfItsBox(self):
        labels = self.showing("label")
        self.assertGreaterEqual(len(labels), 11)  # all but the one on the second tab
        for label in labels:
            with self.subTest(label=label.name[:40]):
                box = label.extents
                picture = self.picture(box)
                self.assertTrue(any(picture.row_has_ink(y) for y in range(box.height)),
                                "no text drawn")
                alignment = ALIGNMENT.get(label.name, "left")
                # A text that fits keeps a few columns free on the side it runs to; one cut
                # there shows letters right at the edge (or a glyph or two from it, when the cut
                # falls between letters).
                edges = []
                if alignment in ("left", "centre"):
                    edges += [("right", box.width - 1 - x) for x in range(FREE_COLUMNS)]
                if alignment in ("right", "centre"):
                    edges += [("left", x) for x in range(FREE_COLUMNS)]
                for side, x in edges:
                    self.assertFalse(picture.column_has_ink(x), f"cut on the {side}")

    def test_longProgressNoteWrapsOntoASecondLine(self):
        note = self.frame.find(name=PROGRESS_NOTE, role="label")
        picture = self.picture(note.extents)
        rows = [picture.row_has_ink(y) for y in range(note.extents.height)]
        # Runs of rows with ink, separated by rows without: one run per line of text.
        lines = sum(1 for y, ink in enumerate(rows) if ink and (y == 0 or not rows[y - 1]))
        # Wider than its box at the reference font; a narrower family may fit it on one line
        # of its scaled box.
        if IN_REFERENCE_FAMILY:
            self.assertEqual(lines, 2)
        else:
            self.assertIn(lines, (1, 2))

    def test_controlsAreNamedByTheTextThatExplainsThem(self):
        for role, name in NAMED_BY_THE_TEXT_BESIDE:
            with self.subTest(role=role, name=name):
                self.assertTrue(self.frame.find_all(name=name, role=role,
                                                    where=lambda n: n.showing),
                                f"no {role} named {name!r}")
        # The percentage field has a name of its own: the bar's sentence would call it the bar.
        self.assertTrue(self.frame.find_all(name="Valeur en %", role="text"))
        # The list is named by the text above it, whatever role the list takes.
        self.assertTrue(self.frame.find_all(name=LIST_TEXT, where=lambda n: n.role != "label"))

    def test_screenReaderReadsTheLogoAsAWord(self):
        # The introduction's logo, drawn by the program's own font, is a word to a screen reader.
        intro = self.frame.find_all(where=lambda n: "juste à droite de la " in n.text)
        self.assertEqual(len(intro), 1)
        self.assertIn("juste à droite de la pomme, a disparu", intro[0].text)
        self.assertNotIn("\uf8ff", intro[0].text)

    def test_everyControlThatTakesTheFocusHasAName(self):
        focusable = self.frame.find_all(
            where=lambda n: "focusable" in n.states and n.showing and n.role != "list item")
        self.assertGreaterEqual(len(focusable), 17)
        self.assertEqual([(n.role, n.path) for n in focusable if not n.name.strip()], [])


if __name__ == "__main__":
    harness.run_tests()

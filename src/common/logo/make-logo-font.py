#!/usr/bin/python3
"""Makes vitrine-logo.ttf, the font that draws the apple logo of the program's texts: the logo
at U+F8FF (where one system's private font has it), and as a ligature of the word "pomme", so
that a text can hold the word a screen reader says and still show the logo. Its letters have
no shapes of their own: the font is only ever used for that word. Needs Debian's
python3-fontforge (/usr/bin/python3); run it from this folder and commit the font it writes."""

import fontforge

EM = 1000
ASCENT, DESCENT = 800, 200  # inside any interface font's line, so the line keeps its height
WORD = "pomme"

font = fontforge.font()
font.encoding = "UnicodeBmp"
font.em = EM
font.ascent, font.descent = ASCENT, DESCENT
font.familyname = font.fontname = "VitrineLogo"
font.fullname = "Vitrine Logo"
font.copyright = "Made for Vitrine by make-logo-font.py; same licence as the program."
# The line metrics as given, not offsets from the glyphs' bounds (fontforge's default).
font.os2_winascent_add = font.os2_windescent_add = False
font.hhea_ascent_add = font.hhea_descent_add = False
font.os2_typoascent_add = font.os2_typodescent_add = False
font.os2_winascent, font.os2_windescent = ASCENT, DESCENT
font.hhea_ascent, font.hhea_descent = ASCENT, -DESCENT
font.os2_typoascent, font.os2_typodescent, font.os2_typolinegap = ASCENT, -DESCENT, 0

font.createChar(-1, ".notdef").width = 500
space = font.createChar(32)
space.width = 250


def apple(glyph):
    """An apple with a bite out of its right side and a leaf, on the baseline, about as high as
    a capital letter."""
    pen = glyph.glyphPen()
    # The body, clockwise from the top dent (TrueType outer contours run clockwise).
    pen.moveTo((330, 560))
    pen.curveTo((390, 600), (470, 600), (530, 560))
    pen.curveTo((560, 540), (600, 520), (620, 480))   # to the bite's top
    pen.curveTo((560, 450), (540, 390), (545, 340))   # the bite
    pen.curveTo((550, 280), (590, 240), (640, 225))   # the bite's bottom
    pen.curveTo((610, 130), (550, 20), (480, 5))
    pen.curveTo((430, -5), (400, 25), (330, 25))
    pen.curveTo((260, 25), (230, -5), (180, 5))
    pen.curveTo((90, 25), (20, 180), (20, 310))
    pen.curveTo((20, 470), (110, 570), (200, 580))
    pen.curveTo((260, 585), (300, 575), (330, 560))
    pen.closePath()
    # The leaf, clockwise.
    pen.moveTo((335, 620))
    pen.curveTo((330, 700), (390, 760), (460, 770))
    pen.curveTo((465, 690), (410, 630), (335, 620))
    pen.closePath()
    pen = None
    glyph.width = 660
    glyph.correctDirection()


logo = font.createChar(0xF8FF, "applelogo")
apple(logo)
for letter in sorted(set(WORD)):
    font.createChar(ord(letter)).width = 0
ligature = font.createChar(-1, "_".join(WORD))
apple(ligature)
font.addLookup("logo", "gsub_ligature", (),
               (("liga", (("latn", ("dflt",)), ("DFLT", ("dflt",)))),))
font.addLookupSubtable("logo", "logo word")
ligature.addPosSub("logo word", tuple(WORD))
font.generate("vitrine-logo.ttf")

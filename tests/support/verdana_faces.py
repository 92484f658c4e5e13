#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""verdana_faces.py DIR: two stand-ins for a machine that has Verdana, each a
regular and a bold face named "Verdana" and nothing else:

  DIR/wide/    made from DejaVu Sans, which is about as wide as Verdana: the
               introduction's longest rows do not fit their box in it;
  DIR/narrow/  made from DejaVu Sans Condensed: every text fits its control.

A font configuration of a test's own points at one of them, or a Wine
prefix's Fonts folder holds one; fontconfig and Windows alike then know the
face by that name alone.
"""
import os
import sys

from fontTools.ttLib import TTFont

DEJAVU = "/usr/share/fonts/truetype/dejavu"
FACES = {
    "wide": {"Regular": "DejaVuSans.ttf", "Bold": "DejaVuSans-Bold.ttf"},
    "narrow": {"Regular": "DejaVuSansCondensed.ttf", "Bold": "DejaVuSansCondensed-Bold.ttf"},
}
FAMILY = "Verdana"
NORMAL_WIDTH = 5  # OS/2 usWidthClass
MAC_CONDENSED = 1 << 5  # head.macStyle


def renamed(source, style):
    font = TTFont(source)
    full = FAMILY if style == "Regular" else f"{FAMILY} {style}"
    names = {
        1: FAMILY,
        2: style,
        3: f"{full}; made for the tests",
        4: full,
        6: full.replace(" ", "-"),
    }
    table = font["name"]
    # The typographic family and style would give the source's name back to
    # whoever reads them first.
    table.names = [n for n in table.names if n.nameID < 16]
    for record in table.names:
        if record.nameID in names:
            record.string = names[record.nameID]
    # A condensed face asked for by a normal width must still be the one.
    font["OS/2"].usWidthClass = NORMAL_WIDTH
    font["head"].macStyle &= ~MAC_CONDENSED
    return font


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    for width, styles in FACES.items():
        os.makedirs(os.path.join(out, width), exist_ok=True)
        for style, source in styles.items():
            target = os.path.join(out, width, f"{FAMILY}-{style}.ttf")
            renamed(os.path.join(DEJAVU, source), style).save(target)


if __name__ == "__main__":
    main()

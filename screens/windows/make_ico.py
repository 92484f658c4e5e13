#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes the Windows icon (psi.ico) from the program's icon.

Windows picks the picture nearest to the size it draws: 16 to 24 pixels in
title bars and small lists, 32 to 48 on the taskbar and in Alt+Tab (the
larger ones at 125 to 200 %), 64 and 256 in Explorer's large views. Each size
is drawn here from the strokes of psi.svg, a white psi over a wider dark
outline, with the widths of the table below: a thin outline would vanish at
16 pixels and a heavy one would swamp 256. The 32-pixel picture is the XPM's
own, pixel for pixel, the very icon the program shows on Linux. All are
32-bit with alpha; the 256-pixel one is PNG-compressed, as Windows expects.

Run it again whenever the SVG or the XPM changes:
    make_ico.py ../icons/psi.svg ../icons/psi.xpm psi.ico
"""

import math
import re
import struct
import sys
import zlib

WHITE = (0xFF, 0xFF, 0xFF)
# size: (width of the white stroke, width of the outline on each side), in pixels.
STROKES = {
    16: (2.0, 1.0),
    20: (2.0, 1.0),
    24: (3.0, 1.0),
    40: (4.0, 1.0),
    48: (4.0, 2.0),
    64: (6.0, 2.0),
    256: (24.0, 6.0),
}
XPM_SIZE = 32
SIZES = sorted([*STROKES, XPM_SIZE])
PNG_FROM = 256  # pictures this large go in as PNG


def read_svg(path):
    """The strokes of the SVG's first group (the outline), as polylines in its units."""
    text = open(path, encoding="utf-8").read()
    view = [float(v) for v in re.search(r'viewBox="([^"]*)"', text).group(1).split()]
    outline = re.search(r'<g stroke="(#[0-9a-fA-F]{6})"[^>]*>(.*?)</g>', text, re.S)
    colour = int(outline.group(1)[1:], 16)
    paths = [polyline(d) for d in re.findall(r'd="([^"]*)"', outline.group(2))]
    return view[2], (colour >> 16, colour >> 8 & 0xFF, colour & 0xFF), paths


def polyline(d):
    """The points of an SVG path of absolute M, L, H, V and C commands."""
    tokens = re.findall(r"[MLHVC]|-?[0-9.]+", d)
    points, command, i = [], None, 0
    while i < len(tokens):
        if tokens[i].isalpha():
            command, i = tokens[i], i + 1
        x, y = points[-1] if points else (0.0, 0.0)
        if command in "ML":
            points.append((float(tokens[i]), float(tokens[i + 1])))
            i += 2
        elif command == "H":
            points.append((float(tokens[i]), y))
            i += 1
        elif command == "V":
            points.append((x, float(tokens[i])))
            i += 1
        elif command == "C":
            (ax, ay), (bx, by), (cx, cy) = (
                (float(tokens[i + k]), float(tokens[i + k + 1])) for k in (0, 2, 4))
            for step in range(1, 33):
                t = step / 32
                u = 1 - t
                points.append((u ** 3 * x + 3 * u * u * t * ax + 3 * u * t * t * bx + t ** 3 * cx,
                               u ** 3 * y + 3 * u * u * t * ay + 3 * u * t * t * by + t ** 3 * cy))
            i += 6
    return points


def distance(px, py, segments):
    best = math.inf
    for (ax, ay, dx, dy, length2) in segments:
        t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
        ex, ey = px - ax - t * dx, py - ay - t * dy
        best = min(best, ex * ex + ey * ey)
    return math.sqrt(best)


def render(size, unit, dark, paths):
    """RGBA rows, the strokes scaled to SIZE, with the stem's white edges on pixel edges."""
    white_width, outline = STROKES[size]
    scale = size / unit
    stem_x = paths[0][0][0] * scale
    shift = round(stem_x - white_width / 2) - (stem_x - white_width / 2)
    segments = []
    for points in paths:
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            ax, ay, bx, by = ax * scale + shift, ay * scale, bx * scale + shift, by * scale
            segments.append((ax, ay, bx - ax, by - ay, (bx - ax) ** 2 + (by - ay) ** 2))
    inner, outer = white_width / 2, white_width / 2 + outline
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            d = distance(x + 0.5, y + 0.5, segments)
            # The area of the pixel each stroke covers, taken as its distance
            # across the stroke's edge.
            cover = max(0.0, min(1.0, outer - d + 0.5))
            light = max(0.0, min(1.0, inner - d + 0.5))
            if cover == 0:
                row.append((0, 0, 0, 0))
                continue
            mix = light / cover
            row.append(tuple(round(w * mix + k * (1 - mix)) for w, k in zip(WHITE, dark))
                       + (round(cover * 255),))
        rows.append(row)
    return rows


def read_xpm(path):
    rows = re.findall(r'"([^"]*)"', open(path, encoding="ascii").read())
    width, height, colours, per_pixel = map(int, rows[0].split()[:4])
    palette = {}
    for line in rows[1:1 + colours]:
        key, value = line[:per_pixel], line[per_pixel:].split()[-1]
        rgb = None if value.lower() == "none" else int(value.lstrip("#"), 16)
        palette[key] = (0, 0, 0, 0) if rgb is None else (rgb >> 16, rgb >> 8 & 0xFF, rgb & 0xFF, 255)
    assert width == height == XPM_SIZE, f"{path} is {width} x {height}, not {XPM_SIZE} x {XPM_SIZE}"
    return [[palette[row[x:x + per_pixel]] for x in range(0, width * per_pixel, per_pixel)]
            for row in rows[1 + colours:1 + colours + height]]


def png(rows):
    size = len(rows)
    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in rows)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data)))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def bitmap(rows):
    """A 32-bit DIB, bottom-up, with the AND mask that marks the fully transparent pixels."""
    size = len(rows)
    mask_stride = (size + 31) // 32 * 4
    colour, mask = bytearray(), bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, (r, g, b, a) in enumerate(row):
            colour += bytes((b, g, r, a))
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(colour) + len(mask),
                         0, 0, 0, 0)
    return header + colour + mask


def ico(pictures):
    """An .ico of (size, RGBA rows) pairs."""
    images = [png(rows) if size >= PNG_FROM else bitmap(rows) for size, rows in pictures]
    offset = 6 + 16 * len(images)
    directory = struct.pack("<HHH", 0, 1, len(images))
    for (size, _), image in zip(pictures, images):
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return directory + b"".join(images)


def pictures(svg, xpm):
    unit, dark, paths = read_svg(svg)
    return [(size, read_xpm(xpm) if size == XPM_SIZE else render(size, unit, dark, paths))
            for size in SIZES]


if __name__ == "__main__":
    svg, xpm, target = sys.argv[1:4]
    with open(target, "wb") as out:
        out.write(ico(pictures(svg, xpm)))

#!/usr/bin/env python3
"""Writes the Windows icon (psi.ico) from the icon's XPM table.

Windows wants the program's icon as an .ico resource in the file itself: one
32 x 32 picture in 16 colours, here the XPM's white on a transparent ground.
Run it again whenever psi.xpm changes:  make_ico.py ../icons/psi.xpm psi.ico
"""

import re
import struct
import sys


def read_xpm(path):
    rows = re.findall(r'"([^"]*)"', open(path, encoding="ascii").read())
    width, height, colours, per_pixel = map(int, rows[0].split()[:4])
    palette = {}
    for line in rows[1:1 + colours]:
        key, _, value = line[:per_pixel], line[per_pixel:].split()[0], line.split()[-1]
        palette[key] = None if value.lower() == "none" else int(value.lstrip("#"), 16)
    pixels = [[palette[row[x:x + per_pixel]] for x in range(0, width * per_pixel, per_pixel)]
              for row in rows[1 + colours:1 + colours + height]]
    return width, height, pixels


def ico(width, height, pixels):
    # 4 bits a pixel: index 0 black (under the transparent mask), the rest the XPM's colours.
    colours = sorted({p for row in pixels for p in row if p is not None})
    palette = [0x000000] + colours + [0x000000] * (15 - len(colours))
    index = {rgb: i + 1 for i, rgb in enumerate(colours)}
    xor_stride = (width * 4 + 31) // 32 * 4
    and_stride = (width + 31) // 32 * 4
    xor, mask = bytearray(), bytearray()
    for row in reversed(pixels):  # bottom-up, as in a BMP
        line = bytearray(xor_stride)
        bits = bytearray(and_stride)
        for x, p in enumerate(row):
            if p is None:
                bits[x // 8] |= 0x80 >> (x % 8)
            else:
                line[x // 2] |= index[p] << (4 if x % 2 == 0 else 0)
        xor += line
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 4, 0, len(xor) + len(mask),
                         0, 0, 16, 0)
    table = b"".join(struct.pack("<BBBB", rgb & 0xFF, rgb >> 8 & 0xFF, rgb >> 16, 0)
                     for rgb in palette)
    image = header + table + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack(
        "<BBBBHHII", width, height, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + image


if __name__ == "__main__":
    source, target = sys.argv[1:3]
    with open(target, "wb") as out:
        out.write(ico(*read_xpm(source)))

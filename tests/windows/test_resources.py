#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""What Windows reads from the exe itself, without running it.

test_resources.py EXE VERSION COPYRIGHT_FILE PUBLISHER ICO

- The version resource, as Explorer's Details tab shows it: one Russian
  (0x0419) string table in UTF-16 (1200), every field from the project's
  one version, the title, the publisher and the copyright file's holder.
- The manifest: Windows 10 and 11, the user's own rights, per-monitor DPI
  awareness as Qt sets it.
- The icon: every size Windows draws, 32-bit with alpha, the 256-pixel one
  PNG-compressed, each the picture of psi.ico, and each readable on a light
  ground (by its dark outline) and on a dark one (by its white).
"""

import os
import re
import struct
import sys
import xml.etree.ElementTree as ElementTree
import zlib

import pefile

import _desktop_path  # noqa: F401
from questionnaire import APPLICATION_TITLE as TITLE

ICON_SIZES = [16, 20, 24, 32, 40, 48, 64, 256]
PNG_SIZES = {256}
WINDOWS_10_AND_11 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
RUSSIAN_UTF16 = "041904B0"
VFT_APP = 1
VOS_NT_WINDOWS32 = 0x40004
RT_MANIFEST = 24
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
COMPATIBILITY = "{urn:schemas-microsoft-com:compatibility.v1}"
SETTINGS_2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
SETTINGS_2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"

failures = []


def check(what, expected, actual):
    if expected != actual:
        failures.append(f"{what}: expected {expected!r}, found {actual!r}")


def version_fields(pe, exe, version, copyright_file, publisher):
    line = re.search(r"^Copyright: ([0-9, -]+) (.+)$", open(copyright_file, encoding="utf-8").read(),
                     re.M)
    years, holder = line.group(1), line.group(2)
    numbers = [int(n) for n in version.split(".")] + [0] * (4 - len(version.split(".")))
    quad = ".".join(map(str, numbers))
    expected = {
        "FileDescription": TITLE,
        "ProductName": TITLE,
        "CompanyName": publisher,
        "LegalCopyright": f"© {years} {holder}",
        "FileVersion": quad,
        "ProductVersion": version,
        "OriginalFilename": os.path.basename(exe),
        "InternalName": "temperament",
    }
    if not hasattr(pe, "FileInfo"):
        failures.append("the exe has no version resource")
        return quad
    tables = {st.LangID.decode(): {k.decode(): v.decode() for k, v in st.entries.items()}
              for info in pe.FileInfo[0] if info.Key == b"StringFileInfo"
              for st in info.StringTable}
    check("string tables of the version resource", [RUSSIAN_UTF16], list(tables))
    strings = tables.get(RUSSIAN_UTF16, {})
    for field, value in expected.items():
        check(f"version field {field}", value, strings.get(field))
    translations = [var.entry for info in pe.FileInfo[0] if info.Key == b"VarFileInfo"
                    for var in info.Var]
    check("version translation", [{b"Translation": "0x0419 0x04b0"}], translations)
    fixed = pe.VS_FIXEDFILEINFO[0]
    packed = (numbers[0] << 16 | numbers[1], numbers[2] << 16 | numbers[3])
    check("numeric file version", packed, (fixed.FileVersionMS, fixed.FileVersionLS))
    check("numeric product version", packed, (fixed.ProductVersionMS, fixed.ProductVersionLS))
    check("file type", VFT_APP, fixed.FileType)
    check("file OS", VOS_NT_WINDOWS32, fixed.FileOS)
    # What Explorer's Details tab shows, for the log.
    shown = ".".join(str(n) for n in (fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF,
                                      fixed.FileVersionLS >> 16, fixed.FileVersionLS & 0xFFFF))
    for label, value in [("File description", strings.get("FileDescription")),
                         ("File version", shown), ("Product name", strings.get("ProductName")),
                         ("Product version", strings.get("ProductVersion")),
                         ("Copyright", strings.get("LegalCopyright")),
                         ("Language", {"0x0419": "Russian (Russia)"}.get(
                             translations[0].get(b"Translation", " ").split()[0]
                             if translations else None, "?")),
                         ("Original filename", strings.get("OriginalFilename"))]:
        print(f"{label:18} {value}")
    return quad


def resources(pe, kind):
    """{id or name: data} of one resource type, whatever the language."""
    found = {}
    for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if entry.id == kind:
            for item in entry.directory.entries:
                data = item.directory.entries[0].data.struct
                key = str(item.name) if item.name else item.id
                found[key] = pe.get_data(data.OffsetToData, data.Size)
    return found


def manifest(pe, quad):
    manifests = resources(pe, RT_MANIFEST)
    check("manifest resources (1: the process's own)", [1], list(manifests))
    if 1 not in manifests:
        return
    root = ElementTree.fromstring(manifests[1])
    identity = root.find("{urn:schemas-microsoft-com:asm.v1}assemblyIdentity")
    level = root.find(f"{ASM_V3}trustInfo/{ASM_V3}security/{ASM_V3}requestedPrivileges/"
                      f"{ASM_V3}requestedExecutionLevel")
    systems = root.findall(f"{COMPATIBILITY}compatibility/{COMPATIBILITY}application/"
                           f"{COMPATIBILITY}supportedOS")
    settings = f"{ASM_V3}application/{ASM_V3}windowsSettings/"
    awareness = root.find(f"{settings}{SETTINGS_2016}dpiAwareness")
    aware = root.find(f"{settings}{SETTINGS_2005}dpiAware")
    for what, expected, actual in [
        ("manifest version", quad, identity is not None and identity.get("version")),
        ("execution level", ("asInvoker", "false"),
         level is not None and (level.get("level"), level.get("uiAccess"))),
        ("supported systems", [WINDOWS_10_AND_11], [s.get("Id") for s in systems]),
        ("DPI awareness, first choice", "PerMonitorV2",
         awareness is not None and awareness.text.split(",")[0].strip()),
        ("DPI awareness before Windows 10 1607", "true/pm", aware is not None and aware.text),
    ]:
        check(what, expected, actual)


def png_pixels(data):
    """RGBA rows of an 8-bit RGBA PNG."""
    width, height, depth, colour = struct.unpack(">IIBB", data[16:26])
    check("PNG picture format (8-bit RGBA)", (8, 6), (depth, colour))
    raw, at = b"", 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"IDAT":
            raw += data[at + 8:at + 8 + length]
        at += 12 + length
    raw = zlib.decompress(raw)
    stride, rows, previous = width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - 4] if x >= 4 else 0
            up, corner = previous[x], previous[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                near = min((abs(p - left), 0, left), (abs(p - up), 1, up), (abs(p - corner), 2, corner))
                line[x] = (line[x] + near[2]) & 0xFF
        rows.append([tuple(line[x:x + 4]) for x in range(0, stride, 4)])
        previous = line
    return width, rows


def bitmap_pixels(data):
    """RGBA rows of a 32-bit icon DIB (stored bottom-up, BGRA)."""
    _, width, height, _, bits = struct.unpack("<IiiHH", data[:16])
    check(f"{width}-pixel picture's bits per pixel", 32, bits)
    check(f"{width}-pixel picture's height (colour and mask)", 2 * width, height)
    if bits != 32:
        return width, []
    start = 40
    rows = [[(b[2], b[1], b[0], b[3]) for b in
             (data[start + (y * width + x) * 4:start + (y * width + x) * 4 + 4] for x in range(width))]
            for y in range(width)]
    return width, rows[::-1]


def legible(size, rows):
    """The dark outline shows on white, the white psi on black: enough of each stands out."""
    def luminance(pixel, ground):
        r, g, b, a = pixel
        return sum(w * (c * a + ground * (255 - a)) / 255
                   for w, c in zip((0.2126, 0.7152, 0.0722), (r, g, b)))
    dark_on_light = sum(luminance(p, 255) < 96 for row in rows for p in row)
    light_on_dark = sum(luminance(p, 0) > 192 for row in rows for p in row)
    # A psi's strokes run about four times its height; a third of that length
    # at one pixel's width is the least that reads as the sign.
    least = 4 * size // 3
    if dark_on_light < least:
        failures.append(f"{size}-pixel icon: on a light ground only {dark_on_light} dark pixels")
    if light_on_dark < least:
        failures.append(f"{size}-pixel icon: on a dark ground only {light_on_dark} light pixels")


def icons(pe, ico_path):
    groups = resources(pe, pefile.RESOURCE_TYPE["RT_GROUP_ICON"])
    check("icon groups", ["IDI_ICON1"], list(groups))
    group = groups.get("IDI_ICON1", b"\0" * 6)
    count = struct.unpack("<H", group[4:6])[0]
    entries = [struct.unpack("<BBBBHHIH", group[6 + 14 * i:20 + 14 * i]) for i in range(count)]
    check("icon sizes", ICON_SIZES, sorted(e[0] or 256 for e in entries))
    images = resources(pe, pefile.RESOURCE_TYPE["RT_ICON"])
    ico = open(ico_path, "rb").read()
    ico_images = {}
    for i in range(struct.unpack("<H", ico[4:6])[0]):
        width, _, _, _, _, _, length, offset = struct.unpack("<BBBBHHII", ico[6 + 16 * i:22 + 16 * i])
        ico_images[width or 256] = ico[offset:offset + length]
    for width, _, _, _, planes, bits, length, image_id in entries:
        size = width or 256
        data = images.get(image_id, b"")
        check(f"{size}-pixel icon entry's bits per pixel and planes", (32, 1), (bits, planes))
        if data != ico_images.get(size):
            failures.append(f"{size}-pixel icon in the exe is not psi.ico's")
        is_png = data.startswith(b"\x89PNG\r\n\x1a\n")
        check(f"{size}-pixel icon PNG-compressed", size in PNG_SIZES, is_png)
        if not data:
            continue
        drawn, rows = png_pixels(data) if is_png else bitmap_pixels(data)
        check(f"{size}-pixel icon's own width", size, drawn)
        if not rows:
            continue
        alphas = {p[3] for row in rows for p in row}
        if not (0 in alphas and 255 in alphas):
            failures.append(f"{size}-pixel icon has no transparent ground around an opaque sign")
        legible(size, rows)


def main(exe, version, copyright_file, publisher, ico):
    pe = pefile.PE(exe)
    quad = version_fields(pe, exe, version, copyright_file, publisher)
    manifest(pe, quad)
    icons(pe, ico)
    for failure in failures:
        print("FAILED:", failure)
    if failures:
        sys.exit(1)
    print("passed")


if __name__ == "__main__":
    main(*sys.argv[1:6])

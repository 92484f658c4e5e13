#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""portable_zip.py ZIP FILE...: the portable program, zipped: the FILEs at the
zip's top, and the same bytes from the same files wherever and whenever it
is made. The entries come in sorted order, each dated SOURCE_DATE_EPOCH (in
UTC), marked as a Windows file with the archive attribute only, and with no
extra fields (no Unix owners or times of the build machine's)."""

import os
import sys
import time
import zipfile

ARCHIVE_ATTRIBUTE = 0x20
MS_DOS = 0


def main(target, files):
    # The zip's dates start in 1980.
    stamp = max(int(os.environ.get("SOURCE_DATE_EPOCH", "315532800")), 315532800)
    date_time = time.gmtime(stamp)[:6]
    with zipfile.ZipFile(target + ".part", "w") as archive:
        for path in sorted(files, key=os.path.basename):
            entry = zipfile.ZipInfo(os.path.basename(path), date_time)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.create_system = MS_DOS
            entry.external_attr = ARCHIVE_ATTRIBUTE
            with open(path, "rb") as data:
                archive.writestr(entry, data.read(), compresslevel=9)
    os.replace(target + ".part", target)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])

#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The MSI, as a school's IT deploys it: installed quietly for all users over an older
version, a whole session of the installed program, removed quietly, and nothing left behind.

Under Wine (tests/windows/wine.py), in a fresh prefix with an older version installed
(the same exe, packed by make-msi as version 1.0): `msiexec /i … /qn` replaces it, puts the
very exe into Program Files and a Start-menu shortcut named as the windows are, and
lists the program among the installed ones by its product code, with its icon,
version and maker and without Change or Repair; the installed program goes through a
whole session; `msiexec /x … /qn` leaves the prefix as it was (files and registry
before and after, less what Wine writes for any program and Windows Installer's own
empty lists of products).
"""

import filecmp
import os
import subprocess
import tempfile

import _desktop_path  # noqa: F401
from desktop import Desktop
from failure import Failure
from harness import main, option
from installs import (TITLE, check_entry, entry, leftovers, start_menus, windows_path,
                      wine_escaped, wine_noise)
from questionnaire import PATTERNS
from session import whole_session
from prefix_diff import snapshot

FOLDER = "C:\\Program Files\\Temperament"


OLDER_VERSION = "1.0"


def product_code(msi):
    found = subprocess.run(["msiinfo", "export", msi, "Property"], capture_output=True,
                           text=True, check=True).stdout
    return next(line.split("\t")[1] for line in found.splitlines()
                if line.startswith("ProductCode\t"))


def msiexec(wine, env, *argv):
    status, output = wine.run(env, "msiexec", *argv)
    wine.settle()
    return status, output


def install_older(wine, env, args, folder):
    """Installs the same exe packed as an older version; returns its product code."""
    older = os.path.join(folder, "older.msi")
    subprocess.run([args.make_msi, older, args.binary, args.icon, TITLE,
                    args.publisher, OLDER_VERSION, "https://older.invalid/",
                    "older@older.invalid", "GPL-3.0-or-later", args.upgrade_code, args.notices],
                   check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    status, output = msiexec(wine, env, "/i", windows_path(older), "/qn")
    if status != 0:
        raise Failure(f"msiexec /i /qn of version {OLDER_VERSION} ended with status {status}: "
                      f"{output}")
    return product_code(older)


def test(args):
    noise = wine_noise(args.reference)
    code = product_code(args.msi)
    with Desktop("msi") as desktop, tempfile.TemporaryDirectory() as folder:
        wine = desktop.platform
        env = desktop.program_env()
        before = snapshot(wine.prefix)
        older_code = install_older(wine, env, args, folder)
        package = windows_path(args.msi)
        status, output = msiexec(wine, env, "/i", package, "/qn")
        if status != 0:
            raise Failure(f"msiexec /i /qn ended with status {status}: {output}")
        context = "after msiexec /i /qn"
        installed = wine.path(FOLDER + "\\temperament.exe")
        if not os.path.isfile(installed) or not filecmp.cmp(installed, args.binary,
                                                            shallow=False):
            raise Failure(f"{context} {FOLDER}\\temperament.exe is missing or not the "
                          "portable exe")
        # Windows puts an all-users package's shortcuts in the common Start menu; Wine's
        # Windows Installer in the user's.
        shortcuts = sorted(name for where in start_menus(wine)
                           for _, _, names in os.walk(wine.path(where))
                           for name in names if name.endswith(".lnk"))
        if shortcuts != [f"{TITLE}.lnk"]:
            raise Failure(f"{context} the Start menus hold {shortcuts}, not one shortcut "
                          f'"{TITLE}.lnk"')
        values = entry(wine, "system.reg", code)
        if entry(wine, "system.reg", older_code) is not None:
            raise Failure(f"{context} version {OLDER_VERSION} is still listed beside "
                          f"{args.version}: the upgrade did not replace it")
        check_entry(values, context, DisplayVersion=f'"{args.version}"',
                    Publisher=f'"{wine_escaped(args.publisher)}"', NoModify="dword:00000001",
                    NoRepair="dword:00000001")
        # The list of installed programs shows the icon Windows Installer keeps for it.
        icon = wine.path(f"C:\\windows\\Installer\\{code}\\temperament.ico")
        if not os.path.isfile(icon):
            raise Failure(f"{context} Windows Installer keeps no icon for the program")

        program = desktop.launch(installed)
        whole_session(desktop, program, PATTERNS["alternating"], " of the installed program")
        program.wait_exit("after the session of the installed program")
        wine.settle()

        status, output = msiexec(wine, env, "/x", package, "/qn")
        if status != 0:
            raise Failure(f"msiexec /x /qn ended with status {status}: {output}")
        left = leftovers(before, wine, noise)
        if left:
            raise Failure("installing and removing the MSI left behind: " + "; ".join(left))


if __name__ == "__main__":
    main(test, option("--msi", required=True), option("--version", required=True),
         option("--make-msi", required=True), option("--upgrade-code", required=True),
         option("--notices", required=True),
         option("--icon", required=True),
         option("--reference", required=True), option("--publisher", required=True),
         desktop=None)

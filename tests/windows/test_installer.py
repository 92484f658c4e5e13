#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The Windows installer, silently, by each route: it installs the program, which then runs,
and uninstalls it, leaving nothing behind.

Under Wine (tests/windows/wine.py), each route in a fresh prefix: elevated (Wine's
own way of running programs) the installer (NSIS, /S) installs for all users, into
Program Files, the common Start menu and HKLM; not elevated (run_limited.exe, the
token an administrator's programs get under UAC) for the user alone, into
%LOCALAPPDATA%\\Programs, the user's Start menu and HKCU, as /CurrentUser does when
elevated; /AllUsers without elevation is refused and changes nothing. The installed
exe is the portable one, it comes up and ends, and its uninstaller (/S) leaves the
prefix as it was: files and registry compared before and after, less what Wine
writes for any program. Installed over what CPack's installer of earlier versions
left (a Start-menu folder with an English "Uninstall" shortcut, a key under the
vendor's name), it takes that away too. A copy for all users stays when the
uninstaller runs without elevation.
"""

import collections
import filecmp
import os

import _desktop_path  # noqa: F401
from desktop import Desktop
from failure import Failure
from harness import main, option
from installs import (ALL_USERS, ONE_USER, TITLE, VENDOR_KEY, check_entry, entry, leftovers,
                      registry, run_installed, start_menus, user_folder, wine_noise)
from prefix_diff import snapshot

ERROR_ELEVATION_REQUIRED = 740

# menu: 0 the common Start menu, 1 the user's; folder None: the install is refused.
Route = collections.namedtuple("Route", "name not_elevated switches folder hive menu "
                               "over_earlier refuse_removal", defaults=(False, False))
ROUTES = [
    Route("all-users", False, ["/S"], ALL_USERS, "system.reg", 0),
    Route("one-user", True, ["/S"], ONE_USER, "user.reg", 1),
    Route("one-user-by-switch", False, ["/S", "/CurrentUser"], ONE_USER, "user.reg", 1),
    Route("all-users-refused", True, ["/S", "/AllUsers"], None, None, None),
    Route("over-cpack-install", False, ["/S"], ALL_USERS, "system.reg", 0, over_earlier=True),
    Route("all-users-removal-refused", False, ["/S"], ALL_USERS, "system.reg", 0,
          refuse_removal=True),
]


def plant_earlier_install(wine, env):
    """What CPack's installer of earlier versions left beside the uninstall entry."""
    folder = wine.path(start_menus(wine)[0] + "\\" + TITLE)
    os.makedirs(folder)
    for name in (TITLE, "Uninstall"):
        open(os.path.join(folder, name + ".lnk"), "wb").close()
    status, output = wine.run(env, "reg", "add", "HKLM\\" + VENDOR_KEY.replace("\\\\", "\\")
                              + "\\Temperament", "/ve", "/d", ALL_USERS, "/f")
    wine.settle()
    if status != 0:
        raise Failure(f"reg add of the earlier installer's key failed: {output}")


def run(wine, env, limited, program, *switches):
    """Runs a Windows program to its end, elevated or not; returns (status, output)."""
    if limited and program.startswith("/"):
        program = "Z:" + program.replace("/", "\\")  # as Windows names a Linux path
    argv = [limited, program] if limited else [program]
    status, output = wine.run(env, *argv, *switches)
    # The uninstaller runs on from a copy of itself: wait for all of Wine.
    wine.settle()
    return status, output


def install_route(args, route, noise):
    name, not_elevated, switches, folder, hive, menu, over_earlier, refuse_removal = route
    with Desktop(f"installer-{name}") as desktop:
        wine = desktop.platform
        env = desktop.program_env()
        limited = args.run_limited if not_elevated else None
        before = snapshot(wine.prefix)
        if over_earlier:
            plant_earlier_install(wine, env)
        status, output = run(wine, env, limited, args.installer, *switches)
        context = f"after the silent install ({name}, {' '.join(switches)})"
        if folder is None:
            if status & 0xFF != ERROR_ELEVATION_REQUIRED & 0xFF:
                raise Failure(f"{context} the installer ended with status {status}, not "
                              f"{ERROR_ELEVATION_REQUIRED} (elevation required): {output}")
        else:
            if status != 0:
                raise Failure(f"{context} the installer ended with status {status}: {output}")
            folder = folder.replace("%USER%", user_folder(wine))
            check_install(desktop, args, folder, hive, menu, context)
            run_installed(desktop, folder + "\\temperament.exe", f"({name})")
            uninstaller = folder + "\\Uninstall.exe"
            if refuse_removal:
                # Its status says nothing: the uninstaller hands over to a copy of itself
                # at once. (Wine then forgets the first copy it was to delete at the next
                # restart: this route's prefix is not compared.)
                run(wine, env, args.run_limited, uninstaller, "/S")
                check_install(desktop, args, folder, hive, menu,
                              "after the uninstaller was run without elevation")
                return
            status, output = run(wine, env, limited, uninstaller, "/S")
            if status != 0:
                raise Failure(f"the silent uninstall ({name}) ended with status {status}: "
                              f"{output}")
        left = leftovers(before, wine, noise)
        if left:
            raise Failure(f"the {name} route left behind: " + "; ".join(left))


def check_install(desktop, args, folder, hive, menu, context):
    wine = desktop.platform
    installed = wine.path(folder + "\\temperament.exe")
    if not os.path.isfile(installed):
        raise Failure(f"{context} there is no {folder}\\temperament.exe")
    if not filecmp.cmp(installed, args.binary, shallow=False):
        raise Failure(f"{context} the installed temperament.exe differs from the portable one")
    menus = start_menus(wine)
    shortcuts = {where: sorted(name for _, _, names in os.walk(wine.path(where))
                               for name in names if name.endswith(".lnk"))
                 for where in menus}
    wanted = {menus[menu]: [f"{TITLE}.lnk"], menus[1 - menu]: []}
    if shortcuts != wanted:
        raise Failure(f"{context} the Start menus hold {shortcuts} instead of {wanted}")
    other = "user.reg" if hive == "system.reg" else "system.reg"
    values = entry(wine, hive, "Temperament")
    check_entry(values, context, InstallLocation=f'"{folder}"'.replace("\\", "\\\\"),
                NoModify="dword:00000001", NoRepair="dword:00000001")
    if int(values.get("EstimatedSize", "dword:0").partition(":")[2], 16) < 1024:
        raise Failure(f"{context} the entry gives the size {values.get('EstimatedSize')}, "
                      "not the program's some 13 MB")
    if entry(wine, other, "Temperament") is not None:
        raise Failure(f"{context} there is an entry in {other} as well as in {hive}")
    if any(key.startswith(VENDOR_KEY) for key in registry(wine, "system.reg")):
        raise Failure(f"{context} there is a key under the vendor's name in HKLM")


def test(args):
    noise = wine_noise(args.reference)
    for route in ROUTES:
        install_route(args, route, noise)
        print(f"route {route.name}: passed")


if __name__ == "__main__":
    main(test, option("--installer", required=True), option("--run-limited", required=True),
         option("--reference", required=True), desktop=None)

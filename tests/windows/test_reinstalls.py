#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The installers never leave a broken copy: two installs one after the other by every
pair of routes, a reinstall killed at its first write, and a reinstall into another folder.

Under Wine, each case in a fresh prefix. The routes: the NSIS installer elevated (for all
users, Program Files and HKLM), the same not elevated (run_limited: for the user alone,
%LOCALAPPDATA%\\Programs and HKCU), and the MSI (msiexec /qn, for all users).
- Orders: the first route installs, then the second. The same route again writes over
  its copy; the NSIS installer for all users and for one user keep a copy each; the
  MSI and the NSIS installer each refuse to go where the other has installed, and leave
  the prefix as it was. Then the first copy is removed: every copy left is still whole
  and listed, and removing the rest leaves the prefix as it was before the first.
- Killed: a reinstall is killed (every Windows process of the prefix at once) as soon as
  it writes into the installed folder. The copy there is still the whole exe and
  starts; the next reinstall finishes and leaves nothing of the killed one.
- Elsewhere: a reinstall with /D= into another folder moves the copy there: the old
  folder goes, the entry names the new one, and the uninstaller leaves nothing.
"""

import collections
import filecmp
import os
import re
import subprocess
import time

import _desktop_path  # noqa: F401
from desktop import Desktop
from failure import Failure
from harness import main, option, run_cases
from installs import (ALL_USERS, ONE_USER, TITLE, UNINSTALL, entry, leftovers, registry,
                      run_installed, start_menus, user_folder, windows_path, wine_escaped,
                      wine_noise)
from prefix_diff import snapshot
from wine import WINE

# What each refuses with: the NSIS installer, Windows' "another version of this product
# is already installed"; msiexec, its "fatal error" for a launch condition not met.
NSIS_REFUSES, MSI_REFUSES = 1638, 1603

# The folder in %TEMP% an NSIS uninstaller runs from, which goes at the next restart:
# after two uninstalls, Wine remembers only the last one to delete.
UNINSTALLER_COPY = re.compile(r"^file new: drive_c/users/[^/]+/Temp/~nsu\d+\.tmp/$")

# Laid beside the program by every route.
NOTICES = ("COPYING.txt", "NOTICES.txt", "SOURCE.txt")

Route = collections.namedtuple("Route", "name folder hive kind")
ROUTES = {
    "nsis-all-users": Route("nsis-all-users", ALL_USERS, "system.reg", "nsis"),
    "nsis-one-user": Route("nsis-one-user", ONE_USER, "user.reg", "nsis"),
    "msi": Route("msi", ALL_USERS, "system.reg", "msi"),
}
# first, second, whether the second is refused
ORDERS = [(first, second, ROUTES[first].kind != ROUTES[second].kind)
          for first in ROUTES for second in ROUTES]


class Machine:
    """One prefix, and the installers' routes into it."""

    def __init__(self, desktop, args):
        self.desktop, self.args = desktop, args
        self.wine = desktop.platform
        self.env = desktop.program_env()

    def run(self, *argv, limited=False):
        if limited:
            argv = (self.args.run_limited, *argv)
        status, output = self.wine.run(self.env, *argv)
        # An uninstaller runs on from a copy of itself: wait for all of Wine.
        self.wine.settle()
        return status, output

    def folder(self, route):
        return route.folder.replace("%USER%", user_folder(self.wine))

    def install(self, route, *switches):
        if route.kind == "msi":
            return self.run("msiexec", "/i", windows_path(self.args.msi), "/qn")
        return self.run(windows_path(self.args.installer), "/S", *switches,
                        limited=route.name == "nsis-one-user")

    def remove(self, route, folder=None):
        if route.kind == "msi":
            status, output = self.run("msiexec", "/x", windows_path(self.args.msi), "/qn")
        else:
            status, output = self.run((folder or self.folder(route)) + "\\Uninstall.exe", "/S",
                                      limited=route.name == "nsis-one-user")
        if status != 0:
            raise Failure(f"removing the {route.name} copy ended with status {status}: {output}")

    def listed(self, route):
        """The entries in the list of installed programs that name the program, in the
        route's hive."""
        keys = registry(self.wine, route.hive)
        return [key for key, values in keys.items() if key.startswith(UNINSTALL)
                and any(v == f'"DisplayName"="{wine_escaped(TITLE)}"' for v in values)]

    def check_whole(self, route, context, folder=None):
        """The route's copy is the very exe, and listed once in its hive."""
        folder = folder or self.folder(route)
        exe = self.wine.path(folder + "\\temperament.exe")
        if not os.path.isfile(exe) or not filecmp.cmp(exe, self.args.binary, shallow=False):
            size = os.path.getsize(exe) if os.path.isfile(exe) else None
            raise Failure(f"{context} {folder}\\temperament.exe is not the whole program "
                          f"({'missing' if size is None else f'{size} bytes'})")
        listed = self.listed(route)
        if len(listed) != 1:
            raise Failure(f"{context} the program is listed {len(listed)} times in "
                          f"{route.hive}, not once: {listed}")


def order(args, noise, first, second, refused):
    name = f"{first} then {second}"
    first, second = ROUTES[first], ROUTES[second]
    with Desktop(f"reinstall-{first.name}-{second.name}") as desktop:
        machine = Machine(desktop, args)
        before = snapshot(machine.wine.prefix)
        status, output = machine.install(first)
        if status != 0:
            raise Failure(f"{name}: the first install ended with status {status}: {output}")
        machine.check_whole(first, f"{name}: after the first install")
        between = snapshot(machine.wine.prefix)
        status, output = machine.install(second)
        context = f"{name}: after the second install"
        if refused:
            wanted = NSIS_REFUSES if second.kind == "nsis" else MSI_REFUSES
            # Wine's exit status keeps the low byte of a Windows one.
            if status & 0xFF != wanted & 0xFF:
                raise Failure(f"{context} it ended with status {status}, not {wanted} "
                              f"(refused): {output}")
            changed = leftovers(between, machine.wine, noise)
            if changed:
                raise Failure(f"{context}, refused, it changed: " + "; ".join(changed))
        elif status != 0:
            raise Failure(f"{context} it ended with status {status}: {output}")
        copies = [first] if refused or second == first else [first, second]
        for route in copies:
            machine.check_whole(route, context)
        machine.remove(first)
        for route in copies[1:]:
            machine.check_whole(route, f"{name}: after removing the first copy")
            machine.remove(route)
        left = [change for change in leftovers(before, machine.wine, noise)
                if not (len(copies) > 1 and UNINSTALLER_COPY.match(change))]
        if left:
            raise Failure(f"{name}: removing every copy left behind: " + "; ".join(left))


def written(folder):
    """The names, sizes and times of what a folder holds."""
    if not os.path.isdir(folder):
        return {}
    return {entry.name: (entry.stat().st_size, entry.stat().st_mtime_ns)
            for entry in os.scandir(folder)}


def killed(args, noise):
    route = ROUTES["nsis-all-users"]
    with Desktop("reinstall-killed") as desktop:
        machine = Machine(desktop, args)
        status, output = machine.install(route)
        if status != 0:
            raise Failure(f"the first install ended with status {status}: {output}")
        folder = machine.wine.path(machine.folder(route))
        was = written(folder)
        reinstall = subprocess.Popen([WINE, windows_path(args.installer), "/S"], env=machine.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 60
        while written(folder) == was:
            if reinstall.poll() is not None or time.monotonic() > deadline:
                raise Failure("the reinstall wrote nothing into the installed folder")
            time.sleep(0.001)
        machine.wine.finish()
        reinstall.wait(timeout=60)
        context = f"after a reinstall killed at its first write ({sorted(written(folder))})"
        machine.check_whole(route, context)
        run_installed(desktop, machine.folder(route) + "\\temperament.exe", "and then killed")
        status, output = machine.install(route)
        if status != 0:
            raise Failure(f"the reinstall after the killed one ended with status {status}: "
                          f"{output}")
        if sorted(written(folder)) != sorted(["Uninstall.exe", "temperament.exe", *NOTICES]):
            raise Failure(f"after the next reinstall the folder holds {sorted(written(folder))}")
        machine.check_whole(route, "after the next reinstall")


def elsewhere(args, noise):
    route = ROUTES["nsis-all-users"]
    other = "C:\\Other\\Temperament"
    with Desktop("reinstall-elsewhere") as desktop:
        machine = Machine(desktop, args)
        before = snapshot(machine.wine.prefix)
        for switches in ((), (f"/D={other}",)):
            status, output = machine.install(route, *switches)
            if status != 0:
                raise Failure(f"the install {' '.join(switches)} ended with status {status}: "
                              f"{output}")
        context = f"after a reinstall into {other}"
        if os.path.exists(machine.wine.path(ALL_USERS)):
            raise Failure(f"{context} {ALL_USERS} is still there, holding "
                          f"{sorted(written(machine.wine.path(ALL_USERS)))}")
        machine.check_whole(route, context, folder=other)
        location = entry(machine.wine, route.hive, "Temperament").get("InstallLocation")
        if location != f'"{other}"'.replace("\\", "\\\\"):
            raise Failure(f"{context} the entry names {location} as the program's folder")
        shortcuts = sorted(name for where in start_menus(machine.wine)
                           for _, _, names in os.walk(machine.wine.path(where))
                           for name in names if name.endswith(".lnk"))
        if shortcuts != [f"{TITLE}.lnk"]:
            raise Failure(f"{context} the Start menus hold {shortcuts}")
        machine.remove(route, folder=other)
        left = leftovers(before, machine.wine, noise)
        # The folder named by /D= goes with the copy; the one above it, which the
        # installer had to make too, stays, as it would on Windows.
        left = [change for change in left if change != "file new: drive_c/Other/"]
        if left:
            raise Failure(f"{context}, removing it left behind: " + "; ".join(left))


def test(args):
    noise = wine_noise(args.reference)
    cases = [(f"{first} then {second}", lambda f=first, s=second, r=refused: order(
        args, noise, f, s, r)) for first, second, refused in ORDERS]
    cases += [("killed", lambda: killed(args, noise)), ("elsewhere", lambda: elsewhere(args, noise))]
    run_cases(cases, "these cases failed")


if __name__ == "__main__":
    main(test, option("--installer", required=True), option("--msi", required=True),
         option("--run-limited", required=True), option("--reference", required=True),
         desktop=None)

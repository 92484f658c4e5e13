# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the installers' tests under Wine share: where a copy lands, how it is listed, and
what an install and uninstall leave in the prefix beyond what Wine itself writes."""

import os
import re

import _desktop_path  # noqa: F401
from designs import INTRO_FORM, INTRO_NO
from failure import Failure
from prefix_diff import changes, close_reference, session_changes, snapshot
from questionnaire import APPLICATION_TITLE as TITLE, INTRO
from wine import read_registry

# Where each kind of install puts the program.
ALL_USERS = "C:\\Program Files\\Temperament"
ONE_USER = "%USER%\\AppData\\Local\\Programs\\Temperament"


def windows_path(path):
    """A Linux path as Windows programs under Wine name it."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


UNINSTALL = "Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\"
VENDOR_KEY = "Software\\\\Temperament developers"
# Windows Installer's own bookkeeping: its folder and the empty keys of its lists of
# products, which it makes with the first package a machine gets and keeps when that
# package goes, as every Windows has them.
INSTALLER_LISTS = re.compile(r"^system\.reg: new key \[Software\\\\(Classes\\\\Installer|"
                             r"Microsoft\\\\Windows\\\\CurrentVersion\\\\Installer)\\\\[^]]*\]$"
                             r"|^file new: drive_c/windows/Installer/$")


def user_folder(wine):
    """The Windows user's profile folder of the prefix, as C:\\users\\NAME."""
    users = [name for name in os.listdir(wine.path("C:\\users")) if name != "Public"]
    return "C:\\users\\" + users[0]


def start_menus(wine):
    """The common Start menu's programs and the user's."""
    return ("C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs",
            user_folder(wine) + "\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs")


def wine_escaped(text):
    """Text as Wine writes it into its registry files."""
    return "".join(ch if ord(ch) < 128 else f"\\x{ord(ch):x}" for ch in text)


def registry(wine, hive):
    return read_registry(os.path.join(wine.prefix, hive))


def entry(wine, hive, key):
    """The values of the uninstall entry KEY in HIVE as {name: value line}, or None."""
    values = registry(wine, hive).get(UNINSTALL + key)
    if values is None:
        return None
    return {line.partition("=")[0].strip('"'): line.partition("=")[2] for line in values}


def check_entry(values, context, **wanted):
    """The uninstall entry is there and names the program as its windows do."""
    if values is None:
        raise Failure(f"{context} there is no entry in the list of installed programs")
    wanted = {"DisplayName": f'"{wine_escaped(TITLE)}"', **wanted}
    wrong = {name: values.get(name) for name, value in wanted.items()
             if value is not None and values.get(name) != value}
    if wrong:
        raise Failure(f"{context} the entry in the list of installed programs has {wrong} "
                      f"instead of {dict((name, wanted[name]) for name in wrong)}")


def run_installed(desktop, program_path, context):
    """The installed program comes up as the portable one does and ends by "Нет"."""
    program = desktop.launch(program_path)
    intro = desktop.wait_for(INTRO, f"at start-up of the program installed {context}", program)
    desktop.check_first_show(intro, INTRO_FORM, f"at start-up of the program installed {context}")
    desktop.check_ends(program, lambda: desktop.click(intro, INTRO_NO),
                       f'after clicking "Нет" in the program installed {context}')
    desktop.platform.settle()


def wine_noise(reference):
    """What Wine writes for any program: the barest Qt window's session."""
    return session_changes(reference, close_reference)


PENDING = "System\\\\CurrentControlSet\\\\Control\\\\Session Manager"


def deleted_at_restart(wine):
    """The files Windows is to delete at the next restart, as changes() names them: where an
    NSIS uninstaller's copy of itself in %TEMP% goes, as it cannot delete itself."""
    values = registry(wine, "system.reg").get(PENDING, set())
    line = next((v for v in values if v.startswith('"PendingFileRenameOperations"=')), "")
    names = set()
    for path in re.findall(r"\\\\\?\?\\\\C:((?:\\\\[^\\\\\0]+)+)", line):
        relative = os.path.join("drive_c", *path.split("\\\\")[1:])
        names |= {f"file new: {relative}", f"file new: {relative}/"}
    if names:
        names.add(f'system.reg: [{PENDING}] value "PendingFileRenameOperations" set')
    return names


def leftovers(before, wine, noise):
    """What the prefix holds after an uninstall that it did not before, beyond Wine's own
    writes, Windows Installer's own lists and what goes at the next restart."""
    found = changes(before, snapshot(wine.prefix), "temperament.exe") - noise
    found -= deleted_at_restart(wine)
    return sorted(change for change in found if not INSTALLER_LISTS.match(change))

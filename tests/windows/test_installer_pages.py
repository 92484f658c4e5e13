#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The installer's wizard speaks Russian on an English Windows as on a Russian one, and a
reinstall cancelled on its first page leaves the installed copy as it was.

Under Wine (tests/windows/wine.py), once with the system in English (en_US) and once in
Russian (ru_RU), each in a fresh prefix with the program installed already: the
installer, started as a teacher starts it, comes up titled "Установка программы "…""
whatever the system's language (the pictures of its first page go to --artifacts);
closing it and confirming the question leaves the installed exe, its Start-menu shortcut
and its entry in the list of installed programs in place.
"""

import filecmp
import os
import subprocess
import tempfile

import _desktop_path  # noqa: F401
from desktop import Desktop
from failure import Failure, poll
from harness import main, option
from installs import TITLE, check_entry, entry, registry, start_menus

FOLDER = "C:\\Program Files\\Temperament"
CAPTION = f'Установка программы "{TITLE}"'
INTERNATIONAL = "Control Panel\\\\International"
# (the system's language, the locale Wine takes it from, the name Windows gives it)
SYSTEMS = [("English", "en_US.UTF-8", "en-US"), ("Russian", "ru_RU.UTF-8", "ru-RU")]


def wizard_windows(desktop):
    return desktop.x("xdotool", "search", "--onlyvisible", "--name", f"^{CAPTION}$").split()


def check_installed(desktop, args, context):
    wine = desktop.platform
    installed = wine.path(FOLDER + "\\temperament.exe")
    if not os.path.isfile(installed) or not filecmp.cmp(installed, args.binary, shallow=False):
        raise Failure(f"{context} {FOLDER}\\temperament.exe is gone or changed")
    shortcut = wine.path(start_menus(wine)[0] + f"\\{TITLE}.lnk")
    if not os.path.isfile(shortcut):
        raise Failure(f"{context} the Start-menu shortcut is gone")
    check_entry(entry(wine, "system.reg", "Temperament"), context)


def system_language(wine):
    values = registry(wine, "user.reg").get(INTERNATIONAL, set())
    return next((v.partition("=")[2].strip('"') for v in values
                 if v.startswith('"LocaleName"=')), None)


def compiled_locale(folder, locale):
    """The locale, compiled into folder (for LOCPATH): Wine takes its code page for file
    names from it, and a machine need not have it made."""
    name, _, charset = locale.partition(".")
    subprocess.run(["localedef", "-i", name, "-f", charset, os.path.join(folder, locale)],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def cancelled_reinstall(args, locales, language, locale, locale_name):
    with Desktop(f"installer-pages-{locale_name}", artifacts=args.artifacts) as desktop:
        wine = desktop.platform
        compiled_locale(locales, locale)
        env = desktop.program_env({"LANG": locale, "LC_ALL": locale, "LOCPATH": locales})
        status, output = wine.run(env, args.installer, "/S")
        wine.settle()
        if status != 0:
            raise Failure(f"the first, silent install ended with status {status}: {output}")
        check_installed(desktop, args, "after the first install")
        wizard = desktop.launch(args.installer, env=env)
        found = poll(lambda: wizard_windows(desktop), lambda: (
            f'on a Windows in {language} the installer showed no window "{CAPTION}" '
            f"(its windows: {desktop.x('xdotool', 'search', '--onlyvisible', '--name', '.')})"))
        desktop.screenshot(f"installer-first-page-{locale_name}")
        # Closing the wizard asks whether to give up the installation; "Да" is the default.
        desktop.x("wmctrl", "-i", "-c", hex(int(found[0])), check=True)
        poll(lambda: desktop.x("xdotool", "getactivewindow") and not wizard.exited()
             and len(desktop.x("xdotool", "search", "--onlyvisible", "--name",
                               f"^{CAPTION}$").split()) > 1,
             lambda: "closing the installer asked nothing")
        desktop.x("xdotool", "key", "Return", check=True)
        poll(wizard.exited, lambda: "the installer did not end when its cancelling was "
             "confirmed")
        wine.settle()
        check_installed(desktop, args, f"after a reinstall cancelled on a Windows in {language}")
        if system_language(wine) != locale_name:
            raise Failure(f"the system was to be in {language} ({locale_name}), but Wine "
                          f"made it {system_language(wine)}")


def test(args):
    with tempfile.TemporaryDirectory() as locales:
        for system in SYSTEMS:
            cancelled_reinstall(args, locales, *system)
            print(f"{system[0]} system: passed")


if __name__ == "__main__":
    main(test, option("--installer", required=True), desktop=None)

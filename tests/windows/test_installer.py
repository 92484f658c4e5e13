#!/usr/bin/env python3
"""The Windows installer, silently: it installs the program, which then runs, and uninstalls it.

Under Wine (tests/windows/wine.py): the installer (NSIS, /S) puts the exe
into Program Files, a Start-menu entry and an entry in the list of installed
programs; the installed program comes up as the portable one does and ends
with status 0; the uninstaller (/S) takes all three away again.
"""

import filecmp
import os

import _desktop_path  # noqa: F401
from designs import INTRO_FORM, INTRO_NO
from failure import Failure
from harness import main, option
from questionnaire import APPLICATION_TITLE as TITLE, INTRO
from wine import read_registry

FOLDER = "C:\\Program Files\\Temperament"
START_MENU = "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\" + TITLE
UNINSTALL_KEY = "Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\Temperament"


def test(desktop, args):
    wine = desktop.platform
    env = desktop.program_env()
    status, output = wine.run(env, args.installer, "/S")
    wine.settle()
    if status != 0:
        raise Failure(f"the silent install ended with status {status}: {output}")
    installed = wine.path(FOLDER + "\\temperament.exe")
    if not os.path.isfile(installed):
        raise Failure(f"after the silent install there is no {FOLDER}\\temperament.exe")
    if not filecmp.cmp(installed, args.binary, shallow=False):
        raise Failure("the installed temperament.exe differs from the portable one")
    shortcuts = os.listdir(wine.path(START_MENU)) if os.path.isdir(
        wine.path(START_MENU)) else []
    if not any(name.endswith(".lnk") for name in shortcuts):
        raise Failure(f'the install made no Start-menu entry in "{START_MENU}" '
                      f"(found: {shortcuts or 'nothing'})")
    machine = read_registry(os.path.join(wine.prefix, "system.reg"))
    if UNINSTALL_KEY not in machine:
        raise Failure("the install left no entry in the list of installed programs")

    program = desktop.launch(installed)
    intro = desktop.wait_for(INTRO, "at start-up of the installed program", program)
    desktop.check_first_show(intro, INTRO_FORM, "at start-up of the installed program")
    desktop.check_ends(program, lambda: desktop.click(intro, INTRO_NO),
                       'after clicking "Нет" in the installed program')

    wine.settle()
    status, output = wine.run(env, FOLDER + "\\Uninstall.exe", "/S")
    # The uninstaller runs on from a copy of itself: wait for all of Wine.
    wine.settle()
    if status != 0:
        raise Failure(f"the silent uninstall ended with status {status}: {output}")
    left = [path for path in (FOLDER, START_MENU) if os.path.exists(wine.path(path))]
    if left:
        raise Failure(f"the uninstall left {', '.join(left)} behind")
    machine = read_registry(os.path.join(wine.prefix, "system.reg"))
    if UNINSTALL_KEY in machine:
        raise Failure("the uninstall left the entry in the list of installed programs")


if __name__ == "__main__":
    main(test, option("--installer", required=True))

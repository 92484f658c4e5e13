#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""In a Wayland session: on the session's X server wherever there is one, else on Wayland itself.

The session is a headless weston, with or without an X server beside it (as
Xwayland is beside GNOME's and KDE's compositors). One case per run:

native         no X server: the whole run (60 answers, the four results,
               "Выход") on Wayland, driven and read through the accessibility
               bus, since nothing else reaches a Wayland client's windows;
x11-first      an X server too, and the user has named no platform: the intro
               comes up on the X server, under its window manager;
users-choice   an X server too, but the user asks for Wayland
               (QT_QPA_PLATFORM=wayland): the intro comes up on Wayland and
               the X server sees no window of the program;
no-x-server    DISPLAY names an X server that is not there: the program still
               comes up on Wayland.
foreign-runtime-folder
               no X server, and the runtime folder the session names, the
               compositor's socket in it, is another user's (sudo -E): the
               program still comes up on Wayland.
app-id         no X server: the application id the program gives its Wayland
               windows (the compositor finds the icon by it, in the desktop
               entry of that name) is the installed entry's name, and that
               entry's icon is the one the package installs.
"""

import os
import re

from accessibility import Accessibility
from designs import INTRO_NO
from failure import Failure
from harness import main, option
from questionnaire import INTRO, ITEM_COUNT, PATTERNS, RESULTS, expected_headings
from resultwalk import ONWARD, ByReader, leave, walk

PATTERN = "alternating"
NOBODY = 65534


def whole_run(desktop, reader, program):
    """Answers every item and walks the results through the accessibility bus alone."""
    atspi = reader.atspi
    answers = PATTERNS[PATTERN]
    expected = expected_headings(answers)

    def press(window, role, name, context):
        reader.press(reader.control(window, role, name, context), f'{context} pressing "{name}"')

    intro = reader.window(INTRO, "at start-up on Wayland")
    desktop.wayland_screenshot(f"{desktop.name}-1-intro")
    press(intro, atspi.ROLE_PUSH_BUTTON, "Да", "on the intro")
    for number in range(1, ITEM_COUNT + 1):
        context = f"on item {number}"
        window = reader.item_window(number)
        press(window, atspi.ROLE_RADIO_BUTTON, "Да" if answers(number) else "Нет", context)
        press(window, atspi.ROLE_PUSH_BUTTON, "Далее >>", context)

    def read(window, number, context):
        reader.check_result(RESULTS[number], expected, f'on Wayland with answers "{PATTERN}",')

    window = reader.window(RESULTS[0], "after item 60")
    read(window, 0, "after item 60")
    desktop.wayland_screenshot(f"{desktop.name}-2-result-1")
    hand = ByReader(reader)
    leave(hand, walk(hand, window, ONWARD, read))
    program.wait_exit('after pressing "Выход" on Wayland')
    if program.stderr():
        raise Failure(f"on Wayland the program printed: {program.stderr()}")


def no_window_on_x(desktop, context):
    ours = desktop.x("xdotool", "search", "--class", "^temperament$").split()
    if ours:
        raise Failure(f"{context} the program made {len(ours)} window(s) on the X server "
                      "instead of coming up on Wayland")


def end_by_no(reader, program, context):
    """The intro is showing on Wayland; "Нет" ends the program with status 0."""
    intro = reader.window(INTRO, context)
    reader.press(reader.control(intro, reader.atspi.ROLE_PUSH_BUTTON, "Нет", context),
                 f'{context} pressing "Нет"')
    program.wait_exit(f'after pressing "Нет" on the intro {context}')


ENTRY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging",
                     "temperament.desktop")


def check_app_id(program):
    """The id the program's windows carry names the installed desktop entry and its icon."""
    # libwayland writes an object as "xdg_toplevel@12" in 1.21 (Debian 12) and
    # as "xdg_toplevel#12" in 1.23 (Debian 13).
    ids = set(re.findall(r'xdg_toplevel[@#]\d+\.set_app_id\("([^"]*)"\)', program.stderr()))
    entry = os.path.basename(ENTRY).removesuffix(".desktop")
    if ids != {entry}:
        raise Failure(f"on Wayland the program's windows carry the application id(s) "
                      f"{sorted(ids) or 'none'} instead of \"{entry}\", the name of its desktop "
                      "entry, so the desktop cannot find its icon")
    with open(ENTRY, encoding="utf-8") as text:
        icon = re.search(r"^Icon=(.*)$", text.read(), re.MULTILINE)
    if not icon or icon[1] != entry:
        raise Failure(f"the desktop entry {entry}.desktop names the icon "
                      f"{icon[1] if icon else 'none'!r}, not \"{entry}\", which the package "
                      "installs into the hicolor theme")


def test(desktop, args):
    if args.case == "x11-first":
        program = desktop.launch(args.binary)
        intro = desktop.wait_for(INTRO, "in a Wayland session with an X server beside it",
                                 program)
        desktop.check_centred(intro, "on the X server of a Wayland session")
        desktop.check_ends(program, lambda: desktop.click(intro, INTRO_NO),
                           'after clicking "Нет" on the intro')
        return
    reader = Accessibility(desktop)
    extra = dict(reader.env)
    if args.case == "users-choice":
        extra["QT_QPA_PLATFORM"] = "wayland"
    elif args.case == "app-id":
        # libwayland writes every request the program makes.
        extra["WAYLAND_DEBUG"] = "client"
    elif args.case == "foreign-runtime-folder":
        os.chown(desktop.runtime, NOBODY, NOBODY)
    if args.case in ("no-x-server", "app-id"):
        # No X server answers on this display number (the sockets of
        # servers this machine runs count up from 0).
        extra["DISPLAY"] = ":65000"
    program = desktop.launch(args.binary, env=desktop.program_env(extra))
    if args.case == "native":
        whole_run(desktop, reader, program)
        return
    context = {"users-choice": "with QT_QPA_PLATFORM=wayland beside an X server",
               "no-x-server": "with DISPLAY naming no X server",
               "foreign-runtime-folder": "with another user's runtime folder",
               "app-id": "on Wayland alone"}[args.case]
    reader.window(INTRO, f"{context},")
    if desktop.x11:
        no_window_on_x(desktop, f"{context},")
    end_by_no(reader, program, context)
    if args.case == "app-id":
        check_app_id(program)


if __name__ == "__main__":
    main(test, option("case", choices=["native", "x11-first", "users-choice", "no-x-server",
                                       "app-id", "foreign-runtime-folder"]),
         desktop=lambda args: dict(name=f"wayland-{args.case}", wayland=True,
                                   x11=args.case in ("x11-first", "users-choice")))

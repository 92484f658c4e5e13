#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""In real GNOME and KDE Plasma sessions: the compositor itself, and the Xwayland it starts.

One case per run, on one compositor (compositors.py):

xwayland   the program is told of the session's X server, as every program in
           those sessions is: it comes up there (Qt's xcb platform), its
           intro's frame centred in the work area the session publishes
           (below GNOME's top bar); ten round trips to the About box, and a
           moved intro, bring the intro back to one place; ten answers keep
           the one question window in one place; the close box ends the
           program with status 0. On KWin and GNOME Shell every hand-over is
           watched as well (handoverwatch.py), and what it showed is told,
           not judged.
native     no X server named: Qt's Wayland platform drives the program; "Нет"
           ends it with status 0, and so does the compositor's close where
           the compositor offers one to a test; the error output stays empty.
           There is no pointer to click with here: the program is driven
           through the accessibility bus.
"""

import os
import subprocess
import time

from accessibility import Accessibility
from compositors import COMPOSITORS
from designs import ABOUT_CLOSE, INTRO_ABOUT, INTRO_YES, QUESTION_NEXT, QUESTION_NO, QUESTION_YES
from failure import Failure, poll
from harness import main, option
from handoverwatch import HandOverWatch
from questionnaire import ABOUT, INTRO, question
from session import await_next
from sessionbus import can_watch, press_keys, session_screenshot

# A window just shown by a hand-over ignores presses for the double-click
# interval (Qt's default, which these sessions keep): a person waits as long.
DOUBLE_CLICK = 0.4
ROUND_TRIPS = 10
ANSWERS = 10

# The compositor's own close, where a test can ask for it with no pointer or
# seat: mutter's close-window key (Alt+F4) on its virtual keyboard. Headless
# weston has no input at all.
ALT, F4 = 0xFFE9, 0xFFC1
NATIVE_CLOSE = {"mutter_wayland": lambda desktop: press_keys(desktop, ALT, F4)}


def on_xwayland(desktop, args):
    where = f"on the Xwayland of {args.compositor}"
    # Below GNOME's top bar: the desktop waited for it to be set out.
    area = desktop.work_area()
    program = desktop.launch(args.binary)
    intro = desktop.wait_for(INTRO, f"at start-up {where}", program)
    check_platform(program, "libqxcb", "libqwayland", where)
    desktop.check_centred(intro, f"at start-up {where} (work area {area})")
    session_screenshot(desktop, f"{desktop.name}-1-intro")

    # Where the compositor can be watched, each hand-over is; elsewhere it is only made.
    watch = HandOverWatch(desktop) if can_watch(desktop) else None

    def hand_over(window, control, title, context):
        time.sleep(DOUBLE_CLICK)
        arrive = lambda: desktop.wait_for(title, context, program)  # noqa: E731
        if watch is None:
            desktop.click(window, control)
            return arrive()
        return watch.hand_over(window, lambda: desktop.click(window, control), arrive, context)

    def round_trips(intro, count, context):
        for trip in range(1, count + 1):
            about = hand_over(intro, INTRO_ABOUT, ABOUT,
                              f'after "О программе" {context} (trip {trip})')
            if trip == 1 and context == "on the intro as centred":
                desktop.check_centred(about, f"on the first show of the About box {where}")
                session_screenshot(desktop, f"{desktop.name}-2-about")
            back = hand_over(about, ABOUT_CLOSE, INTRO, f'after "Закрыть" {context} (trip {trip})')
            if (back.x, back.y) != (intro.x, intro.y):
                raise Failure(f'{where} after "Закрыть" {context} (trip {trip}) the intro came '
                              f"back at ({back.x}, {back.y}) instead of ({intro.x}, {intro.y}), "
                              "where it was hidden")
        return back

    intro = round_trips(intro, ROUND_TRIPS, "on the intro as centred")
    to = (intro.x - 150, intro.y + 100)
    desktop.move(intro, *to)
    intro = desktop.wait_for(INTRO, f"after the intro was moved to {to}", program)
    if (intro.x, intro.y) != to:
        raise Failure(f"{where} the window manager put the intro at ({intro.x}, {intro.y}) "
                      f"when asked to move it to {to}")
    intro = round_trips(intro, 2, "on the moved intro")

    window = hand_over(intro, INTRO_YES, question(1), 'after "Да" on the intro')
    session_screenshot(desktop, f"{desktop.name}-3-question-1")
    time.sleep(DOUBLE_CLICK)
    for number in range(1, ANSWERS + 1):
        desktop.click(window, QUESTION_YES if number % 2 else QUESTION_NO, QUESTION_NEXT)
        await_next(desktop, program, window, number, f"after answering item {number}")
        shown = desktop.windows()
        if [(w.id, w.x, w.y) for w in shown] != [(window.id, window.x, window.y)]:
            raise Failure(f"{where} after answering item {number} the program's windows on "
                          f"screen were {shown} instead of the one question window {window}")
    desktop.close(window)
    program.wait_exit(f"after closing the question window {where}")
    if watch:
        watch.report()


def ended_within(program, seconds):
    """Whether the program has ended, waiting up to `seconds` for it."""
    try:
        program.process.wait(timeout=seconds)
        return True
    except subprocess.TimeoutExpired:
        return False


def check_platform(program, wanted, unwanted, where):
    """The program runs on Qt's platform plugin `wanted`, and has not loaded `unwanted`."""
    plugins = [os.path.basename(path) for path in program.loaded_libraries()
               if "/plugins/platforms/" in path]
    if not any(p.startswith(wanted) for p in plugins) or any(p.startswith(unwanted)
                                                            for p in plugins):
        raise Failure(f"{where} the program runs on the platform plugin(s) {plugins} instead "
                      f"of {wanted} alone")


def on_wayland(desktop, args):
    where = f"on {args.compositor} with no X server named"
    endings = ["Нет"] + (["the compositor's close"] if args.compositor in NATIVE_CLOSE else [])
    # One accessibility bus for both runs: the reader stays on the first it meets.
    reader = Accessibility(desktop)
    for ending in endings:
        program = desktop.launch(args.binary, env=desktop.program_env(reader.env))
        intro = reader.window(INTRO, f"at start-up {where}")
        check_platform(program, "libqwayland", "libqxcb", where)
        if ending == "Нет":
            reader.press(reader.control(intro, reader.atspi.ROLE_PUSH_BUTTON, "Нет", where),
                         f'{where} pressing "Нет"')
        else:
            # The compositor gives a window the focus some moments after the
            # program has shown it, and the key goes to the focused window: on a
            # busy machine the first press can come too soon, and a person who
            # sees nothing happen presses again.
            poll(lambda: NATIVE_CLOSE[args.compositor](desktop) or ended_within(program, 1.0),
                 lambda: f"{where} the compositor's close did not end the program")
        program.wait_exit(f"{where} after {ending} on the intro")
        if program.stderr():
            raise Failure(f"{where} the program printed: {program.stderr()}")


if __name__ == "__main__":
    main(lambda desktop, args: (on_xwayland if args.case == "xwayland" else on_wayland)(
             desktop, args),
         option("case", choices=["xwayland", "native"]),
         option("--compositor", required=True, choices=sorted(COMPOSITORS) + ["weston"]),
         desktop=lambda args: dict(
             name=f"compositor-{args.compositor}-{args.case}", width=1280, height=1024,
             x11=args.case == "xwayland", wayland=True,
             compositor=None if args.compositor == "weston" else args.compositor))

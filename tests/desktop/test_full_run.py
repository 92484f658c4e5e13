#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A whole session by mouse: the About box and back, 60 answers, the four results, "Выход".

Every window must come up alone, at its design size (times the scale
factor), fixed in size with the close box alone, and centred on its first
show, its frame as the window manager draws it. With --compositor, the scale
is the session's: KDE Plasma at 200 %, where X11 programs scale themselves. With --read-results, a screen reader's view of the result windows
(AT-SPI) must show the verdicts that the given answers earn.
"""

import os

from accessibility import Accessibility
from designs import (ABOUT_CLOSE, ABOUT_FORM, INTRO_ABOUT, INTRO_FORM, INTRO_YES, QUESTION_FORM,
                     RESULT_FORMS)
from harness import main, option
from questionnaire import (ABOUT, INTRO, PATTERNS, RESULTS, TYPE_RESULT, expected_headings,
                           question)
from resultwalk import ONWARD, ByMouse, leave, walk
from session import answer_all


def desktop_for(args):
    """The screen, as large as the scale factor makes the windows, the fonts, and the name
    that the screenshots carry. In a compositor's session the compositor scales the screen,
    and the session tells the program its scale."""
    scale = int(args.scale) if args.scale == int(args.scale) else args.scale
    faces = os.path.basename(os.path.normpath(args.verdana)) if args.verdana else None
    name = (f"full-run-{args.pattern}" + (f"-scale-{scale}" if scale != 1 else "")
            + (f"-{faces}-verdana" if faces else "")
            + (f"-{args.compositor or args.wm}" if (args.compositor or args.wm) != "openbox"
               else ""))
    if args.compositor:
        return dict(name=name, compositor=args.compositor, session_scale=scale,
                    faces=args.verdana)
    return dict(name=name, width=int(1024 * scale), height=int(768 * scale), scale=scale,
                faces=args.verdana)


def test(desktop, args):
    answers = PATTERNS[args.pattern]
    expected = expected_headings(answers)
    name = desktop.name
    reader = Accessibility(desktop) if args.read_results else None
    program = desktop.launch(args.binary,
                             env=desktop.program_env(reader.env if reader else None))

    intro = desktop.wait_for(INTRO, "at start-up", program)
    desktop.check_first_show(intro, INTRO_FORM, "at start-up")
    desktop.screenshot(f"{name}-1-intro")

    desktop.click(intro, INTRO_ABOUT)
    about = desktop.wait_for(ABOUT, 'after clicking "О программе" on the intro', program)
    context = 'on its first show after "О программе"'
    desktop.check_first_show(about, ABOUT_FORM, context)
    desktop.screenshot(f"{name}-2-about")
    desktop.click(about, ABOUT_CLOSE)
    intro = desktop.wait_for(INTRO, 'after clicking "Закрыть" in the About box',
                             program)

    desktop.click(intro, INTRO_YES)
    first = desktop.wait_for(question(1), 'after clicking "Да" on the intro', program)
    context = 'on its first show after "Да" on the intro'
    desktop.check_first_show(first, QUESTION_FORM, context)
    window = answer_all(desktop, program, answers, first, screenshot_item=2)

    def first_show(window, number, _context):
        title = RESULTS[number]
        desktop.check_first_show(window, RESULT_FORMS[number], f'on the first show of "{title}"')
        if reader:
            reader.check_result(title, expected, f'with answers "{args.pattern}",')
        desktop.screenshot(f"{name}-{4 + number}-result-{number + 1}")

    first_show(window, 0, "after item 60")
    hand = ByMouse(desktop, program)
    window = walk(hand, window, ONWARD, first_show)
    desktop.check_ends(program, lambda: leave(hand, window),
                       f'after clicking "Выход" in "{TYPE_RESULT}"')


if __name__ == "__main__":
    main(test, option("--pattern", choices=sorted(PATTERNS), required=True),
         option("--scale", type=float, default=1), option("--read-results", action="store_true"),
         option("--verdana", help="a folder of faces named Verdana that the machine has"),
         option("--compositor", choices=["kwin_wayland"],
                help="on this compositor's Xwayland, at --scale as its session sets it"),
         desktop=desktop_for)

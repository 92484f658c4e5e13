#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Every way the program can end: it exits with status 0 and shows no window on the way out.

All the cases run on one desktop, one after another, each with a program of
its own: "Нет" on the intro, or a close request from the window manager (what
the title bar's close box sends) on each of the seven windows, the question
window at its first, a middle and its last item. The About box's close ends
the program, unlike its "Закрыть", which goes back to the intro. Every case
is told as it ends; a case that fails does not stop the ones after it, and
the run fails naming each case that did. Name cases on the command line to
run only those.
"""

import argparse

from designs import INTRO_ABOUT, INTRO_NO
from harness import main, option, run_cases
from processes import stop
from questionnaire import ABOUT, INTRO, ITEM_COUNT, RESULTS
from resultwalk import ByMouse, walk
from session import answer_all, begin


def reach_intro(desktop, program):
    return desktop.wait_for(INTRO, "at start-up", program)


def reach_about(desktop, program):
    desktop.click(reach_intro(desktop, program), INTRO_ABOUT)
    return desktop.wait_for(ABOUT, 'after clicking "О программе" on the intro', program)


def reach_item(number):
    def reach(desktop, program):
        return answer_all(desktop, program, lambda n: True, begin(desktop, program),
                          last=number - 1)
    return reach


def reach_result(index):
    def reach(desktop, program):
        window = answer_all(desktop, program, lambda n: True, begin(desktop, program))
        return walk(ByMouse(desktop, program), window, range(1, index + 1))
    return reach


def click_no(desktop, window):
    desktop.click(window, INTRO_NO)


def close(desktop, window):
    desktop.close(window)


# case: (how to get there, what ends the program, how the ending is told)
CASES = {
    "intro-no": (reach_intro, click_no, 'clicking "Нет" on the intro'),
    "intro-close": (reach_intro, close, "closing the intro"),
    "about-close": (reach_about, close, "closing the About box"),
    "question-1-close": (reach_item(1), close, "closing the question window at item 1"),
    "question-30-close": (reach_item(30), close, "closing the question window at item 30"),
    "question-60-close": (reach_item(ITEM_COUNT), close,
                          "closing the question window at item 60"),
    **{f"result-{index + 1}-close": (reach_result(index), close, f'closing "{title}"')
       for index, title in enumerate(RESULTS)},
}


def run_case(desktop, args, case):
    """One case with a program of its own, which is gone, its windows with it, at the end
    whether the case passed or not."""
    reach, end, told = CASES[case]
    program = desktop.launch(args.binary)
    try:
        window = reach(desktop, program)
        desktop.check_ends(program, lambda: end(desktop, window), f"after {told}")
    finally:
        if not program.exited():
            stop(program.process)
            # The next case counts the windows shown from an empty desktop on.
            desktop.settle_client_list()


def case_name(name):
    # Not argparse's choices, which refuses an empty list of cases.
    if name not in CASES:
        raise argparse.ArgumentTypeError(f"no case {name!r} (the cases: {', '.join(CASES)})")
    return name


def test(desktop, args):
    run_cases([(case, lambda case=case: run_case(desktop, args, case))
               for case in args.cases or CASES], f"under {args.wm} these endings failed")


if __name__ == "__main__":
    main(test, option("cases", nargs="*", type=case_name, metavar="CASE",
                      help=f"the cases to run (all by default): {', '.join(CASES)}"),
         desktop=lambda args: dict(name=f"endings-{args.wm}"))

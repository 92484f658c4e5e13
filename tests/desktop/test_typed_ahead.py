#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Keys typed ahead of a hand-over, with real X input: they never act on the window just hidden.

The X server sends a key to the window that has the focus when the key is
typed. Keys typed 0 ms apart (one xdotool, no delay) reach the server
before the program has handed over on the first of them, so the rest are
addressed to the window the hand-over hides; a program slowed down (under
strace) reads them all only after the hand-over. Taken there, they would
press the hidden window's buttons: "Нет" on the intro just after "Да",
"О программе" beside "Вопрос #1", "<< Назад" on a stability result left
for the lie score. In every case the window the first key showed is the
one window on screen, and the program runs on.

Each case runs as the user's program alone and under strace, one program
after another on the one desktop; a case that fails does not stop the ones
after it.
"""

import time

from failure import Failure, require_tools
from harness import main, run_cases
from processes import stop
from questionnaire import INTRO, RESULTS, question
from resultwalk import ByMouse, walk
from session import answer_all, begin

# strace follows every call the program makes, which slows it down.
STRACE = ("strace", "-f", "-qq", "-o", "/dev/null")
# Long enough for keys the program has read to have acted, slowed or not.
SETTLING = 1.5


def reach_intro(desktop, program):
    return desktop.wait_for(INTRO, "at start-up", program)


def reach_revisited_stability(desktop, program):
    """The stability result left by "Далее >>" and come back to by "<< Назад": its focus is
    on "Далее >>" again."""
    window = answer_all(desktop, program, lambda n: True, begin(desktop, program))
    return walk(ByMouse(desktop, program), window, (1, 2, 1))


# case: (how to get there, the keys typed in one go, the window they must lead to)
CASES = {
    "intro-return-tab-return": (reach_intro, ("Return", "Tab", "Return"), question(1)),
    "intro-return-tab-tab-space": (reach_intro, ("Return", "Tab", "Tab", "space"), question(1)),
    "revisited-stability-return-tab-return": (reach_revisited_stability,
                                              ("Return", "Tab", "Return"), RESULTS[2]),
}


def run_case(desktop, args, keys_case, wrapper):
    reach, keys, then = CASES[keys_case]
    program = desktop.launch(args.binary, wrapper=wrapper)
    try:
        reach(desktop, program)
        desktop.x("xdotool", "key", "--delay", "0", *keys, check=True)
        desktop.input_done()
        context = f"after the keys {' '.join(keys)} typed 0 ms apart"
        desktop.wait_for(then, context, program)
        time.sleep(SETTLING)
        if program.exited():
            raise Failure(f"{context} the program ended")
        desktop.wait_for(then, f"{context}, {SETTLING} s later,", program)
    finally:
        if not program.exited():
            stop(program.process)
            desktop.settle_client_list()


def test(desktop, args):
    require_tools("strace")
    run_cases([(f"{case} ({how})", lambda case=case, wrapper=wrapper: run_case(
        desktop, args, case, wrapper)) for case in CASES
        for how, wrapper in (("plain", ()), ("under strace", STRACE))], "these cases failed")


if __name__ == "__main__":
    main(test)

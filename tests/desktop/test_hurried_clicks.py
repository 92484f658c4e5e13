#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A hurried hand on the result windows, with real X input.

The result windows have their buttons in one spot, so the rest of a double
click, of a burst of clicks, or of a hand clicking on and on, on one window's
button lands where the next window's is. A window just shown drops those
clicks until the mouse has been quiet for the double-click interval: each
double click, burst or spell of steady clicking moves on by one window only,
and never ends the program. A click once the mouse has been quiet acts.
"""

import time

from failure import Failure
from harness import main
from questionnaire import RESULTS
from resultwalk import ONWARD, ByMouse, leave, walk
from hands import HAND_OVER_HOLD
from session import answer_all, begin

PRESS_LASTS = 0.03  # s from a press to its release

# Press times after the first, in seconds: a double click; clicks 90 ms
# apart for as long as Qt's double-click interval (400 ms) lasts, and six of
# them, which outlast it; and a click every 300 ms for 3 s, 100 ms short of
# the interval on X (Windows has 500 ms).
DOUBLE_CLICK = (0, 0.12)
BURST = (0, 0.09, 0.18, 0.27)
SIX_CLICKS = tuple(n * 0.09 for n in range(6))
STEADY = tuple(n * 0.3 for n in range(10))
NAMES = {DOUBLE_CLICK: "a double click", SIX_CLICKS: "six clicks 90 ms apart",
         STEADY: "clicks every 300 ms for 3 s"}

# From the first result window on: how the button is clicked, and the window
# that must be on screen after it, one step from the one before ("Далее >>"
# forward, "<< Назад" back). Steady clicking forward from the lie score lands
# on the type result, whose "Выход" stands where "Далее >>" stood.
STEPS = [
    (STEADY, 1),
    (SIX_CLICKS, 2),
    (STEADY, 3),
    (SIX_CLICKS, 2),
    (STEADY, 1),
    (SIX_CLICKS, 0),
    (DOUBLE_CLICK, 1),
    (BURST, 2),
    (DOUBLE_CLICK, 3),
    (BURST, 2),
    (BURST, 3),
    (DOUBLE_CLICK, 2),
    (BURST, 1),
    (DOUBLE_CLICK, 0),
]


class ByHurriedHand(ByMouse):
    """Each step's presses on the button's spot, sent by one xdotool, so that their times
    at the server are the ones given."""

    def __init__(self, desktop, program, presses):
        super().__init__(desktop, program)
        self.presses = list(presses)

    def press(self, window, button):
        presses = self.presses.pop(0)
        self.desktop.let_hold_pass()
        x, y = self.desktop.centre_of(window, self.place(button))
        argv = ["xdotool", "mousemove", str(x), str(y)]
        at = 0
        for press in presses:
            if press > at:
                argv += ["sleep", f"{press - at:.3f}"]
            argv += ["mousedown", "1", "sleep", f"{PRESS_LASTS:.3f}", "mouseup", "1"]
            at = press + PRESS_LASTS
        self.desktop.x(*argv, check=True)
        self.desktop.input_done()
        name = NAMES.get(presses, f"a burst of {len(presses)} clicks")
        return f'{name} on "{button}"'


def test(desktop, args):
    program = desktop.launch(args.binary)
    window = answer_all(desktop, program, lambda number: number % 2 == 0, begin(desktop, program))

    def nothing_more(window, index, context):
        # Nothing more comes of the clicks once the interval is over.
        time.sleep(HAND_OVER_HOLD)
        desktop.wait_for(RESULTS[index], context, program)
        if program.exited():
            raise Failure(f"{context} the program ended")

    hurried = ByHurriedHand(desktop, program, [presses for presses, _ in STEPS])
    window = walk(hurried, window, [then for _, then in STEPS], nothing_more)
    # Clicks that wait the interval act, up to "Выход".
    hand = ByMouse(desktop, program)
    window = walk(hand, window, ONWARD)
    desktop.check_ends(program, lambda: leave(hand, window), 'after clicking "Выход"')


if __name__ == "__main__":
    main(test, desktop=lambda args: dict(name="hurried-clicks"))

#!/usr/bin/env python3
"""A hurried hand on the result windows, with real X input.

The result windows have their buttons in one spot, so the rest of a double
click, or of a burst of clicks, on one window's button lands where the next
window's is. A window just shown drops those clicks: each double click or
burst moves on by one window only, and never ends the program. A click once
the double-click interval is over acts.
"""

import time

from designs import INTRO_YES, RESULT_BACK, RESULT_FORWARD
from failure import Failure
from harness import main
from questionnaire import INTRO, RESULTS, TYPE_RESULT
from screen import HAND_OVER_HOLD
from session import answer_all

PRESS_LASTS = 0.03  # s from a press to its release

# Press times after the first, in seconds: a double click, and clicks 90 ms
# apart for as long as Qt's double-click interval (400 ms) lasts.
DOUBLE_CLICK = (0, 0.12)
BURST = (0, 0.09, 0.18, 0.27)

# From the first result window on: the button, how it is clicked, and the
# window that must be on screen after it.
STEPS = [
    (RESULT_FORWARD, DOUBLE_CLICK, 1),
    (RESULT_FORWARD, BURST, 2),
    (RESULT_FORWARD, DOUBLE_CLICK, 3),
    (RESULT_BACK, BURST, 2),
    (RESULT_FORWARD, BURST, 3),
    (RESULT_BACK, DOUBLE_CLICK, 2),
    (RESULT_BACK, BURST, 1),
    (RESULT_BACK, DOUBLE_CLICK, 0),
]


def hurry(desktop, window, control, presses):
    """The presses on the control's spot, sent by one xdotool, so that their
    times at the server are the ones given."""
    desktop.let_hold_pass()
    x, y = desktop.centre_of(window, control)
    argv = ["xdotool", "mousemove", str(x), str(y)]
    at = 0
    for press in presses:
        if press > at:
            argv += ["sleep", f"{press - at:.3f}"]
        argv += ["mousedown", "1", "sleep", f"{PRESS_LASTS:.3f}", "mouseup", "1"]
        at = press + PRESS_LASTS
    desktop.x(*argv, check=True)
    desktop.input_done()


def test(desktop, args):
    program = desktop.launch(args.binary)
    intro = desktop.wait_for(INTRO, "at start-up", program)
    desktop.click(intro, INTRO_YES)
    window = answer_all(desktop, program, lambda number: number % 2 == 0)
    for control, presses, then in STEPS:
        name = "double click" if presses == DOUBLE_CLICK else f"burst of {len(presses)} clicks"
        what = "Далее >>" if control == RESULT_FORWARD else "<< Назад"
        context = f'after a {name} on "{what}" in "{window.title}"'
        hurry(desktop, window, control, presses)
        window = desktop.wait_for(RESULTS[then], context, program)
        # Nothing more comes of the clicks once the interval is over.
        time.sleep(HAND_OVER_HOLD)
        desktop.wait_for(RESULTS[then], context, program)
        if program.exited():
            raise Failure(f"{context} the program ended")
    # Clicks that wait the interval act, up to "Выход".
    for number in range(1, len(RESULTS)):
        desktop.click(window, RESULT_FORWARD)
        window = desktop.wait_for(RESULTS[number], 'after clicking "Далее >>"', program)
    if window.title != TYPE_RESULT:
        raise Failure(f'the clicks led to "{window.title}", not to "{TYPE_RESULT}"')
    desktop.check_ends(program, lambda: desktop.click(window, RESULT_FORWARD),
                       'after clicking "Выход"')


if __name__ == "__main__":
    main(test, desktop=lambda args: dict(name="hurried-clicks"))

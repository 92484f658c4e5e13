#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the screen shows, read from its pixels: colours that carry meaning.

The question text is navy; "Далее >>" is drawn in black while it can be
pressed, but must look disabled (its text clearly lighter) until a choice is
made, or the respondent cannot tell why a click on it does nothing.
"""

from designs import INTRO_LABEL, INTRO_YES, QUESTION_LINE, QUESTION_NEXT, QUESTION_YES
from failure import poll
from harness import main
from questionnaire import INTRO, question


def darkest(pixels):
    return min(sum(p) / 3 for p in pixels)


def has_navy(pixels):
    # The darkest strokes of navy text, smoothed at its edges.
    return any(r <= 40 and g <= 40 and 90 <= b <= 170 for r, g, b in pixels)


def test(desktop, args):
    program = desktop.launch(args.binary)
    intro = desktop.wait_for(INTRO, "at start-up", program)
    poll(lambda: has_navy(desktop.pixels(intro, INTRO_LABEL)),
         lambda: "the intro's question label shows no navy text", patience=3)
    desktop.click(intro, INTRO_YES)
    window = desktop.wait_for(question(1), 'after clicking "Да" on the intro', program)
    poll(lambda: has_navy(desktop.pixels(window, QUESTION_LINE)),
         lambda: "the question text of item 1 shows no navy text", patience=3)

    disabled = darkest(desktop.pixels(window, QUESTION_NEXT))
    desktop.click(window, QUESTION_YES)
    last = {}

    def enabled_drawn():
        last["enabled"] = darkest(desktop.pixels(window, QUESTION_NEXT))
        return last["enabled"] + 60 <= disabled

    poll(enabled_drawn, lambda: (
        '"Далее >>" looks the same disabled (before a choice: darkest text pixel '
        f'{disabled:.0f} of 255) as enabled (after clicking "Да": '
        f"{last['enabled']:.0f}); its text must be clearly lighter while it cannot be "
        "pressed"), patience=3)
    desktop.close(window)
    program.wait_exit("after closing the question window")


if __name__ == "__main__":
    main(test)

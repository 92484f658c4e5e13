#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Two presses of "Далее >>" on item 60 that reach the program before it has handed over.

A double click, or Enter pressed twice, sent to the X server in one go: both
arrive before the first result window is up. The answer to item 60 must
count once. The answers are chosen so that a second count would show: the
neuroticism score stands at 14 with item 60 (the top of the middle band, and
below the type table's border of 15), so counting item 60 twice would give
"Высокая эмоциональная нестабильность" and the melancholic instead of the
phlegmatic. A screen reader's view (AT-SPI) reads the verdicts.
"""

from accessibility import Accessibility
from designs import QUESTION_NEXT, QUESTION_YES
from harness import main, option
from questionnaire import ITEM_COUNT, NEUROTICISM_BANDS, RESULTS, expected_headings, scale_of
from resultwalk import ONWARD, ByMouse, leave, walk
from session import answer_all, await_next, begin

NEUROTICISM_ITEMS = [n for n in range(1, ITEM_COUNT + 1) if scale_of(n) == "N"]


def answers(number):
    """ "Да" to item 60 and the first 13 other neuroticism items, "Нет" to all else."""
    return number == ITEM_COUNT or number in NEUROTICISM_ITEMS[:13]


def test(desktop, args):
    expected = expected_headings(answers)
    assert expected["scores"]["N"] == 14 and expected["N"] == NEUROTICISM_BANDS[1][1]
    reader = Accessibility(desktop)
    program = desktop.launch(args.binary, env=desktop.program_env(reader.env))
    # Items 1 to 59 as usual, item 60 by hand below.
    window = answer_all(desktop, program, answers, begin(desktop, program), last=ITEM_COUNT - 1)
    desktop.click(window, QUESTION_YES)
    x, y = desktop.centre_of(window, QUESTION_NEXT)
    # One xdotool process for both presses, so that they are at the
    # server back to back, long before the program has drawn anything.
    if args.how == "double-click":
        desktop.x("xdotool", "mousemove", str(x), str(y), "click", "--repeat", "2",
                  "--delay", "1", "1", check=True)
    else:
        # The focus is on "Да" after the click; Tab takes it to "Далее >>".
        desktop.keys("Tab")
        desktop.x("xdotool", "key", "--delay", "0", "Return", "Return", check=True)
    desktop.input_done()
    context = f'after a {args.how.replace("-", " ")} on "Далее >>" at item 60'
    window = await_next(desktop, program, window, ITEM_COUNT, context)

    def read(window, number, _arrival):
        reader.check_result(RESULTS[number], expected, context)

    read(window, 0, context)
    hand = ByMouse(desktop, program)
    window = walk(hand, window, ONWARD, read)
    desktop.check_ends(program, lambda: leave(hand, window), 'after clicking "Выход"')


if __name__ == "__main__":
    main(test, option("how", choices=["double-click", "double-enter"]),
         desktop=lambda args: dict(name=f"double-press-{args.how}"))

#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A whole session without the mouse: Enter, Tab, arrow keys and Space only.

Enter at start-up presses "Да", which has the focus. On the question window
no control has the focus when an item comes up, and Tab enters the answer
pair at "Да" on every item, whatever was answered last. Up (towards "Да")
or Down (towards "Нет") then moves the focus to the wanted one and stays put
at the end of the pair; Space checks it, Tab reaches "Далее >>" and Space
presses it. The result windows are walked by Tab and Space too, back and
forward, relying on each window keeping its focus between shows. A screen
reader's view (AT-SPI) then shows that the keys gave the intended answers.
"""

from accessibility import Accessibility
from harness import main
from questionnaire import (INTRO, ITEM_COUNT, PATTERNS, RESULTS, TYPE_RESULT, expected_headings,
                           question)
from resultwalk import ByKeys, leave, walk
from session import await_next

YES_KEYS = ("Tab", "Up", "space", "Tab", "space")
NO_KEYS = ("Tab", "Down", "space", "Tab", "space")


def test(desktop, args):
    answers = PATTERNS["alternating"]
    expected = expected_headings(answers)
    reader = Accessibility(desktop)
    program = desktop.launch(args.binary, env=desktop.program_env(reader.env))
    desktop.wait_for(INTRO, "at start-up", program)
    desktop.keys("Return")
    window = desktop.wait_for(question(1), "after pressing Enter at start-up", program)

    for number in range(1, ITEM_COUNT + 1):
        keys = YES_KEYS if answers(number) else NO_KEYS
        desktop.keys(*keys)
        window = await_next(desktop, program, window, number,
                            f"after the keys {' '.join(keys)} on item {number}")

    # (keys, window they lead to). The focus starts on the text box
    # (on the lie score field in the lie-scale window) and afterwards
    # stays in each window on the button last pressed there.
    route = [
        (("Tab", "space"), 1),
        (("Tab", "space"), 2),
        (("Tab", "Tab", "space"), 3),
        (("Tab", "Tab", "space"), 2),  # past "Выход" to "<< Назад"
        (("Tab", "space"), 1),  # from "Далее >>" on to "<< Назад"
        (("Tab", "space"), 0),
        (("space",), 1),  # still on "Далее >>"
        (("shift+Tab", "space"), 2),  # from "<< Назад" back to "Далее >>"
        (("shift+Tab", "space"), 3),
    ]
    read = set()

    def read_once(window, index, _context):
        if RESULTS[index] not in read:
            read.add(RESULTS[index])
            reader.check_result(RESULTS[index], expected,
                                "after answering by keyboard (alternating answers)")

    # The way out: from "<< Назад" back onto "Выход".
    hand = ByKeys(desktop, program, [keys for keys, _ in route] + [("shift+Tab", "space")])
    read_once(window, 0, "after item 60")
    window = walk(hand, window, [then for _, then in route], read_once)
    program.wait_exit(f'after {leave(hand, window)} in "{TYPE_RESULT}"')


if __name__ == "__main__":
    main(test)

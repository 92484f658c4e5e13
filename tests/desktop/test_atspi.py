#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A whole session through the accessibility bus only, as a screen reader user would take it.

Controls are found by role and name and worked through their actions; what
the windows say is read from the accessibility tree: the intro and About
texts, each question (its first line never empty, its second line there
exactly for the two-line items), the state of the choice and of "Далее >>",
and the headings and texts of the four results on every show, as they are
walked forward, back and forward again.
"""

from accessibility import Accessibility
from designs import ABOUT_FORM, INTRO_FORM
from failure import Failure
from harness import main
from questionnaire import (ABOUT, EXTRAVERSION, EXTRAVERSION_BODY_ROWS, INTRO, INTRO_LINES,
                           ITEM_COUNT, LIE_BODY_ROWS, LIE_SCALE, NEUROTICISM, NEUROTICISM_BODY_ROWS,
                           PATTERNS, RESULTS, TWO_LINE_ITEMS, TYPE_BODIES, expected_headings)
from resultwalk import ONWARD, ByReader, leave, walk

PATTERN = "borders-and-no-frankness"


def test(desktop, args):
    answers = PATTERNS[PATTERN]
    expected = expected_headings(answers)
    reader = Accessibility(desktop)
    atspi = reader.atspi
    program = desktop.launch(args.binary, env=desktop.program_env(reader.env))

    def button(window, name, context):
        return reader.control(window, atspi.ROLE_PUSH_BUTTON, name, context)

    def texts(window):
        return [reader.text(box) for box in reader.controls(window, atspi.ROLE_TEXT)]

    intro = reader.window(INTRO, "at start-up")
    if reader.labels(intro) != [INTRO_FORM.text("Label1")]:
        raise Failure(f"the intro's question label reads {reader.labels(intro)}")
    intro_text = texts(intro)
    if len(intro_text) != 1 or len(intro_text[0].split("\n")) != INTRO_LINES:
        raise Failure(f"the intro's text box should hold the {INTRO_LINES} lines of the "
                      f"introduction; the tree shows {intro_text!r}")
    reader.press(button(intro, "О программе", "at start-up"), "at start-up")
    about = reader.window(ABOUT, 'after pressing "О программе"')
    about_labels = reader.labels(about)
    for wanted in (ABOUT_FORM.text(label) for label in ("Label8", "Label9", "Label11")):
        if wanted not in about_labels:
            raise Failure(f'the About box does not say "{wanted}" (its labels: '
                          f"{about_labels})")
    reader.press(button(about, "Закрыть", "in the About box"), "in the About box")
    intro = reader.window(INTRO, 'after pressing "Закрыть" in the About box')
    reader.press(button(intro, "Да", "on the intro"), 'pressing "Да" on the intro')

    previous = None
    for number in range(1, ITEM_COUNT + 1):
        context = f"on item {number}"
        window = reader.item_window(number)
        lines = reader.labels(window)
        radios = {r.name: r for r in reader.controls(window, atspi.ROLE_RADIO_BUTTON)}
        next_button = button(window, "Далее >>", context)
        if len(lines) != 2 or not lines[0]:
            raise Failure(f"{context} the question should stand in two labels, the "
                          f"first never empty; the tree shows {lines}")
        if bool(lines[1]) != (number in TWO_LINE_ITEMS):
            raise Failure(f"{context} the second question line is "
                          f"{'filled' if lines[1] else 'empty'} ({lines[1]!r}), but the "
                          f"item has {2 if number in TWO_LINE_ITEMS else 1} line(s)")
        if lines == previous:
            raise Failure(f"{context} the question still reads as item {number - 1}: "
                          f"{lines}")
        previous = lines
        if sorted(radios) != ["Да", "Нет"]:
            raise Failure(f"{context} the radio buttons are {sorted(radios)}")
        if any(reader.checked(r) for r in radios.values()):
            raise Failure(f"{context} a radio button is checked before any choice")
        if reader.enabled(next_button):
            raise Failure(f'{context} "Далее >>" is enabled before any choice')
        choice = "Да" if answers(number) else "Нет"
        reader.press(radios[choice], f'{context} choosing "{choice}"')
        if not reader.checked(radios[choice]) or not reader.enabled(next_button):
            raise Failure(f'{context} after choosing "{choice}" it is '
                          f"{'' if reader.checked(radios[choice]) else 'not '}checked "
                          f'and "Далее >>" is '
                          f"{'enabled' if reader.enabled(next_button) else 'disabled'}")
        reader.press(next_button, f'{context} pressing "Далее >>"')

    def read_result(title, context):
        window = reader.window(title, context)
        reader.check_result(title, expected, context)
        return reader.labels(window), texts(window)

    def check_body(title, labels, boxes):
        body_text = [box for box in boxes if "\n" in box]
        if len(body_text) != 1:
            raise Failure(f'"{title}" should have one text box of several rows; '
                          f"the tree shows {boxes!r}")
        rows = body_text[0].split("\n")
        heading = labels[0]
        want_rows, last = {EXTRAVERSION: (EXTRAVERSION_BODY_ROWS.get(heading), None),
                           NEUROTICISM: (NEUROTICISM_BODY_ROWS, None),
                           LIE_SCALE: (LIE_BODY_ROWS, None)}.get(
            title, TYPE_BODIES.get(heading, (None, None)))
        if len(rows) != want_rows or (last and rows[-1] != last) or not rows[-1]:
            raise Failure(f'the text of "{title}" under "{heading}" has {len(rows)} rows '
                          f"ending {rows[-1]!r}; it should have {want_rows}"
                          + (f' ending "{last}"' if last else "")
                          + ", with no empty row at the end")

    def read(window, number, context):
        title = RESULTS[number]
        check_body(title, *read_result(title, context))

    hand = ByReader(reader)
    window = reader.window(RESULTS[0], "after item 60")
    read(window, 0, "after item 60")
    window = walk(hand, window, ONWARD, read)
    # Back to the first result and forward again, each show read afresh.
    # (That every show reads as the first is tst_resultscreens' forwardAndBack,
    # which compares each with the text it must be.)
    window = walk(hand, window, (2, 1, 0, 1, 2, 3), read)
    leave(hand, window)
    program.wait_exit('after pressing "Выход" through the accessibility bus')


if __name__ == "__main__":
    main(test)

#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Windows are centred on their first show only, and come back where they were hidden.

The intro is first left where it was centred, then dragged by its title bar;
the other windows are moved through the window manager or left alone; each
is hidden and shown again several times along the flow between the windows.
Putting a window back where it was hidden guards Qt 6.4 and Qt 6.8 alike:
both take the place metacity and mutter give a withdrawn window back with.
"""

from designs import ABOUT_CLOSE, INTRO_ABOUT, INTRO_YES
from failure import Failure, poll
from harness import main
from questionnaire import ABOUT, INTRO, RESULTS, question
from resultwalk import ByMouse, walk
from session import answer_all


def test(desktop, args):
    program = desktop.launch(args.binary)
    places = {}  # title -> client-area corner where the window must come back

    def arrive(title, context, first_show):
        return check_place(desktop.wait_for(title, context, program), context, first_show)

    def check_place(window, context, first_show):
        title = window.title
        if first_show:
            desktop.check_centred(window, f"{context} (its first show)")
        elif (window.x, window.y) != places[title]:
            raise Failure(f'{context} the window "{title}" came back at '
                          f"({window.x}, {window.y}) instead of {places[title]}, "
                          "where it was when it was hidden")
        places[title] = (window.x, window.y)
        return window

    def moved(window, how, act, to):
        """Moves the window by act() and waits until its client area is at `to`."""
        act()
        last = {}

        def arrived():
            shown = [w for w in desktop.windows() if w.id == window.id]
            last["at"] = (shown[0].x, shown[0].y) if shown else None
            return last["at"] == to and shown[0]

        after = poll(arrived, lambda: f'{how} did not bring the window '
                     f'"{window.title}" to {to} (it is at {last["at"]})')
        places[window.title] = to
        return after

    intro = arrive(INTRO, "at start-up", True)
    # Left where it was centred, the intro must stay there through
    # several round trips to the About box, just as a moved one.
    for trip in range(1, 4):
        desktop.click(intro, INTRO_ABOUT)
        about = arrive(ABOUT, f'after clicking "О программе" (trip {trip})', trip == 1)
        desktop.click(about, ABOUT_CLOSE)
        intro = arrive(INTRO, f'after clicking "Закрыть" in the About box (trip {trip})',
                       False)
    intro = moved(intro, "dragging its title bar 200 px left and 150 px up",
                  lambda: desktop.drag(intro, -200, -150),
                  (intro.x - 200, intro.y - 150))

    desktop.click(intro, INTRO_ABOUT)
    about = arrive(ABOUT, 'after clicking "О программе" on the moved intro', False)
    about = moved(about, "moving it to (600, 500)",
                  lambda: desktop.move(about, 600, 500), (600, 500))
    desktop.click(about, ABOUT_CLOSE)
    intro = arrive(INTRO, 'after clicking "Закрыть" in the moved About box', False)
    for trip in ("a second", "a third"):
        desktop.click(intro, INTRO_ABOUT)
        about = arrive(ABOUT, f'after clicking "О программе" {trip} time on the moved '
                       "intro", False)
        desktop.click(about, ABOUT_CLOSE)
        intro = arrive(INTRO, f'after clicking "Закрыть" {trip} time', False)

    desktop.click(intro, INTRO_YES)
    first = arrive(question(1), 'after clicking "Да" on the moved intro', True)
    window = answer_all(desktop, program, lambda n: n % 3 == 0, first)
    desktop.check_centred(window, f'on the first show of "{RESULTS[0]}"')
    shown = {RESULTS[0]}
    window = moved(window, "moving it to (40, 60)", lambda: desktop.move(window, 40, 60),
                   (40, 60))

    def result_shown(window, index, context):
        first_show = RESULTS[index] not in shown
        shown.add(RESULTS[index])
        check_place(window, context, first_show)

    hand = ByMouse(desktop, program)
    window = walk(hand, window, (1,), result_shown)
    window = moved(window, "moving it to (500, 420)",
                   lambda: desktop.move(window, 500, 420), (500, 420))
    # On to a window not shown before (centred), back through the two
    # moved ones, forward again over both and to the last: every later
    # show finds its window where it was left.
    window = walk(hand, window, (2, 1, 0, 1, 2, 3, 2, 1, 0), result_shown)

    desktop.close(window)
    program.wait_exit(f'after closing "{RESULTS[0]}"')


if __name__ == "__main__":
    main(test, desktop=lambda args: dict(name=f"positions-{args.wm}"))

#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A window uncovered while the program is too busy to repaint shows what it
shows now, not the picture it was shown with.

The X server paints an uncovered part of a window with the window's
background until the program repaints it, and the program gives its windows
their own picture as that background. The question window keeps its place
while its items change: on item 5 the program is stopped (SIGSTOP, as busy
as a program gets), another window covers the question window and goes, and
the uncovered window must read as it did before, not item 1's text under
"Вопрос #5". The renewed picture guards Qt 6.4 and Qt 6.8 alike.
"""

import signal
import subprocess
import time

from failure import Failure, poll
from harness import main
from questionnaire import question
from session import answer_all, begin

ITEM = 5
# Pixels that may differ: none but the rounding of a channel here and there.
TOLERANCE = 8


def client_pixels(desktop, window):
    return desktop.pixels(window, (0, 0, window.width / desktop.scale,
                                   window.height / desktop.scale))


def differing(before, after):
    return sum(1 for p, q in zip(before, after)
               if any(abs(a - b) > TOLERANCE for a, b in zip(p, q)))


def test(desktop, args):
    program = desktop.launch(args.binary)
    window = answer_all(desktop, program, lambda number: True, begin(desktop, program),
                        last=ITEM - 1)
    if desktop.title_of(window) != question(ITEM):
        raise Failure(f'the question window reads "{desktop.title_of(window)}"')
    # The window at rest: two equal readings.
    last = {"pixels": None}

    def still():
        now = client_pixels(desktop, window)
        same, last["pixels"] = now == last["pixels"], now
        return same

    poll(still, lambda: f"the window on item {ITEM} did not come to rest")
    before = last["pixels"]

    program.process.send_signal(signal.SIGSTOP)
    try:
        cover = desktop.start(["xmessage", "-bg", "black", "-fg", "black", "-geometry",
                               f"{window.width + 40}x{window.height + 40}"
                               f"+{window.x - 20}+{window.y - 20}", "cover"],
                              env=desktop.tool_env(), stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
        poll(lambda: differing(before, client_pixels(desktop, window)) > len(before) // 2,
             lambda: "the covering window did not come over the question window")
        cover.terminate()
        cover.wait()
        time.sleep(0.3)
        after = client_pixels(desktop, window)
    finally:
        program.process.send_signal(signal.SIGCONT)
    count = differing(before, after)
    if count:
        desktop.screenshot(f"{desktop.name}-uncovered")
        raise Failure(f"uncovered while the program was busy, the window on item {ITEM} "
                      f"differed from what it showed before in {count} of {len(before)} pixels")
    desktop.check_ends(program, lambda: desktop.close(window), "after closing the questions")


if __name__ == "__main__":
    main(test, desktop=lambda args: dict(name="uncovered"))

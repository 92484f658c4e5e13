#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The first frame the screen shows of each window is its finished picture.

A recorder (recorder/, built as handover_recorder) watches the X server and,
from the moment a window of the program is mapped, reads the screen over it
as fast as the server allows, until the picture stands still. Every kind of hand-over is
recorded: start-up, the intro to the About box (shown before the intro goes)
and back (the intro shown after the About box has gone), the intro to the
questions, the last question to the first result, and the results forward
and back. Any picture in which the window's frame is on screen but the
window is black, garbage or another window's pixels fails the test.

With --compositor, the X server is the Xwayland that a real Wayland compositor
starts (compositors.py). It has no screen to read: the recorder reads each
frame window as the X server hands it to the compositor, which proves the
program's part; what the compositor then shows is test_compositors.py's to
tell.
"""

import os
import shutil
import subprocess

from designs import ABOUT_CLOSE, INTRO_ABOUT, INTRO_YES
from compositors import COMPOSITORS
from failure import Failure
from harness import main, option
from questionnaire import ABOUT, INTRO, RESULTS, question
from resultwalk import ByMouse, walk
from session import answer_all


def test(desktop, args):
    pictures = os.path.join(desktop.scratch, "pictures")
    os.mkdir(pictures)
    recorder = desktop.start([args.recorder, "temperament", pictures],
                             env=desktop.tool_env(), stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE, text=True)
    if recorder.stdout.readline().strip() != "ready":
        raise Failure("the hand-over recorder did not start")
    program = desktop.launch(args.binary)
    shown = []  # what each map of a window of ours was, in order

    def arrive(title, context):
        window = desktop.wait_for(title, context, program)
        shown.append(f'"{title}" {context}')
        return window

    intro = arrive(INTRO, "at start-up")
    desktop.click(intro, INTRO_ABOUT)
    about = arrive(ABOUT, 'after "О программе" on the intro')
    desktop.click(about, ABOUT_CLOSE)
    intro = arrive(INTRO, 'after "Закрыть" in the About box')
    desktop.click(intro, INTRO_YES)
    window = arrive(question(1), 'after "Да" on the intro')
    window = answer_all(desktop, program, lambda n: n % 2 == 0, window)
    shown.append(f'"{RESULTS[0]}" after item 60')
    window = walk(ByMouse(desktop, program), window, (1, 2, 3, 2, 1, 0),
                  lambda window, index, context: shown.append(f'"{RESULTS[index]}" {context}'))
    desktop.close(window)
    program.wait_exit(f'after closing "{RESULTS[0]}"')

    recorder.stdin.close()
    # One line per map, written as each recording ends: in the order of the maps.
    reports = sorted((line.split() for line in recorder.stdout if line.startswith("map ")),
                     key=lambda report: int(report[1]))
    if len(reports) != len(shown):
        raise Failure(f"the recorder saw {len(reports)} windows mapped where the "
                      f"program showed {len(shown)}: {shown}; it saw {reports}")
    faults, judged = [], 0
    for what, report in zip(shown, reports):
        fields = dict(part.split("=", 1) for part in report[2:])
        # A recorder that got no turn on a busy machine while the
        # window was up has nothing to judge it by.
        if fields["worst"] == "unseen":
            continue
        judged += 1
        if fields["worst"] != "painted":
            kind = ("black" if fields["worst"] == "black" else
                    f"{fields['worst'].partition(':')[2]} % of its pixels not yet its "
                    "own (garbage or another window's)")
            faults.append(f"{what} was on screen unpainted ({kind}) before its "
                          f"finished picture, {fields['ms']} ms after it was mapped "
                          f"(map {report[1]}, {fields['frames']} pictures)")
    if not judged:
        raise Failure("the recorder took no picture of any window of the program")
    if faults and args.artifacts:
        kept = os.path.join(args.artifacts, f"handovers-{args.compositor or args.wm}")
        shutil.rmtree(kept, ignore_errors=True)
        shutil.copytree(pictures, kept)
        faults.append(f"the pictures are in {kept}")
    if faults:
        raise Failure(f"under {args.compositor or args.wm}: " + "; ".join(faults))


if __name__ == "__main__":
    main(test, option("--recorder", required=True),
         option("--compositor", choices=sorted(COMPOSITORS)),
         desktop=lambda args: dict(name=f"handovers-{args.compositor or args.wm}") if not
         args.compositor else dict(name=f"handovers-{args.compositor}", width=1280,
                                   height=1024, compositor=args.compositor))

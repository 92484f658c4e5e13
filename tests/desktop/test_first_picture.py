#!/usr/bin/env python3
"""The intro's picture at its map is, to the pixel, the window it settles into.

The program hands the X server the intro's finished picture as the window's
background before the window is mapped, and the server shows it until the
program paints. Two readings hold that picture to the settled window, and a
face, a caption's width or a colour that differed between them would show as
one frame and then another:
- the hand-over recorder (recorder/) reads the screen from the map on until
  the window stands still: its first picture of the intro on screen must not
  differ in a single pixel of the window's own area from its last (on a fast
  machine Qt may have painted before the first picture, and this says little);
- once the window has settled, window_backdrop (backdrop/) covers it, has the
  server clear it to its background behind the program's back, and reads the
  background picture itself: it must be the settled window, pixel for pixel,
  and a window without one keeps the cover.
"""

import os
import shutil
import subprocess

from failure import Failure
from harness import main, option
from questionnaire import INTRO


def keep(pictures, args):
    if not args.artifacts:
        return ""
    kept = os.path.join(args.artifacts, f"first-picture-{args.wm}")
    shutil.rmtree(kept, ignore_errors=True)
    shutil.copytree(pictures, kept)
    return f"; the pictures are in {kept}"


def test(desktop, args):
    pictures = os.path.join(desktop.scratch, "pictures")
    os.mkdir(pictures)
    recorder = desktop.start([args.recorder, "temperament", pictures],
                             env=desktop.tool_env(), stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE, text=True)
    if recorder.stdout.readline().strip() != "ready":
        raise Failure("the hand-over recorder did not start")
    program = desktop.launch(args.binary)
    intro = desktop.wait_for(INTRO, "at start-up", program)
    # The recording ends once the window has stood still; its line comes then.
    report = recorder.stdout.readline().split()
    backdrop = subprocess.run([args.backdrop, str(intro.id), pictures], env=desktop.tool_env(),
                              capture_output=True, text=True, timeout=30)
    desktop.close(intro)
    program.wait_exit("after closing the intro")
    recorder.stdin.close()
    recorder.wait()

    if report[:2] != ["map", "1"]:
        raise Failure(f"the recorder reported {report} for the intro's map at start-up")
    fields = dict(part.split("=", 1) for part in report[2:])
    if fields["first"] == "unseen":
        raise Failure("the recorder took no picture of the intro while it was on screen")
    if fields["first_differing"] != "0":
        raise Failure(f"under {args.wm} the intro's first picture on screen differed from the "
                      f"settled window in {fields['first_differing']} of its pixels "
                      f"({fields['frames']} pictures, settled {fields['ms']} ms after the "
                      f"map){keep(pictures, args)}")
    if backdrop.returncode != 0:
        raise Failure(f"window_backdrop failed: {backdrop.stderr.strip()}")
    held = dict(part.split("=", 1) for part in backdrop.stdout.split())
    if held["differing"] != "0":
        what = ("the server holds none" if held["differing"] == held["of"] else
                f"it differs from the settled window in {held['differing']} of its "
                f"{held['of']} pixels")
        raise Failure(f"under {args.wm}, of the picture the intro was mapped with: {what}"
                      f"{keep(pictures, args)}")

if __name__ == "__main__":
    main(test, option("--recorder", required=True), option("--backdrop", required=True),
         desktop=lambda args: dict(name=f"first-picture-{args.wm}"))

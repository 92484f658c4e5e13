#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The intro's picture at its map is, to the pixel, the window it settles into.

The program hands the X server the intro's finished picture as the window's
background before the window is mapped, and the server shows it until the
program paints. Once the intro is up, active and at rest, window_backdrop
(backdrop/) reads that background picture from the server and the program's
own painting of the window, each from the window itself, compositing or not:
they must not differ in a single pixel. A face, a caption's width, a focus
frame or a colour that differed between them would show as one frame and
then another; a window with no background picture shows black or garbage
until the program paints. The picture guards Qt 6.4 and Qt 6.8 alike: the
xcb platform of both gives a window no background of its own.
"""

import os
import shutil
import subprocess

from failure import Failure
from harness import main, option
from questionnaire import INTRO


def test(desktop, args):
    pictures = os.path.join(desktop.scratch, "pictures")
    os.mkdir(pictures)
    program = desktop.launch(args.binary)
    intro = desktop.wait_for(INTRO, "at start-up", program)
    read = subprocess.run([args.backdrop, str(intro.id), pictures], env=desktop.tool_env(),
                          capture_output=True, text=True, timeout=60)
    desktop.close(intro)
    program.wait_exit("after closing the intro")
    if read.returncode != 0:
        raise Failure(f"window_backdrop failed: {read.stderr.strip()}")
    held = dict(part.split("=", 1) for part in read.stdout.split())
    if held.get("repainted") == "no":
        raise Failure(f"under {args.wm} the intro did not paint itself again when exposed")
    if held["differing"] == "0":
        return
    what = ("the server holds none" if held["differing"] == held["of"] else
            f"it differs from the program's own painting in {held['differing']} of its "
            f"{held['of']} pixels")
    kept = ""
    if args.artifacts:
        kept = os.path.join(args.artifacts, f"first-picture-{args.wm}")
        shutil.rmtree(kept, ignore_errors=True)
        shutil.copytree(pictures, kept)
        kept = f" (backdrop.ppm and painted.ppm in {kept})"
    raise Failure(f"under {args.wm}, of the picture the intro was mapped with: {what}{kept}")


if __name__ == "__main__":
    main(test, option("--backdrop", required=True),
         desktop=lambda args: dict(name=f"first-picture-{args.wm}"))

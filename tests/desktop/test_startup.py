#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Start-up: the intro alone comes up, with its caption, centred on the screen, frame included.

It is the program's only window on screen and the only one that the window
manager has been given since the start; it has its design size, cannot be
resized, offers only the close box, and carries the program's icon.

Where the window manager tells a window its frame before the window is
mapped, the intro comes on screen centred at once and is never moved after;
elsewhere it may be moved once, when its frame becomes known. The question
and the centring again guard Qt 6.4 and Qt 6.8 alike: neither asks the
window manager for the frame before the map.
"""

import re

from designs import INTRO_FORM
from failure import Failure
from framewatch import FrameWatch
from harness import main
from questionnaire import INTRO

# Per window manager: whether it tells a window its frame before the window is
# mapped when asked (_NET_REQUEST_FRAME_EXTENTS; KWin 5.27 does not offer it),
# and how often it moves a frame itself after mapping it (mutter maps the frame
# before placing it, KWin at (0, 0)); either happens before the window inside
# is mapped, so nobody sees it.
FRAMES = {
    "openbox": (True, 0),
    "metacity": (True, 0),
    "mutter": (True, 1),  # up to 43: see tells_frame()
    "kwin_x11": (False, 1),
    "kwin_x11-plain": (False, 1),
    "xfwm4": (True, 0),
    "icewm": (True, 0),
}
# mutter draws its frames in a client of its own from 44 on (Debian 13 has 48)
# and answers the question before any frame exists: with none, every side 0.
FIRST_MUTTER_WITHOUT_ANSWER = 44


def tells_frame(desktop, wm):
    if wm != "mutter":
        return FRAMES[wm][0]
    version = re.search(r"mutter (\d+)", desktop.x("mutter", "--version"))
    return bool(version) and int(version[1]) < FIRST_MUTTER_WITHOUT_ANSWER


def test(desktop, args):
    frames = FrameWatch(desktop)
    mark = desktop.client_list_mark()
    program = desktop.launch(args.binary)
    intro = desktop.wait_for(INTRO, "at start-up", program)
    desktop.check_first_show(intro, INTRO_FORM, "at start-up")
    mapped, moves = frames.places(intro)
    own_moves = FRAMES[args.wm][1]
    asked = desktop.platform.asks_window_manager_for_frame
    if asked and tells_frame(desktop, args.wm) and len(moves) > own_moves:
        raise Failure(f"at start-up under {args.wm} the intro's frame was mapped at {mapped} "
                      "and then moved to " + ", then ".join(map(str, moves)) + ": the "
                      "program moved it once it was on screen rather than centring it at once")
    managed = desktop.newly_managed(mark)
    if managed != {intro.id}:
        raise Failure("at start-up the window manager was given the windows "
                      f"{sorted(map(hex, managed))} instead of the intro alone "
                      f"({hex(intro.id)})")
    icon = desktop.x("xprop", "-id", str(intro.id), "-notype", "_NET_WM_ICON")
    if "=" not in icon or "not found" in icon:
        raise Failure("at start-up the intro has no window icon (_NET_WM_ICON)")
    desktop.close(intro)
    program.wait_exit("after closing the intro")


if __name__ == "__main__":
    main(test, desktop=lambda args: dict(name=f"startup-{args.wm}"))

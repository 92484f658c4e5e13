#!/usr/bin/env python3
"""Start-up: the intro alone comes up, with its caption, centred on the screen, frame included.

It is the program's only window on screen and the only one that the window
manager has been given since the start; it has its design size, cannot be
resized, offers only the close box, and carries the program's icon.
"""

from designs import INTRO_FORM
from failure import Failure
from harness import main
from questionnaire import INTRO


def test(desktop, args):
    mark = desktop.client_list_mark()
    program = desktop.launch(args.binary)
    intro = desktop.wait_for(INTRO, "at start-up", program)
    desktop.check_first_show(intro, INTRO_FORM, "at start-up")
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

#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""One taskbar entry for the program on Windows, whichever window is up.

Under Wine an owned window shows as _NET_WM_STATE_SKIP_TASKBAR: every
window of the program has it but one, the program's own entry, titled with
the application's title and carrying its icon, the same one from start to
end. Through it the program is minimised and restored (the window that was
up comes back as it was) and closed (it ends with status 0, showing nothing
more, though a question is on screen).
"""

import _desktop_path  # noqa: F401
from designs import ABOUT_CLOSE, INTRO_ABOUT, INTRO_YES, QUESTION_NEXT, QUESTION_YES
from failure import Failure, poll
from harness import main
from questionnaire import ABOUT, APPLICATION_TITLE as TITLE, INTRO, question


def managed(desktop):
    """The program's windows that the window manager manages now."""
    with desktop.lock:
        ids = desktop.client_lists[-1][1] if desktop.client_lists else ()
    ours = set(desktop.x("xdotool", "search", "--class", desktop.platform.window_class).split())
    return [wid for wid in ids if str(wid) in ours]


def entries(desktop):
    """(id, title) of each of the program's windows that the task bar lists."""
    found = []
    for wid in managed(desktop):
        state = desktop.x("xprop", "-id", str(wid), "-notype", "_NET_WM_STATE")
        if "_NET_WM_STATE_SKIP_TASKBAR" not in state:
            name = desktop.x("xprop", "-id", str(wid), "-notype", "_NET_WM_NAME")
            found.append((wid, name.partition("=")[2].strip().strip('"')))
    return found


def check_one_entry(desktop, context, expected=None):
    listed = entries(desktop)
    if len(listed) != 1 or listed[0][1] != TITLE:
        raise Failure(f"{context} the task bar lists {listed or 'nothing'} instead of one entry "
                      f'"{TITLE}"')
    if expected is not None and listed[0][0] != expected:
        raise Failure(f"{context} the task bar entry is another window ({listed[0][0]:#x}) "
                      f"than at start-up ({expected:#x})")
    icon = desktop.x("xprop", "-id", str(listed[0][0]), "-notype", "_NET_WM_ICON")
    if "=" not in icon:
        raise Failure(f"{context} the task bar entry has no icon")
    return listed[0][0]


def test(desktop, args):
    program = desktop.launch(args.binary)
    intro = desktop.wait_for(INTRO, "at start-up", program)
    entry = check_one_entry(desktop, "at start-up")
    desktop.click(intro, INTRO_ABOUT)
    about = desktop.wait_for(ABOUT, 'after clicking "О программе"', program)
    check_one_entry(desktop, "with the About box up", entry)
    desktop.click(about, ABOUT_CLOSE)
    intro = desktop.wait_for(INTRO, 'after clicking "Закрыть"', program)
    desktop.click(intro, INTRO_YES)
    window = desktop.wait_for(question(1), 'after clicking "Да"', program)
    desktop.click(window, QUESTION_YES, QUESTION_NEXT)
    window = desktop.wait_for(question(2), "after answering item 1", program)
    check_one_entry(desktop, "with a question up", entry)

    desktop.x("xdotool", "windowminimize", str(entry), check=True)
    poll(lambda: not desktop.windows(),
         lambda: "after minimising through the task bar entry the program's windows "
         f"stayed on screen: {desktop.windows()}")
    desktop.x("wmctrl", "-i", "-a", hex(entry), check=True)
    back = desktop.wait_for(question(2), "after restoring through the task bar entry",
                            program)
    if (back.x, back.y) != (window.x, window.y):
        raise Failure(f"after restoring, the question window stands at ({back.x}, "
                      f"{back.y}) instead of ({window.x}, {window.y})")

    desktop.check_ends(program, lambda: desktop.x("wmctrl", "-i", "-c", hex(entry),
                                                  check=True),
                       "after closing the program through its task bar entry")


if __name__ == "__main__":
    main(test)

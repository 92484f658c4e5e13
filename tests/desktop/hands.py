# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Acting on an X desktop as its user would: the Hands of a Desktop.

Input is real X input through the XTEST extension (xdotool); closing a window
is a close request from the window manager (wmctrl, _NET_CLOSE_WINDOW), never
a destroy.
"""

import time

from failure import Failure, poll

# A window that a hand-over has just shown drops clicks until the mouse has
# been quiet for the platform's double-click interval (Qt's 400 ms on X, 500
# ms on Windows), counted from the input that handed over and from each press
# since. A person who clicks a new window has waited that long; so does
# click(), with a margin.
HAND_OVER_HOLD = 0.6
# Nor does a person click a window sooner than this after it has come up, the
# first at start-up included. mutter 48 takes a click on a window it has just
# made active only some 0.1 s later: a press sooner goes to the window as the
# XTEST device's alone, without the core pointer's, and Qt drops it.
REACTION = 0.3
# mutter 48 takes every press on the program's windows first, focused or not
# (its log reads "Focusing ... due to button 1 press" for each), and hands it
# on some tens of milliseconds later. Input sent meanwhile comes out of order:
# the release is reported where the pointer has moved on to, and the click is
# lost. A hand takes longer than that from one control to the next; the tests
# wait as long between two clicks under mutter.
HANDED_ON = {"mutter": 0.1}


class Hands:
    """What a Desktop offers for acting; it brings the Screen's x(), windows() and
    frame_extents(), its scale and window manager, and the mark wait_for() leaves when a
    window comes up."""

    # When the test last pressed or released a button or key, and whether a
    # window has come up since (wait_for) and when, by time.monotonic().
    last_input = 0.0
    window_came = False
    came_at = 0.0

    def centre_of(self, window, control):
        left, top, width, height = control
        return (window.x + round((left + width / 2) * self.scale),
                window.y + round((top + height / 2) * self.scale))

    def click(self, window, *controls):
        """Clicks the middle of each control in turn: real pointer motion and button presses."""
        for number, control in enumerate(controls):
            if number:
                time.sleep(HANDED_ON.get(self.wm, 0.0))
            x, y = self.centre_of(window, control)
            self.let_hold_pass()
            # Qt can lose a click whose press, release and the motion after it
            # carry the same server time, and a busy X server stamps alike all
            # it reads in one go. So each step is a process of its own, whose
            # exit waits for the server to have taken it, a few milliseconds
            # apart, as a finger would be. (No --sync: it waits for a motion
            # that never comes when the pointer is already there.)
            self.x("xdotool", "mousemove", str(x), str(y), "mousedown", "1", check=True)
            time.sleep(0.005)
            self.x("xdotool", "mouseup", "1", check=True)
            self.input_done()
            time.sleep(0.005)

    def keys(self, *names):
        """Presses and releases each key in turn, to whichever window has the focus."""
        for name in names:
            # One process a key, for the reason given at click(): Qt takes a
            # release and a press of one key at the same server time for the
            # key's auto-repeat.
            self.x("xdotool", "key", name, check=True)
            self.input_done()
            time.sleep(0.005)

    def let_hold_pass(self):
        """Waits, if a window has come up since the last input, until it takes clicks."""
        if self.window_came:
            ready = max(self.last_input + HAND_OVER_HOLD, self.came_at + REACTION)
            time.sleep(max(0.0, ready - time.monotonic()))
            self.window_came = False

    def input_done(self):
        """Notes that the test has just sent a press, release or key, which may hand over."""
        self.last_input = time.monotonic()

    def close(self, window):
        """Asks the window manager to close the window, as its close box does."""
        self.x("wmctrl", "-i", "-c", hex(window.id), check=True)

    def drag(self, window, dx, dy):
        """Drags the window by its title bar, button held, by (dx, dy), and waits until the
        window manager has put it there."""
        left, right, top, bottom = self.frame_extents(window)
        x, y = window.x + window.width // 2, window.y - max(top // 2, 1)
        argv = ["xdotool", "mousemove", str(x), str(y), "mousedown", "1"]
        steps = 10
        for step in range(1, steps + 1):
            argv += ["sleep", "0.01", "mousemove", str(x + dx * step // steps),
                     str(y + dy * step // steps)]
        argv += ["sleep", "0.01", "mouseup", "1"]
        to = (window.x + dx, window.y + dy)

        def there():
            shown = [w for w in self.windows() if w.id == window.id]
            return shown and (shown[0].x, shown[0].y) == to

        # mutter lets no window be dragged while it plays the window's
        # opening effect (a fifth of a second): a drag that did not take is
        # tried again, later than a double click on the title bar would be.
        for attempt in range(5):
            self.x(*argv, check=True)
            try:
                poll(there, lambda: "", patience=0.6)
                return
            except Failure:
                pass
        last = [w for w in self.windows() if w.id == window.id]
        raise Failure(f'dragging the title bar of "{window.title}" by ({dx}, {dy}) did not '
                      f"move it to {to} (it is at {(last[0].x, last[0].y) if last else None})")

    def move(self, window, x, y):
        """Asks the window manager to move the window; with the static gravity that Qt asks
        for, (x, y) is where the client area's corner lands."""
        self.x("xdotool", "windowmove", str(window.id), str(x), str(y), check=True)

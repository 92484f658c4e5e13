# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Every place the window manager gives its frames, from the X server's own reports.

A watcher (xev on the root window) hears of every top-level window, frames
included, as it is created, moved and mapped: where a window stood when it
first came on screen, and every move after, is known for certain rather than
caught by looking now and then.
"""

import re
import subprocess
import threading

from failure import Failure, poll

_HEX = r"(0x[0-9a-f]+)"
# The window the report is about, and its place where the report gives one.
_EVENTS = {
    "CreateNotify": re.compile(rf"parent {_HEX}, window {_HEX}, \((-?\d+),(-?\d+)\)"),
    "ConfigureNotify": re.compile(rf"event {_HEX}, window {_HEX},\s+\((-?\d+),(-?\d+)\)"),
    "MapNotify": re.compile(rf"event {_HEX}, window {_HEX}"),
}
# A root window property the test changes to learn that the watcher has
# reported everything before the change.
_MARK = "_TEMPERAMENT_TEST_MARK"


class FrameWatch:
    """Started on a Desktop before the program."""

    def __init__(self, desktop):
        self.desktop = desktop
        self.events = []  # (kind, window id, (x, y) or None), in the server's order
        self.marks = 0
        self.lock = threading.Lock()
        watcher = desktop.start(["stdbuf", "-oL", "xev", "-root", "-event", "substructure",
                                 "-event", "property"], env=desktop.tool_env(),
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        threading.Thread(target=self._read, args=(watcher.stdout,), daemon=True).start()
        self.sync()

    def _read(self, stream):
        block = []
        for line in stream:
            if line.strip():
                block.append(line.strip())
            elif block:
                self._take(" ".join(block))
                block = []

    def _take(self, report):
        kind = report.partition(" ")[0]
        with self.lock:
            if kind == "PropertyNotify" and f"({_MARK})" in report:
                self.marks += 1
            elif kind in _EVENTS and (found := _EVENTS[kind].search(report)):
                place = None if kind == "MapNotify" else (int(found[3]), int(found[4]))
                self.events.append((kind, int(found[2], 16), place))

    def sync(self):
        """Returns once the watcher has reported everything the server did before now."""
        with self.lock:
            before = self.marks

        def heard():
            # Again until heard: the watcher may not have been listening yet.
            self.desktop.x("xprop", "-root", "-f", _MARK, "8s", "-set", _MARK, "mark")
            with self.lock:
                return self.marks > before

        poll(heard, lambda: "the window watcher (xev) never reported a change of the "
             "root window's properties", patience=10.0)

    def frame_of(self, window):
        """The window manager's frame round the window: its ancestor that is a child of
        the root window."""
        wid = window.id
        while True:
            tree = self.desktop.x("xwininfo", "-children", "-id", str(wid))
            root = re.search(r"Root window id: (0x[0-9a-f]+)", tree)
            parent = re.search(r"Parent window id: (0x[0-9a-f]+)", tree)
            if not root or not parent:
                raise Failure(f"the window {hex(wid)} was gone before its frame was found")
            if parent[1] == root[1]:
                return wid
            wid = int(parent[1], 16)

    def places(self, window):
        """Where the window's frame stood when it was first mapped, and the places it
        was moved to after that, as the server reported them up to now."""
        self.sync()
        frame = self.frame_of(window)
        with self.lock:
            events = [(kind, place) for kind, wid, place in self.events if wid == frame]
        mapped, current, moves = None, None, []
        for kind, place in events:
            if kind == "MapNotify":
                if mapped is None:
                    mapped = current
                continue
            current = place
            if mapped is not None and place != (moves[-1] if moves else mapped):
                moves.append(place)
        if mapped is None:
            raise Failure(f"the window watcher never saw the frame of {window!r} mapped")
        return mapped, moves

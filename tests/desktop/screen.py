# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Looking at an X desktop as its user would: the Screen of a Desktop (its Hands act on it).

Everything goes through the X client tools (xdotool, xwininfo, xprop,
ImageMagick's import) on the desktop's display: which windows are up, where,
which is active, what the window manager manages, and the pixels shown.
"""

import os
import re
import subprocess
import time

from failure import Failure, poll
from sessionbus import session_screenshot


# A screenshot waits for two pictures this far apart to agree, at most this long.
SCREENSHOT_STILL, SCREENSHOT_PATIENCE = 0.1, 3.0


class Window:
    def __init__(self, wid, title, x, y, width, height):
        self.id, self.title = wid, title
        self.x, self.y, self.width, self.height = x, y, width, height

    def __repr__(self):
        return f'"{self.title}" {self.width}x{self.height} at ({self.x}, {self.y})'


class Screen:
    """What a Desktop offers for looking; it brings tool_env(), scale, platform, lock,
    client_lists, artifacts and compositor."""

    def x(self, *argv, check=False):
        """Runs an X client tool on this display and returns what it printed."""
        result = subprocess.run(argv, env=self.tool_env(), capture_output=True, text=True,
                                errors="replace")
        if check and result.returncode != 0:
            raise Failure(f"{' '.join(argv)} failed: {result.stderr.strip()}")
        return result.stdout

    def windows(self):
        """The program's windows that are on screen now, with client-area geometry."""
        found = []
        for wid in self.x("xdotool", "search", "--onlyvisible", "--class",
                           self.platform.window_class).split():
            info = self.x("xwininfo", "-id", wid)
            fields = {}
            for line in info.splitlines():
                key, sep, value = line.strip().partition(":")
                if sep:
                    fields[key] = value.strip()
            if fields.get("Map State") != "IsViewable" or self.platform.unseen(
                    int(fields["Width"]), int(fields["Height"])):
                continue
            title = info.partition('"')[2].rpartition('"')[0]
            found.append(Window(int(wid), title, int(fields["Absolute upper-left X"]),
                                int(fields["Absolute upper-left Y"]), int(fields["Width"]),
                                int(fields["Height"])))
        return found

    def title_of(self, window):
        """The window's caption while it is on screen, else None."""
        info = self.x("xwininfo", "-id", str(window.id))
        if "IsViewable" not in info:
            return None
        return info.partition('"')[2].rpartition('"')[0]

    def active_window(self):
        value = self.x("xprop", "-root", "-notype", "_NET_ACTIVE_WINDOW").partition("#")[2]
        try:
            return int(value.split(",")[0].strip(), 16)
        except ValueError:
            return None

    def work_area(self):
        """(x, y, width, height) of the screen less the window manager's panels."""
        value = self.x("xprop", "-root", "-notype", "_NET_WORKAREA").partition("=")[2]
        parts = [int(p) for p in value.split(",")[:4] if p.strip()]
        if len(parts) == 4:
            return tuple(parts)
        # KWin on Wayland publishes none: the whole of the X server's screen.
        sizes = re.search(r"Width: (\d+)\s+Height: (\d+)", self.x("xwininfo", "-root"))
        return (0, 0, int(sizes[1]), int(sizes[2])) if sizes else (0, 0, self.width, self.height)

    def frame_extents(self, window):
        """(left, right, top, bottom) of the frame the window manager put round the window:
        _NET_FRAME_EXTENTS, unless the window manager's frame window is larger on every side
        by one whole factor (KWin 5.27 on Wayland, where X11 programs scale themselves, tells
        its frame in its own logical pixels and draws it in the X server's)."""
        value = self.x("xprop", "-id", str(window.id), "-notype", "_NET_FRAME_EXTENTS")
        parts = value.partition("=")[2].split(",")
        if len(parts) != 4:
            return None
        told = tuple(int(p) for p in parts)
        # Only a compositor's Xwayland has pixels of two sizes.
        held = self._frame_window_sides(window.id) if self.compositor else None
        if held and told[2] > 0 and held[2] > told[2] and held[2] % told[2] == 0 and \
                held == tuple(side * (held[2] // told[2]) for side in told):
            return held
        return told

    def _frame_window_sides(self, wid):
        """(left, right, top, bottom) of the window in the root's child that holds it."""
        def geometry(of):
            info = self.x("xwininfo", "-id", str(of))
            found = dict(re.findall(r"^\s*(Absolute upper-left [XY]|Width|Height):\s+(-?\d+)",
                                    info, re.MULTILINE))
            return {key: int(value) for key, value in found.items()}

        frame = wid
        while True:
            parent = re.search(r"Parent window id: (0x[0-9a-f]+)( \(the root window\))?",
                               self.x("xwininfo", "-id", str(frame), "-children"))
            if not parent or parent[2]:
                break
            frame = int(parent[1], 16)
        if frame == wid:
            return None
        client, outer = geometry(wid), geometry(frame)
        if len(client) != 4 or len(outer) != 4:
            return None
        left = client["Absolute upper-left X"] - outer["Absolute upper-left X"]
        top = client["Absolute upper-left Y"] - outer["Absolute upper-left Y"]
        return (left, outer["Width"] - client["Width"] - left, top,
                outer["Height"] - client["Height"] - top)

    def client_list_mark(self):
        with self.lock:
            return len(self.client_lists)

    def newly_managed(self, mark):
        """Window ids that the window manager took on (that were shown) after mark."""
        with self.lock:
            lists = [ids for _, ids in self.client_lists]
        added = set()
        for before, after in zip(lists[max(mark - 1, 0):], lists[max(mark, 1):]):
            added |= set(after) - set(before)
        if self.platform.has_unseen_windows:
            added = {wid for wid in added if not self._unseen(wid)}
        return added

    def _unseen(self, wid):
        sizes = re.search(r"Width: (\d+)\s+Height: (\d+)", self.x("xwininfo", "-id", str(wid)))
        return bool(sizes) and self.platform.unseen(int(sizes[1]), int(sizes[2]))

    def wait_for(self, title, context, program=None):
        """Waits until the one window of the program on screen is `title`, active and at rest."""
        last = {"windows": [], "active": None}
        previous = {}

        def settled():
            windows = self.windows()
            last["windows"] = windows
            if len(windows) != 1 or windows[0].title != title:
                previous.clear()
                return None
            window = windows[0]
            last["active"] = self.active_window()
            if last["active"] != window.id or self.frame_extents(window) is None:
                return None
            # The program's first window is centred on its client area and
            # moved once more when its frame becomes known, which may take a
            # while on a busy machine: it is not at rest before it is centred.
            if program is not None and not program.placed:
                found = self._centring_offsets(window)
                if found is None or abs(found[0]) > 2 or abs(found[1]) > 2:
                    return None
            # Two equal readings in a row: the window manager is done placing it.
            here = (window.x, window.y, window.width, window.height)
            if previous.get("at") != here:
                previous["at"] = here
                return None
            if program is not None:
                program.placed = True
            return window

        def why():
            shown = ", ".join(map(repr, last["windows"])) or "none"
            text = f'{context} the window "{title}" did not appear as the one window on screen'
            text += f" (the program's windows on screen: {shown}"
            if len(last["windows"]) == 1 and last["windows"][0].title == title:
                if last["active"] != last["windows"][0].id:
                    text += "; it never became the active window"
                elif program is not None and not program.placed:
                    text += "; the program's first window never came to rest centred"
            if program is not None and program.exited():
                text += f"; the program had ended with status {program.process.returncode}"
                if program.stderr():
                    text += f", error output: {program.stderr()}"
            elif program is not None:
                text += "; the program was still running"
                if program.stderr():
                    text += f", error output so far: {program.stderr()}"
            with self.lock:
                managed = self.client_lists[-1][1] if self.client_lists else ()
            text += ("; the window manager managed "
                     + (", ".join(f"{wid:#x}" for wid in managed) or "no window"))
            return text + ")"

        window = poll(settled, why)
        # The Hands let the window's hold on clicks pass before they click it.
        self.window_came, self.came_at = True, time.monotonic()
        return window

    def pixels(self, window, area):
        """The (red, green, blue) values of a control's place (left, top, width, height) in the window."""
        left, top, width, height = (round(v * self.scale) for v in area)
        text = self.x("import", "-window", "root", "-crop",
                      f"{width}x{height}+{window.x + left}+{window.y + top}", "-depth", "8",
                      "txt:-", check=True)
        return [tuple(int(v) for v in found) for found in
                re.findall(r"^\d+,\d+: \((\d+),(\d+),(\d+)", text, re.MULTILINE)]


    def screenshot(self, name):
        """The screen as a picture in the artifacts folder, once it stands still: the
        window manager may not have finished drawing the window, its frame as the active
        one included, when the window is up and active."""
        if self.compositor:
            # A compositor's Xwayland has no screen of its own to read.
            return session_screenshot(self, name)
        if not self.artifacts:
            return None
        os.makedirs(self.artifacts, exist_ok=True)
        path = os.path.join(self.artifacts, f"{name}.png")
        pictures = []

        def still():
            taken = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"],
                                   env=self.tool_env(), capture_output=True)
            if taken.returncode != 0:
                raise Failure(f"import failed: {taken.stderr.decode(errors='replace').strip()}")
            pictures.append(taken.stdout)
            if len(pictures) > 1 and pictures[-1] == pictures[-2]:
                return True
            time.sleep(SCREENSHOT_STILL)
            return False

        try:
            poll(still, lambda: "", patience=SCREENSHOT_PATIENCE)
        except Failure:
            pass  # the picture is no finding: the last one taken serves
        size = f"{self.width}x{self.height}"
        subprocess.run(["convert", "-size", size, "-depth", "8", "rgb:-", path],
                       input=pictures[-1], check=True)
        return path

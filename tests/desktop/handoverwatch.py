# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the compositor shows in the moments after a hand-over, read through its screenshot
service as fast as it answers (some 60 pictures a second): whether the window just shown
first came up as a title bar over a black client area, and whether for a moment no window
of the program was on screen at all. Both are reported, not judged: the first is the
compositor's (KWin draws a window from the first buffer Xwayland gives it, a 1 x 1 one for
the frame KWin maps before sizing it), the second the hand-over's own, which hides one
window before it shows the next.
"""

import os
import subprocess
import threading

from sessionbus import pictures_for

WATCH = 0.5  # seconds of pictures after each hand-over
MARGIN = 60  # pixels round the window watched: the next one, centred too, fits in
DARK = 8  # a channel below this is black


def _rows(picture, rect):
    width, _, pixels = picture
    x, y, w, h = rect
    return [pixels[(row * width + x) * 4:(row * width + x + w) * 4] for row in range(y, y + h, 2)]


def _black(picture, rect):
    """Whether every pixel of rect (x, y, width, height) in the picture is black."""
    return all(max(line[0::4]) < DARK and max(line[1::4]) < DARK and max(line[2::4]) < DARK
               for line in _rows(picture, rect))


def _bare(picture):
    """Whether the picture is one colour all over: the desktop alone."""
    first = picture[2][:4]
    return picture[2] == first * (len(picture[2]) // 4)


class HandOverWatch:
    def __init__(self, desktop):
        self.desktop = desktop
        self.maps = 0
        self.black = []  # (context, ms after the click)
        self.empty = []  # (context, ms with no window of ours on screen)
        self.late = []  # contexts where the window came only after the pictures ended
        self.kept = None

    def hand_over(self, window, act, arrive, context):
        """act() hands over from window, on screen now, to the one that arrive() waits for
        and returns; the pictures taken meanwhile are judged once it has arrived."""
        left, right, top, bottom = self.desktop.frame_extents(window)
        area = (max(window.x - left - MARGIN, 0), max(window.y - top - MARGIN, 0))
        area += (window.width + left + right + 2 * MARGIN,
                 window.height + top + bottom + 2 * MARGIN)
        # The click goes on beside the pictures, which begin before it.
        clicking = threading.Thread(target=act)
        clicking.start()
        pictures = pictures_for(self.desktop, area, WATCH)
        clicking.join()
        shown = arrive()
        self._judge(shown, area, pictures, pictures_for(self.desktop, area, 0)[-1][1], context)
        return shown

    def _judge(self, shown, area, pictures, finished, context):
        top = self.desktop.frame_extents(shown)[2]
        client = (shown.x - area[0] + 4, shown.y - area[1] + 4, shown.width - 8,
                  shown.height - 8)
        if min(client) < 0 or client[0] + client[2] > area[2] or client[1] + client[3] > area[3]:
            return  # the window came up outside the area watched
        bar = (client[0] + 40, shown.y - area[1] - top // 2, max(client[2] - 80, 1), 2)
        self.maps += 1
        finished = _rows(finished, client)
        # The longest moment with nothing of the program's on screen: from its first
        # picture to the first after it with something.
        longest, since = 0, None
        for at, picture in pictures + [(WATCH, None)]:
            if picture is not None and _bare(picture):
                since = at if since is None else since
            elif since is not None:
                longest, since = max(longest, at - since), None
        if longest:
            self.empty.append((context, round(longest * 1000)))
        # Until the finished picture comes: the window before, nothing, or a title bar
        # over nothing.
        for at, picture in pictures:
            if _rows(picture, client) == finished:
                return
            if _black(picture, client) and not _black(picture, bar):
                self.black.append((context, round(at * 1000)))
                self._keep(picture)
                return
        self.late.append(context)

    def _keep(self, picture):
        if self.kept or not self.desktop.artifacts:
            return
        width, height, pixels = picture
        self.kept = os.path.join(self.desktop.artifacts, f"{self.desktop.name}-black-frame.png")
        subprocess.run(["convert", "-size", f"{width}x{height}", "-depth", "8", "bgra:-",
                        "-alpha", "off", self.kept], input=pixels, check=True)

    def report(self):
        lines = [f"{self.desktop.compositor}, {self.maps} hand-overs watched:",
                 f"  a title bar over a black client area first, in {len(self.black)}"
                 + (f" (seen {', '.join(str(ms) for _, ms in self.black)} ms after the click "
                    "began)" if self.black else "")
                 + (f"; one is kept in {self.kept}" if self.kept else ""),
                 f"  no window of the program on screen for a moment, in {len(self.empty)}"
                 + (f" (for up to {max(ms for _, ms in self.empty)} ms, where "
                    f"{round(WATCH * 1000)} is all of the watch)" if self.empty else "")]
        if self.late:
            lines.append(f"  the window came only after the {round(WATCH * 1000)} ms watched, "
                         f"in {len(self.late)}: " + "; ".join(self.late))
        print("\n".join(lines), flush=True)

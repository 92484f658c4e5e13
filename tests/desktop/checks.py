# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Checks that several desktop tests make of a window or of an ending: the Checks half of a
Desktop."""

import re

from failure import Failure, poll


class Checks:
    """What a Desktop offers for checking; it brings the Screen's looking and scale."""

    def _centring_offsets(self, w):
        """How far the window's frame stands from the middle of the free area, across and
        down, with the frame's place and size; None while it has no frame."""
        extents = self.frame_extents(w)
        if extents is None:
            return None
        left, right, top, bottom = extents
        frame_x, frame_y = w.x - left, w.y - top
        frame_w, frame_h = w.width + left + right, w.height + top + bottom
        area_x, area_y, area_w, area_h = self.work_area()
        want_x = area_x + (area_w - frame_w) / 2
        want_y = area_y + (area_h - frame_h) / 2
        return (frame_x - want_x, frame_y - want_y, frame_x, frame_y, frame_w, frame_h)

    def check_centred(self, window, context):
        """The window, frame included, stands in the middle of the screen less the window
        manager's panels (within 2 pixels)."""
        last = {}

        def centred():
            shown = [w for w in self.windows() if w.id == window.id]
            found = self._centring_offsets(shown[0]) if shown else None
            last["found"] = found
            return found is not None and abs(found[0]) <= 2 and abs(found[1]) <= 2

        def why():
            found = last.get("found")
            if found is None:
                return f'{context} the window "{window.title}" was gone before its place was read'
            dx, dy, fx, fy, fw, fh = found
            across = f"{abs(dx):g} px too far {'right' if dx > 0 else 'left'}" if dx else ""
            down = f"{abs(dy):g} px too {'low' if dy > 0 else 'high'}" if dy else ""
            area = "{2}x{3} at ({0}, {1})".format(*self.work_area())
            return (f'{context} the window "{window.title}" is not centred on the '
                    f"screen's free area ({area}): its frame ({fw}x{fh}, title bar "
                    f"included) stands at ({fx}, {fy}), "
                    + " and ".join(part for part in (across, down) if part))

        poll(centred, why, patience=3.0)

    def check_first_show(self, window, design, context):
        """A window on its first show: at its design size, fixed in size with the close
        box alone, and centred."""
        self.check_size(window, design, context)
        self.check_fixed_frame(window, context)
        self.check_centred(window, context)

    def check_size(self, window, design, context):
        """The window's client area has the size of its design, times the scale factor."""
        width, height = design.size
        want = (round(width * self.scale), round(height * self.scale))
        if (window.width, window.height) != want:
            raise Failure(f'{context} the window "{window.title}" has a client area of '
                          f"{window.width}x{window.height} instead of {want[0]}x{want[1]}")

    def settle_client_list(self):
        """Waits until the window manager has reported that no window of ours is left."""
        def empty():
            with self.lock:
                return bool(self.client_lists) and not self.client_lists[-1][1]

        poll(empty, lambda: "a window of the program was still managed after the program ended")

    def check_fixed_frame(self, window, context):
        """The window asks for a fixed size and a title bar with the close box alone."""
        hints = self.x("xprop", "-id", str(window.id), "WM_NORMAL_HINTS", "_MOTIF_WM_HINTS")
        sizes = {kind: tuple(map(int, found)) for kind, *found in re.findall(
            r"program \w+ (minimum|maximum) size: (\d+) by (\d+)", hints)}
        size = (window.width, window.height)
        if sizes.get("minimum") != size or sizes.get("maximum") != size:
            raise Failure(f'{context} the window "{window.title}" ({size[0]}x{size[1]}) can be '
                          f"resized: its size hints give minimum {sizes.get('minimum')} and "
                          f"maximum {sizes.get('maximum')}")
        motif = re.search(r"_MOTIF_WM_HINTS\(\w+\) = (.*)", hints)
        fields = [int(v, 16) for v in motif[1].split(",")] if motif else []
        if len(fields) < 3 or fields[0] & 3 != 3:
            raise Failure(f'{context} the window "{window.title}" does not tell the window '
                          "manager which title bar buttons and functions it has "
                          f"(_MOTIF_WM_HINTS: {motif[1] if motif else 'none'})")
        _, functions, decorations = fields[:3]
        # Bit 1 in either field means "all but those listed".
        minimise_or_maximise_function = 0x08 | 0x10
        minimise_or_maximise_button = 0x20 | 0x40
        if functions & 1 or functions & minimise_or_maximise_function:
            raise Failure(f'{context} the window "{window.title}" offers minimising or '
                          f"maximising (_MOTIF_WM_HINTS functions {functions:#x})")
        if decorations & 1 or decorations & minimise_or_maximise_button:
            raise Failure(f'{context} the window "{window.title}" asks for a minimise or '
                          f"maximise box (_MOTIF_WM_HINTS decorations {decorations:#x})")

    def check_ends(self, program, act, context):
        """act() ends the program: it exits with status 0 and shows no window more."""
        mark = self.client_list_mark()
        act()
        program.wait_exit(context)
        self.settle_client_list()
        self.check_nothing_more(mark, context)

    def check_nothing_more(self, mark, context):
        """No window of the program was shown after mark."""
        added = self.newly_managed(mark)
        if added:
            with self.lock:
                shown = ", ".join(f'"{self.titles[wid]}" ({wid:#x})' if self.titles.get(wid)
                                  else f"window {wid:#x}, gone before its caption could be read"
                                  for wid in sorted(added))
            raise Failure(f"{context} the program showed another window before it ended: "
                          f"{shown}")

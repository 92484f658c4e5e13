# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""What a test asks of a real session's compositor over the session's bus: GNOME Shell to
leave the overview it opens at login, as the user does first; mutter to take keys from a
virtual keyboard (its remote-desktop service), where there is no other input; and each
compositor's picture of the screen as it shows it, title bars and panels included, which an
X client cannot read on a rootless Xwayland: its screenshot service, or for KWin the X
server its output is a window on, where it has one (compositors.py).

The tests run this under Debian's Python, which has GLib's bindings (python3-gi, which
python3-pyatspi brings).
"""

import os
import shutil
import subprocess
import tempfile
import time

from failure import Failure, poll

# The name that GNOME Shell lets take screenshots: the screenshot tool's own.
GNOME_SCREENSHOT_NAME = "org.gnome.Screenshot"


def _connect(desktop):
    """The test's one connection to the session's bus."""
    from gi.repository import Gio
    if getattr(desktop, "bus_connection", None) is None:
        desktop.bus_connection = Gio.DBusConnection.new_for_address_sync(
            desktop.compositor_bus, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    return desktop.bus_connection


def _call(bus, name, path, interface, method, signature=None, args=None):
    from gi.repository import GLib, Gio
    return bus.call_sync(name, path, interface, method,
                         GLib.Variant(signature, args) if signature else None, None,
                         Gio.DBusCallFlags.NONE, 10000, None).unpack()


def leave_overview(desktop):
    """GNOME Shell opens its overview at login; the user leaves it before starting work."""
    from gi.repository import GLib
    bus = _connect(desktop)
    where = ("org.gnome.Shell", "/org/gnome/Shell", "org.freedesktop.DBus.Properties")

    def overview(want):
        try:
            return _call(bus, *where, "Get", "(ss)", ("org.gnome.Shell", "OverviewActive"))[0] \
                == want
        except GLib.Error:
            return False  # the shell is not on the bus yet

    poll(lambda: overview(True), lambda: "GNOME Shell opened no overview at login")
    _call(bus, *where, "Set", "(ssv)", ("org.gnome.Shell", "OverviewActive",
                                         GLib.Variant("b", False)))
    poll(lambda: overview(False), lambda: "GNOME Shell did not leave its overview")


def press_keys(desktop, *chord):
    """Presses the keys (X keysyms) together on mutter's virtual keyboard, then lets go."""
    bus = _connect(desktop)
    where = ("org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop")
    session = _call(bus, *where, "org.gnome.Mutter.RemoteDesktop", "CreateSession")[0]
    control = (where[0], session, "org.gnome.Mutter.RemoteDesktop.Session")
    _call(bus, *control, "Start")
    for keysym, pressed in [(key, True) for key in chord] + [(key, False) for key in
                                                                reversed(chord)]:
        _call(bus, *control, "NotifyKeyboardKeysym", "(ub)", (keysym, pressed))
    _call(bus, *control, "Stop")


def _gnome_shell_screenshot(desktop, method, signature, args):
    bus = _connect(desktop)
    if not getattr(desktop, "owns_screenshot_name", False):
        _call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
              "RequestName", "(su)", (GNOME_SCREENSHOT_NAME, 4))
        desktop.owns_screenshot_name = True
    done, _ = _call(bus, "org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
                    "org.gnome.Shell.Screenshot", method, signature, args)
    if not done:
        raise Failure("GNOME Shell took no screenshot")


def _gnome_shell(desktop, path):
    _gnome_shell_screenshot(desktop, "Screenshot", "(bbs)", (False, False, path))


def _gnome_shell_burst(desktop, area, seconds):
    folder = tempfile.mkdtemp(dir=desktop.scratch)
    start, taken = time.monotonic(), []
    while not taken or time.monotonic() - start < seconds:
        path = os.path.join(folder, f"{len(taken)}.png")
        _gnome_shell_screenshot(desktop, "ScreenshotArea", "(iiiibs)", (*area, False, path))
        taken.append((time.monotonic() - start, path))
    # Read back all at once, after the moment that counts.
    pixels = subprocess.run(["convert", *(path for _, path in taken), "-depth", "8", "bgra:-"],
                            capture_output=True, check=True).stdout
    size = area[2] * area[3] * 4
    shutil.rmtree(folder)
    return [(at, (area[2], area[3], pixels[i * size:(i + 1) * size]))
            for i, (at, _) in enumerate(taken)]


def _kwin_burst(desktop, area, seconds):
    start, taken = time.monotonic(), []
    while not taken or time.monotonic() - start < seconds:
        taken.append((time.monotonic() - start, kwin_capture(desktop, area)))
    return taken


def kwin_capture(desktop, area=None):
    """(width, height, pixels as B, G, R, A) of what KWin shows: its active screen, or the
    area (x, y, width, height) of it."""
    if getattr(desktop, "kwin_output", None):
        return _kwin_output_capture(desktop, area)
    from gi.repository import GLib, Gio
    bus = _connect(desktop)
    read_end, write_end = os.pipe()
    # The list takes the writing end over, and closes it when it goes.
    fds = Gio.UnixFDList.new_from_array([write_end])
    # In the screen's own pixels, one for one, where it is scaled.
    options = {"native-resolution": GLib.Variant("b", True)}
    method, signature, args = (("CaptureArea", "(iiuua{sv}h)", (*area, options, 0)) if area
                               else ("CaptureActiveScreen", "(a{sv}h)", (options, 0)))
    reply, _ = bus.call_with_unix_fd_list_sync(
        "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", method,
        GLib.Variant(signature, args), None, Gio.DBusCallFlags.NONE, 10000, fds, None)
    found = reply.unpack()[0]
    width, height, stride = found["width"], found["height"], found["stride"]
    # KWin writes the picture after its answer: as many bytes as the answer says.
    data = bytearray()
    with os.fdopen(read_end, "rb") as pipe:
        while len(data) < stride * height:
            chunk = pipe.read(stride * height - len(data))
            if not chunk:
                raise Failure("KWin's screenshot ended before the picture was whole")
            data += chunk
    # QImage's 32-bit formats as a little-endian machine lays them out.
    return width, height, b"".join(bytes(data[y * stride:y * stride + width * 4])
                                   for y in range(height))


def _kwin_output_capture(desktop, area):
    """The picture of KWin's output window, the one window on the X server that shows it."""
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "DISPLAY": desktop.kwin_output}
    crop = ["-crop", "{2}x{3}+{0}+{1}".format(*area)] if area else []
    taken = subprocess.run(["import", "-window", "root", *crop, "-depth", "8", "bgra:-"],
                           env=env, capture_output=True)
    if taken.returncode != 0:
        raise Failure(f"import of KWin's output failed: {taken.stderr.decode(errors='replace')}")
    width, height = (area[2], area[3]) if area else desktop.size
    if len(taken.stdout) != width * height * 4:
        raise Failure(f"KWin's output gave {len(taken.stdout)} bytes for {width}x{height}")
    return width, height, taken.stdout


def _kwin(desktop, path):
    width, height, pixels = kwin_capture(desktop)
    subprocess.run(["convert", "-size", f"{width}x{height}", "-depth", "8", "bgra:-",
                    "-alpha", "off", path], input=pixels, check=True)


def _kwin_offers(desktop):
    """Whether KWin's pictures can be had: from its output window, where it has one, else
    from its screenshot service. Its screenshot effect draws with OpenGL, and KWin 6
    composites with OpenGL only on a GPU's render node (/dev/dri): on a machine with none
    it draws with QPainter and has no such service. (5.27 drew with Mesa's software OpenGL
    there.)"""
    from gi.repository import GLib
    if getattr(desktop, "kwin_output", None):
        return True
    if getattr(desktop, "kwin_screenshots", None) is None:
        try:
            found = _call(_connect(desktop), "org.kde.KWin", "/org/kde/KWin",
                          "org.freedesktop.DBus.Introspectable", "Introspect")[0]
        except GLib.Error:
            found = ""
        desktop.kwin_screenshots = '<node name="ScreenShot2"' in found
    return desktop.kwin_screenshots


SHOOTERS = {"gnome-shell": _gnome_shell, "kwin_wayland": _kwin}
BURSTS = {"gnome-shell": _gnome_shell_burst, "kwin_wayland": _kwin_burst}
# Whether the compositor offers its service now; the others always do.
OFFERS = {"kwin_wayland": _kwin_offers}


def _offered(desktop, services):
    return desktop.compositor in services and OFFERS.get(desktop.compositor,
                                                         lambda desktop: True)(desktop)


def can_watch(desktop):
    return _offered(desktop, BURSTS)


def pictures_for(desktop, area, seconds):
    """[(seconds since the start, (width, height, pixels as B, G, R, A))]: the area (x, y,
    width, height) of the screen as the compositor shows it, as often as it answers for
    that long, and at least once."""
    return BURSTS[desktop.compositor](desktop, area, seconds)


def session_screenshot(desktop, name):
    """The whole screen as the compositor shows it, kept in the artifacts folder; None
    where the test keeps no pictures or the compositor offers no screenshot service."""
    if not desktop.artifacts or not _offered(desktop, SHOOTERS):
        return None
    os.makedirs(desktop.artifacts, exist_ok=True)
    path = os.path.join(os.path.abspath(desktop.artifacts), f"{name}.png")
    SHOOTERS[desktop.compositor](desktop, path)
    return path

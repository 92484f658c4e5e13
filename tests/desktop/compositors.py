# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The real Wayland compositors of GNOME and KDE Plasma, each with its own Xwayland, as a
Desktop starts them; and how a test learns the X display that each session offers.

A compositor starts Xwayland itself and tells its display only to the session
it runs: KWin and mutter start a session command with the session's
environment, which writes that environment out; GNOME Shell tells it to
gnome-session, for which a stand-in (sessionmanager.py) takes it down. Either
way the display and its authority file are read from there, never guessed.

KWin shows its output as a window on an X server of the test's own (its X11 back end),
where the test reads what it shows; at a scale above 1 it runs on its virtual back end,
since KWin 5.27's X11 back end gives Xwayland no scaled screen, and pictures come from its
screenshot service where it offers one.
"""

import os
import re
import shutil
import subprocess
import sys

from failure import Failure, Missing, poll, require_tools
from sessionbus import leave_overview

HERE = os.path.dirname(os.path.abspath(__file__))

# The session command of KWin and mutter: it writes the environment it was
# started with (whole, in one step, so that no half is read) and then stays,
# since KWin ends with its session.
SESSION_COMMAND = """#!/bin/sh
env > "$0.tmp" && mv "$0.tmp" "$0.env"
exec sleep 100000
"""

# A system bus of the session's own for GNOME Shell, which will not start
# without one; nothing on it is needed beyond the bus itself.
SYSTEM_BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:dir={folder}</listen>
  <policy context="default">
    <allow user="*"/><allow own="*"/><allow send_destination="*"/><allow receive_sender="*"/>
  </policy>
</busconfig>
"""


def _kwin(desktop, session, size):
    # The installed binary carries a file capability that this sandbox
    # refuses to grant, so that exec fails; a copy carries none.
    copy = os.path.join(desktop.scratch, "kwin_wayland")
    shutil.copy(shutil.which("kwin_wayland"), copy)
    scaled = []
    if desktop.session_scale != 1:
        scaled = ["--scale", f"{desktop.session_scale:g}"]
        # KDE's "applications scale themselves": KWin 6 has X11 programs do so
        # by itself; 5.27 enlarges their pictures unless told this.
        if _kwin_major(copy) < 6:
            os.makedirs(os.path.join(desktop.home, ".config"), exist_ok=True)
            with open(os.path.join(desktop.home, ".config", "kwinrc"), "w") as config:
                config.write(f"[Xwayland]\nScale={desktop.session_scale:g}\n")
        output = ["--virtual"]
    else:
        # KWin's output as a window on an X server of the test's own, where the test
        # reads what KWin shows: KWin 6 has no screenshot service without a GPU.
        desktop.kwin_output = desktop.start_xvfb(*size)
        output = ["--x11-display", desktop.kwin_output]
    return [copy, *output, "--xwayland", "--socket", desktop.WAYLAND_SOCKET,
            "--width", str(size[0]), "--height", str(size[1]), *scaled,
            "--exit-with-session", session]


def _kwin_major(binary):
    version = subprocess.run([binary, "--version"], capture_output=True, text=True,
                             env={"PATH": os.environ.get("PATH", "/usr/bin:/bin")}).stdout
    found = re.search(r"(\d+)\.\d+", version)
    return int(found[1]) if found else 0


def tell_programs_scale(desktop):
    """Xft.dpi in the X server's resources, as Plasma's start-up puts it there with xrdb:
    X11 programs that scale themselves read it."""
    resources = desktop.x("xprop", "-root", "-notype", "RESOURCE_MANAGER").partition("=")[2]
    lines = [line for line in resources.strip().strip('"').split("\\n")
             if line and not line.startswith("Xft.dpi:")]
    lines.append(f"Xft.dpi:\t{round(96 * desktop.session_scale)}")
    desktop.x("xprop", "-root", "-format", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
              "\n".join(lines) + "\n", check=True)


def _mutter(desktop, session, size):
    return ["mutter", "--headless", "--wayland", "--virtual-monitor", f"{size[0]}x{size[1]}",
            "--wayland-display", desktop.WAYLAND_SOCKET, "--", session]


def _gnome_shell(desktop, session, size):
    return ["gnome-shell", "--headless", "--wayland", "--virtual-monitor",
            f"{size[0]}x{size[1]}", "--wayland-display", desktop.WAYLAND_SOCKET]


# name: (its program, its command line, how the session's environment is
# learned, Debian package)
COMPOSITORS = {
    "kwin_wayland": ("kwin_wayland", _kwin, "command", "kwin-wayland"),  # KDE Plasma
    "mutter_wayland": ("mutter", _mutter, "command", "mutter"),  # GNOME's window manager alone
    "gnome-shell": ("gnome-shell", _gnome_shell, "session-manager", "gnome-shell"),  # GNOME
}
# The sessions with a top bar, whose work area lies below it once the session
# has set it out.
TOP_BAR = {"gnome-shell"}


def start_compositor(desktop, name):
    """Starts the compositor `name` on the desktop's runtime folder, its Wayland socket
    named desktop.WAYLAND_SOCKET, and returns what it told its session of its Xwayland:
    DISPLAY, and XAUTHORITY where the server wants a cookie."""
    tool, command, learned, package = COMPOSITORS[name]
    if shutil.which(tool) is None or shutil.which("Xwayland") is None:
        raise Missing(f"{tool} or Xwayland is missing (Debian packages {package}, xwayland)")
    require_tools("dbus-daemon")
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": desktop.home,
           "XDG_RUNTIME_DIR": desktop.runtime, "LC_ALL": "C.UTF-8",
           # Settings in memory: nothing read from or written to a home.
           "GSETTINGS_BACKEND": "memory",
           # KWin lets a test take its screenshots (ScreenShot2) without asking.
           "KWIN_SCREENSHOT_NO_PERMISSION_CHECKS": "1"}
    env["DBUS_SESSION_BUS_ADDRESS"] = desktop.start_session_bus(env)
    session = os.path.join(desktop.scratch, "session")
    told = session + ".env"
    if learned == "command":
        with open(session, "w") as script:
            script.write(SESSION_COMMAND)
        os.chmod(session, 0o755)
    else:
        env["DBUS_SYSTEM_BUS_ADDRESS"] = _start_system_bus(desktop, env)
        stand_in = desktop.start([sys.executable, os.path.join(HERE, "sessionmanager.py"),
                                  told], env=env, stdout=subprocess.PIPE, text=True)
        if stand_in.stdout.readline().strip() != "ready":
            raise Failure("the stand-in for gnome-session did not take its name on the bus")
    log_path = os.path.join(desktop.scratch, f"{name}.log")
    with open(log_path, "wb") as log:
        desktop.start(command(desktop, session, desktop.size), env=env, stdout=log,
                      stderr=subprocess.STDOUT)
    desktop.compositor_bus = env["DBUS_SESSION_BUS_ADDRESS"]

    def learned_environment():
        try:
            with open(told, encoding="utf-8") as text:
                found = dict(line.rstrip("\n").partition("=")[::2] for line in text if "=" in line)
        except FileNotFoundError:
            return None
        return found if found.get("DISPLAY") else None

    if name in TOP_BAR:
        leave_overview(desktop)
    found = poll(learned_environment, lambda: f"{name} told its session no X display; the end "
                 f"of its log: {open(log_path, errors='replace').read()[-3000:]}", patience=40)
    return {key: found[key] for key in ("DISPLAY", "XAUTHORITY") if found.get(key)}


def _start_system_bus(desktop, env):
    folder = os.path.join(desktop.scratch, "system-bus")
    os.mkdir(folder)
    config = os.path.join(folder, "system.conf")
    with open(config, "w") as text:
        text.write(SYSTEM_BUS_CONFIG.format(folder=folder))
    bus = desktop.start(["dbus-daemon", f"--config-file={config}", "--nofork",
                         "--print-address=1"], env=env, stdout=subprocess.PIPE,
                        stderr=subprocess.DEVNULL, text=True)
    address = bus.stdout.readline().strip()
    if not address:
        raise Failure("the stand-in system bus (dbus-daemon) did not start")
    return address

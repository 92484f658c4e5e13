# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""What a desktop test tells when it fails, and how it waits for what it expects."""

import shutil
import time

# A condition that has not come true after this long never will: the limit
# only keeps a broken run from hanging, it is no measure of speed.
PATIENCE = 20.0
POLL = 0.01


class Failure(Exception):
    """A test's finding, worded for the person who reads the test log."""


class Missing(Failure):
    """A tool the test runs is not installed: the test cannot tell anything of the
    program, so it ends as skipped (a build machine has only what building needs),
    unless the run asks for every tool (harness.run_test)."""


def poll(condition, describe_failure, patience=PATIENCE):
    """Returns condition()'s first true value; raises Failure(describe_failure()) if none comes."""
    deadline = time.monotonic() + patience
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(describe_failure())
        time.sleep(POLL)


# The Debian package of each tool the tests run, for the message that it is missing.
PACKAGES = {"Xvfb": "xvfb", "xdotool": "xdotool", "wmctrl": "wmctrl", "xwininfo": "x11-utils",
            "xprop": "x11-utils", "import": "imagemagick", "strace": "strace",
            "dbus-daemon": "dbus-daemon", "dbus-send": "dbus-bin", "weston": "weston",
            "weston-screenshooter": "weston",
            # The window managers, as the desktops that use them start them.
            "openbox": "openbox", "metacity": "metacity", "mutter": "mutter",
            "kwin_x11": "kwin-x11 and kwin-style-breeze", "env": "coreutils", "xfwm4": "xfwm4",
            "icewm": "icewm"}


def require_tools(*tools):
    missing = [t for t in tools if shutil.which(t) is None]
    if missing:
        raise Missing("these tools are missing: " + ", ".join(
            f"{t} (Debian package {PACKAGES.get(t, '?')})" for t in missing))

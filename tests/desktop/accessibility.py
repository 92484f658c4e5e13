# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""What a screen reader sees of the program, through the accessibility bus (AT-SPI)."""

import os
import re
import subprocess

from failure import Failure, Missing, poll, require_tools
from questionnaire import EXTRAVERSION, LIE_HEADING, LIE_SCALE, NEUROTICISM, TYPE_RESULT, question

AT_SPI_BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def bus_address(desktop, session):
    """The address of the AT-SPI bus that the bus launcher on the session bus at `session`
    hands out."""
    env = dict(desktop.tool_env(), DBUS_SESSION_BUS_ADDRESS=session)
    last = {}

    def asked():
        result = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
             "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
            env=env, capture_output=True, text=True)
        last["error"] = result.stderr.strip()
        found = re.search(r'string "([^"]+)"', result.stdout)
        return found and found[1]

    return poll(asked, lambda: "the accessibility bus launcher gave no bus address "
                f"({last.get('error')})")


class Accessibility:
    """A session bus with its accessibility bus, and what a screen reader sees of the program.

    Start it before the program, and launch the program with self.env added. On the
    session bus at `address` where one is running, else on a private one."""

    def __init__(self, desktop, address=None):
        require_tools("dbus-send")
        if not os.access(AT_SPI_BUS_LAUNCHER, os.X_OK):
            raise Missing(f"{AT_SPI_BUS_LAUNCHER} is missing (Debian package at-spi2-core)")
        env = desktop.program_env()
        address = address or desktop.start_session_bus(env)
        env["DBUS_SESSION_BUS_ADDRESS"] = address
        desktop.start([AT_SPI_BUS_LAUNCHER, "--launch-immediately"], env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # On X the library would take the accessibility bus named on the root window
        # first, which a window manager in a session of its own may have named (mutter 48
        # starts one): this process is told the one of the program's session instead,
        # the bus the program takes.
        os.environ["AT_SPI_BUS_ADDRESS"] = bus_address(desktop, address)
        # This process reads the tree as a screen reader would, on the same buses.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        if desktop.x11:
            os.environ["DISPLAY"] = desktop.display
        try:
            import pyatspi
        except ImportError:
            raise Missing("the Python module pyatspi is missing (Debian package python3-pyatspi)")
        self.atspi = pyatspi
        self.env = {"DBUS_SESSION_BUS_ADDRESS": address, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}
        self.desktop = desktop

    def accessibility_bus_address(self):
        """The address of the AT-SPI bus, as the bus launcher hands it out."""
        return bus_address(self.desktop, self.env["DBUS_SESSION_BUS_ADDRESS"])

    def application(self):
        for app in self.atspi.Registry.getDesktop(0):
            if app is not None and app.name == "temperament":
                return app
        return None

    def window(self, title, context):
        """The program's window named `title` once it is showing."""
        seen = {"names": []}

        def showing():
            app = self.application()
            if app is None:
                return None
            seen["names"] = []
            for window in app:
                if window is None:
                    continue
                window.clearCache()
                if window.getState().contains(self.atspi.STATE_SHOWING):
                    seen["names"].append(window.name)
                    if window.name == title:
                        return window
            return None

        return poll(showing, lambda: f'{context} the accessibility tree showed no window '
                    f'"{title}" (showing windows: {seen["names"] or "none"})')

    def item_window(self, number):
        """The question window once it shows item `number`."""
        return self.window(question(number), f"after answering item {number - 1}"
                           if number > 1 else 'after pressing "Да" on the intro')

    def controls(self, root, role):
        """Every control of this role in the window, in tree order."""
        found = []

        def walk(node):
            for child in node:
                if child is None:
                    continue
                child.clearCache()
                if child.getRole() == role:
                    found.append(child)
                if child.getRole() != self.atspi.ROLE_SCROLL_BAR:
                    walk(child)

        walk(root)
        return found

    def control(self, window, role, name, context):
        matches = [c for c in self.controls(window, role) if c.name == name]
        if len(matches) != 1:
            names = [c.name for c in self.controls(window, role)]
            raise Failure(f'{context} the window "{window.name}" has {len(matches)} controls of '
                          f'role {self.atspi.Atspi.role_get_name(role)!r} named "{name}" instead '
                          f"of one (those of that role: {names})")
        return matches[0]

    def press(self, control, context):
        """Carries out the control's action: "Press" for buttons, "Toggle" for radio buttons."""
        action = control.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        for wanted in ("Press", "Toggle", "press", "click"):
            if wanted in names:
                if not action.doAction(names.index(wanted)):
                    raise Failure(f'{context} the action "{wanted}" of "{control.name}" failed')
                return
        raise Failure(f'{context} "{control.name}" offers no press action (its actions: {names})')

    def enabled(self, control):
        control.clearCache()
        return control.getState().contains(self.atspi.STATE_ENABLED)

    def checked(self, control):
        control.clearCache()
        return control.getState().contains(self.atspi.STATE_CHECKED)

    @staticmethod
    def text(control):
        control.clearCache()
        text = control.queryText()
        return text.getText(0, text.characterCount)

    def labels(self, window):
        return [label.name for label in self.controls(window, self.atspi.ROLE_LABEL)]

    def check_result(self, title, expected, context):
        """The showing result window `title` gives the verdict of expected_headings()."""
        window = self.window(title, context)
        labels = self.labels(window)
        if title == LIE_SCALE:
            fields = [self.text(f) for f in self.controls(window, self.atspi.ROLE_TEXT)]
            shown = [text for text in fields if "\n" not in text]
            if labels != [LIE_HEADING]:
                raise Failure(f'{context} the window "{title}" is headed {labels} instead of '
                              f'"{LIE_HEADING}"')
            if shown != [expected["L"]]:
                raise Failure(f'{context} the lie score field shows {shown} instead of '
                              f'"{expected["L"]}" (scores {expected["scores"]})')
            return
        want = {EXTRAVERSION: expected["E"], NEUROTICISM: expected["N"],
                TYPE_RESULT: expected["type"]}[title]
        if labels != [want]:
            raise Failure(f'{context} the window "{title}" is headed {labels} instead of '
                          f'"{want}" (scores {expected["scores"]})')

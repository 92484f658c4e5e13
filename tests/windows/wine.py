"""The Windows program under Wine, for the desktop tests (tests/desktop/desktop.py).

The tests start the .exe through Wine's 64-bit loader, each desktop in a copy
of its own of a prefix made ready by wine-prefix: two X servers must never
share a prefix, since one wineserver serves one display. Qt's own variables
reach a Windows program only as WINEQT_*. A desktop ends by stopping its
wineserver and waiting for it to be gone.
"""

import os
import subprocess

WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"
TEMPLATE_VARIABLE = "TEMPERAMENT_WINE_TEMPLATE"


class Wine:
    # Wine names every window's class after the program's file.
    window_class = r"^temperament\.exe$"
    wrapper = (WINE,)

    def __init__(self, template):
        self.template = template
        self.prefix = None

    def prepare(self, scratch):
        self.prefix = os.path.join(scratch, "prefix")
        subprocess.run(["cp", "-a", self.template, self.prefix], check=True)

    def environment(self, env):
        """The program's environment as Wine must be given it."""
        adapted = {("WINE" + name if name.startswith("QT_") else name): value
                   for name, value in env.items()}
        adapted.update(WINEPREFIX=self.prefix, WINELOADER=WINE, WINEDEBUG="-all",
                       WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d",
                       # With no console Qt would tell its warnings to the
                       # debugger; the tests read them from standard error.
                       WINEQT_FORCE_STDERR_LOGGING="1")
        return adapted

    def finish(self):
        if self.prefix and os.path.isdir(self.prefix):
            env = {"PATH": "/usr/bin:/bin", "WINEPREFIX": self.prefix}
            subprocess.run([WINESERVER, "-k"], env=env, stderr=subprocess.DEVNULL)
            subprocess.run([WINESERVER, "-w"], env=env, timeout=60)


class Native:
    window_class = "^temperament$"
    wrapper = ()

    def prepare(self, scratch):
        pass

    def environment(self, env):
        return env

    def finish(self):
        pass


def runtime():
    """How this run of the tests starts the program: under Wine when given a prefix."""
    template = os.environ.get(TEMPLATE_VARIABLE)
    return Wine(template) if template else Native()

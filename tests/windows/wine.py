# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The Windows program under Wine, for the desktop tests (tests/desktop/desktop.py).

The tests start the .exe through Wine's 64-bit loader, each desktop in a copy
of its own of a prefix made ready by wine-prefix: two X servers must never
share a prefix, since one wineserver serves one display. Qt's own variables
reach a Windows program only as WINEQT_*. A desktop ends by stopping its
wineserver and waiting for it to be gone.
"""

import os
import shutil
import subprocess

WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"
TEMPLATE_VARIABLE = "TEMPERAMENT_WINE_TEMPLATE"


class Wine:
    # Wine names every window's class after the program's file.
    window_class = r"^temperament\.exe$"
    wrapper = (WINE,)
    # The program's taskbar entry is a window of no size, which Wine maps
    # as a 1x1 X window with nothing of it to see
    # (screens/toolkit/platform/windows/TaskbarEntry.h).
    has_unseen_windows = True
    # The Windows build learns its frame from Wine, not from the window manager.
    asks_window_manager_for_frame = False

    @staticmethod
    def unseen(width, height):
        return width <= 1 and height <= 1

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

    def install_faces(self, folder, scratch):
        """Puts the font files of `folder` where Windows keeps a machine's fonts,
        before Wine first runs in the prefix and reads them; no variable needed."""
        fonts = self.path("C:\\windows\\Fonts")
        for name in os.listdir(folder):
            shutil.copy(os.path.join(folder, name), fonts)
        return {}

    def finish(self):
        if self.prefix and os.path.isdir(self.prefix):
            subprocess.run([WINESERVER, "-k"], env=self._server_env(), stderr=subprocess.DEVNULL)
            self.settle()

    def _server_env(self):
        return {"PATH": "/usr/bin:/bin", "WINEPREFIX": self.prefix}

    def settle(self):
        """Waits until every Windows process of the prefix has ended and the
        wineserver, on leaving, has written the registry out."""
        subprocess.run([WINESERVER, "-w"], env=self._server_env(), timeout=120)

    def run(self, env, *argv):
        """Runs a Windows program to its end; returns (status, output)."""
        result = subprocess.run([WINE, *argv], env=env, capture_output=True, text=True,
                                errors="replace", timeout=120)
        return result.returncode, result.stdout + result.stderr

    def path(self, windows_path):
        """The Linux path of a path on the prefix's drive C:."""
        assert windows_path[:3].upper() == "C:\\"
        return os.path.join(self.prefix, "drive_c", *windows_path[3:].split("\\"))


class Native:
    window_class = "^temperament$"
    wrapper = ()
    has_unseen_windows = False
    asks_window_manager_for_frame = True

    @staticmethod
    def unseen(width, height):
        return False

    def prepare(self, scratch):
        pass

    def environment(self, env):
        return env

    def install_faces(self, folder, scratch):
        """A font configuration of the program's own: the faces of `folder`,
        the stand-in Liberation Sans and DejaVu (the psi), nothing else."""
        config = os.path.join(scratch, "fonts.conf")
        dirs = [folder, *(face_folder(face) for face in ("Liberation Sans", "DejaVu Serif"))]
        with open(config, "w", encoding="utf-8") as f:
            f.write('<?xml version="1.0"?>\n<fontconfig>\n')
            f.writelines(f"  <dir>{d}</dir>\n" for d in dirs)
            f.write(f"  <cachedir>{os.path.join(scratch, 'fontconfig')}</cachedir>\n</fontconfig>\n")
        return {"FONTCONFIG_FILE": config}

    def finish(self):
        pass


def face_folder(face):
    """The folder that holds the face where this release installs it: Liberation Sans is
    in truetype/liberation2 on Debian 12 and in truetype/liberation on Debian 13."""
    found = subprocess.run(["fc-match", "--format=%{family[0]}|%{file}", face],
                           capture_output=True, text=True, check=True).stdout
    family, _, path = found.partition("|")
    if family != face:
        raise RuntimeError(f"this machine has no {face} (fontconfig gives {family} for it)")
    return os.path.dirname(path)


def runtime():
    """How this run of the tests starts the program: under Wine when given a prefix."""
    template = os.environ.get(TEMPLATE_VARIABLE)
    return Wine(template) if template else Native()


def read_registry(path):
    """A Wine registry file (system.reg, user.reg, userdef.reg) as
    {key: {value line, ...}}, without the times Wine stamps on keys."""
    keys, key, pending = {}, None, ""
    with open(path, encoding="utf-8", errors="replace") as f:
        for raw in f:
            line = pending + raw.rstrip("\n")
            if line.endswith("\\") and not line.startswith("["):
                pending = line[:-1].strip() if pending else line[:-1]
                continue
            pending = ""
            if line.startswith("["):
                key = line[1:line.rindex("]")]
                keys.setdefault(key, set())
            elif key is not None and line and not line.startswith(("#", ";")):
                keys[key].add(line)
    return keys

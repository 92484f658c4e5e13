# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A private desktop for the program under test: an X server with a window manager, a
Wayland compositor, or both, and the program started on it with a clean environment.

Each test gets its own Xvfb (on a display number the server picks itself, so
that tests can run side by side) and a window manager (openbox unless the
test names another of WINDOW_MANAGERS). How a test looks at it is in
screen.py, how it acts on it in hands.py, the checks that several tests
share in checks.py, and the program as seen from outside in program.py.
"""

import os
import select
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from checks import Checks
from compositors import TOP_BAR, start_compositor, tell_programs_scale
from failure import PATIENCE, Failure, poll, require_tools
from hands import Hands
from processes import Watchdog, spawn, stop
from program import Program
from screen import Screen

# The Windows build's desktop tests start the .exe through Wine.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "windows"))
import wine  # noqa: E402

# The window managers the tests can run under, as the desktops that use them
# start them: the command, and whether it wants a session bus of its own.
WINDOW_MANAGERS = {
    "openbox": (["openbox", "--sm-disable"], False),  # LXDE, LXQt
    "metacity": (["metacity", "--sm-disable"], False),  # GNOME Flashback
    "mutter": (["mutter", "--x11", "--sm-disable"], True),  # GNOME on Xorg
    "kwin_x11": (["kwin_x11"], True),  # KDE Plasma on X11
    # The same with its compositing turned off, as Plasma users may.
    "kwin_x11-plain": (["env", "KWIN_COMPOSE=N", "kwin_x11"], True),
    "xfwm4": (["xfwm4", "--sm-client-disable"], True),  # Xfce
    "icewm": (["icewm"], False),
}
# The window managers that set out a panel of their own (icewm its task bar),
# and publish the work area without it first and with it a moment later.
PANELS = {"icewm"}


class Desktop(Screen, Hands, Checks):
    """One private X server with a window manager; a context manager that leaves nothing behind."""

    def __init__(self, name, width=1024, height=768, scale=None, artifacts=None, wm="openbox",
                 x11=True, wayland=False, compositor=None, faces=None, session_scale=1):
        """x11: an X server with the window manager `wm`; wayland: a headless Wayland
        compositor (weston) beside it or alone, and the program told it is in a Wayland
        session, as under GNOME or KDE Plasma on Wayland; compositor: instead of both, one
        of compositors.COMPOSITORS with the Xwayland it starts (x11 then says whether the
        program is told of that X server). faces: a folder of font files that the machine
        has besides the stand-in (tests/support/verdana_faces.py). session_scale: the
        compositor's scale, the program told it by the session (Xft.dpi) as at 200 % in
        KDE Plasma, where X11 programs scale themselves; the windows are that much larger."""
        self.name, self.width, self.height = name, width, height
        self.session_scale = session_scale
        self.scale = scale or session_scale
        self.size = (width, height)
        self.wm, self.x11, self.wayland = wm, x11, wayland or bool(compositor)
        self.compositor, self.xauthority = compositor, None
        self.kwin_output = None  # the X server that shows KWin's output, where it has one
        self.faces, self.faces_env = faces, {}
        self.artifacts = artifacts
        self.processes = []
        self.client_lists = []  # (time, ids) as the window manager published them
        self.titles = {}  # window id -> caption when first managed
        self.lock = threading.Lock()
        self.platform = wine.runtime()

    # -- start and stop ---------------------------------------------------

    def __enter__(self):
        if self.x11 and not self.compositor:
            require_tools("Xvfb", WINDOW_MANAGERS[self.wm][0][0], "xdotool", "wmctrl",
                          "xwininfo", "xprop")
        if self.wayland and not self.compositor:
            require_tools("weston", "weston-screenshooter")
        self.scratch = tempfile.mkdtemp(prefix=f"desktop-{self.name}-")
        self.watchdog = Watchdog(self.scratch)
        self.home = os.path.join(self.scratch, "home")
        self.runtime = os.path.join(self.scratch, "runtime")
        os.mkdir(self.home)
        os.mkdir(self.runtime, 0o700)
        try:
            self.platform.prepare(self.scratch)
            if self.faces:
                self.faces_env = self.platform.install_faces(self.faces, self.scratch)
            if self.compositor:
                self._start_session_compositor()
            elif self.x11:
                self.display = self.start_xvfb(self.width, self.height)
                self._start_window_manager()
            if self.wayland and not self.compositor:
                self._start_compositor()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        self.platform.finish()
        for process in reversed(self.processes):
            stop(process)
        shutil.rmtree(self.scratch, ignore_errors=True)
        self.watchdog.done()
        return False

    def start(self, argv, env, **kwargs):
        """Starts a process that lives as long as the desktop."""
        process = spawn(argv, env, **kwargs)
        self.processes.append(process)
        self.watchdog.watch(process)
        return process

    def start_xvfb(self, width, height):
        """Starts an X server of the desktop's own (Xvfb) and returns its display."""
        read_end, write_end = os.pipe()
        self.start(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             f"{width}x{height}x24", "-nolisten", "tcp", "-noreset"],
            env={"PATH": os.environ.get("PATH", "/usr/bin:/bin")}, pass_fds=(write_end,),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + PATIENCE
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
            chunk = os.read(read_end, 16) if ready else b""
            if not chunk:
                os.close(read_end)
                raise Failure("the X server Xvfb did not start (it told no display number)")
            number += chunk
        os.close(read_end)
        return ":" + number.decode().strip()

    def x_env(self):
        """What names the X server and opens it to a client."""
        env = {"DISPLAY": self.display} if self.x11 else {}
        if self.xauthority:
            env["XAUTHORITY"] = self.xauthority
        return env

    def tool_env(self):
        return {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.home,
                "LC_ALL": "C.UTF-8", **self.x_env()}

    def start_session_bus(self, env):
        """Starts a private session bus and returns its address."""
        require_tools("dbus-daemon")
        bus = self.start(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                          env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        address = bus.stdout.readline().strip()
        if not address:
            raise Failure("the session bus (dbus-daemon --session) did not start")
        return address

    def _start_window_manager(self):
        command, wants_bus = WINDOW_MANAGERS[self.wm]
        # The window manager's session is its own: it shares no runtime
        # folder or bus with the program.
        runtime = os.path.join(self.scratch, "wm-runtime")
        os.mkdir(runtime, 0o700)
        env = dict(self.tool_env(), XDG_RUNTIME_DIR=runtime)
        if self.wm == "mutter":
            # Without the zoom that mutter's own shell plays as a window opens
            # (GNOME Shell has one of its own, which can be turned off): the
            # window is on screen at once, as itself.
            env["MUTTER_DEBUG_DISABLE_ANIMATIONS"] = "1"
        if wants_bus:
            env["DBUS_SESSION_BUS_ADDRESS"] = self.start_session_bus(env)
        self.start(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self._watch_window_manager(self.wm)
        if self.wm in PANELS:
            # A user starts nothing before the panel is out; a program started
            # sooner is centred on the whole screen, rightly so then.
            poll(lambda: self.work_area() != (0, 0, self.width, self.height),
                 lambda: f"the work area of {self.wm} never came to leave out its panel")

    def _start_session_compositor(self):
        """The compositor, and on its Xwayland what the window manager publishes."""
        told = start_compositor(self, self.compositor)
        # A test of the program on Wayland alone tells nobody of the X server.
        if self.x11:
            self.display, self.xauthority = told["DISPLAY"], told.get("XAUTHORITY")
            self._watch_window_manager(self.compositor)
            if self.session_scale != 1:
                tell_programs_scale(self)
        if self.x11 and self.compositor in TOP_BAR:
            # A user starts nothing before the session has set out its top bar; a
            # program started sooner is centred on the whole screen, rightly so then.
            poll(lambda: self.work_area()[1] > 0,
                 lambda: f"the work area {self.work_area()} of {self.compositor} never came "
                 "to lie below its top bar")

    def _watch_window_manager(self, name):
        poll(lambda: "window id" in self.x("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"),
             lambda: f"the window manager {name} did not start on the X server")
        # The window manager publishes the list of windows it manages; the
        # spy records every change, so a window that shows up only for a
        # moment is still seen.
        spy = self.start(["xprop", "-root", "-spy", "_NET_CLIENT_LIST"], env=self.tool_env(),
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        threading.Thread(target=self._record_client_lists, args=(spy.stdout,),
                         daemon=True).start()

    def _record_client_lists(self, stream):
        known = set()
        for line in stream:
            ids = tuple(int(part.strip(), 16) for part in line.partition("#")[2].split(",")
                        if part.strip())
            with self.lock:
                self.client_lists.append((time.monotonic(), ids))
            # Caption of each window at the moment it is first managed, while
            # it is still there to ask.
            for wid in set(ids) - known:
                known.add(wid)
                name = self.x("xprop", "-id", str(wid), "-notype", "_NET_WM_NAME")
                with self.lock:
                    self.titles[wid] = name.partition("=")[2].strip().strip('"')

    WAYLAND_SOCKET = "wayland-test"

    def _start_compositor(self):
        # weston's headless back end, drawing with pixman so that there is a
        # picture to take; --debug lets weston-screenshooter take it.
        log = os.path.join(self.scratch, "weston.log")
        self.start(["weston", "--backend=headless-backend.so", "--use-pixman",
                     f"--width={self.width}", f"--height={self.height}",
                     f"--socket={self.WAYLAND_SOCKET}", "--idle-time=0", "--no-config",
                     "--debug", f"--log={log}"],
                    env={"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.home,
                         "XDG_RUNTIME_DIR": self.runtime},
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # A client that connects once the socket is there is served when
        # weston's loop starts, with its shell already loaded.
        socket = os.path.join(self.runtime, self.WAYLAND_SOCKET)
        poll(lambda: os.path.exists(socket),
             lambda: "the Wayland compositor weston did not start (no socket "
             f"{socket}); its log: {open(log, errors='replace').read()[-2000:]}")

    def wayland_screenshot(self, name):
        """What the Wayland compositor shows, as weston-screenshooter takes it."""
        if not self.artifacts:
            return None
        os.makedirs(self.artifacts, exist_ok=True)
        folder = tempfile.mkdtemp(dir=self.scratch)
        subprocess.run(["weston-screenshooter"], cwd=folder, timeout=PATIENCE, check=True,
                       env={"PATH": os.environ.get("PATH", "/usr/bin:/bin"),
                            "XDG_RUNTIME_DIR": self.runtime,
                            "WAYLAND_DISPLAY": self.WAYLAND_SOCKET},
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        taken = os.listdir(folder)
        if len(taken) != 1:
            raise Failure(f"weston-screenshooter left {taken} instead of one picture")
        path = os.path.join(self.artifacts, f"{name}.png")
        shutil.move(os.path.join(folder, taken[0]), path)
        return path

    def program_env(self, extra=None):
        """A user's session reduced to what a desktop program may use."""
        env = {"PATH": "/usr/bin:/bin", "HOME": self.home, "LANG": "C.UTF-8",
               "XDG_RUNTIME_DIR": self.runtime, **self.x_env()}
        if self.wayland:
            env.update(WAYLAND_DISPLAY=self.WAYLAND_SOCKET, XDG_SESSION_TYPE="wayland")
        if self.scale != self.session_scale:
            env["QT_SCALE_FACTOR"] = str(self.scale)
        env.update(self.faces_env)
        env.update(extra or {})
        return self.platform.environment(env)

    def launch(self, binary, wrapper=(), env=None):
        stderr_path = os.path.join(self.scratch, f"program-{len(self.processes)}.err")
        with open(stderr_path, "wb") as stderr:
            process = self.start([*self.platform.wrapper, *wrapper, binary],
                                  env=env or self.program_env(),
                                  stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                  stderr=stderr)
        return Program(self, process, stderr_path)


"""Drives the real program on a private X server, as a person at a desktop would.

Each test gets its own Xvfb (on a display number the server picks itself, so
that tests can run side by side), a window manager (openbox unless the test
names another of WINDOW_MANAGERS), and the program started with a clean
environment. Input is real X input through the XTEST
extension (xdotool); closing a window is a close request from the window
manager (wmctrl sends _NET_CLOSE_WINDOW), never a destroy.
"""

import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

# The Windows build's desktop tests start the .exe through Wine.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "windows"))
import wine  # noqa: E402

INTRO = "Методика диагностики темперамента Айзенка"
ABOUT = "О программе"
EXTRAVERSION = "Результат по шкале экстраверсии/интраверсии"
NEUROTICISM = "Результат по шкале нейротизма"
LIE_SCALE = "Результат по шкале социальной желательности"
TYPE_RESULT = "Результат диагностики темперамента"
RESULTS = [EXTRAVERSION, NEUROTICISM, LIE_SCALE, TYPE_RESULT]
ITEM_COUNT = 60


def question(number):
    return f"Вопрос #{number}"


# Client-area sizes and control places (left, top, width, height) of the
# designs, in pixels at scale 1.
CLIENT_SIZES = {
    INTRO: (352, 257),
    ABOUT: (324, 177),
    "question": (352, 145),
    **{title: (352, 225) for title in RESULTS},
}
INTRO_YES = (16, 224, 89, 25)
INTRO_NO = (128, 224, 89, 25)
INTRO_ABOUT = (240, 224, 97, 25)
ABOUT_CLOSE = (232, 144, 81, 25)
QUESTION_YES = (144, 56, 41, 17)
QUESTION_NO = (144, 80, 49, 17)
QUESTION_NEXT = (264, 112, 81, 25)
RESULT_FORWARD = (264, 192, 81, 25)  # "Далее >>", or "Выход" on the type result
RESULT_BACK = (168, 192, 81, 25)  # "<< Назад"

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
WINDOW_MANAGER_PACKAGES = {"openbox": "openbox", "metacity": "metacity", "mutter": "mutter",
                           "kwin_x11": "kwin-x11 and kwin-style-breeze", "env": "coreutils",
                           "xfwm4": "xfwm4",
                           "icewm": "icewm"}


def window_manager_option(parser):
    parser.add_argument("--wm", choices=sorted(WINDOW_MANAGERS), default="openbox",
                        help="the window manager to run the test under")


# A condition that has not come true after this long never will: the limit
# only keeps a broken run from hanging, it is no measure of speed.
PATIENCE = 20.0
POLL = 0.01


class Failure(Exception):
    """A test's finding, worded for the person who reads the test log."""


def run_test(body):
    """Runs body() and turns a Failure into a plain message and exit status 1."""
    def stopped(signum, frame):
        raise Failure(f"the test was stopped from outside (signal {signum})")

    # A test stopped from outside still takes down what it started.
    signal.signal(signal.SIGTERM, stopped)
    signal.signal(signal.SIGINT, stopped)
    try:
        body()
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        sys.exit(1)
    print("passed")


def require_tools(*tools):
    packages = {"Xvfb": "xvfb", **WINDOW_MANAGER_PACKAGES, "xdotool": "xdotool", "wmctrl": "wmctrl",
                "xwininfo": "x11-utils", "xprop": "x11-utils", "import": "imagemagick",
                "strace": "strace", "dbus-daemon": "dbus-daemon", "dbus-send": "dbus-bin"}
    missing = [t for t in tools if shutil.which(t) is None]
    if missing:
        raise Failure("these tools are missing: " + ", ".join(
            f"{t} (Debian package {packages.get(t, '?')})" for t in missing))


def _spawn(argv, env, **kwargs):
    # Each in a process group of its own, so that stopping it stops what it started.
    return subprocess.Popen(argv, env=env, start_new_session=True, **kwargs)


def _group_gone(group):
    try:
        os.killpg(group, 0)
    except ProcessLookupError:
        return True
    except PermissionError:
        pass
    return False


def _stop(process):
    # The whole process group: what the process started goes with it, even
    # when the process itself has already ended.
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            break
        deadline = time.monotonic() + 3
        while not _group_gone(process.pid) and time.monotonic() < deadline:
            if process.poll() is None:
                try:
                    process.wait(timeout=0.05)
                except subprocess.TimeoutExpired:
                    pass
            else:
                time.sleep(0.02)
        if _group_gone(process.pid):
            break
    process.wait()


# Killed outright (SIGKILL, which no handler sees), a test would leave its X
# server and the rest running. This watchdog, in a session of its own, learns
# each process group as it starts and kills them all once the test's end of
# the pipe closes without a word that all is done.
_WATCHDOG = """
import os, shutil, signal, sys
groups, scratch = [], None
for line in sys.stdin:
    word, _, rest = line.strip().partition(" ")
    if word == "group":
        groups.append(int(rest))
    elif word == "scratch":
        scratch = rest
    elif word == "done":
        sys.exit(0)
for group in groups:
    try:
        os.killpg(group, signal.SIGKILL)
    except OSError:
        pass
if scratch:
    shutil.rmtree(scratch, ignore_errors=True)
"""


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


class Window:
    def __init__(self, wid, title, x, y, width, height):
        self.id, self.title = wid, title
        self.x, self.y, self.width, self.height = x, y, width, height

    def __repr__(self):
        return f'"{self.title}" {self.width}x{self.height} at ({self.x}, {self.y})'


class Program:
    """The program under test, started on a Desktop."""

    def __init__(self, desktop, process, stderr_path):
        self.desktop, self.process, self.stderr_path = desktop, process, stderr_path
        self.placed = False  # its first window has come to rest where it belongs

    def stderr(self):
        with open(self.stderr_path, encoding="utf-8", errors="replace") as f:
            return f.read().strip()

    def exited(self):
        return self.process.poll() is not None

    def wait_exit(self, context):
        """Waits for the program to end after `context` and checks its status is 0."""
        try:
            status = self.process.wait(timeout=PATIENCE)
        except subprocess.TimeoutExpired:
            windows = self.desktop.windows()
            raise Failure(f"{context} the program did not end; its windows on screen: "
                          f"{windows or 'none'}")
        if status != 0:
            raise Failure(f"{context} the program ended with status {status} instead of 0; "
                          f"its error output: {self.stderr() or '(empty)'}")


class Desktop:
    """One private X server with a window manager; a context manager that leaves nothing behind."""

    def __init__(self, name, width=1024, height=768, scale=None, artifacts=None, wm="openbox",
                 x11=True, wayland=False):
        """x11: an X server with the window manager `wm`; wayland: a headless Wayland
        compositor (weston) beside it or alone, and the program told it is in a Wayland
        session, as under GNOME or KDE Plasma on Wayland."""
        self.name, self.width, self.height, self.scale = name, width, height, scale or 1
        self.wm, self.x11, self.wayland = wm, x11, wayland
        self.artifacts = artifacts
        self.processes = []
        self.client_lists = []  # (time, ids) as the window manager published them
        self.titles = {}  # window id -> caption when first managed
        self.lock = threading.Lock()
        self.platform = wine.runtime()

    # -- start and stop ---------------------------------------------------

    def __enter__(self):
        if self.x11:
            require_tools("Xvfb", WINDOW_MANAGERS[self.wm][0][0], "xdotool", "wmctrl",
                          "xwininfo", "xprop")
        if self.wayland:
            require_tools("weston", "weston-screenshooter")
        self.scratch = tempfile.mkdtemp(prefix=f"desktop-{self.name}-")
        self.watchdog = subprocess.Popen([sys.executable, "-c", _WATCHDOG], stdin=subprocess.PIPE,
                                         text=True, start_new_session=True)
        self._tell_watchdog(f"scratch {self.scratch}")
        self.home = os.path.join(self.scratch, "home")
        self.runtime = os.path.join(self.scratch, "runtime")
        os.mkdir(self.home)
        os.mkdir(self.runtime, 0o700)
        try:
            self.platform.prepare(self.scratch)
            if self.x11:
                self._start_server()
                self._start_window_manager()
            if self.wayland:
                self._start_compositor()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        self.platform.finish()
        for process in reversed(self.processes):
            _stop(process)
        shutil.rmtree(self.scratch, ignore_errors=True)
        self._tell_watchdog("done")
        self.watchdog.stdin.close()
        self.watchdog.wait()
        return False

    def _tell_watchdog(self, line):
        self.watchdog.stdin.write(line + "\n")
        self.watchdog.stdin.flush()

    def _start(self, argv, env, **kwargs):
        process = _spawn(argv, env, **kwargs)
        self.processes.append(process)
        self._tell_watchdog(f"group {process.pid}")
        return process

    def _start_server(self):
        read_end, write_end = os.pipe()
        self.server = self._start(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             f"{self.width}x{self.height}x24", "-nolisten", "tcp", "-noreset"],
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
        self.display = ":" + number.decode().strip()

    def tool_env(self):
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.home,
               "LC_ALL": "C.UTF-8"}
        if self.x11:
            env["DISPLAY"] = self.display
        return env

    def _start_session_bus(self, env):
        """Starts a private session bus and returns its address."""
        require_tools("dbus-daemon")
        bus = self._start(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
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
            env["DBUS_SESSION_BUS_ADDRESS"] = self._start_session_bus(env)
        self._start(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        poll(lambda: "window id" in self.x("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"),
             lambda: f"the window manager {self.wm} did not start on the X server")
        # The window manager publishes the list of windows it manages; the
        # spy records every change, so a window that shows up only for a
        # moment is still seen.
        spy = self._start(["xprop", "-root", "-spy", "_NET_CLIENT_LIST"], env=self.tool_env(),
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
        self._start(["weston", "--backend=headless-backend.so", "--use-pixman",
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
               "XDG_RUNTIME_DIR": self.runtime}
        if self.x11:
            env["DISPLAY"] = self.display
        if self.wayland:
            env.update(WAYLAND_DISPLAY=self.WAYLAND_SOCKET, XDG_SESSION_TYPE="wayland")
        if self.scale != 1:
            env["QT_SCALE_FACTOR"] = str(self.scale)
        env.update(extra or {})
        return self.platform.environment(env)

    def launch(self, binary, wrapper=(), env=None):
        stderr_path = os.path.join(self.scratch, f"program-{len(self.processes)}.err")
        with open(stderr_path, "wb") as stderr:
            process = self._start([*self.platform.wrapper, *wrapper, binary],
                                  env=env or self.program_env(),
                                  stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                  stderr=stderr)
        return Program(self, process, stderr_path)

    # -- looking ----------------------------------------------------------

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
        return tuple(parts) if len(parts) == 4 else (0, 0, self.width, self.height)

    def frame_extents(self, window):
        """(left, right, top, bottom) of the frame the window manager put round the window."""
        value = self.x("xprop", "-id", str(window.id), "-notype", "_NET_FRAME_EXTENTS")
        parts = value.partition("=")[2].split(",")
        if len(parts) != 4:
            return None
        return tuple(int(p) for p in parts)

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

        return poll(settled, why)

    # -- acting -----------------------------------------------------------

    def centre_of(self, window, control):
        left, top, width, height = control
        return (window.x + round((left + width / 2) * self.scale),
                window.y + round((top + height / 2) * self.scale))

    def click(self, window, *controls):
        """Clicks the middle of each control in turn: real pointer motion and button presses."""
        for control in controls:
            x, y = self.centre_of(window, control)
            # Qt can lose a click whose press, release and the motion after it
            # carry the same server time, and a busy X server stamps alike all
            # it reads in one go. So each step is a process of its own, whose
            # exit waits for the server to have taken it, a few milliseconds
            # apart, as a finger would be. (No --sync: it waits for a motion
            # that never comes when the pointer is already there.)
            self.x("xdotool", "mousemove", str(x), str(y), "mousedown", "1", check=True)
            time.sleep(0.005)
            self.x("xdotool", "mouseup", "1", check=True)
            time.sleep(0.005)

    def keys(self, *names):
        """Presses and releases each key in turn, to whichever window has the focus."""
        for name in names:
            # One process a key, for the reason given at click(): Qt takes a
            # release and a press of one key at the same server time for the
            # key's auto-repeat.
            self.x("xdotool", "key", name, check=True)
            time.sleep(0.005)

    def close(self, window):
        """Asks the window manager to close the window, as its close box does."""
        self.x("wmctrl", "-i", "-c", hex(window.id), check=True)

    def drag(self, window, dx, dy):
        """Drags the window by its title bar, button held, by (dx, dy), and waits until the
        window manager has put it there."""
        left, right, top, bottom = self.frame_extents(window)
        x, y = window.x + window.width // 2, window.y - max(top // 2, 1)
        argv = ["xdotool", "mousemove", str(x), str(y), "mousedown", "1"]
        steps = 10
        for step in range(1, steps + 1):
            argv += ["sleep", "0.01", "mousemove", str(x + dx * step // steps),
                     str(y + dy * step // steps)]
        argv += ["sleep", "0.01", "mouseup", "1"]
        to = (window.x + dx, window.y + dy)

        def there():
            shown = [w for w in self.windows() if w.id == window.id]
            return shown and (shown[0].x, shown[0].y) == to

        # mutter lets no window be dragged while it plays the window's
        # opening effect (a fifth of a second): a drag that did not take is
        # tried again, later than a double click on the title bar would be.
        for attempt in range(5):
            self.x(*argv, check=True)
            try:
                poll(there, lambda: "", patience=0.6)
                return
            except Failure:
                pass
        last = [w for w in self.windows() if w.id == window.id]
        raise Failure(f'dragging the title bar of "{window.title}" by ({dx}, {dy}) did not '
                      f"move it to {to} (it is at {(last[0].x, last[0].y) if last else None})")

    def move(self, window, x, y):
        """Asks the window manager to move the window; with the static gravity that Qt asks
        for, (x, y) is where the client area's corner lands."""
        self.x("xdotool", "windowmove", str(window.id), str(x), str(y), check=True)

    def pixels(self, window, area):
        """The (red, green, blue) values of a control's place (left, top, width, height) in the window."""
        left, top, width, height = (round(v * self.scale) for v in area)
        text = self.x("import", "-window", "root", "-crop",
                      f"{width}x{height}+{window.x + left}+{window.y + top}", "-depth", "8",
                      "txt:-", check=True)
        return [tuple(int(v) for v in found) for found in
                re.findall(r"^\d+,\d+: \((\d+),(\d+),(\d+)", text, re.MULTILINE)]

    def screenshot(self, name):
        if not self.artifacts:
            return None
        os.makedirs(self.artifacts, exist_ok=True)
        path = os.path.join(self.artifacts, f"{name}.png")
        self.x("import", "-window", "root", path, check=True)
        return path

    # -- checks shared by several tests --------------------------------------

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

    def check_size(self, window, design_key, context):
        width, height = CLIENT_SIZES[design_key]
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


def answer_all(desktop, program, answers, window=None, screenshot_item=None, last=ITEM_COUNT):
    """Answers the items up to `last` by mouse and returns the window then up: the
    first result window after item 60, else the question window.

    answers(n) is True for "Да" on item n."""
    if window is None:
        window = desktop.wait_for(question(1), 'after clicking "Да" on the intro', program)
    for number in range(1, last + 1):
        if number == screenshot_item:
            desktop.screenshot(f"{desktop.name}-3-question-{number}")
        choice, answer = (QUESTION_YES, "Да") if answers(number) else (QUESTION_NO, "Нет")
        desktop.click(window, choice, QUESTION_NEXT)
        window = await_next(desktop, program, window, number,
                            f'after clicking "{answer}" and "Далее >>" on item {number}')
    return window


def await_next(desktop, program, window, number, context):
    """After item `number` is answered: waits for the next item, or after the
    last for the first result window, and returns the window now up."""
    if number == ITEM_COUNT:
        return desktop.wait_for(EXTRAVERSION, context, program)
    # The question window stays put and only its caption moves on.
    following = question(number + 1)
    last = {}

    def moved_on():
        last["title"] = desktop.title_of(window)
        return last["title"] == following

    poll(moved_on, lambda: f'{context} the question window\'s caption did not become '
         f'"{following}" (it reads {last["title"]!r})')
    return window


# The scoring key of the questionnaire, for checking what the results say.
# Lie items are the multiples of 4 up to 48; the other items take
# extraversion and neuroticism in turn, extraversion first.
LIE_KEYED_YES = {4, 12, 20, 32, 40, 48}
EXTRAVERSION_KEYED_NO = {6, 33, 51, 55, 59}


def scale_of(number):
    if number % 4 == 0 and number <= 48:
        return "L"
    others = [n for n in range(1, number + 1) if not (n % 4 == 0 and n <= 48)]
    return "E" if len(others) % 2 == 1 else "N"


def scores(answers):
    totals = {"E": 0, "N": 0, "L": 0}
    for number in range(1, ITEM_COUNT + 1):
        scale = scale_of(number)
        keyed_yes = {"E": number not in EXTRAVERSION_KEYED_NO, "N": True,
                     "L": number in LIE_KEYED_YES}[scale]
        if answers(number) == keyed_yes:
            totals[scale] += 1
    return totals


def expected_headings(answers):
    """The headings the four result windows must show for these answers."""
    s = scores(answers)
    e, n = s["E"], s["N"]
    extraversion = ("Интраверсия значительная" if e <= 7 else "Интраверсия умеренная" if e <= 11
                    else "Экстраверсия умеренная" if e <= 18 else "Экстраверсия значительная")
    stability = ("Высокая эмоциональная стабильность" if n <= 10
                 else "Средняя эмоциональная стабильность" if n <= 14
                 else "Высокая эмоциональная нестабильность" if n <= 18
                 else "Очень высокая эмоциональная нестабильность")
    kind = {(True, False): "Вы - сангвиник", (True, True): "Вы - холерик",
            (False, False): "Вы - флегматик", (False, True): "Вы - меланхолик"}[(e > 11, n >= 15)]
    return {"E": extraversion, "N": stability, "L": str(s["L"]), "type": kind, "scores": s}


# Answer patterns by name: answers(n) is True for "Да" on item n.
PATTERNS = {
    "all-yes": lambda n: True,
    "all-no": lambda n: False,
    "alternating": lambda n: n % 2 == 1,
    "yes-to-neuroticism-only": lambda n: scale_of(n) == "N",
    "sociable-and-calm": lambda n: (scale_of(n) == "E" and n not in EXTRAVERSION_KEYED_NO)
    or (scale_of(n) == "L" and n in LIE_KEYED_YES),
    # Scores 11 and 15, the two borders of the type table, and a lie score of 0.
    "borders-and-no-frankness": lambda n: {"E": n <= 19, "N": n <= 40,
                                           "L": n not in LIE_KEYED_YES}[scale_of(n)],
}

# Items whose question takes two display lines; the others take one.
TWO_LINE_ITEMS = {2, 3, 6, 10, 11, 14, 15, 17, 18, 19, 21, 22, 24, 28, 30, 33, 34, 41, 42, 45,
                  51, 53, 56, 57, 58, 59, 60}

AT_SPI_BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


class Accessibility:
    """A session bus with its accessibility bus, and what a screen reader sees of the program.

    Start it before the program, and launch the program with self.env added."""

    def __init__(self, desktop):
        require_tools("dbus-send")
        if not os.access(AT_SPI_BUS_LAUNCHER, os.X_OK):
            raise Failure(f"{AT_SPI_BUS_LAUNCHER} is missing (Debian package at-spi2-core)")
        env = desktop.program_env()
        address = desktop._start_session_bus(env)
        env["DBUS_SESSION_BUS_ADDRESS"] = address
        desktop._start([AT_SPI_BUS_LAUNCHER, "--launch-immediately"], env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # This process reads the tree as a screen reader would, on the same buses.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        if desktop.x11:
            os.environ["DISPLAY"] = desktop.display
        try:
            import pyatspi
        except ImportError:
            raise Failure("the Python module pyatspi is missing (Debian package python3-pyatspi)")
        self.atspi = pyatspi
        self.env = {"DBUS_SESSION_BUS_ADDRESS": address, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}
        self.desktop = desktop

    def accessibility_bus_address(self):
        """The address of the AT-SPI bus, as the bus launcher hands it out."""
        env = dict(self.desktop.tool_env(), DBUS_SESSION_BUS_ADDRESS=self.env[
            "DBUS_SESSION_BUS_ADDRESS"])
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
            if labels != ["Ваш показатель по шкале лжи:"]:
                raise Failure(f'{context} the window "{title}" is headed {labels} instead of '
                              '"Ваш показатель по шкале лжи:"')
            if shown != [expected["L"]]:
                raise Failure(f'{context} the lie score field shows {shown} instead of '
                              f'"{expected["L"]}" (scores {expected["scores"]})')
            return
        want = {EXTRAVERSION: expected["E"], NEUROTICISM: expected["N"],
                TYPE_RESULT: expected["type"]}[title]
        if labels != [want]:
            raise Failure(f'{context} the window "{title}" is headed {labels} instead of '
                          f'"{want}" (scores {expected["scores"]})')

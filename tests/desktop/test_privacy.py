#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A whole session under strace: the program writes nothing, starts nothing and talks to
nobody but the display, and the session bus where there is one.

The session is started, the About box opened and closed, the 60 items
answered, the results walked forward and back, and the program left by
"Выход". strace follows the program and anything it starts. The test fails
on any open for writing or creating, any creation, renaming or removal of a
file or folder, any change to a file's attributes, any connection other
than to the X display (and, where the case has one, to the session bus and
the accessibility bus, which a screen reader needs), any process started
(a thread is no process), any process of the run still there once the
program has ended, and anything printed on the error output.

The cases (CASES) are the sessions a program meets: a login's, and those
of su, sudo or ssh -X, which name no runtime folder or one of another user,
with a home that is private (as Debian makes them) or not, and a session bus
named in the environment, waiting in the runtime folder, advertised on the X
display by dbus-launch, or none; an environment whose bus address would have
libdbus start a process; and a font just copied into ~/.fonts, which
fontconfig has no cache for. Each says which runtime folder the program
takes (the one Qt looks in for a Flatpak's marker) and whether a screen
reader reaches it.
"""

import collections
import glob
import os
import pwd
import re
import shutil
import socket
import subprocess
import time
import uuid

from accessibility import Accessibility
from failure import Failure, require_tools
from harness import main, option
from questionnaire import INTRO, PATTERNS
from session import whole_session
from syscalls import (TRACED, calls_inside, files_read, runtime_folders_taken, socket_paths,
                      sockets_reached, violations)

# runtime: the runtime folder the session names: "private" (the login's),
#   "unset", "qts-own" (unset, but the folder Qt makes for itself is there
#   from an earlier run) or "foreign" (another user's, with their bus in it);
# home: "private" (mode 0700) or "open" (0755);
# bus: "named" in the environment, "socket" in the runtime folder,
#   "advertised" on the display by dbus-launch, "forged" there (an address
#   that runs a program), or "none";
# takes: the runtime folder the program takes, "session's", "qt's" or None;
# reached: whether a screen reader reaches the program;
# address: what DBUS_SESSION_BUS_ADDRESS says besides, an address for which
#   libdbus would start a process; the bus above is the one to be reached;
# fonts: "user" where ~/.fonts holds a "Verdana" (--verdana) with no cache.
# Every case holds on Qt 6.4 (Debian 12) and 6.8 (Debian 13) alike; those with
# no runtime folder guard on 6.4 the start-up without one, which 6.8 needs not.
Case = collections.namedtuple("Case", "runtime home bus takes reached address fonts",
                              defaults=(None, None))
CASES = {
    "plain": Case("private", "open", "none", "session's", False),
    "accessible": Case("private", "open", "named", "session's", True),
    "login-bus": Case("private", "open", "socket", "session's", True),
    "no-runtime-folder": Case("unset", "private", "none", None, False),
    "no-runtime-folder-open-home": Case("unset", "open", "none", None, False),
    "qts-own-runtime-folder": Case("qts-own", "private", "none", "qt's", False),
    "foreign-runtime-folder": Case("foreign", "private", "advertised", None, True),
    "advertised-bus": Case("unset", "private", "advertised", None, True),
    "forged-advertised-bus": Case("private", "open", "forged", "session's", False),
    "autolaunch-address": Case("private", "open", "none", "session's", False,
                               address="autolaunch:"),
    "autolaunch-address-advertised-bus": Case("unset", "private", "advertised", None, True,
                                              address="autolaunch:"),
    "unixexec-address-login-bus": Case("private", "open", "socket", "session's", True,
                                       address="unixexec:path=/bin/sh,argv1=-c,argv2=true"),
    "fresh-user-fonts": Case("private", "open", "none", "session's", False, fonts="user"),
}
NOBODY = 65534

def survivors(mark):
    """Processes, other than this test's, whose environment carries the run's mark."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == os.getpid():
            continue
        try:
            with open(f"/proc/{entry}/environ", "rb") as environ:
                if mark.encode() not in environ.read().split(b"\0"):
                    continue
            with open(f"/proc/{entry}/cmdline", "rb") as cmdline:
                command = cmdline.read().replace(b"\0", b" ").decode(errors="replace").strip()
            found.append(f"{entry} ({command})")
        except OSError:
            continue
    return found


def foreign_runtime_folder(desktop):
    """Another user's runtime folder, with their session bus's socket in it."""
    folder = os.path.join(desktop.scratch, "foreign-runtime")
    os.mkdir(folder, 0o700)
    bus = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    bus.bind(os.path.join(folder, "bus"))
    bus.listen()
    os.chown(os.path.join(folder, "bus"), NOBODY, NOBODY)
    os.chown(folder, NOBODY, NOBODY)
    desktop.foreign_bus = bus  # open as long as the desktop
    return folder


def bus_in_runtime_folder(desktop):
    require_tools("dbus-daemon")
    path = os.path.join(desktop.runtime, "bus")
    bus = desktop.start(["dbus-daemon", "--session", "--nofork", f"--address=unix:path={path}",
                         "--print-address=1"], env=desktop.tool_env(),
                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    if not bus.stdout.readline().strip():
        raise Failure(f"the session bus in the runtime folder ({path}) did not start")
    return f"unix:path={path}"


class Forked:
    """A process that left the group of the one the test started, stopped as one it started."""

    def __init__(self, pid):
        self.pid = pid

    def poll(self):
        return None

    def wait(self, timeout=None):
        time.sleep(timeout or 0)


def advertised_bus(desktop, forged=False):
    """A session bus that dbus-launch starts and advertises on the display, as
    libdbus's autolaunch does; forged, the address on the display is one that
    would run a program."""
    require_tools("dbus-launch", "xprop")
    # Where libdbus reads it, and so dbus-launch and the program.
    machine_id = next(open(path).read().strip() for path in
                      ("/var/lib/dbus/machine-id", "/etc/machine-id") if os.path.exists(path))
    config = os.path.join(desktop.scratch, "advertised-bus.conf")
    with open(config, "w") as out:
        out.write(f"""<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig><type>session</type>
<listen>unix:path={desktop.scratch}/advertised-bus</listen>
<policy context="default"><allow send_destination="*" eavesdrop="true"/>
<allow eavesdrop="true"/><allow own="*"/></policy></busconfig>
""")
    # dbus-launch leaves a process behind that lives as long as the X server
    # and owns the selection; in a group of its own, it goes with the desktop.
    launcher = desktop.start(
        ["dbus-launch", f"--autolaunch={machine_id}", f"--config-file={config}", "--sh-syntax"],
        env=desktop.tool_env(), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    found = {}
    for line in launcher.stdout:
        found.update(re.findall(r"^(\w+)='?([^';]*)'?;$", line.strip()))
        if "DBUS_SESSION_BUS_WINDOWID" in found:
            break
    if "DBUS_SESSION_BUS_ADDRESS" not in found:
        raise Failure(f"dbus-launch started no bus (it told {found})")
    # The bus itself leaves the launcher's group; it goes with the desktop too.
    bus = Forked(int(found["DBUS_SESSION_BUS_PID"]))
    desktop.processes.append(bus)
    desktop.watchdog.watch(bus)
    if forged:
        desktop.x("xprop", "-id", found["DBUS_SESSION_BUS_WINDOWID"], "-f",
                  "_DBUS_SESSION_BUS_ADDRESS", "8s", "-set", "_DBUS_SESSION_BUS_ADDRESS",
                  "unixexec:path=/bin/sh,argv1=-c,argv2=true")
    return found["DBUS_SESSION_BUS_ADDRESS"]


def test(desktop, args):
    require_tools("strace")
    case = CASES[args.case]
    binary = os.path.abspath(args.binary)
    number = desktop.display.lstrip(":")
    # Xlib and xcb try the abstract socket first, then the named one.
    allowed = {f"/tmp/.X11-unix/X{number}", f"@/tmp/.X11-unix/X{number}"}
    # Every process of the run inherits this mark, whatever it does
    # to its process group or session.
    mark = f"TEMPERAMENT_PRIVACY_RUN={uuid.uuid4().hex}"
    env = desktop.program_env()
    env.update([mark.split("=", 1)])
    # A temporary folder of the test's own, so that a runtime folder Qt made
    # there would be seen even if the machine already has one in /tmp.
    env["TMPDIR"] = os.path.join(desktop.scratch, "tmp")
    os.mkdir(env["TMPDIR"])
    os.chmod(desktop.home, 0o700 if case.home == "private" else 0o755)
    qts_own = os.path.join(env["TMPDIR"], "runtime-" + pwd.getpwuid(os.geteuid()).pw_name)
    if case.runtime == "qts-own":
        os.mkdir(qts_own, 0o700)
    if case.runtime == "foreign":
        env["XDG_RUNTIME_DIR"] = foreign_runtime_folder(desktop)
    elif case.runtime != "private":
        del env["XDG_RUNTIME_DIR"]

    address = None
    if case.bus == "socket":
        address = bus_in_runtime_folder(desktop)
    elif case.bus in ("advertised", "forged"):
        address = advertised_bus(desktop, forged=case.bus == "forged")
    user_fonts = []
    if case.fonts == "user":
        if not args.verdana:
            raise Failure("a case with the user's own fonts needs --verdana")
        # As a user copies a font in: a folder fontconfig has never seen. The
        # program's home is not the window manager's, whose fontconfig would
        # otherwise scan the folder and write its cache as well.
        home = os.path.join(desktop.scratch, "user-home")
        os.mkdir(home, 0o700 if case.home == "private" else 0o755)
        env["HOME"] = home
        folder = os.path.join(home, ".fonts")
        os.mkdir(folder)
        for name in sorted(os.listdir(args.verdana)):
            shutil.copy(os.path.join(args.verdana, name), folder)
            user_fonts.append(os.path.join(folder, name))
    reader = None
    if case.bus != "none":
        reader = Accessibility(desktop, address)
        # The program finds the bus itself, but for one named in the environment.
        env.update({key: value for key, value in reader.env.items()
                    if case.bus == "named" or key != "DBUS_SESSION_BUS_ADDRESS"})
        if case.reached:
            allowed |= set(socket_paths(reader.env["DBUS_SESSION_BUS_ADDRESS"]))
            allowed |= set(socket_paths(reader.accessibility_bus_address()))
    if case.address:
        env["DBUS_SESSION_BUS_ADDRESS"] = case.address
    trace_dir = os.path.join(desktop.scratch, "strace")
    os.mkdir(trace_dir)
    program = desktop.launch(binary, env=env, wrapper=[
        "strace", "-f", "-ff", "-qq", "-s", "512", "-e", f"trace={TRACED}",
        "-o", os.path.join(trace_dir, "trace"), "--"])

    found = []
    if case.reached:
        reader.window(INTRO, "at start-up, the session bus found,")
    whole_session(desktop, program, PATTERNS["alternating"], " under strace")
    program.wait_exit('after clicking "Выход" under strace')

    if not glob.glob(os.path.join(trace_dir, "trace.*")):
        raise Failure("strace left no trace of the program")
    expected = {"session's": desktop.runtime, "qt's": qts_own, None: ""}[case.takes]
    found += violations(trace_dir, allowed, expected, binary)
    # Qt 6.4 shows which runtime folder the program gave it where it looks for
    # the marker; Qt 6.8 reads none while the program runs on X11, and there
    # only the folders it must not take are looked into.
    taken = runtime_folders_taken(trace_dir)
    if taken is not None and taken != {expected}:
        found.append(f"the program took {sorted(taken)} for its runtime folder instead of "
                     f"{expected or 'none'!r}")
    refused = {env.get("XDG_RUNTIME_DIR") if case.runtime == "foreign" else None,
               qts_own if case.takes != "qt's" else None} - {None}
    found += [f"the program used {folder}, a runtime folder it must not take: {line}"
              for folder in sorted(refused) for line in calls_inside(trace_dir, folder)[:3]]
    if case.reached:
        address = reader.env["DBUS_SESSION_BUS_ADDRESS"]
        if not {path.lstrip("@") for path in socket_paths(address)} & sockets_reached(trace_dir):
            found.append(f"the program did not connect to the session bus ({address})")
    # The user's fonts are the program's too: it shows its windows in that Verdana.
    read = files_read(trace_dir)
    found += [f"the program did not read the user's font {path}" for path in user_fonts
              if path not in read]
    # A moment for whatever is ending to end; what is still there
    # after it has outlived the program.
    time.sleep(0.5)
    found += [f"process {p} of the run was still there after the program ended"
              for p in survivors(mark)]
    if program.stderr():
        found.append(f"the program printed on its error output: {program.stderr()}")
    if found:
        shown = "\n  ".join(found[:20])
        more = f"\n  ... and {len(found) - 20} more" if len(found) > 20 else ""
        raise Failure(f"in a whole session ({args.case}) the program did what it must "
                      f"not:\n  {shown}{more}")


if __name__ == "__main__":
    main(test, option("case", choices=sorted(CASES)),
         option("--verdana", help="a folder of faces named Verdana, for the user's own fonts"),
         desktop=lambda args: dict(name=f"privacy-{args.case}"))

#!/usr/bin/env python3
"""A whole session under strace: the program writes nothing, starts nothing and talks to
nobody but the display.

The session is started, the About box opened and closed, the 60 items
answered, the results walked forward and back, and the program left by
"Выход". strace follows the program and anything it starts. The test fails
on any open for writing or creating, any creation, renaming or removal of a
file or folder, any change to a file's attributes, any connection other
than to the X display (and, in the "accessible" case, to the session bus and
the accessibility bus, which a screen reader needs), any process started
(a thread is no process), any process of the run still there once the
program has ended, and anything printed on the error output.

Cases: "plain", a desktop session without a session bus; "accessible", with
a session bus, the AT-SPI bus and Qt's accessibility bridge switched on;
"no-runtime-folder", a session without XDG_RUNTIME_DIR and without a session
bus, as after su, sudo or ssh -X (the home is private, as Debian makes it).
"""


import glob
import os
import re
import time
import uuid

from accessibility import Accessibility
from failure import Failure, require_tools
from harness import main, option
from questionnaire import PATTERNS
from session import whole_session

WRITE_FLAGS = ("O_WRONLY", "O_RDWR", "O_CREAT", "O_TRUNC", "O_APPEND", "O_TMPFILE")
# Calls that change the file system; even a failed one shows the program
# meant to.
CHANGING_CALLS = {
    "mkdir", "mkdirat", "rmdir", "rename", "renameat", "renameat2", "unlink", "unlinkat",
    "link", "linkat", "symlink", "symlinkat", "mknod", "mknodat", "creat", "truncate",
    "ftruncate", "chmod", "fchmod", "fchmodat", "chown", "fchown", "lchown", "fchownat",
    "utime", "utimes", "utimensat", "futimesat", "setxattr", "lsetxattr", "fsetxattr",
    "removexattr", "lremovexattr", "fremovexattr",
}
TRACED = ("%file,%network,ftruncate,fchmod,fchown,fsetxattr,fremovexattr,"
          "fork,vfork,clone,clone3")
CALL = re.compile(r"^(?P<name>\w+)\((?P<args>.*)\)\s+=\s+(?P<result>.*)$")


def socket_paths(address):
    """The socket paths of a D-Bus address, as connect() shows them."""
    paths = []
    for part in address.split(";"):
        for kind, path in re.findall(r"(path|abstract)=([^,;]+)", part):
            paths.append(path if kind == "path" else "@" + path)
    return paths


def violations(trace_dir, allowed_sockets, runtime_dir, binary):
    found = []
    for path in sorted(glob.glob(os.path.join(trace_dir, "trace.*"))):
        pid = path.rsplit(".", 1)[1]
        with open(path, encoding="utf-8", errors="replace") as trace:
            for line in trace:
                line = line.strip()
                match = CALL.match(line)
                if not match:
                    continue
                name, args, result = match["name"], match["args"], match["result"]
                failed = result.startswith("-1")
                if name in ("open", "openat", "openat2", "open_by_handle_at"):
                    flags = [f for f in WRITE_FLAGS if re.search(rf"\b{f}\b", args)]
                    if flags:
                        found.append(f"process {pid} opened a file for writing "
                                     f"({'|'.join(flags)}): {line}")
                elif name in CHANGING_CALLS:
                    # Qt makes sure the session's runtime folder is there with
                    # a mkdir; where it is there already, the call changes
                    # nothing.
                    if (name in ("mkdir", "mkdirat") and "EEXIST" in result
                            and f'"{runtime_dir}"' in args):
                        continue
                    found.append(f"process {pid} {'tried to change' if failed else 'changed'} "
                                 f"the file system ({name}): {line}")
                elif name in ("fork", "vfork") or (
                        name in ("clone", "clone3") and "CLONE_THREAD" not in args):
                    found.append(f"process {pid} started another process ({name}): {line}")
                elif name == "execve" and not args.startswith(f'"{binary}"'):
                    found.append(f"process {pid} {'tried to run' if failed else 'ran'} "
                                 f"another program: {line}")
                elif name == "connect":
                    target = re.search(r'sun_path=(@?"[^"]*"|@?[^,}]+)', args)
                    where = target[1].replace('"', "") if target else None
                    if where not in allowed_sockets:
                        found.append(f"process {pid} connected to a socket it may not use "
                                     f"({where}): {line}")
                elif name in ("bind", "listen", "accept", "accept4"):
                    found.append(f"process {pid} offered a socket to others ({name}): {line}")
                elif name in ("sendto", "sendmsg", "sendmmsg") and re.search(
                        r"sa_family=AF_INET6?\b", args):
                    found.append(f"process {pid} sent data over the network: {line}")
    return found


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


def test(desktop, args):
    require_tools("strace")
    binary = os.path.abspath(args.binary)
    extra = {}
    number = desktop.display.lstrip(":")
    # Xlib and xcb try the abstract socket first, then the named one.
    allowed = {f"/tmp/.X11-unix/X{number}", f"@/tmp/.X11-unix/X{number}"}
    runtime = desktop.runtime
    if args.case == "accessible":
        reader = Accessibility(desktop)
        extra = reader.env
        allowed |= set(socket_paths(reader.env["DBUS_SESSION_BUS_ADDRESS"]))
        allowed |= set(socket_paths(reader.accessibility_bus_address()))
    # Every process of the run inherits this mark, whatever it does
    # to its process group or session.
    mark = f"TEMPERAMENT_PRIVACY_RUN={uuid.uuid4().hex}"
    env = desktop.program_env(extra)
    env.update([mark.split("=", 1)])
    if args.case == "no-runtime-folder":
        del env["XDG_RUNTIME_DIR"]
        # A temporary folder of the test's own, so that a runtime
        # folder Qt made there would be seen even if the machine
        # already has one in /tmp; a home no one else may enter, in
        # which the program may look for its runtime folder.
        env["TMPDIR"] = os.path.join(desktop.scratch, "tmp")
        os.mkdir(env["TMPDIR"])
        os.chmod(desktop.home, 0o700)
        runtime = desktop.home
    trace_dir = os.path.join(desktop.scratch, "strace")
    os.mkdir(trace_dir)
    program = desktop.launch(binary, env=env, wrapper=[
        "strace", "-f", "-ff", "-qq", "-s", "512", "-e", f"trace={TRACED}",
        "-o", os.path.join(trace_dir, "trace"), "--"])

    whole_session(desktop, program, PATTERNS["alternating"], " under strace")
    program.wait_exit('after clicking "Выход" under strace')

    if not glob.glob(os.path.join(trace_dir, "trace.*")):
        raise Failure("strace left no trace of the program")
    found = violations(trace_dir, allowed, runtime, binary)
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
    main(test, option("case", choices=["plain", "accessible", "no-runtime-folder"]),
         desktop=lambda args: dict(name=f"privacy-{args.case}"))

#!/usr/bin/env python3
"""A whole session under strace: the program writes nothing and talks to nobody but the display.

The session is started, the About box opened and closed, the 60 items
answered, the results walked forward and back, and the program left by
"Выход". strace follows the program and anything it starts. The test fails
on any open for writing or creating, any creation, renaming or removal of a
file or folder, any change to a file's attributes, and any connection other
than to the X display (and, in the "accessible" case, to the session bus and
the accessibility bus, which a screen reader needs).

Cases: "plain", a desktop session without a session bus; "accessible", with
a session bus, the AT-SPI bus and Qt's accessibility bridge switched on.
"""

import argparse
import glob
import os
import re

from desktop import (ABOUT, ABOUT_CLOSE, INTRO, INTRO_ABOUT, INTRO_YES, PATTERNS, RESULT_BACK,
                     RESULT_FORWARD, RESULTS, TYPE_RESULT, Accessibility, Desktop, Failure,
                     answer_all, require_tools, run_test)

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
TRACED = "%file,%network,ftruncate,fchmod,fchown,fsetxattr,fremovexattr"
CALL = re.compile(r"^(?P<name>\w+)\((?P<args>.*)\)\s+=\s+(?P<result>.*)$")


def socket_paths(address):
    """The socket paths of a D-Bus address, as connect() shows them."""
    paths = []
    for part in address.split(";"):
        for kind, path in re.findall(r"(path|abstract)=([^,;]+)", part):
            paths.append(path if kind == "path" else "@" + path)
    return paths


def violations(trace_dir, allowed_sockets, runtime_dir):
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
                    # Without a session bus libdbus forks to autolaunch one
                    # and points the child's standard streams at /dev/null,
                    # which keeps nothing.
                    if flags and '"/dev/null"' not in args:
                        found.append(f"process {pid} opened a file for writing "
                                     f"({'|'.join(flags)}): {line}")
                elif name in CHANGING_CALLS:
                    # Qt makes sure the session's runtime folder is there with
                    # a mkdir; in a real session it always is (the login
                    # manager makes it), so the call changes nothing.
                    if (name in ("mkdir", "mkdirat") and "EEXIST" in result
                            and f'"{runtime_dir}"' in args):
                        continue
                    found.append(f"process {pid} {'tried to change' if failed else 'changed'} "
                                 f"the file system ({name}): {line}")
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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("case", choices=["plain", "accessible"])
    args = parser.parse_args()

    def body():
        require_tools("strace")
        with Desktop(f"privacy-{args.case}") as desktop:
            extra = {}
            number = desktop.display.lstrip(":")
            # Xlib and xcb try the abstract socket first, then the named one.
            allowed = {f"/tmp/.X11-unix/X{number}", f"@/tmp/.X11-unix/X{number}"}
            if args.case == "accessible":
                reader = Accessibility(desktop)
                extra = reader.env
                allowed |= set(socket_paths(reader.env["DBUS_SESSION_BUS_ADDRESS"]))
                allowed |= set(socket_paths(reader.accessibility_bus_address()))
            trace_dir = os.path.join(desktop.scratch, "strace")
            os.mkdir(trace_dir)
            program = desktop.launch(args.binary, env=desktop.program_env(extra), wrapper=[
                "strace", "-f", "-ff", "-qq", "-s", "512", "-e", f"trace={TRACED}",
                "-o", os.path.join(trace_dir, "trace"), "--"])

            intro = desktop.wait_for(INTRO, "at start-up under strace", program)
            desktop.click(intro, INTRO_ABOUT)
            about = desktop.wait_for(ABOUT, 'after clicking "О программе"', program)
            desktop.click(about, ABOUT_CLOSE)
            intro = desktop.wait_for(INTRO, 'after clicking "Закрыть"', program)
            desktop.click(intro, INTRO_YES)
            window = answer_all(desktop, program, PATTERNS["alternating"])
            for number in range(1, len(RESULTS)):
                desktop.click(window, RESULT_FORWARD)
                window = desktop.wait_for(RESULTS[number], 'after clicking "Далее >>"', program)
            desktop.click(window, RESULT_BACK)
            window = desktop.wait_for(RESULTS[2], 'after clicking "<< Назад"', program)
            desktop.click(window, RESULT_FORWARD)
            window = desktop.wait_for(TYPE_RESULT, 'after clicking "Далее >>"', program)
            desktop.click(window, RESULT_FORWARD)
            program.wait_exit('after clicking "Выход" under strace')

            if not glob.glob(os.path.join(trace_dir, "trace.*")):
                raise Failure("strace left no trace of the program")
            found = violations(trace_dir, allowed, desktop.runtime)
            if found:
                shown = "\n  ".join(found[:20])
                more = f"\n  ... and {len(found) - 20} more" if len(found) > 20 else ""
                raise Failure(f"in a whole session ({args.case}) the program did what it must "
                              f"not:\n  {shown}{more}")

    run_test(body)


if __name__ == "__main__":
    main()

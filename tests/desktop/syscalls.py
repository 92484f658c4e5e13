# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""What strace's trace of a program says it did: the calls that write, change the file
system, start a process or reach a socket, and the places it looked in.

strace writes one file a process (-ff), trace.PID in the folder given, with
the calls TRACED asks for.
"""

import glob
import os
import re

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
# The user database, which glibc asks its cache daemon first when the
# program looks up the user's name.
USER_DATABASE = {"/var/run/nscd/socket", "/run/nscd/socket"}
# Where Qt looks for a Flatpak's marker: Qt 6.4's ibus input context in its
# runtime folder; Qt 6.8's at the root, as ROOT_FLATPAK_MARKER.
FLATPAK_MARKER = re.compile(r'"(?P<folder>[^"]*)/flatpak-info"')
ROOT_FLATPAK_MARKER = '"/.flatpak-info"'


def socket_paths(address):
    """The socket paths of a D-Bus address, as connect() shows them."""
    paths = []
    for part in address.split(";"):
        for kind, path in re.findall(r"(path|abstract)=([^,;]+)", part):
            paths.append(path if kind == "path" else "@" + path)
    return paths


def traced_calls(trace_dir):
    for path in sorted(glob.glob(os.path.join(trace_dir, "trace.*"))):
        pid = path.rsplit(".", 1)[1]
        with open(path, encoding="utf-8", errors="replace") as trace:
            for line in trace:
                match = CALL.match(line.strip())
                if match:
                    yield pid, match["name"], match["args"], match["result"], line.strip()


def violations(trace_dir, allowed_sockets, runtime_dir, binary):
    found = []
    for pid, name, args, result, line in traced_calls(trace_dir):
        failed = result.startswith("-1")
        if name in ("open", "openat", "openat2", "open_by_handle_at"):
            flags = [f for f in WRITE_FLAGS if re.search(rf"\b{f}\b", args)]
            if flags:
                found.append(f"process {pid} opened a file for writing "
                             f"({'|'.join(flags)}): {line}")
        elif name in CHANGING_CALLS:
            # Qt makes sure the session's runtime folder is there with a
            # mkdir; where it is there already, the call changes nothing.
            # With none, it tries one in the temporary folder, which the
            # program makes /dev/null for the while, where nothing can be.
            if name in ("mkdir", "mkdirat") and (
                    ("EEXIST" in result and runtime_dir and f'"{runtime_dir}"' in args)
                    or ("ENOTDIR" in result and '"/dev/null/' in args)):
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
            if where not in allowed_sockets | USER_DATABASE:
                found.append(f"process {pid} connected to a socket it may not use "
                             f"({where}): {line}")
        elif name in ("bind", "listen", "accept", "accept4"):
            found.append(f"process {pid} offered a socket to others ({name}): {line}")
        elif name in ("sendto", "sendmsg", "sendmmsg") and re.search(
                r"sa_family=AF_INET6?\b", args):
            found.append(f"process {pid} sent data over the network: {line}")
    return found


def runtime_folders_taken(trace_dir):
    """The folders Qt looked in for a Flatpak's marker; "" where it had none. None where
    the Qt looks for it at the root alone, and so in no runtime folder."""
    calls = [args for _, _, args, _, _ in traced_calls(trace_dir)]
    taken = {match["folder"] for args in calls for match in FLATPAK_MARKER.finditer(args)}
    if not taken and any(ROOT_FLATPAK_MARKER in args for args in calls):
        return None
    return taken


def calls_inside(trace_dir, folder):
    """The calls that name a path inside the folder."""
    return [line for _, _, args, _, line in traced_calls(trace_dir) if f'"{folder}/' in args]


def files_read(trace_dir):
    """The files opened for reading, and found."""
    return {match[1] for _, name, args, result, _ in traced_calls(trace_dir)
            if name in ("open", "openat", "openat2") and not result.startswith("-1")
            for match in [re.search(r'"([^"]*)"', args)] if match}


def sockets_reached(trace_dir):
    return {re.search(r'sun_path=@?"([^"]*)"', args)[1]
            for _, name, args, result, _ in traced_calls(trace_dir)
            if name == "connect" and result.startswith("0") and "sun_path" in args}

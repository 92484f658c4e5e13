# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The processes a test starts, and how they all go when it ends, however it ends."""

import os
import signal
import subprocess
import sys
import time


def spawn(argv, env, **kwargs):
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


def _still_ours(process):
    """Whether the process group that process leads can still be only its own.

    Once the leader is reaped its pid is free, and on a busy machine a pid comes
    round again within a minute (pid_max is often 32768): a process that another
    test started in a session of its own may bear it now, and a signal to that
    group would end the other test's program. While the leader is unreaped its
    zombie holds the pid; once it is reaped and no process bears the pid, only
    what it started can still be in a group of that number."""
    if getattr(process, "returncode", None) is None:
        return True
    return not os.path.exists(f"/proc/{process.pid}")


def stop(process):
    # The whole process group: what the process started goes with it, even
    # when the process itself has already ended.
    for sig in (signal.SIGTERM, signal.SIGKILL):
        if not _still_ours(process):
            break
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            break
        deadline = time.monotonic() + 3
        while (_still_ours(process) and not _group_gone(process.pid)
               and time.monotonic() < deadline):
            if process.poll() is None:
                try:
                    process.wait(timeout=0.05)
                except subprocess.TimeoutExpired:
                    pass
            else:
                time.sleep(0.02)
        if not _still_ours(process) or _group_gone(process.pid):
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


class Watchdog:
    """Takes down every process group it was told of, and the scratch folder, if the
    test dies without saying that it is done."""

    def __init__(self, scratch):
        self.process = subprocess.Popen([sys.executable, "-c", _WATCHDOG], stdin=subprocess.PIPE,
                                        text=True, start_new_session=True)
        self._tell(f"scratch {scratch}")

    def _tell(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def watch(self, process):
        self._tell(f"group {process.pid}")

    def done(self):
        self._tell("done")
        self.process.stdin.close()
        self.process.wait()

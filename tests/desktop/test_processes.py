#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The harness's stop(): it ends the process group of what a test started, and nothing else.

On a busy machine a pid comes round again within a minute. A process that
has ended and been reaped leaves its number free: another test's program,
started in a session of its own, may bear it now, and must not be ended by
this test's clean-up. What a stopped process started in its group still
goes with it, whether the process itself has ended or not.
"""

import subprocess
import sys

from failure import Failure
from harness import run_test
from processes import spawn, stop


class Reaped:
    """A process that has ended and been reaped, whose pid another process bears now."""

    def __init__(self, pid):
        self.pid, self.returncode = pid, 0

    def poll(self):
        return 0

    def wait(self, timeout=None):
        return 0


def left_in_group():
    """A shell that leaves a sleep behind in its group and ends; the sleep's pid."""
    shell = spawn(["sh", "-c", "sleep 60 & echo $!"], env={"PATH": "/usr/bin:/bin"},
                  stdout=subprocess.PIPE, text=True)
    child = int(shell.stdout.readline())
    shell.wait()
    return shell, child


def alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rpartition(")")[2].split()[0] != "Z"
    except FileNotFoundError:
        return False


def test():
    faults = []
    # Another test's program, bearing the pid of a process this test reaped.
    stranger = spawn(["sleep", "60"], env={})
    try:
        stop(Reaped(stranger.pid))
        if stranger.poll() is not None:
            faults.append("stop() of a reaped process ended the process that bears its pid now "
                          f"(status {stranger.returncode})")
    finally:
        stop(stranger)
    # A running process and what it started, and what an ended one left behind.
    running = spawn(["sh", "-c", "sleep 60 & wait"], env={"PATH": "/usr/bin:/bin"})
    ended, child = left_in_group()
    for process, what in ((running, "a running process"), (ended, "a reaped process")):
        stop(process)
        if process.poll() is None:
            faults.append(f"stop() left {what} running")
    if alive(child):
        faults.append("stop() of a reaped process left what it started in its group running")
        subprocess.run(["kill", "-KILL", str(child)], check=False)
    if faults:
        raise Failure("; ".join(faults))


if __name__ == "__main__":
    sys.exit(run_test(test))

# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The program under test as a desktop test sees it from outside: its process, its error
output, the libraries it has loaded and how it ends."""

import subprocess

from failure import PATIENCE, Failure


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

    def loaded_libraries(self):
        """The paths of the shared libraries the running program has mapped."""
        with open(f"/proc/{self.process.pid}/maps", encoding="utf-8") as maps:
            return sorted({line.split(None, 5)[5].strip() for line in maps
                           if len(line.split(None, 5)) == 6 and ".so" in line})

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

#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""At start-up the Windows program looks for no file of Qt's where it was built.

A static Qt remembers the folder it was installed into, and looks there for its
logging rules (qtlogging.ini), its qt.conf and its plug-ins. On the user's machine that
folder, under the builder's home on the current drive, is one that anybody may make and
fill. Under Wine, with every look-up of a file traced (strace), the program comes up and
is closed: no look-up names the folder of the Qt it was built with, and every
qtlogging.ini or qt.conf it looks for is in the user's or the machine's settings on C:
or beside the program itself.
"""

import os
import re
import subprocess

import _desktop_path  # noqa: F401
from failure import Failure
from harness import main, option
from program import Program
from questionnaire import INTRO
from wine import WINE

# Where the program may look for Qt's settings: the machine's and the user's settings on
# C:, and the program's own folder (Z: is the Linux root under Wine).
SETTINGS = ("c:/ProgramData/", "c:/users/")
QT_FILES = re.compile(r"/(qtlogging\.ini|qt6?\.conf)$")


def test(desktop, args):
    trace = os.path.join(desktop.scratch, "trace")
    stderr_path = os.path.join(desktop.scratch, "program.err")
    with open(stderr_path, "wb") as stderr:
        process = desktop.start(["strace", "-f", "-qq", "-e", "trace=%file", "-o", trace, WINE,
                                 args.binary], env=desktop.program_env(),
                                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=stderr)
    program = Program(desktop, process, stderr_path)
    intro = desktop.wait_for(INTRO, "at start-up under strace", program)
    desktop.close(intro)
    program.wait_exit("after closing the intro")

    drives = os.path.join(desktop.platform.prefix, "dosdevices") + "/"
    own_folder = "z:" + os.path.dirname(os.path.abspath(args.binary)) + "/"
    qt_folder = "z:" + os.path.abspath(args.qt).rstrip("/") + "/"
    looked = set()
    with open(trace, encoding="utf-8", errors="replace") as f:
        for line in f:
            looked.update(path[len(drives):] for path in re.findall(r'"([^"]*)"', line)
                          if path.startswith(drives))
    wrong = sorted(path for path in looked if (path + "/").startswith(qt_folder)
                   or QT_FILES.search(path) and not path.startswith((*SETTINGS, own_folder)))
    if wrong:
        raise Failure("at start-up the program looked for files where no file of its own "
                      "can be: " + "; ".join(wrong[:10]))
    if not any(QT_FILES.search(path) for path in looked):
        raise Failure("the trace shows no look-up of Qt's settings at all: it traced nothing")


if __name__ == "__main__":
    main(test, option("--qt", required=True,
                      help="the folder the Qt the program was built with is in"),
         desktop=lambda args: dict(name="start-probes"))

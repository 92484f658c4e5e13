#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The Windows build's tst_fontfit on Wine's Windows fonts, with a "Verdana" in
the prefix's Fonts folder: every window in the one face --face names.

The offscreen runs read their fonts from one folder of Qt's own; here the
windows platform asks the Windows font tables, as on a school's machine,
with a face named Verdana that is as wide as the real one or narrower
(tests/support/verdana_faces.py), and no Arial, so that the stand-in is
Liberation Sans.
"""

import os

import _desktop_path  # noqa: F401
from failure import Failure
from harness import main, option


def test(desktop, args):
    env = desktop.program_env({"TEMPERAMENT_ONE_FACE": args.face})
    status, output = desktop.platform.run(env, args.binary)
    if status != 0:
        # Wine's missing calls make Qt warn on every window; the verdicts are
        # the lines that tell.
        lines = output.splitlines()
        told = [line for line in lines if line.startswith(("FAIL!", "   Loc:", "Totals:"))]
        raise Failure(f"tst_fontfit with the faces of {args.verdana} ended with status "
                      f"{status}:\n" + "\n".join(told or lines[-40:]))


if __name__ == "__main__":
    main(test, option("--verdana", required=True, help="the folder of faces named Verdana"),
         option("--face", required=True, help="the face every window must show"),
         desktop=lambda args: dict(
             name="fontfit-" + os.path.basename(os.path.normpath(args.verdana)),
             faces=args.verdana))

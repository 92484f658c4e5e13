#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A whole session stores nothing on Windows: under Wine, the prefix (its files and its
registry) changes no more than it does for the barest Qt window.

Two fresh copies of the test prefix, one for each program. In each, the
files under the prefix (names, sizes, times) and the registry hives
(system.reg, user.reg, userdef.reg: keys and values, without the times Wine
stamps on keys) are read with no Windows process running, then the program
runs, then they are read again once Wine has ended and written the registry
out. The reference, bench/reference/reference.cpp built the same way, is
shown and closed; ours goes through a whole session: the About box and back,
60 answers, the results forward and back, "Выход". Whatever Wine writes for
any program shows up for both; anything more, ours wrote.
"""

import _desktop_path  # noqa: F401
from failure import Failure
from harness import main, option
from prefix_diff import close_reference, session_changes
from questionnaire import PATTERNS
from session import whole_session

def test(args):
    anyone = session_changes(args.reference, close_reference)
    ours = session_changes(args.binary, lambda desktop, program: whole_session(
        desktop, program, PATTERNS["alternating"]))
    extra = sorted(ours - anyone)
    if extra:
        raise Failure("a session wrote to the Windows prefix what the barest Qt window "
                      "does not: " + "; ".join(extra))
    print(f"Wine's own writes for any program, allowed: {sorted(anyone) or 'none'}")


if __name__ == "__main__":
    main(test, option("--reference", required=True), desktop=None)

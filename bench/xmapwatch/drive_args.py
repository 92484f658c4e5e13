# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Prints the arguments of `xmapwatch drive`, one a line: where it clicks and which
captions it waits for, as the designs (screens/Unit*.ui) and the desktop tests'
questionnaire module have them."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests",
                                "desktop"))
from designs import INTRO_YES, QUESTION_NEXT, QUESTION_YES  # noqa: E402
from questionnaire import EXTRAVERSION, question  # noqa: E402


def place(where):
    return ",".join(map(str, where))


print("--intro-yes", place(INTRO_YES), "--answer-yes", place(QUESTION_YES),
      "--next", place(QUESTION_NEXT), "--question", question(""), "--first-result", EXTRAVERSION,
      sep="\n")

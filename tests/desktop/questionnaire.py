# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The questionnaire as its user meets it: the windows, the scoring key, the bands, the verdicts.

The facts come from tests/support/facts.json, which the C++ tests read too,
and never from the program's own tables, so that a fault in those shows as
a verdict that disagrees. The windows' captions are read from the designs,
where the tests look for the windows.
"""

import json
import os

from designs import ABOUT_FORM, INTRO_FORM, RESULT_FORMS

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "facts.json"),
          encoding="utf-8") as _file:
    FACTS = json.load(_file)

INTRO = INTRO_FORM.caption
# The intro carries the application's title, which names the program where
# the system lists it (the Start menu, the task bar).
APPLICATION_TITLE = FACTS["applicationTitle"]
ABOUT = ABOUT_FORM.caption
RESULTS = [form.caption for form in RESULT_FORMS]
EXTRAVERSION, NEUROTICISM, LIE_SCALE, TYPE_RESULT = RESULTS
# The lie-scale window is headed by a fixed label, not by a verdict.
LIE_HEADING = FACTS["lieHeading"]
ITEM_COUNT = FACTS["itemCount"]
INTRO_LINES = FACTS["introduction"]["lines"]


def question(number):
    """The question window's caption at item `number`."""
    return f"Вопрос #{number}"


# The scoring key: item number -> (scale "E", "N" or "L", keyed "Да").
KEY = {item["item"]: (item["scale"], item["keyed"] == "Да") for item in FACTS["items"]}
# Items whose question takes two display lines; the others take one.
TWO_LINE_ITEMS = {item["item"] for item in FACTS["items"] if item["lines"] == 2}


def scale_of(number):
    return KEY[number][0]


def keyed_yes(number):
    return KEY[number][1]


def scores(answers):
    """The three scores that answers(n) (True for "Да" on item n) earn by the key."""
    totals = {"E": 0, "N": 0, "L": 0}
    for number, (scale, keyed) in KEY.items():
        if answers(number) == keyed:
            totals[scale] += 1
    return totals


# The bands, each as its highest score, its heading and whether it lies on the
# type's upper side (extravert, unstable), lowest first.
EXTRAVERSION_BANDS = [(band["to"], band["title"], band["extravert"])
                      for band in FACTS["extraversionBands"]]
NEUROTICISM_BANDS = [(band["to"], band["title"], band["unstable"])
                     for band in FACTS["stabilityBands"]]
# The type: (extravert, unstable) -> its heading.
TYPES = {(kind["extravert"], kind["unstable"]): kind["title"] for kind in FACTS["types"]}

# Rows of each result text: the portraits, the neuroticism explanation and
# the lie-scale note; each type's whole body with the last of its keywords.
_TEXT_ROWS = {text["text"]: text["lines"] for text in FACTS["texts"]}
EXTRAVERSION_BODY_ROWS = {band["title"]: _TEXT_ROWS[band["text"]]
                          for band in FACTS["extraversionBands"]}
# One explanation for every stability band.
(NEUROTICISM_BODY_ROWS,) = {_TEXT_ROWS[band["text"]] for band in FACTS["stabilityBands"]}
LIE_BODY_ROWS = _TEXT_ROWS["lie note"]
TYPE_BODIES = {kind["title"]: (kind["bodyLines"], kind["keywords"][-1]) for kind in FACTS["types"]}


def _band(bands, score):
    """(heading, upper side) of the band the score falls in."""
    return next((heading, upper) for top, heading, upper in bands if score <= top)


def expected_headings(answers):
    """The headings the four result windows must show for these answers: for a
    pattern of PATTERNS, from the totals it states; else by the key."""
    s = dict(getattr(answers, "totals", None) or scores(answers))
    (e, extravert), (n, unstable) = (_band(EXTRAVERSION_BANDS, s["E"]),
                                     _band(NEUROTICISM_BANDS, s["N"]))
    return {"E": e, "N": n, "L": str(s["L"]), "type": TYPES[(extravert, unstable)],
            "scores": s}


class Pattern:
    """Answers by a rule, answers(n) True for "Да" on item n, with the totals
    that the rule earns, worked out by hand from the key."""

    def __init__(self, rule, e, n, l):
        self.rule = rule
        self.totals = {"E": e, "N": n, "L": l}

    def __call__(self, number):
        return self.rule(number)


# Answer patterns by name.
PATTERNS = {
    "all-yes": Pattern(lambda n: True, 19, 24, 6),
    "all-no": Pattern(lambda n: False, 5, 0, 6),
    "alternating": Pattern(lambda n: n % 2 == 1, 15, 12, 6),
    "yes-to-neuroticism-only": Pattern(lambda n: scale_of(n) == "N", 5, 24, 6),
    "sociable-and-calm": Pattern(lambda n: scale_of(n) != "N" and keyed_yes(n), 24, 0, 12),
    # Scores 11 and 15, the two borders of the type table, and a lie score of 0.
    "borders-and-no-frankness": Pattern(
        lambda n: {"E": n <= 19, "N": n <= 40, "L": not keyed_yes(n)}[scale_of(n)], 11, 15, 0),
}

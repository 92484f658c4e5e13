# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The windows as their designs (screens/Unit*.ui) lay them out: captions, sizes, controls.

The desktop tests and the bench read these from the designs themselves, so
that a window moved or resized in Designer is a window the tests look for
where it now is. Places are (left, top, width, height) of the client area,
in pixels at scale 1.
"""

import os
import xml.etree.ElementTree as ElementTree

SCREENS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "screens")
# A design that the build fills in (the About box, from the program's identity)
# is read as the build made it, where CTest names the build's folder of them;
# elsewhere (the bench) from its template, whose places are the same.
BUILT_SCREENS = os.environ.get("TEMPERAMENT_DESIGNS")


def _design_file(unit):
    candidates = [os.path.join(SCREENS, f"{unit}.ui"), os.path.join(SCREENS, f"{unit}.ui.in")]
    if BUILT_SCREENS:
        candidates.insert(0, os.path.join(BUILT_SCREENS, f"{unit}.ui"))
    return next(path for path in candidates if os.path.exists(path))


class Design:
    """One window's design."""

    def __init__(self, unit):
        self.unit = unit
        form = ElementTree.parse(_design_file(unit)).getroot().find("widget")
        self.caption = _string(form, "windowTitle")
        self.size = _place(form)[2:]
        self.controls = {widget.get("name"): widget for widget in form.iter("widget")
                         if widget is not form}

    def place(self, control):
        """Where the control stands. A label the program fits to its text has no width
        in its design: its place then reaches to the window's right edge."""
        left, top, width, height = _place(self.controls[control])
        return (left, top, width or self.size[0] - left, height)

    def text(self, control):
        """The text the design gives the control."""
        return _string(self.controls[control], "text")


def _property(widget, name):
    return widget.find(f"property[@name='{name}']")


def _string(widget, name):
    found = _property(widget, name)
    return found.findtext("string") if found is not None else None


def _place(widget):
    rect = _property(widget, "geometry").find("rect")
    return tuple(int(rect.findtext(field)) for field in ("x", "y", "width", "height"))


INTRO_FORM = Design("Unit1")
QUESTION_FORM = Design("Unit2")  # its caption is the item's number, set as it is shown
ABOUT_FORM = Design("Unit3")
RESULT_FORMS = [Design(unit) for unit in ("Unit4", "Unit5", "Unit6", "Unit7")]

INTRO_YES = INTRO_FORM.place("Button1")
INTRO_NO = INTRO_FORM.place("Button2")
INTRO_ABOUT = INTRO_FORM.place("Button3")
INTRO_LABEL = INTRO_FORM.place("Label1")
ABOUT_CLOSE = ABOUT_FORM.place("Button1")
QUESTION_LINE = QUESTION_FORM.place("Label1")  # the first line of the question
QUESTION_YES = QUESTION_FORM.place("RadioButton1")
QUESTION_NO = QUESTION_FORM.place("RadioButton2")
QUESTION_NEXT = QUESTION_FORM.place("Button1")
# "Далее >>" (or "Выход" on the type result) and "<< Назад" stand at one
# place in every result window, so one click serves whichever is up.
RESULT_FORWARD = RESULT_FORMS[0].place("Button1")
RESULT_BACK = RESULT_FORMS[1].place("Button2")
assert all(form.place("Button1") == RESULT_FORWARD for form in RESULT_FORMS)
assert all(form.place("Button2") == RESULT_BACK for form in RESULT_FORMS[1:])

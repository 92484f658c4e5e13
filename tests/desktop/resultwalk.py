# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The walk through the four result windows: "Далее >>" forward, "<< Назад" back, one window a
step, and "Выход" at the end, by whichever hand a test takes them with.

A hand presses a result window's button (press() tells how, for the test's
messages) and waits for the window that comes next (arrive()). walk() takes
the hand along a route of result windows and lets the test look at each one
it arrives at.
"""

from designs import RESULT_BACK, RESULT_FORWARD
from questionnaire import RESULTS

FORWARD, BACK, EXIT = "Далее >>", "<< Назад", "Выход"
# From the first result window to the type result.
ONWARD = (1, 2, 3)


class ByMouse:
    """Real clicks on the button's place; a window is the one on screen with its caption."""

    def __init__(self, desktop, program):
        self.desktop, self.program = desktop, program

    def title(self, window):
        return window.title

    @staticmethod
    def place(button):
        # "Выход" stands where "Далее >>" does in the other result windows.
        return RESULT_BACK if button == BACK else RESULT_FORWARD

    def press(self, window, button):
        self.desktop.click(window, self.place(button))
        return f'clicking "{button}"'

    def arrive(self, title, context):
        return self.desktop.wait_for(title, context, self.program)


class ByReader:
    """A screen reader's press action on the button it finds by name; a window is what the
    accessibility tree shows."""

    def __init__(self, reader):
        self.reader = reader

    def title(self, window):
        return window.name

    def press(self, window, button):
        where = f'in "{window.name}"'
        control = self.reader.control(window, self.reader.atspi.ROLE_PUSH_BUTTON, button, where)
        self.reader.press(control, f'{where} pressing "{button}"')
        return f'pressing "{button}"'

    def arrive(self, title, context):
        return self.reader.window(title, context)


class ByKeys(ByMouse):
    """Keys to the focused control, the given ones for each step in turn, on a desktop."""

    def __init__(self, desktop, program, keys):
        super().__init__(desktop, program)
        self.keys = list(keys)

    def press(self, window, button):
        keys = self.keys.pop(0)
        self.desktop.keys(*keys)
        return f'the keys {" ".join(keys)} (onto "{button}")'


def walk(hand, window, route, visit=None):
    """Takes the hand from the result window `window` to each window of `route` (indexes
    into RESULTS, each one step from the one before) and returns the window it ends at.
    visit(window, index, context) looks at each window on its arrival."""
    here = RESULTS.index(hand.title(window))
    for there in route:
        if abs(there - here) != 1:
            raise ValueError(f"the result windows {here} and {there} are not one step apart")
        how = hand.press(window, FORWARD if there > here else BACK)
        context = f'after {how} in "{RESULTS[here]}"'
        window = hand.arrive(RESULTS[there], context)
        if visit:
            visit(window, there, context)
        here = there
    return window


def leave(hand, window):
    """Presses "Выход" in the type result and tells how, as press() does."""
    if hand.title(window) != RESULTS[-1]:
        raise ValueError(f'"{EXIT}" is only in "{RESULTS[-1]}", not in "{hand.title(window)}"')
    return hand.press(window, EXIT)

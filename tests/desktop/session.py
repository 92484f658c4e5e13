# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Taking the program through the questionnaire by mouse, as a respondent would."""

from designs import ABOUT_CLOSE, INTRO_ABOUT, INTRO_YES, QUESTION_NEXT, QUESTION_NO, QUESTION_YES
from failure import poll
from questionnaire import ABOUT, EXTRAVERSION, INTRO, ITEM_COUNT, question
from resultwalk import ONWARD, ByMouse, leave, walk


def begin(desktop, program):
    """Waits for the intro at start-up, clicks "Да" and returns the question window."""
    desktop.click(desktop.wait_for(INTRO, "at start-up", program), INTRO_YES)
    return desktop.wait_for(question(1), 'after clicking "Да" on the intro', program)


def answer_all(desktop, program, answers, window=None, screenshot_item=None, last=ITEM_COUNT):
    """Answers the items up to `last` by mouse and returns the window then up: the
    first result window after item 60, else the question window.

    answers(n) is True for "Да" on item n."""
    if window is None:
        window = desktop.wait_for(question(1), 'after clicking "Да" on the intro', program)
    for number in range(1, last + 1):
        if number == screenshot_item:
            desktop.screenshot(f"{desktop.name}-3-question-{number}")
        choice, answer = (QUESTION_YES, "Да") if answers(number) else (QUESTION_NO, "Нет")
        desktop.click(window, choice, QUESTION_NEXT)
        window = await_next(desktop, program, window, number,
                            f'after clicking "{answer}" and "Далее >>" on item {number}')
    return window


def await_next(desktop, program, window, number, context):
    """After item `number` is answered: waits for the next item, or after the
    last for the first result window, and returns the window now up."""
    if number == ITEM_COUNT:
        return desktop.wait_for(EXTRAVERSION, context, program)
    # The question window stays put and only its caption moves on.
    following = question(number + 1)
    last = {}

    def moved_on():
        last["title"] = desktop.title_of(window)
        return last["title"] == following

    poll(moved_on, lambda: f'{context} the question window\'s caption did not become '
         f'"{following}" (it reads {last["title"]!r})')
    return window


def whole_session(desktop, program, answers, context=""):
    """The About box and back, every item answered, the results forward to the end, one
    back and on again, and "Выход": what a session does, window by window."""
    intro = desktop.wait_for(INTRO, f"at start-up{context}", program)
    desktop.click(intro, INTRO_ABOUT)
    about = desktop.wait_for(ABOUT, 'after clicking "О программе"', program)
    desktop.click(about, ABOUT_CLOSE)
    intro = desktop.wait_for(INTRO, 'after clicking "Закрыть"', program)
    desktop.click(intro, INTRO_YES)
    window = answer_all(desktop, program, answers)
    hand = ByMouse(desktop, program)
    leave(hand, walk(hand, window, ONWARD + (2, 3)))

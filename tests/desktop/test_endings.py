#!/usr/bin/env python3
"""Every way the program can end: it exits with status 0 and shows no window on the way out.

One case per run, named on the command line: "Нет" on the intro, or a close
request from the window manager (what the title bar's close box sends) on
each of the seven windows, the question window at its first, a middle and
its last item. The About box's close ends the program, unlike its
"Закрыть", which goes back to the intro.
"""

from designs import INTRO_ABOUT, INTRO_NO, INTRO_YES, QUESTION_NEXT, QUESTION_YES, RESULT_FORWARD
from failure import poll
from harness import main, option
from questionnaire import ABOUT, INTRO, ITEM_COUNT, RESULTS, question


def reach_intro(desktop, program):
    return desktop.wait_for(INTRO, "at start-up", program)


def reach_about(desktop, program):
    desktop.click(reach_intro(desktop, program), INTRO_ABOUT)
    return desktop.wait_for(ABOUT, 'after clicking "О программе" on the intro', program)


def reach_item(number):
    def reach(desktop, program):
        desktop.click(reach_intro(desktop, program), INTRO_YES)
        window = desktop.wait_for(question(1), 'after clicking "Да" on the intro', program)
        for answered in range(1, number):
            desktop.click(window, QUESTION_YES, QUESTION_NEXT)
            poll(lambda: desktop.title_of(window) == question(answered + 1),
                 lambda: f'after answering item {answered} the caption did not become '
                 f'"{question(answered + 1)}"')
        return window
    return reach


def reach_result(index):
    def reach(desktop, program):
        window = reach_item(ITEM_COUNT)(desktop, program)
        desktop.click(window, QUESTION_YES, QUESTION_NEXT)
        window = desktop.wait_for(RESULTS[0], 'after answering item 60', program)
        for step in range(1, index + 1):
            desktop.click(window, RESULT_FORWARD)
            window = desktop.wait_for(RESULTS[step],
                                      f'after clicking "Далее >>" in "{RESULTS[step - 1]}"',
                                      program)
        return window
    return reach


def click_no(desktop, window):
    desktop.click(window, INTRO_NO)


def close(desktop, window):
    desktop.close(window)


# case: (how to get there, what ends the program, how the ending is told)
CASES = {
    "intro-no": (reach_intro, click_no, 'clicking "Нет" on the intro'),
    "intro-close": (reach_intro, close, "closing the intro"),
    "about-close": (reach_about, close, "closing the About box"),
    "question-1-close": (reach_item(1), close, "closing the question window at item 1"),
    "question-30-close": (reach_item(30), close, "closing the question window at item 30"),
    "question-60-close": (reach_item(ITEM_COUNT), close,
                          "closing the question window at item 60"),
    **{f"result-{index + 1}-close": (reach_result(index), close, f'closing "{title}"')
       for index, title in enumerate(RESULTS)},
}


def test(desktop, args):
    reach, end, told = CASES[args.case]
    program = desktop.launch(args.binary)
    window = reach(desktop, program)
    desktop.check_ends(program, lambda: end(desktop, window), f"after {told}")


if __name__ == "__main__":
    main(test, option("case", choices=sorted(CASES)),
         desktop=lambda args: dict(name=f"ending-{args.case}-{args.wm}"))

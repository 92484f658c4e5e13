"""The questionnaire as its user meets it: the windows, the scoring key, the bands, the verdicts.

Written here once for every Python test, and independently of the program's
own tables, so that a fault in those shows as a verdict that disagrees.
"""

from designs import ABOUT_FORM, INTRO_FORM, RESULT_FORMS

INTRO = INTRO_FORM.caption
# The intro carries the application's title, which names the program where
# the system lists it (the Start menu, the task bar).
APPLICATION_TITLE = INTRO
ABOUT = ABOUT_FORM.caption
RESULTS = [form.caption for form in RESULT_FORMS]
EXTRAVERSION, NEUROTICISM, LIE_SCALE, TYPE_RESULT = RESULTS
# The lie-scale window is headed by a label of its design, not by a verdict.
LIE_HEADING = RESULT_FORMS[2].text("Label1")
ITEM_COUNT = 60


def question(number):
    """The question window's caption at item `number`."""
    return f"Вопрос #{number}"


# The scoring key. Lie items are the multiples of 4 up to 48; the other
# items take extraversion and neuroticism in turn, extraversion first.
LIE_KEYED_YES = {4, 12, 20, 32, 40, 48}
EXTRAVERSION_KEYED_NO = {6, 33, 51, 55, 59}

# Items whose question takes two display lines; the others take one.
TWO_LINE_ITEMS = {2, 3, 6, 10, 11, 14, 15, 17, 18, 19, 21, 22, 24, 28, 30, 33, 34, 41, 42, 45,
                  51, 53, 56, 57, 58, 59, 60}


def scale_of(number):
    if number % 4 == 0 and number <= 48:
        return "L"
    others = [n for n in range(1, number + 1) if not (n % 4 == 0 and n <= 48)]
    return "E" if len(others) % 2 == 1 else "N"


def scores(answers):
    """The three scores that answers(n) (True for "Да" on item n) earn."""
    totals = {"E": 0, "N": 0, "L": 0}
    for number in range(1, ITEM_COUNT + 1):
        scale = scale_of(number)
        keyed_yes = {"E": number not in EXTRAVERSION_KEYED_NO, "N": True,
                     "L": number in LIE_KEYED_YES}[scale]
        if answers(number) == keyed_yes:
            totals[scale] += 1
    return totals


# The bands, each as its highest score and its heading, lowest first.
EXTRAVERSION_BANDS = [(7, "Интраверсия значительная"), (11, "Интраверсия умеренная"),
                      (18, "Экстраверсия умеренная"), (24, "Экстраверсия значительная")]
NEUROTICISM_BANDS = [(10, "Высокая эмоциональная стабильность"),
                     (14, "Средняя эмоциональная стабильность"),
                     (18, "Высокая эмоциональная нестабильность"),
                     (24, "Очень высокая эмоциональная нестабильность")]
# The type: (extravert, unstable), by the borders of the type table.
TYPES = {(True, False): "Вы - сангвиник", (True, True): "Вы - холерик",
         (False, False): "Вы - флегматик", (False, True): "Вы - меланхолик"}
EXTRAVERT_ABOVE, UNSTABLE_FROM = 11, 15

# Rows of each result text: the portraits, the neuroticism explanation and
# the lie-scale note; each type's portrait with the last of its keywords.
EXTRAVERSION_BODY_ROWS = {"Интраверсия значительная": 9, "Интраверсия умеренная": 9,
                          "Экстраверсия умеренная": 10, "Экстраверсия значительная": 10}
NEUROTICISM_BODY_ROWS, LIE_BODY_ROWS = 10, 6
TYPE_BODIES = {"Вы - сангвиник": (28, "-инициативный"), "Вы - холерик": (22, "-импульсивный"),
               "Вы - флегматик": (24, "-спокойный"), "Вы - меланхолик": (21, "-необщительный")}


def _band(bands, score):
    return next(heading for top, heading in bands if score <= top)


def expected_headings(answers):
    """The headings the four result windows must show for these answers."""
    s = scores(answers)
    e, n = s["E"], s["N"]
    return {"E": _band(EXTRAVERSION_BANDS, e), "N": _band(NEUROTICISM_BANDS, n),
            "L": str(s["L"]), "type": TYPES[(e > EXTRAVERT_ABOVE, n >= UNSTABLE_FROM)],
            "scores": s}


# Answer patterns by name: answers(n) is True for "Да" on item n.
PATTERNS = {
    "all-yes": lambda n: True,
    "all-no": lambda n: False,
    "alternating": lambda n: n % 2 == 1,
    "yes-to-neuroticism-only": lambda n: scale_of(n) == "N",
    "sociable-and-calm": lambda n: (scale_of(n) == "E" and n not in EXTRAVERSION_KEYED_NO)
    or (scale_of(n) == "L" and n in LIE_KEYED_YES),
    # Scores 11 and 15, the two borders of the type table, and a lie score of 0.
    "borders-and-no-frankness": lambda n: {"E": n <= 19, "N": n <= 40,
                                           "L": n not in LIE_KEYED_YES}[scale_of(n)],
}

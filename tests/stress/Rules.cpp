// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The rules in the order they are checked, and the question screen as it
// stood before an event.

#include "Rules.h"

#include "Scene.h"
#include "WatchedRun.h"

#include "Unit2.h"

#include <QRadioButton>

namespace {

// `Name` is more than a label: it becomes `TBroken::Check`, and CutDown keeps a shorter session
// only if it fails under the same name. Two rules sharing a name would be taken for one.
struct TRule {
    const char *Name;
    TVerdict (*Check)(TScene &);
};

// In this order: a later rule may rely on an earlier one holding.
constexpr TRule Rules[] = {
    {"a click after a hand-over, before the mouse is quiet, falls on nothing",
     HeldClickDoesNothing},
    {"nothing is shown after the end", NothingShownAfterEnd},
    {"one window at a time", OneWindowAtATime},
    {"the questions are shown once", QuestionsShownOnce},
    {"the test cannot be left for the intro", NoWayBackToTheIntro},
    {"the test follows the answers given", FollowsTheAnswers},
    {"the item on view is one of the sixty", ItemIsOneOfTheSixty},
    {"«Далее >>» is enabled exactly when an answer is chosen", NextEnabledWithAnAnswer},
    {"the caption names the item on view", CaptionNamesTheItem},
    {"the labels show the item on view", LabelsShowTheItem},
    {"results come after the sixtieth answer", ResultsAfterTheLastAnswer},
    {"a result has a heading and a body", ResultHasHeadingAndBody},
    {"a result reads the same on every show", ResultReadsTheSame},
};

} // namespace

// Has to be taken before Apply, which may change all of this. `Held` keeps its default here; Play
// fills it in afterwards from the clock.
TBefore Snapshot(TWatchedRun &run)
{
    TBefore before;
    before.QuestionShows = run.Watch.Shows["TForm2"];
    before.Visible = VisibleForms();
    before.Ended = run.Ended;
    // With the form hidden, `Asking` stays false and `Answer` stays -1, so FollowsTheAnswers
    // counts nothing.
    if (!Form2->isVisible())
        return before;
    before.Asking = true;
    before.QuestionNo = TestState.QuestionNo;
    if (Control<QRadioButton>("TForm2", "RadioButton1")->isChecked())
        before.Answer = 1;
    else if (Control<QRadioButton>("TForm2", "RadioButton2")->isChecked())
        before.Answer = 0;
    return before;
}

std::optional<TBroken> CheckRules(TWatchedRun &run, const TBefore &before, int *answers)
{
    TScene scene{run, before, answers, VisibleForms()};
    // The end is recorded once, before any rule runs, so that the rules can tell a form closed by
    // the end from one closed by an answer. `before.Ended` still holds the old value, which marks
    // the event that brought the end.
    if (!run.Ended && Application->Terminated()) {
        run.Ended = true;
        run.VisibleAtEnd = scene.Visible;
    }
    // Stops at the first broken rule, so the later ones neither run nor update the run.
    for (const TRule &rule : Rules)
        if (TVerdict problem = rule.Check(scene))
            return TBroken{QString::fromUtf8(rule.Name), *problem};
    return std::nullopt;
}

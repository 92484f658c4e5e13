// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The rules of the question screen and the scores its answers earn.

#include "Scene.h"

#include "WatchedRun.h"

#include "Facts.h"
#include "Unit2.h"

#include <QPushButton>
#include <QRadioButton>

#include <array>

// Follows the test from the outside: which answer was chosen when an item
// went by, and so which scores the answers given must have earned.
TVerdict FollowsTheAnswers(TScene &scene)
{
    TWatchedRun &run = scene.Run;
    const TBefore &before = scene.Before;
    // A rise in the show count since Snapshot means this event opened the questions. The expected
    // tally then starts again from zero, and the test has to stand at item 1. This is looked at
    // before `Asking`, so no answer is counted on an event that shows the form.
    if (run.Watch.Shows["TForm2"] > before.QuestionShows) {
        run.Expected = {};
        if (TestState.QuestionNo != 1)
            return QStringLiteral("the questions came up at item %1").arg(TestState.QuestionNo);
    } else if (before.Asking) {
        int answered = 0;
        // While the form stays up, the item number tells whether an answer went by: 7 to 8 gives
        // 1, and staying at 7 gives 0. The last item has no successor to move to, so there the
        // form going away counts as the answer, unless the run has ended, which also takes the
        // form away.
        if (Form2->isVisible())
            answered = TestState.QuestionNo - before.QuestionNo;
        else if (!run.Ended)
            answered = 1;
        if (answered < 0 || answered > 1)
            return QStringLiteral("one event moved from item %1 to item %2")
                .arg(before.QuestionNo)
                .arg(TestState.QuestionNo);
        if (answered == 1) {
            // The choice comes from the snapshot, because by now the buttons belong to the next
            // item.
            if (before.Answer < 0)
                return QStringLiteral("item %1 went by with no answer chosen")
                    .arg(before.QuestionNo);
            if (!Form2->isVisible()) {
                if (before.QuestionNo != ItemCount)
                    return QStringLiteral("the questions closed at item %1").arg(before.QuestionNo);
                run.Completed = true;
            }
            const TItemFacts &item = Facts().Item(before.QuestionNo);
            // An answer scores when it agrees with the key, whichever way the item is keyed: «Нет»
            // (0) on an item not keyed yes compares false with false and earns a point, while «Да»
            // on it earns none.
            if ((before.Answer == 1) == item.KeyedYes)
                ++run.Expected[std::size_t(item.Scale)];
            // Null when the session is played without a record, as CutDown does.
            if (scene.Answers)
                ++*scene.Answers;
        }
    }
    if (run.Watch.Shows["TForm2"] == 0)
        return std::nullopt;
    // The order E, N, L has to match the indexes that `Item.Scale` gives into `Expected`.
    const std::array<int, 3> scores = {TestState.ScoreE, TestState.ScoreN, TestState.ScoreL};
    if (scores != run.Expected)
        return QStringLiteral("scores E %1, N %2, L %3 where the answers earn %4, %5, %6")
            .arg(scores[0])
            .arg(scores[1])
            .arg(scores[2])
            .arg(run.Expected[0])
            .arg(run.Expected[1])
            .arg(run.Expected[2]);
    return std::nullopt;
}

// The rules of the question screen hold while it is on screen.
TVerdict ItemIsOneOfTheSixty(TScene &)
{
    const int no = TestState.QuestionNo;
    if (Form2->isVisible() && (no < 1 || no > ItemCount))
        return QString::number(no);
    return std::nullopt;
}

// With neither button checked the sum is 0 and with both it is 2; in both cases the button has to
// be disabled.
TVerdict NextEnabledWithAnAnswer(TScene &)
{
    if (!Form2->isVisible())
        return std::nullopt;
    const bool yes = Control<QRadioButton>("TForm2", "RadioButton1")->isChecked();
    const bool nay = Control<QRadioButton>("TForm2", "RadioButton2")->isChecked();
    const bool next = Control<QPushButton>("TForm2", "Button1")->isEnabled();
    if (next != (int(yes) + int(nay) == 1))
        return QStringLiteral("item %1: Да %2, Нет %3, «Далее >>» %4")
            .arg(TestState.QuestionNo)
            .arg(yes ? "checked" : "unchecked", nay ? "checked" : "unchecked",
                 next ? "enabled" : "disabled");
    return std::nullopt;
}

TVerdict CaptionNamesTheItem(TScene &)
{
    const int no = TestState.QuestionNo;
    const QString caption = QStringLiteral("Вопрос #") + QString::number(no);
    if (Form2->isVisible() && Form2->windowTitle() != caption)
        return QStringLiteral("«%1» on item %2").arg(Form2->windowTitle()).arg(no);
    return std::nullopt;
}

// Indexes `Items` with the item number unchecked, so it has to stay after ItemIsOneOfTheSixty in
// the table: CheckRules stops at the first broken rule, and a number out of range never gets here.
TVerdict LabelsShowTheItem(TScene &)
{
    if (!Form2->isVisible())
        return std::nullopt;
    const int no = TestState.QuestionNo;
    const QString line1 = Control<QLabel>("TForm2", "Label1")->text();
    const QString line2 = Control<QLabel>("TForm2", "Label2")->text();
    if (line1 != QString::fromUtf8(Items[no].Line1) || line2 != QString::fromUtf8(Items[no].Line2))
        return QStringLiteral("item %1 shows «%2» / «%3»").arg(no).arg(line1, line2);
    return std::nullopt;
}

#include "Rules.h"

#include "WatchedRun.h"

#include "ItemBank.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace {

const QStringList ResultForms = {"TForm4", "TForm5", "TForm6", "TForm7"};

// What a rule looks at: the run, the question screen just before the event,
// and the windows on screen now.
struct TScene {
    TWatchedRun &Run;
    const TBefore &Before;
    int *Answers;
    QStringList Visible;
};

using TVerdict = std::optional<QString>; // what is wrong, if anything

// What a result window shows: its heading, its body and, on the lie-scale
// result, the number beside the note.
QString ResultContent(const QString &form)
{
    QString content = Control<QLabel>(form, "Label1")->text() + "\n" +
                      Control<QPlainTextEdit>(form, "Memo1")->toPlainText();
    if (auto *field = Control<QLineEdit>(form, "Edit1"))
        content += "\n" + field->text();
    return content;
}

int ScaleItemsBefore(TScale scale, int questionNo)
{
    int count = 0;
    for (int no = 1; no < questionNo; ++no)
        count += Items[no].Scale == scale;
    return count;
}

TVerdict NothingShownAfterEnd(TScene &scene)
{
    const TWatchedRun &run = scene.Run;
    if (!run.Watch.ShownAfterEnd.isEmpty())
        return run.Watch.ShownAfterEnd + " was shown after the end was asked for";
    if (run.Ended)
        for (const QString &form : scene.Visible)
            if (!run.VisibleAtEnd.contains(form))
                return form + " came up after the end";
    return std::nullopt;
}

// Once the end is asked the last window may be gone already.
TVerdict OneWindowAtATime(TScene &scene)
{
    const QStringList &visible = scene.Visible;
    if (scene.Run.Ended ? visible.size() > 1 : visible.size() != 1)
        return "on screen: " + (visible.isEmpty() ? "none" : visible.join(", "));
    return std::nullopt;
}

TVerdict QuestionsShownOnce(TScene &scene)
{
    if (scene.Run.Watch.Shows["TForm2"] > 1)
        return QStringLiteral("TForm2 was shown again");
    return std::nullopt;
}

TVerdict NoWayBackToTheIntro(TScene &scene)
{
    if (scene.Run.Watch.Shows["TForm2"] > 0 && (Form1->isVisible() || Form3->isVisible()) &&
        !scene.Run.Ended)
        return scene.Visible.join(", ") + " is showing after the test began";
    return std::nullopt;
}

// Follows the test from the outside: which answer was chosen when an item
// went by, and so which scores the answers given must have earned.
TVerdict FollowsTheAnswers(TScene &scene)
{
    TWatchedRun &run = scene.Run;
    const TBefore &before = scene.Before;
    if (run.Watch.Shows["TForm2"] > before.QuestionShows) {
        run.Expected = {};
        if (TestState.QuestionNo != 1)
            return QStringLiteral("the questions came up at item %1").arg(TestState.QuestionNo);
    } else if (before.Asking) {
        int answered = 0;
        if (Form2->isVisible())
            answered = TestState.QuestionNo - before.QuestionNo;
        else if (!run.Ended)
            answered = 1;
        if (answered < 0 || answered > 1)
            return QStringLiteral("one event moved from item %1 to item %2")
                .arg(before.QuestionNo)
                .arg(TestState.QuestionNo);
        if (answered == 1) {
            if (before.Answer < 0)
                return QStringLiteral("item %1 went by with no answer chosen")
                    .arg(before.QuestionNo);
            if (!Form2->isVisible()) {
                if (before.QuestionNo != ItemCount)
                    return QStringLiteral("the questions closed at item %1").arg(before.QuestionNo);
                run.Completed = true;
            }
            const TItem &item = Items[before.QuestionNo];
            if ((before.Answer == 1) == item.KeyedYes)
                ++run.Expected[std::size_t(item.Scale)];
            if (scene.Answers)
                ++*scene.Answers;
        }
    }
    if (run.Watch.Shows["TForm2"] == 0)
        return std::nullopt;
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

TVerdict ScoresFitTheItemsAnswered(TScene &)
{
    if (!Form2->isVisible())
        return std::nullopt;
    const int no = TestState.QuestionNo;
    const int answered = no - 1;
    if (TestState.ScoreE + TestState.ScoreN + TestState.ScoreL > answered ||
        TestState.ScoreE > ScaleItemsBefore(scExtraversion, no) ||
        TestState.ScoreN > ScaleItemsBefore(scNeuroticism, no) ||
        TestState.ScoreL > ScaleItemsBefore(scLie, no))
        return QStringLiteral("E %1, N %2, L %3 after %4 items")
            .arg(TestState.ScoreE)
            .arg(TestState.ScoreN)
            .arg(TestState.ScoreL)
            .arg(answered);
    return std::nullopt;
}

TVerdict ResultsAfterTheLastAnswer(TScene &scene)
{
    for (const QString &form : ResultForms)
        if (FormNamed(form)->isVisible() && !scene.Run.Completed)
            return QStringLiteral("%1 is showing at item %2").arg(form).arg(TestState.QuestionNo);
    return std::nullopt;
}

TVerdict ResultHasHeadingAndBody(TScene &)
{
    for (const QString &form : ResultForms)
        if (FormNamed(form)->isVisible() &&
            (Control<QLabel>(form, "Label1")->text().isEmpty() ||
             Control<QPlainTextEdit>(form, "Memo1")->toPlainText().isEmpty()))
            return form + " shows: " + ResultContent(form);
    return std::nullopt;
}

TVerdict ResultReadsTheSame(TScene &scene)
{
    for (const QString &form : ResultForms) {
        if (!FormNamed(form)->isVisible())
            continue;
        const QString content = ResultContent(form);
        auto [first, isFirst] = scene.Run.FirstContent.try_emplace(form, content);
        if (!isFirst && first->second != content)
            return QStringLiteral("%1 first showed\n%2\nand now shows\n%3")
                .arg(form, first->second, content);
    }
    return std::nullopt;
}

// A click within the double-click interval after a click that handed over
// is dropped: it may have been aimed at the window before.
TVerdict HeldClickDoesNothing(TScene &scene)
{
    const TBefore &before = scene.Before;
    if (!before.Held)
        return std::nullopt;
    const TBefore after = Snapshot(scene.Run);
    if (scene.Visible != before.Visible || scene.Run.Ended != before.Ended ||
        after.QuestionNo != before.QuestionNo || after.Answer != before.Answer)
        return QStringLiteral("before: %1, item %2, answer %3; now: %4, item %5, answer %6%7")
            .arg(before.Visible.join(", "))
            .arg(before.QuestionNo)
            .arg(before.Answer)
            .arg(scene.Visible.join(", "))
            .arg(after.QuestionNo)
            .arg(after.Answer)
            .arg(scene.Run.Ended != before.Ended ? ", and the end asked for" : "");
    return std::nullopt;
}

struct TRule {
    const char *Name;
    TVerdict (*Check)(TScene &);
};

// In this order: a later rule may rely on an earlier one holding.
constexpr TRule Rules[] = {
    {"a click just after a hand-over falls on nothing", HeldClickDoesNothing},
    {"nothing is shown after the end", NothingShownAfterEnd},
    {"one window at a time", OneWindowAtATime},
    {"the questions are shown once", QuestionsShownOnce},
    {"the test cannot be left for the intro", NoWayBackToTheIntro},
    {"the test follows the answers given", FollowsTheAnswers},
    {"the item on view is one of the sixty", ItemIsOneOfTheSixty},
    {"«Далее >>» is enabled exactly when an answer is chosen", NextEnabledWithAnAnswer},
    {"the caption names the item on view", CaptionNamesTheItem},
    {"the labels show the item on view", LabelsShowTheItem},
    {"the scores fit the items answered", ScoresFitTheItemsAnswered},
    {"results come after the sixtieth answer", ResultsAfterTheLastAnswer},
    {"a result has a heading and a body", ResultHasHeadingAndBody},
    {"a result reads the same on every show", ResultReadsTheSame},
};

} // namespace

TBefore Snapshot(TWatchedRun &run)
{
    TBefore before;
    before.QuestionShows = run.Watch.Shows["TForm2"];
    before.Visible = VisibleForms();
    before.Ended = run.Ended;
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
    if (!run.Ended && Application->Terminated()) {
        run.Ended = true;
        run.VisibleAtEnd = scene.Visible;
    }
    for (const TRule &rule : Rules)
        if (TVerdict problem = rule.Check(scene))
            return TBroken{QString::fromUtf8(rule.Name), *problem};
    return std::nullopt;
}

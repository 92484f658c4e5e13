// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The rules of the four result windows.

#include "Scene.h"

#include "WatchedRun.h"

#include "Unit2.h"

#include <QLineEdit>

namespace {

const QStringList ResultForms = {"TForm4", "TForm5", "TForm6", "TForm7"};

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

} // namespace

// `Completed` is set by FollowsTheAnswers, which runs earlier in the same pass, so a result window
// that opens on the very event of the last answer is already allowed.
TVerdict ResultsAfterTheLastAnswer(TScene &scene)
{
    for (const QString &form : ResultForms)
        if (FormNamed(form)->isVisible() && !scene.Run.Completed)
            return QStringLiteral("%1 is showing at item %2").arg(form).arg(TestState.QuestionNo);
    return std::nullopt;
}

// An empty heading or an empty body is enough to break the rule; the detail then quotes the whole
// content.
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
        // Only the first sight of a form in a run stores its content; later ones leave the stored
        // text alone and are compared with it. This happens after each event while the form is up,
        // so a change without a new show is caught too. The map belongs to the run, so another run
        // may show something else.
        auto [first, isFirst] = scene.Run.FirstContent.try_emplace(form, content);
        if (!isFirst && first->second != content)
            return QStringLiteral("%1 first showed\n%2\nand now shows\n%3")
                .arg(form, first->second, content);
    }
    return std::nullopt;
}

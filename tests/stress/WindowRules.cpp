// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The rules of the windows: which are on screen, and when.

#include "Scene.h"

#include "WatchedRun.h"

#include "Unit1.h"
#include "Unit3.h"

// A click after a hand-over, before the mouse has been quiet for the
// double-click interval, is dropped: it may have been aimed at the window
// before.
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

// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What each rule of Rules.cpp's table looks at, and the rules themselves,
// grouped by what they watch: the windows (WindowRules.cpp), the question
// screen (QuestionRules.cpp) and the results (ResultRules.cpp).

#include "Rules.h"

#include <QStringList>

#include <optional>

class TWatchedRun;

// The run, the question screen just before the event, and the windows on
// screen now.
struct TScene {
    TWatchedRun &Run;
    const TBefore &Before;
    int *Answers;
    QStringList Visible;
};

using TVerdict = std::optional<QString>; // what is wrong, if anything

TVerdict HeldClickDoesNothing(TScene &scene);
TVerdict NothingShownAfterEnd(TScene &scene);
TVerdict OneWindowAtATime(TScene &scene);
TVerdict QuestionsShownOnce(TScene &scene);
TVerdict NoWayBackToTheIntro(TScene &scene);

TVerdict FollowsTheAnswers(TScene &scene);
TVerdict ItemIsOneOfTheSixty(TScene &scene);
TVerdict NextEnabledWithAnAnswer(TScene &scene);
TVerdict CaptionNamesTheItem(TScene &scene);
TVerdict LabelsShowTheItem(TScene &scene);

TVerdict ResultsAfterTheLastAnswer(TScene &scene);
TVerdict ResultHasHeadingAndBody(TScene &scene);
TVerdict ResultReadsTheSame(TScene &scene);

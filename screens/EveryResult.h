#pragma once

#include "Interpretation.h"

#include <QStringList>

// Everything a result screen can show in a run, whatever the scores: the
// title of every verdict from `first` to `last` and every row of its text.
// The run's one face is chosen to fit them all.
struct TEveryResult {
    QStringList Titles;
    QStringList Rows;
};

template <class TVerdict>
TEveryResult EveryResult(TResultText (*result)(TVerdict), TVerdict first, TVerdict last)
{
    TEveryResult every;
    for (int verdict = first; verdict <= last; ++verdict) {
        const TResultText text = result(TVerdict(verdict));
        every.Titles << QString::fromStdString(text.Title);
        for (const std::string &line : text.Lines)
            every.Rows << QString::fromStdString(line);
    }
    // Verdicts of one side of a scale share a text: each row is measured once.
    every.Rows.removeDuplicates();
    return every;
}

// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Interpretation.h"
#include "toolkit/Fonts.h"

// Everything a result screen can show in a run, whatever the scores: the
// title of every verdict from `first` to `last` in its label, and every row
// of their texts in its text box.
template <class TVerdict>
TTextsToShow EveryResult(const QWidget *label, const QWidget *memo, TResultText (*result)(TVerdict),
                         TVerdict first, TVerdict last)
{
    QStringList titles, rows;
    for (int verdict = first; verdict <= last; ++verdict) {
        const TResultText text = result(TVerdict(verdict));
        titles << QString::fromStdString(text.Title);
        for (const std::string &line : text.Lines)
            rows << QString::fromStdString(line);
    }
    // Verdicts of one side of a scale share a text: each row is measured once.
    rows.removeDuplicates();
    return {{label, titles}, {memo, rows}};
}

// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Controls.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStringList>
#include <QtMath>

void SetCaption(QLabel *label, const QString &caption)
{
    label->setText(caption);
    // Plain font metrics: adjustSize() would lay the text out only to measure
    // it, and the paint that follows lays it out again. The advance is taken
    // unrounded and rounded up: at a scale factor it is rarely a whole number
    // of pixels, and rounded down it would cut the last letter's last column.
    label->resize(qCeil(QFontMetricsF(label->font()).horizontalAdvance(caption)),
                  QFontMetrics(label->font()).height());
}

void FillMemo(QPlainTextEdit *memo, const std::vector<std::string> &lines)
{
    QStringList rows;
    rows.reserve(qsizetype(lines.size()));
    for (const std::string &line : lines)
        rows << QString::fromStdString(line);
    memo->setPlainText(rows.join('\n'));
}

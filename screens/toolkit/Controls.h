// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;

// A label keeps its left edge and takes the width of its text on one line;
// an empty text blanks it.
void SetCaption(QLabel *label, const QString &caption);

// Empties the text box, then writes the lines one row each, with no line
// break after the last.
void FillMemo(QPlainTextEdit *memo, const std::vector<std::string> &lines);

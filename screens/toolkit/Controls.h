#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <vector>

class QLabel;
class QPlainTextEdit;

inline QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A label keeps its left edge and takes the width of its text on one line;
// an empty text blanks it.
void SetCaption(QLabel *label, const QString &caption);

// Empties the text box, then writes the lines one row each, with no line
// break after the last.
void FillMemo(QPlainTextEdit *memo, const std::vector<std::string> &lines);

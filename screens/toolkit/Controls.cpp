#include "Controls.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QStringList>

void SetCaption(QLabel *label, const QString &caption)
{
    label->setText(caption);
    label->adjustSize();
}

void FillMemo(QPlainTextEdit *memo, const std::vector<std::string> &lines)
{
    QStringList rows;
    rows.reserve(qsizetype(lines.size()));
    for (const std::string &line : lines)
        rows << FromUtf8(line);
    memo->setPlainText(rows.join('\n'));
}

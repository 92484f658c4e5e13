#include "Controls.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStringList>

void SetCaption(QLabel *label, const QString &caption)
{
    label->setText(caption);
    // Plain font metrics: adjustSize() would lay the text out only to measure
    // it, and the paint that follows lays it out again.
    const QFontMetrics metrics(label->font());
    label->resize(metrics.horizontalAdvance(caption), metrics.height());
}

void FillMemo(QPlainTextEdit *memo, const std::vector<std::string> &lines)
{
    QStringList rows;
    rows.reserve(qsizetype(lines.size()));
    for (const std::string &line : lines)
        rows << QString::fromStdString(line);
    memo->setPlainText(rows.join('\n'));
}

// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Facts.h"
#include "Run.h"

#include <QRegularExpression>

using THeights = QMap<QString, int>; // control name to character height in pixels

// The introduction is broken by hand to a fixed form; the windows' fixed
// captions and sizes are what people and the desktop tests find them by, and
// their fonts the whole-pixel heights the designs give.
class TestStoredTexts : public QObject {
    Q_OBJECT

private slots:
    void init() { Run = std::make_unique<TRun>(); }
    void cleanup() { Run.reset(); }
    void introduction();
    void windows_data();
    void windows();
    void fontHeights_data();
    void fontHeights();
    void version();

private:
    std::unique_ptr<TRun> Run;
};

// The introduction's form as it is stated, line by line.
void TestStoredTexts::introduction()
{
    const TIntroductionFacts &form = Facts().Introduction;
    const QStringList lines = MemoLines("TForm1");
    QCOMPARE(lines.size(), form.Lines);
    QVERIFY(lines.first().startsWith(form.Begins));

    for (int no = 1; no <= lines.size(); ++no) {
        const QString &line = lines.at(no - 1);
        const QString where = QStringLiteral("line %1: \"%2\"").arg(no).arg(line);
        QVERIFY2(line.startsWith("  ") == form.ParagraphStarts.contains(no), qPrintable(where));
        QVERIFY2(!line.startsWith("   "), qPrintable(where));
        QVERIFY2(line.endsWith('-') == form.SplitLines.contains(no), qPrintable(where));
        QVERIFY2(line.endsWith(' ') == form.TrailingSpaceLines.contains(no), qPrintable(where));
        QVERIFY2(!line.endsWith("  "), qPrintable(where));
        if (no == form.LongestLine)
            QCOMPARE(line.size(), form.Longest);
        else if (no == form.ShortestLine)
            QCOMPARE(line.size(), form.Shortest);
        else
            QVERIFY2(line.size() >= form.OthersFrom && line.size() <= form.OthersTo,
                     qPrintable(where));
    }

    const QString text = lines.join('\n');
    QCOMPARE(text.count(QChar(0x2013)), form.EnDashes);
    for (const QString &quoted : form.Quoted)
        QVERIFY2(text.contains('"' + quoted + '"'), qPrintable(quoted));
    static const QRegularExpression number("\\d+");
    QStringList numbers;
    for (const QRegularExpressionMatch &match : number.globalMatch(text))
        numbers << match.captured();
    QCOMPARE(numbers, form.Numbers);
}

void TestStoredTexts::windows_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("caption");
    for (const TWindowFacts &window : Facts().Windows)
        QTest::newRow(qPrintable(window.Form)) << window.Form << window.Size << window.Caption;
}

// Fixed client areas the user cannot resize, the stored captions, and the
// program's title as every window's icon name, for task bars that show that.
void TestStoredTexts::windows()
{
    QFETCH(QString, form);
    QFETCH(QSize, size);
    QWidget *window = FormNamed(form);
    QCOMPARE(window->size(), size);
    QCOMPARE(window->minimumSize(), size);
    QCOMPARE(window->maximumSize(), size);
    QTEST(window->windowTitle(), "caption");
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                       Qt::WindowContextHelpButtonHint)));
    window->show();
    QCOMPARE(window->windowIconText(), Facts().ApplicationTitle);
}

void TestStoredTexts::fontHeights_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<THeights>("heights"); // the window's own and each control's, in pixels

    QTest::newRow("intro") << "TForm1"
                           << THeights{{"TForm1", 11},  {"Button1", 13}, {"Button2", 13},
                                       {"Button3", 13}, {"Memo1", 11},   {"Label1", 13}};
    QTest::newRow("questions") << "TForm2" << THeights{{"TForm2", 11},       {"Label1", 11},
                                                       {"Label2", 11},       {"RadioButton1", 13},
                                                       {"RadioButton2", 13}, {"Button1", 13}};
    QTest::newRow("about") << "TForm3"
                           << THeights{{"TForm3", 11},  {"Label8", 16},  {"Label9", 16},
                                       {"Label11", 11}, {"Label12", 11}, {"Label13", 11},
                                       {"Label14", 11}, {"Label1", 45},  {"Button1", 13}};
    QTest::newRow("extraversion")
        << "TForm4" << THeights{{"TForm4", 11}, {"Label1", 13}, {"Memo1", 11}, {"Button1", 13}};
    for (const char *form : {"TForm5", "TForm7"})
        QTest::newRow(form) << QString(form)
                            << THeights{{form, 11},
                                        {"Label1", 13},
                                        {"Memo1", 11},
                                        {"Button1", 13},
                                        {"Button2", 13}};
    QTest::newRow("lie scale") << "TForm6"
                               << THeights{{"TForm6", 11}, {"Label1", 13},  {"Edit1", 11},
                                           {"Memo1", 11},  {"Button1", 13}, {"Button2", 13}};
}

// Each design gives its fonts in points at 96 pixels per inch; what shows is
// the whole-pixel height they come to there, on every control of the window.
void TestStoredTexts::fontHeights()
{
    QFETCH(QString, form);
    QFETCH(THeights, heights);
    QWidget *window = FormNamed(form);
    QList<QWidget *> controls = {window};
    for (QWidget *child : window->findChildren<QWidget *>())
        if (!child->objectName().isEmpty() && !child->objectName().startsWith("qt_"))
            controls << child;
    QStringList seen;
    for (QWidget *control : controls) {
        const QString name = control->objectName();
        QVERIFY2(heights.contains(name), qPrintable(name + " has no height here"));
        QVERIFY2(
            control->font().pixelSize() == heights[name],
            qPrintable(QStringLiteral("%1: %2 px").arg(name).arg(control->font().pixelSize())));
        seen << name;
    }
    QCOMPARE(seen.size(), heights.size());
}

// The About box's version line is stored in its design; the version itself is
// written once, in the build, and the two must agree.
void TestStoredTexts::version()
{
    QCOMPARE(Control<QLabel>("TForm3", "Label11")->text(),
             QStringLiteral("Версия ") + QStringLiteral(TEMPERAMENT_VERSION));
}

QTEST_MAIN(TestStoredTexts)
#include "tst_storedtexts.moc"

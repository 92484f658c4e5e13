#include "Expected.h"
#include "Run.h"

#include <QRegularExpression>
#include <QSet>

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

void TestStoredTexts::introduction()
{
    const QStringList lines = MemoLines("TForm1");
    QCOMPARE(lines.size(), 31);
    QVERIFY(lines.first().startsWith("  Цель методики: выявить особенности"));

    const QSet<int> paragraphs = {1, 3, 13, 17, 25, 29};
    const QSet<int> splits = {1, 6, 7, 13, 17, 18, 20};
    const QSet<int> trailingSpace = {3, 4, 5, 8, 11, 15, 19};
    for (int no = 1; no <= lines.size(); ++no) {
        const QString &line = lines.at(no - 1);
        const QString where = QStringLiteral("line %1: \"%2\"").arg(no).arg(line);
        QVERIFY2(line.startsWith("  ") == paragraphs.contains(no), qPrintable(where));
        QVERIFY2(!line.startsWith("   "), qPrintable(where));
        QVERIFY2(line.endsWith('-') == splits.contains(no), qPrintable(where));
        QVERIFY2(line.endsWith(' ') == trailingSpace.contains(no), qPrintable(where));
        QVERIFY2(!line.endsWith("  "), qPrintable(where));
        if (no == 26)
            QCOMPARE(line.size(), 51);
        else if (no == 2)
            QCOMPARE(line.size(), 15);
        else
            QVERIFY2(line.size() >= 17 && line.size() <= 49, qPrintable(where));
    }

    const QString text = lines.join('\n');
    QCOMPARE(text.count(QChar(0x2013)), 5);
    for (const char *quoted : {"\"Да\"", "\"Нет\"", "\"шкала лжи\""})
        QVERIFY2(text.contains(QString::fromUtf8(quoted)), quoted);
    static const QRegularExpression number("\\d+");
    QStringList numbers;
    for (const QRegularExpressionMatch &match : number.globalMatch(text))
        numbers << match.captured();
    QCOMPARE(numbers, (QStringList{"60", "24", "24", "12"}));
    // The introduction speaks to the adult reading it; only the questions say "ты".
    static const QRegularExpression familiar("(?<!\\w)(ты|тебя|тебе|твой)(?!\\w)",
                                             QRegularExpression::UseUnicodePropertiesOption |
                                                 QRegularExpression::CaseInsensitiveOption);
    const QString words = QString(text).replace("-\n", "");
    QVERIFY2(!familiar.match(words).hasMatch(), qPrintable(familiar.match(words).captured()));
}

void TestStoredTexts::windows_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("caption");
    QTest::newRow("intro") << "TForm1" << QSize(352, 257) << ApplicationTitle;
    QTest::newRow("questions") << "TForm2" << QSize(352, 145) << "";
    QTest::newRow("about") << "TForm3" << QSize(324, 177) << "О программе";
    QTest::newRow("extraversion") << "TForm4" << QSize(352, 225)
                                  << "Результат по шкале экстраверсии/интраверсии";
    QTest::newRow("stability") << "TForm5" << QSize(352, 225) << "Результат по шкале нейротизма";
    QTest::newRow("lie scale") << "TForm6" << QSize(352, 225)
                               << "Результат по шкале социальной желательности";
    QTest::newRow("type") << "TForm7" << QSize(352, 225) << "Результат диагностики темперамента";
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
    QCOMPARE(window->windowIconText(), ApplicationTitle);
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

#include "ItemBank.h"

#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QTest>

namespace {

// The key, written out independently of the table under test.
const QSet<int> KeyedNo = {6, 8, 16, 24, 28, 33, 36, 44, 51, 55, 59};
const QSet<int> TwoLine = {2,  3,  6,  10, 11, 14, 15, 17, 18, 19, 21, 22, 24, 28,
                           30, 33, 34, 41, 42, 45, 51, 53, 56, 57, 58, 59, 60};

TScale ExpectedScale(int no)
{
    if (no % 4 == 0 && no <= 48)
        return scLie;
    const int nonLieBefore = (no - 1) - std::min(no - 1, 48) / 4;
    return nonLieBefore % 2 == 0 ? scExtraversion : scNeuroticism;
}

} // namespace

class TestItemBank : public QObject {
    Q_OBJECT

private slots:
    void item_data();
    void item();
    void countsByScaleAndKey();
};

void TestItemBank::item_data()
{
    QTest::addColumn<int>("no");
    for (int no = 1; no <= ItemCount; ++no)
        QTest::addRow("item %d", no) << no;
}

// Every form rule a question's text must keep, and its place in the key.
void TestItemBank::item()
{
    QFETCH(int, no);
    const TItem &item = Items[no];
    const QString line1 = QString::fromUtf8(item.Line1);
    const QString line2 = QString::fromUtf8(item.Line2);
    const QString whole = line2.isEmpty()       ? line1
                          : line1.endsWith('-') ? line1 + line2
                                                : line1 + ' ' + line2;

    QCOMPARE(item.Scale, ExpectedScale(no));
    QCOMPARE(item.KeyedYes, !KeyedNo.contains(no));
    QCOMPARE(!line2.isEmpty(), TwoLine.contains(no));

    QVERIFY(!line1.isEmpty());
    if (line2.isEmpty()) {
        QVERIFY2(line1.size() >= 14 && line1.size() <= 53, qPrintable(line1));
    } else {
        QVERIFY2(whole.size() > 53, "a question that fits one line must not be broken");
        QVERIFY2(line1.size() >= 41 && line1.size() <= 53, qPrintable(line1));
        QVERIFY2(line2.size() >= 6 && line2.size() <= 50, qPrintable(line2));
        QVERIFY2(line2.at(0).isLower(), qPrintable(line2));
        // Only item 3 breaks inside a hyphenated word.
        QCOMPARE(line1.endsWith('-'), no == 3);
    }
    QVERIFY2(line1.at(0).isUpper(), qPrintable(line1));
    for (const QString &line : {line1, line2})
        QVERIFY2(line == line.trimmed() && !line.contains("  "), qPrintable(line));

    static const QRegularExpression allowed(QStringLiteral("^[А-Яа-яЁё ,\\-?()\"]+$"));
    QVERIFY2(allowed.match(whole).hasMatch(), qPrintable(whole));

    if (no == 14) {
        QVERIFY2(whole.contains("? (") && whole.endsWith(')'), qPrintable(whole));
        QVERIFY2(whole.contains("\"Да\"") || whole.contains("\"Нет\""), qPrintable(whole));
    } else {
        QVERIFY2(whole.endsWith('?') && whole.count('?') == 1, qPrintable(whole));
    }

    static const QRegularExpression familiar(
        QStringLiteral("(?<!\\w)(ты|тебя|тебе|тобой|тво(й|я|е|ё|и|его|ему|им|ю|ей|их|ими))(?!\\w)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression polite(
        QStringLiteral("(?<!\\w)(вы|вас|вам|вами|ваш\\w*)(?!\\w)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QVERIFY2(familiar.match(whole).hasMatch(), qPrintable(whole));
    QVERIFY2(!polite.match(whole).hasMatch(), qPrintable(whole));
}

void TestItemBank::countsByScaleAndKey()
{
    int byScale[3] = {};
    int keyedYes = 0;
    int oneLine = 0;
    for (const TItem &item : Items) {
        ++byScale[item.Scale];
        keyedYes += item.KeyedYes;
        oneLine += item.Line2.empty();
        QVERIFY(item.Scale != scNeuroticism || item.KeyedYes);
    }
    QCOMPARE(byScale[scExtraversion], 24);
    QCOMPARE(byScale[scNeuroticism], 24);
    QCOMPARE(byScale[scLie], 12);
    QCOMPARE(keyedYes, 49);
    QCOMPARE(oneLine, 33);

    // The opening question and the two lie-scale examples stand word for word.
    QCOMPARE(QString::fromUtf8(Items[1].Line1),
             QStringLiteral("Любишь ли ты суету и шум вокруг себя?"));
    QCOMPARE(QString::fromUtf8(Items[4].Line1),
             QStringLiteral("Бывает так, что ты раздражен чем-нибудь?"));
    QCOMPARE(QString::fromUtf8(Items[8].Line1),
             QStringLiteral("Ты всегда делаешь так, как тебе говорят?"));
}

QTEST_APPLESS_MAIN(TestItemBank)
#include "tst_itembank.moc"

// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Facts.h"

#include <QRegularExpression>
#include <QString>
#include <QTest>

// Checks the questions built into the program, one by one and then as a whole. item_data adds a
// row for each question number, and item compares that question's scale, key and line count with
// Facts() before checking its wording and line breaks. countsByScaleAndKey then totals the bank
// against literal numbers, which catches a mistake made alike in the bank and in the facts.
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
    // Numbering starts at 1, for Items and Facts().Item alike.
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
    // A hyphen at the break stays and takes no blank: "a-" and "b" join as "a-b", while "a" and
    // "b" become "a b".
    const QString whole = line2.isEmpty()       ? line1
                          : line1.endsWith('-') ? line1 + line2
                                                : line1 + ' ' + line2;

    const TItemFacts &key = Facts().Item(no);
    QCOMPARE(item.Scale, key.Scale);
    QCOMPARE(item.KeyedYes, key.KeyedYes);
    QCOMPARE(line2.isEmpty() ? 1 : 2, key.Lines);

    QVERIFY(!line1.isEmpty());
    if (line2.isEmpty()) {
        QVERIFY2(line1.size() >= 14 && line1.size() <= 53, qPrintable(line1));
    } else {
        // The bounds below would admit 41 + 1 + 6 = 48 characters, which fit one line, so the
        // joined length is checked separately.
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

    // Ё and ё lie outside the ranges А-Я and а-я and are listed by themselves. Digits, Latin
    // letters and full stops are refused.
    static const QRegularExpression allowed(QStringLiteral("^[А-Яа-яЁё ,\\-?()\"]+$"));
    QVERIFY2(allowed.match(whole).hasMatch(), qPrintable(whole));

    if (Facts().QuotedItems.contains(no))
        QCOMPARE(whole, Facts().QuotedItems.value(no));
    // Item 14 alone carries a note in brackets after its question mark, so it cannot end with one.
    if (no == 14) {
        QVERIFY2(whole.contains("? (") && whole.endsWith(')'), qPrintable(whole));
        QVERIFY2(whole.contains("\"Да\"") || whole.contains("\"Нет\""), qPrintable(whole));
    } else {
        QVERIFY2(whole.endsWith('?') && whole.count('?') == 1, qPrintable(whole));
    }

    // Without Unicode properties \w knows no Cyrillic letters, and the "ты" in "мечты" would pass
    // for a word.
    static const QRegularExpression familiar(
        QStringLiteral("(?<!\\w)(ты|тебя|тебе|тобой|тво(й|я|е|ё|и|его|ему|им|ю|ей|их|ими))(?!\\w)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression polite(
        QStringLiteral("(?<!\\w)(вы|вас|вам|вами|ваш\\w*)(?!\\w)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QVERIFY2(familiar.match(whole).hasMatch(), qPrintable(whole));
    QVERIFY2(!polite.match(whole).hasMatch(), qPrintable(whole));
}

// The counts stand here as numbers of their own, so that a slip in the key
// of facts.json shows too.
void TestItemBank::countsByScaleAndKey()
{
    QCOMPARE(ItemCount, Facts().ItemCount);
    // The scale's value is the index, so the three scales must be 0, 1 and 2.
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
    // Neuroticism gives 24 of these, its items all being keyed "Да"; the other two scales share
    // the remaining 25.
    QCOMPARE(keyedYes, 49);
    QCOMPARE(oneLine, 33);
}

QTEST_APPLESS_MAIN(TestItemBank)
#include "tst_itembank.moc"

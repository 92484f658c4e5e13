// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Facts.h"
#include "Texts.h"

#include <QTest>

namespace {

// The body the core gives for a text that facts.json names: the lowest band
// that names it, or the type's portrait without its keywords.
QStringList Body(const QString &text)
{
    // The first match returns, so where several bands share a text, the band listed first supplies
    // it. CheckBand compares the other bands' bodies with that one.
    for (const auto &band : Facts().ExtraversionBands)
        if (band.Text == text)
            return Texts(ExtraversionResult(band.Band).Lines);
    for (const auto &band : Facts().StabilityBands)
        if (band.Text == text)
            return Texts(StabilityResult(band.Band).Lines);
    for (const TTypeFacts &type : Facts().Types) {
        if (type.Text == text) {
            const QStringList lines = Texts(TypeResult(type.Type).Lines);
            // Without the heading, indexOf would give -1, and mid(0, -1) keeps every row. The
            // portrait is cut right only because the heading stands in the body, which typeBodies
            // checks.
            return lines.mid(0, lines.indexOf(Facts().KeywordHeading));
        }
    }
    if (text == "lie note")
        return Texts(LieScaleNote());
    // A name that matches nothing ends the whole run, not one row. qFatal does not come back, so
    // no value is returned after it.
    qFatal("no text \"%s\"", qPrintable(text));
}

// Every band at both of its borders.
template <class TBand> void AddBandRows(const char *scale, const QList<TBandFacts<TBand>> &bands)
{
    QTest::addColumn<int>("score");
    // The enum travels as an int, and CheckBand casts its own result the same way before
    // comparing.
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    for (const TBandFacts<TBand> &band : bands)
        for (int score : {band.From, band.To})
            QTest::addRow("%s=%d", scale, score)
                << score << int(band.Band) << band.Title << band.Text;
}

// The row's score falls in its band, whose title is the band's own and whose
// body is the text it shares with the other band of its side, or with
// every band: the strength of the band shows in the title only.
template <class TBand> void CheckBand(TBand (*classify)(int), TResultText (*result)(TBand))
{
    QFETCH(int, score);
    QFETCH(QString, text);
    const TBand got = classify(score);
    // QTEST leaves the function on a mismatch, so the title and the body are looked at only once
    // the band is known to be right.
    QTEST(int(got), "band");
    const TResultText shown = result(got);
    QTEST(QString::fromStdString(shown.Title), "title");
    QCOMPARE(Texts(shown.Lines), Body(text));
}

} // namespace

// Follows a result from score to band or type, and from there to its title and rows. Qt Test runs
// each slot ending in _data first, then calls its namesake once for each row added. The expected
// values come from Facts(), but the scores and types of types_data stand here as literals.
// typeAgreesWithBothVerdicts has no rows and loops by itself.
class TestInterpretation : public QObject {
    Q_OBJECT

private slots:
    void extraversionBands_data();
    void extraversionBands();
    void stabilityBands_data();
    void stabilityBands();
    void types_data();
    void types();
    void typeAgreesWithBothVerdicts();
    void prose_data();
    void prose();
    void typeBodies_data();
    void typeBodies();
};

void TestInterpretation::extraversionBands_data()
{
    AddBandRows("E", Facts().ExtraversionBands);
}

void TestInterpretation::extraversionBands()
{
    CheckBand(ClassifyExtraversion, ExtraversionResult);
}

void TestInterpretation::stabilityBands_data()
{
    AddBandRows("N", Facts().StabilityBands);
}

void TestInterpretation::stabilityBands()
{
    CheckBand(ClassifyStability, StabilityResult);
}

void TestInterpretation::types_data()
{
    QTest::addColumn<int>("scoreE");
    QTest::addColumn<int>("scoreN");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    // The first four rows stand on either side of both borders: E turns between 11 and 12, N
    // between 14 and 15. The last four are the corners of the 0 to 24 range.
    const struct {
        int e, n;
        TPersonalityType type;
    } rows[] = {
        {11, 14, ptPhlegmatic}, {12, 14, ptSanguine}, {11, 15, ptMelancholic}, {12, 15, ptCholeric},
        {0, 0, ptPhlegmatic},   {24, 0, ptSanguine},  {0, 24, ptMelancholic},  {24, 24, ptCholeric},
    };
    for (const auto &row : rows)
        QTest::addRow("E=%d N=%d", row.e, row.n)
            << row.e << row.n << int(row.type) << Facts().Title(row.type);
}

void TestInterpretation::types()
{
    QFETCH(int, scoreE);
    QFETCH(int, scoreN);
    QFETCH(int, type);
    QCOMPARE(int(ClassifyType(scoreE, scoreN)), type);
    QTEST(QString::fromStdString(TypeResult(TPersonalityType(type)).Title), "title");
}

void TestInterpretation::typeAgreesWithBothVerdicts()
{
    // All 25 × 25 = 625 pairs of scores are tried. ClassifyType gets both scores at once and the
    // band functions one each, so a border moved in one place alone would let the type contradict
    // a band.
    for (int e = 0; e <= 24; ++e) {
        for (int n = 0; n <= 24; ++n) {
            const TPersonalityType type = ClassifyType(e, n);
            const TExtraversionBand eb = ClassifyExtraversion(e);
            const TStabilityBand sb = ClassifyStability(n);
            QCOMPARE(Facts().Type(type).Extravert, Facts().Band(eb).AboveTypeBorder);
            QCOMPARE(Facts().Type(type).Unstable, Facts().Band(sb).AboveTypeBorder);
        }
    }
}

// The hand-broken prose: its rows, its opening words and its indent.
void TestInterpretation::prose_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("begins");
    // Body runs while the rows are being built, so a name it does not know stops the program
    // before any prose is checked.
    for (auto it = Facts().Texts.cbegin(); it != Facts().Texts.cend(); ++it)
        QTest::newRow(qPrintable(it.key())) << Body(it.key()) << it->Lines << it->Begins;
}

void TestInterpretation::prose()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, begins);

    // The count comes before first(), which must not be called on an empty list.
    QTEST(int(lines.size()), "count");
    QVERIFY2(lines.first().startsWith(begins), qPrintable(lines.first()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        // size() counts UTF-16 units, one for a Cyrillic letter, so the limit is 51 letters and
        // not bytes.
        QVERIFY2(line.size() <= 51, qPrintable(line));
        QVERIFY2(!line.contains('\r') && !line.contains('\n') && !line.contains('\t'),
                 qPrintable(line));
        QVERIFY2(!line.endsWith(' '), qPrintable(line));
        // Only a paragraph's first row is indented, by two blanks.
        const bool indented = begins.startsWith("  ") && i == 0;
        // Compared both ways: an indented first row must start with a blank, and any other row
        // must not.
        QCOMPARE(line.startsWith(' '), indented);
        if (indented)
            QVERIFY(!line.startsWith("   "));
        // A hyphen at the end of a row must be a word broken in two: a letter before it, and a
        // next row that goes on in lower case. A dash after a blank fails the letter check. That a
        // next row exists is checked before it is read.
        if (line.endsWith('-')) {
            QVERIFY2(line.at(line.size() - 2).isLetter(), qPrintable(line));
            QVERIFY(i + 1 < lines.size());
            QVERIFY2(lines.at(i + 1).at(0).isLower(), qPrintable(lines.at(i + 1)));
        }
    }
}

void TestInterpretation::typeBodies_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("keywords");
    for (const TTypeFacts &type : Facts().Types)
        QTest::newRow(qPrintable(type.Text)) << int(type.Type) << type.BodyLines << type.Keywords;
}

// Portrait, the heading row, then the keywords, the last keyword ending the body.
void TestInterpretation::typeBodies()
{
    QFETCH(int, type);
    QFETCH(QStringList, keywords);
    const QStringList lines = Texts(TypeResult(TPersonalityType(type)).Lines);
    QTEST(int(lines.size()), "rows");
    // The keywords are found by counting back from the end. With 20 rows and 5 keywords they are
    // rows 15 to 19, counted from 0, and the heading must be row 14.
    QCOMPARE(lines.mid(lines.size() - keywords.size()), keywords);
    QCOMPARE(lines.at(lines.size() - keywords.size() - 1), Facts().KeywordHeading);
    // Body cuts at the first heading it meets, so a second one higher up would shorten the
    // portrait.
    QCOMPARE(lines.count(Facts().KeywordHeading), 1);
}

// This main creates no application object; the checks need only strings and numbers.
QTEST_APPLESS_MAIN(TestInterpretation)
#include "tst_interpretation.moc"

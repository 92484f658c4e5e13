#include "Expected.h"
#include "Texts.h"

#include <QTest>

namespace {

QStringList TypeKeywords(TPersonalityType type)
{
    switch (type) {
    case ptSanguine:
        return {"-общительный", "-открытый",    "-разговорчивый", "-доступный",
                "-живой",       "-беззаботный", "-любящий",       "-инициативный"};
    case ptCholeric:
        return {"-обидчивый",
                "-неспокойный",
                "-агрессивный",
                "-возбудимый",
                "-поддающийся настроению",
                "-импульсивный"};
    case ptPhlegmatic:
        return {"-пассивный",    "-старательный", "-вдумчивый",   "-миролюбивый",
                "-направленный", "-надежный",     "-размеренный", "-спокойный"};
    case ptMelancholic:
        return {"-раздражительный", "-тревожный",  "-неподатливый",
                "-пессимистичный",  "-сдержанный", "-необщительный"};
    }
    return {};
}

} // namespace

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
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("title");
    const struct {
        int score;
        TExtraversionBand band;
    } rows[] = {
        {0, ebStrongIntroversion},    {7, ebStrongIntroversion},    {8, ebModerateIntroversion},
        {11, ebModerateIntroversion}, {12, ebModerateExtraversion}, {18, ebModerateExtraversion},
        {19, ebStrongExtraversion},   {24, ebStrongExtraversion},
    };
    for (const auto &row : rows)
        QTest::addRow("E=%d", row.score) << row.score << int(row.band) << ExpectedTitle(row.band);
}

void TestInterpretation::extraversionBands()
{
    QFETCH(int, score);
    QFETCH(int, band);
    const TExtraversionBand got = ClassifyExtraversion(score);
    QCOMPARE(int(got), band);
    const TResultText result = ExtraversionResult(got);
    QTEST(QString::fromStdString(result.Title), "title");
    // The strength of the band shows in the title only.
    const bool extravert = score >= 12;
    const TResultText portrait =
        ExtraversionResult(extravert ? ebStrongExtraversion : ebStrongIntroversion);
    QCOMPARE(Texts(result.Lines), Texts(portrait.Lines));
    QCOMPARE(result.Lines.size(), extravert ? 10u : 9u);
    QVERIFY(Texts(result.Lines).first().startsWith(extravert ? "  Экстраверсия" : "  Интраверт"));
}

void TestInterpretation::stabilityBands_data()
{
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("title");
    const struct {
        int score;
        TStabilityBand band;
    } rows[] = {
        {0, sbHighStability},        {10, sbHighStability},       {11, sbAverageStability},
        {14, sbAverageStability},    {15, sbHighInstability},     {18, sbHighInstability},
        {19, sbVeryHighInstability}, {24, sbVeryHighInstability},
    };
    for (const auto &row : rows)
        QTest::addRow("N=%d", row.score) << row.score << int(row.band) << ExpectedTitle(row.band);
}

void TestInterpretation::stabilityBands()
{
    QFETCH(int, score);
    QFETCH(int, band);
    const TStabilityBand got = ClassifyStability(score);
    QCOMPARE(int(got), band);
    const TResultText result = StabilityResult(got);
    QTEST(QString::fromStdString(result.Title), "title");
    // One text for every band, of which the title tells the strength.
    QCOMPARE(Texts(result.Lines), Texts(StabilityResult(sbHighStability).Lines));
    QCOMPARE(result.Lines.size(), 10u);
    QVERIFY(Texts(result.Lines).first().startsWith("  Нейротизм"));
}

void TestInterpretation::types_data()
{
    QTest::addColumn<int>("scoreE");
    QTest::addColumn<int>("scoreN");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    const struct {
        int e, n;
        TPersonalityType type;
    } rows[] = {
        {11, 14, ptPhlegmatic}, {12, 14, ptSanguine}, {11, 15, ptMelancholic}, {12, 15, ptCholeric},
        {0, 0, ptPhlegmatic},   {24, 0, ptSanguine},  {0, 24, ptMelancholic},  {24, 24, ptCholeric},
    };
    for (const auto &row : rows)
        QTest::addRow("E=%d N=%d", row.e, row.n)
            << row.e << row.n << int(row.type) << ExpectedTitle(row.type);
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
    for (int e = 0; e <= 24; ++e) {
        for (int n = 0; n <= 24; ++n) {
            const TPersonalityType type = ClassifyType(e, n);
            const TExtraversionBand eb = ClassifyExtraversion(e);
            const TStabilityBand sb = ClassifyStability(n);
            const bool extravert = eb == ebModerateExtraversion || eb == ebStrongExtraversion;
            const bool unstable = sb == sbHighInstability || sb == sbVeryHighInstability;
            QCOMPARE(type == ptSanguine || type == ptCholeric, extravert);
            QCOMPARE(type == ptCholeric || type == ptMelancholic, unstable);
        }
    }
}

// The hand-broken prose: rows, longest row, hyphen splits and opening words.
void TestInterpretation::prose_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("longest");
    QTest::addColumn<int>("splits");
    QTest::addColumn<QString>("begins");

    auto portrait = [](TPersonalityType type) {
        QStringList lines = Texts(TypeResult(type).Lines);
        return lines.mid(0, lines.indexOf("  Краткое описание:"));
    };
    QTest::newRow("introversion") << Texts(ExtraversionResult(ebStrongIntroversion).Lines) << 9
                                  << 49 << 3 << "  Интраверт – спокоен, застенчив";
    QTest::newRow("extraversion") << Texts(ExtraversionResult(ebStrongExtraversion).Lines) << 10
                                  << 49 << 4 << "  Экстраверсия по Айзенку связана";
    QTest::newRow("neuroticism") << Texts(StabilityResult(sbHighStability).Lines) << 10 << 49 << 4
                                 << "  Нейротизм по Айзенку характеризует";
    QTest::newRow("sanguine") << portrait(ptSanguine) << 19 << 51 << 6 << "  Сангвиник –";
    QTest::newRow("choleric") << portrait(ptCholeric) << 15 << 49 << 4
                              << "  Холерик – неуравновешенный, вспыльчивый";
    QTest::newRow("phlegmatic") << portrait(ptPhlegmatic) << 15 << 50 << 8
                                << "  Флегматик – внешне невозмутимый";
    QTest::newRow("melancholic") << portrait(ptMelancholic) << 14 << 49 << 8
                                 << "  Меланхолик – отличается повышенной";
    QTest::newRow("lie note") << Texts(LieScaleNote()) << 6 << 48 << 3
                              << "Показатель в 4 и ниже баллов";
}

void TestInterpretation::prose()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, begins);

    QTEST(int(lines.size()), "count");
    QVERIFY2(lines.first().startsWith(begins), qPrintable(lines.first()));
    int longest = 0;
    int splits = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        longest = std::max(longest, int(line.size()));
        QVERIFY2(line.size() <= 51, qPrintable(line));
        QVERIFY2(!line.contains('\r') && !line.contains('\n') && !line.contains('\t'),
                 qPrintable(line));
        QVERIFY2(!line.endsWith(' '), qPrintable(line));
        // Only a paragraph's first row is indented, by two blanks.
        const bool indented = begins.startsWith("  ") && i == 0;
        QCOMPARE(line.startsWith(' '), indented);
        if (indented)
            QVERIFY(!line.startsWith("   "));
        if (line.endsWith('-')) {
            ++splits;
            QVERIFY2(line.at(line.size() - 2).isLetter(), qPrintable(line));
            QVERIFY(i + 1 < lines.size());
            QVERIFY2(lines.at(i + 1).at(0).isLower(), qPrintable(lines.at(i + 1)));
        }
    }
    QTEST(longest, "longest");
    QTEST(splits, "splits");
}

void TestInterpretation::typeBodies_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("rows");
    QTest::newRow("sanguine") << int(ptSanguine) << 28;
    QTest::newRow("choleric") << int(ptCholeric) << 22;
    QTest::newRow("phlegmatic") << int(ptPhlegmatic) << 24;
    QTest::newRow("melancholic") << int(ptMelancholic) << 21;
}

// Portrait, the heading row, then the keywords, the last keyword ending the body.
void TestInterpretation::typeBodies()
{
    QFETCH(int, type);
    const QStringList lines = Texts(TypeResult(TPersonalityType(type)).Lines);
    const QStringList keywords = TypeKeywords(TPersonalityType(type));
    QTEST(int(lines.size()), "rows");
    QCOMPARE(lines.mid(lines.size() - keywords.size()), keywords);
    QCOMPARE(lines.at(lines.size() - keywords.size() - 1), QStringLiteral("  Краткое описание:"));
    QCOMPARE(lines.count("  Краткое описание:"), 1);
}

QTEST_APPLESS_MAIN(TestInterpretation)
#include "tst_interpretation.moc"

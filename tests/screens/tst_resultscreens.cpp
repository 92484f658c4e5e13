// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Facts.h"
#include "Run.h"

#include <QLineEdit>

namespace {

using TAnswerRule = std::function<bool(int)>;

// The verdicts a row's answers must come to, as the row names them.
struct TVerdicts {
    // The defaults only let "{}" stand for "no verdict": lieScore passes it for TForm6, whose
    // expected text reads none of these fields.
    TExtraversionBand Extraversion = ebStrongIntroversion;
    TStabilityBand Stability = sbHighStability;
    TPersonalityType Type = ptPhlegmatic;
};

// The heading and body each result window must show for those verdicts: the
// heading as the design words it, the body the core's text of that verdict.
struct TExpected {
    QString Heading;
    QStringList Body;
};

// The form's name picks which verdict counts: TForm4 reads the extraversion band, TForm5 the
// stability band, TForm6 none, and whatever name is left, TForm7 in these tests, the type.
TExpected Expected(const QString &form, const TVerdicts &verdicts)
{
    if (form == "TForm4")
        return {Facts().Title(verdicts.Extraversion),
                Texts(ExtraversionResult(verdicts.Extraversion).Lines)};
    if (form == "TForm5")
        return {Facts().Title(verdicts.Stability),
                Texts(StabilityResult(verdicts.Stability).Lines)};
    if (form == "TForm6")
        return {Facts().LieHeading, Texts(LieScaleNote())};
    return {Facts().Title(verdicts.Type), Texts(TypeResult(verdicts.Type).Lines)};
}

// The check of the visible window comes first, since the other controls are looked up by form name
// and a hidden window could still hold the right text. By default a failed QCOMPARE leaves this
// helper only, so the calling test goes on to its next step.
void CheckShown(const QString &form, const TVerdicts &verdicts)
{
    QCOMPARE(VisibleForms(), QStringList{form});
    const TExpected expected = Expected(form, verdicts);
    QCOMPARE(Control<QLabel>(form, "Label1")->text(), expected.Heading);
    QCOMPARE(MemoLines(form), expected.Body);
    // The number is held against the live score, not against the row; forwardAndBack and lieScore
    // each tie that score to their row's number themselves.
    if (form == "TForm6")
        QCOMPARE(Control<QLineEdit>(form, "Edit1")->text(), QString::number(TestState.ScoreL));
}

// The lie scale's items, in the key's order.
QList<int> LieItems()
{
    QList<int> items;
    for (int no = 1; no <= Facts().ItemCount; ++no)
        if (Facts().Item(no).Scale == scLie)
            items.append(no);
    return items;
}

} // namespace

// QTest stores column values as meta types, so both types must be declared before addColumn and
// QFETCH use them, and at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(TAnswerRule)
Q_DECLARE_METATYPE(TVerdicts)

class TestResultScreens : public QObject {
    Q_OBJECT

private slots:
    void forwardAndBack_data();
    void forwardAndBack();
    void lieScore_data();
    void lieScore();
};

void TestResultScreens::forwardAndBack_data()
{
    QTest::addColumn<TAnswerRule>("yes");
    QTest::addColumn<int>("scoreE");
    QTest::addColumn<int>("scoreN");
    QTest::addColumn<int>("scoreL");
    QTest::addColumn<TVerdicts>("verdicts");
    // Captures nothing and returns a copy of the item's facts, so the rules below can hold it by
    // value and still work when forwardAndBack runs them, after this function has returned.
    auto key = [](int no) { return Facts().Item(no); };
    QTest::newRow("all yes: choleric")
        << TAnswerRule([](int) { return true; }) << 19 << 24 << 6
        << TVerdicts{ebStrongExtraversion, sbVeryHighInstability, ptCholeric};
    // The mirror of the row above: 19 + 5 makes the 24 extraversion items, 24 + 0 the neuroticism
    // items and 6 + 6 the 12 lie items. No neuroticism item is keyed "no", so this row earns 0
    // there.
    QTest::newRow("all no: phlegmatic")
        << TAnswerRule([](int) { return false; }) << 5 << 0 << 6
        << TVerdicts{ebStrongIntroversion, sbHighStability, ptPhlegmatic};
    QTest::newRow("keyed: choleric at the top")
        << TAnswerRule([=](int no) { return key(no).KeyedYes; }) << 24 << 24 << 12
        << TVerdicts{ebStrongExtraversion, sbVeryHighInstability, ptCholeric};
    QTest::newRow("extravert, stable: sanguine")
        << TAnswerRule([=](int no) { return key(no).Scale != scNeuroticism && key(no).KeyedYes; })
        << 24 << 0 << 12 << TVerdicts{ebStrongExtraversion, sbHighStability, ptSanguine};
    // "Yes" to a neuroticism item always scores; extraversion items are answered against their key
    // and earn 0; lie items all get "no", which scores the 6 that are keyed so.
    QTest::newRow("introvert, unstable: melancholic") << TAnswerRule([=](int no) {
        return key(no).Scale == scNeuroticism ||
               (key(no).Scale == scExtraversion && !key(no).KeyedYes);
    }) << 0 << 24 << 6 << TVerdicts{ebStrongIntroversion, sbVeryHighInstability, ptMelancholic};
    // With the rows above, every band and every type.
    QTest::newRow("alternating: moderate, sanguine")
        << TAnswerRule([](int no) { return no % 2 == 1; }) << 15 << 12 << 6
        << TVerdicts{ebModerateExtraversion, sbAverageStability, ptSanguine};
    // The cut-offs are item numbers, not scores: "yes" to extraversion items up to 19 and
    // neuroticism items up to 40 comes to 11 and 15, while lie items answered against the key earn
    // 0.
    QTest::newRow("on the type borders: melancholic") << TAnswerRule([=](int no) {
        const TScale scale = key(no).Scale;
        return scale == scExtraversion  ? no <= 19
               : scale == scNeuroticism ? no <= 40
                                        : !key(no).KeyedYes;
    }) << 11 << 15 << 0 << TVerdicts{ebModerateIntroversion, sbHighInstability, ptMelancholic};
}

// Each window shows the same heading and body however often it is reached.
void TestResultScreens::forwardAndBack()
{
    QFETCH(TAnswerRule, yes);
    QFETCH(TVerdicts, verdicts);
    TRun run;
    Click("TForm1", "Button1");
    AnswerAll(yes);
    // The scores are checked before the windows, so a wrong sum ends the test here and is not
    // reported as a wrong text. The casts match the int columns that QTEST compares with.
    QTEST(int(TestState.ScoreE), "scoreE");
    QTEST(int(TestState.ScoreN), "scoreN");
    QTEST(int(TestState.ScoreL), "scoreL");

    CheckShown("TForm4", verdicts);
    // Button1 goes forward and Button2 back, so a round runs 4, 5, 6, 7, 6, 5, 4 and ends where
    // the next one starts. Three rounds show TForm7 three times and TForm5 and TForm6 six times
    // each.
    for (int round = 0; round < 3; ++round) {
        Click("TForm4", "Button1");
        CheckShown("TForm5", verdicts);
        Click("TForm5", "Button1");
        CheckShown("TForm6", verdicts);
        Click("TForm6", "Button1");
        CheckShown("TForm7", verdicts);
        Click("TForm7", "Button2");
        CheckShown("TForm6", verdicts);
        Click("TForm6", "Button2");
        CheckShown("TForm5", verdicts);
        Click("TForm5", "Button2");
        CheckShown("TForm4", verdicts);
    }
}

void TestResultScreens::lieScore_data()
{
    QTest::addColumn<int>("keyed");
    // The bound is inclusive, so that both no item and all of them are covered: 12 lie items give
    // 13 rows.
    for (int keyed = 0; keyed <= LieItems().size(); ++keyed)
        QTest::addRow("%d lie items answered as keyed", keyed) << keyed;
}

// The bare number beside the unchanging note, from "0" to "12": the first
// `keyed` lie items answered as the key scores them, every other item not.
void TestResultScreens::lieScore()
{
    QFETCH(int, keyed);
    TRun run;
    Click("TForm1", "Button1");
    const QList<int> scored = LieItems().first(keyed);
    // Every item off the list is answered against its key and earns nothing. With keyed = 3 the
    // first three lie items score, the other nine do not, and the window must show "3".
    AnswerAll([&scored](int no) {
        const TItemFacts &item = Facts().Item(no);
        return scored.contains(no) ? item.KeyedYes : !item.KeyedYes;
    });
    Click("TForm4", "Button1");
    Click("TForm5", "Button1");
    QCOMPARE(Control<QLineEdit>("TForm6", "Edit1")->text(), QString::number(keyed));
    CheckShown("TForm6", {}); // the lie scale gives no verdict
}

QTEST_MAIN(TestResultScreens)
#include "tst_resultscreens.moc"

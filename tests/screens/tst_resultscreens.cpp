#include "Run.h"

#include "Interpretation.h"

#include <QLineEdit>

namespace {

using TAnswerRule = std::function<bool(int)>;

// The heading and body each result window must show for the final scores.
struct TExpected {
    QString Heading;
    QStringList Body;
};

TExpected Expected(const QString &form)
{
    TResultText text;
    if (form == "TForm4")
        text = ExtraversionResult(ClassifyExtraversion(TestState.ScoreE));
    else if (form == "TForm5")
        text = StabilityResult(ClassifyStability(TestState.ScoreN));
    else if (form == "TForm6")
        return {"Ваш показатель по шкале лжи:", Texts(LieScaleNote())};
    else
        text = TypeResult(ClassifyType(TestState.ScoreE, TestState.ScoreN));
    return {QString::fromStdString(text.Title), Texts(text.Lines)};
}

void CheckShown(const QString &form)
{
    QCOMPARE(VisibleForms(), QStringList{form});
    const TExpected expected = Expected(form);
    QCOMPARE(Control<QLabel>(form, "Label1")->text(), expected.Heading);
    QCOMPARE(MemoLines(form), expected.Body);
    if (form == "TForm6")
        QCOMPARE(Control<QLineEdit>(form, "Edit1")->text(), QString::number(TestState.ScoreL));
}

} // namespace

Q_DECLARE_METATYPE(TAnswerRule)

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
    QTest::newRow("all yes: choleric") << TAnswerRule([](int) { return true; }) << 19 << 24;
    QTest::newRow("all no: phlegmatic") << TAnswerRule([](int) { return false; }) << 5 << 0;
    QTest::newRow("keyed: choleric at the top")
        << TAnswerRule([](int no) { return Items[no].KeyedYes; }) << 24 << 24;
    QTest::newRow("extravert, stable: sanguine") << TAnswerRule([](int no) {
        return Items[no].Scale != scNeuroticism && Items[no].KeyedYes;
    }) << 24 << 0;
    QTest::newRow("introvert, unstable: melancholic") << TAnswerRule([](int no) {
        return Items[no].Scale == scNeuroticism ||
               (Items[no].Scale == scExtraversion && !Items[no].KeyedYes);
    }) << 0 << 24;
}

// Each window shows the same heading and body however often it is reached.
void TestResultScreens::forwardAndBack()
{
    QFETCH(TAnswerRule, yes);
    TRun run;
    Click("TForm1", "Button1");
    AnswerAll(yes);
    QTEST(int(TestState.ScoreE), "scoreE");
    QTEST(int(TestState.ScoreN), "scoreN");

    CheckShown("TForm4");
    for (int round = 0; round < 3; ++round) {
        Click("TForm4", "Button1");
        CheckShown("TForm5");
        Click("TForm5", "Button1");
        CheckShown("TForm6");
        Click("TForm6", "Button1");
        CheckShown("TForm7");
        Click("TForm7", "Button2");
        CheckShown("TForm6");
        Click("TForm6", "Button2");
        CheckShown("TForm5");
        Click("TForm5", "Button2");
        CheckShown("TForm4");
    }
}

void TestResultScreens::lieScore_data()
{
    QTest::addColumn<int>("frank");
    for (int frank = 0; frank <= 12; ++frank)
        QTest::addRow("%d frank answers", frank) << frank;
}

// The bare number beside the unchanging note, from "0" to "12".
void TestResultScreens::lieScore()
{
    QFETCH(int, frank);
    TRun run;
    Click("TForm1", "Button1");
    AnswerAll([frank](int no) {
        const TItem &item = Items[no];
        return item.Scale == scLie && no / 4 <= frank ? item.KeyedYes : !item.KeyedYes;
    });
    Click("TForm4", "Button1");
    Click("TForm5", "Button1");
    QCOMPARE(Control<QLineEdit>("TForm6", "Edit1")->text(), QString::number(frank));
    CheckShown("TForm6");
}

QTEST_MAIN(TestResultScreens)
#include "tst_resultscreens.moc"

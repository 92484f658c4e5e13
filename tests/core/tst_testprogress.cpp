// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Facts.h"
#include "TestProgress.h"

#include <QTest>

#include <functional>

using TAnswerRule = std::function<bool(int)>; // "Да" to item n
// Lets the rule travel through a test data column; the macro must stand outside any namespace.
Q_DECLARE_METATYPE(TAnswerRule)

class TestTestProgress : public QObject {
    Q_OBJECT

private slots:
    void wholeTest_data();
    void wholeTest();
    void startTestBeginsAfresh();
    void answerOutsideATestIsRefused_data();
    void answerOutsideATestIsRefused();
};

void TestTestProgress::wholeTest_data()
{
    QTest::addColumn<TAnswerRule>("answer");
    QTest::addColumn<int>("scoreE");
    QTest::addColumn<int>("scoreN");
    QTest::addColumn<int>("scoreL");

    auto keyed = [](int no) { return Facts().Item(no).KeyedYes; };
    // This row and the next complement each other, as each item scores on exactly one of the two
    // answers: 19 + 5 = 24, 24 + 0 = 24 and 6 + 6 = 12.
    QTest::newRow("all yes") << TAnswerRule([](int) { return true; }) << 19 << 24 << 6;
    QTest::newRow("all no") << TAnswerRule([](int) { return false; }) << 5 << 0 << 6;
    QTest::newRow("keyed") << TAnswerRule(keyed) << 24 << 24 << 12;
    // Captures by value, because the rule is called after this function has returned.
    QTest::newRow("opposite") << TAnswerRule([=](int no) { return !keyed(no); }) << 0 << 0 << 0;
}

// Drives a test through all sixty answers, checking every step on the way.
void TestTestProgress::wholeTest()
{
    QFETCH(TAnswerRule, answer);

    TTestState state;
    StartTest(state);
    for (int no = 1; no <= ItemCount; ++no) {
        QCOMPARE(state.QuestionNo, no);
        // A copy from before the press, so that each step is judged by its own change and not just
        // by the final sums.
        const TTestState before = state;
        const TItemFacts &item = Facts().Item(no);
        const bool yes = answer(no);
        const bool complete = SubmitAnswer(state, yes);

        QCOMPARE(complete, no == ItemCount);
        // The number moves on after the last item too, so a complete test stands at 61.
        QCOMPARE(state.QuestionNo, no + 1);

        // Exactly the item's own scale grows, by one, and only on the keyed answer.
        const int point = yes == item.KeyedYes ? 1 : 0;
        QCOMPARE(state.ScoreE, before.ScoreE + (item.Scale == scExtraversion ? point : 0));
        QCOMPARE(state.ScoreN, before.ScoreN + (item.Scale == scNeuroticism ? point : 0));
        QCOMPARE(state.ScoreL, before.ScoreL + (item.Scale == scLie ? point : 0));
        QVERIFY(state.ScoreE + state.ScoreN + state.ScoreL <= no);
    }
    QTEST(int(state.ScoreE), "scoreE");
    QTEST(int(state.ScoreN), "scoreN");
    QTEST(int(state.ScoreL), "scoreL");
}

void TestTestProgress::startTestBeginsAfresh()
{
    TTestState state;
    QCOMPARE(state.QuestionNo, 0);
    QCOMPARE(state.ScoreE + state.ScoreN + state.ScoreL, 0);

    StartTest(state);
    // Answering yes throughout leaves scores of 19, 24 and 6, so the zeros checked below can only
    // come from the second StartTest().
    while (!SubmitAnswer(state, true)) {
    }
    StartTest(state);
    QCOMPARE(state.QuestionNo, 1);
    QCOMPARE(state.ScoreE, 0);
    QCOMPARE(state.ScoreN, 0);
    QCOMPARE(state.ScoreL, 0);
}

void TestTestProgress::answerOutsideATestIsRefused_data()
{
    QTest::addColumn<bool>("started");
    QTest::addColumn<bool>("yes");
    // What a refused press returns: false before the start, true after the end. The return value
    // alone thus does not tell a counted answer from a refused one.
    QTest::addColumn<bool>("complete");

    // Before StartTest there is no item 0 to read; after item 60 a press
    // queued behind the last one must not count it again (item 60 is keyed
    // "Да" on neuroticism, so a repeated "Да" would push the score past 24).
    QTest::newRow("not started, Да") << false << true << false;
    QTest::newRow("not started, Нет") << false << false << false;
    QTest::newRow("complete, Да") << true << true << true;
    QTest::newRow("complete, Нет") << true << false << true;
}

void TestTestProgress::answerOutsideATestIsRefused()
{
    QFETCH(bool, started);
    QFETCH(bool, yes);

    TTestState state;
    if (started) {
        StartTest(state);
        while (!SubmitAnswer(state, true)) {
        }
    }
    const TTestState before = state;
    // Pressed twice, so that a refusal that spoils the state for the next press shows as well.
    for (int again = 0; again < 2; ++again) {
        QTEST(SubmitAnswer(state, yes), "complete");
        QCOMPARE(state.QuestionNo, before.QuestionNo);
        QCOMPARE(state.ScoreE, before.ScoreE);
        QCOMPARE(state.ScoreN, before.ScoreN);
        QCOMPARE(state.ScoreL, before.ScoreL);
    }
}

QTEST_APPLESS_MAIN(TestTestProgress)
#include "tst_testprogress.moc"

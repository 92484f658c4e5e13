// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Actions.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"

// The road between the windows: each row is a sequence of user actions from
// start-up (as Perform reads them), then the windows left on screen and
// whether the end was asked.
class TestFlow : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs each _data slot with the slot of the same stem: it calls the _data slot first,
    // then the other once for each row, or just once where there is no _data slot.
    void flow_data();
    void flow();
    void handOverOrder();
    void firstFocus_data();
    void firstFocus();
    void focusComesBack();
    void keys_data();
    void keys();
    void runLeavesNothingBehind();
};

// Each row streams its values in the order the columns are added here, and each value must have
// exactly its column's type, hence the spelled-out QStringList{} even for an empty list.
void TestFlow::flow_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("visible");
    QTest::addColumn<bool>("ended");

    // Answering all 60 items from the introduction ends on TForm4, so this is the common start of
    // each row about the result windows.
    const QStringList toResults = {"TForm1.Button1", "answer:60"};
    auto results = [&](QStringList more) { return toResults + more; };

    QTest::newRow("start-up") << QStringList{} << QStringList{"TForm1"} << false;
    QTest::newRow("intro Да") << QStringList{"TForm1.Button1"} << QStringList{"TForm2"} << false;
    // Asking for the end does not by itself hide a window: Нет leaves TForm1 on screen with the
    // end asked, as Выход does with TForm7 further down. Closing any window but TForm1 leaves
    // none.
    QTest::newRow("intro Нет") << QStringList{"TForm1.Button2"} << QStringList{"TForm1"} << true;
    QTest::newRow("intro close") << QStringList{"TForm1.close"} << QStringList{"TForm1"} << true;
    QTest::newRow("intro О программе")
        << QStringList{"TForm1.Button3"} << QStringList{"TForm3"} << false;
    QTest::newRow("about Закрыть")
        << QStringList{"TForm1.Button3", "TForm3.Button1"} << QStringList{"TForm1"} << false;
    // The second round shows that TForm3 can be shown and left again, and that coming back leaves
    // TForm1 usable.
    QTest::newRow("about and back twice")
        << QStringList{"TForm1.Button3", "TForm3.Button1", "TForm1.Button3", "TForm3.Button1"}
        << QStringList{"TForm1"} << false;
    QTest::newRow("about close") << QStringList{"TForm1.Button3", "TForm3.close"} << QStringList{}
                                 << true;
    QTest::newRow("questions close at item 1")
        << QStringList{"TForm1.Button1", "TForm2.close"} << QStringList{} << true;
    // The questions start at item 1, so 29 answers put item 30 on screen, and in the next row 59
    // answers put item 60 there.
    QTest::newRow("questions close at item 30")
        << QStringList{"TForm1.Button1", "answer:29", "TForm2.close"} << QStringList{} << true;
    QTest::newRow("questions close at item 60")
        << QStringList{"TForm1.Button1", "answer:59", "TForm2.close"} << QStringList{} << true;
    QTest::newRow("item 59 keeps the questions")
        << QStringList{"TForm1.Button1", "answer:59"} << QStringList{"TForm2"} << false;
    QTest::newRow("item 60 hands over") << toResults << QStringList{"TForm4"} << false;
    QTest::newRow("Form4 Далее") << results({"TForm4.Button1"}) << QStringList{"TForm5"} << false;
    QTest::newRow("Form4 close") << results({"TForm4.close"}) << QStringList{} << true;
    QTest::newRow("Form5 Далее") << results({"TForm4.Button1", "TForm5.Button1"})
                                 << QStringList{"TForm6"} << false;
    QTest::newRow("Form5 Назад") << results({"TForm4.Button1", "TForm5.Button2"})
                                 << QStringList{"TForm4"} << false;
    QTest::newRow("Form5 close") << results({"TForm4.Button1", "TForm5.close"}) << QStringList{}
                                 << true;
    const QStringList toForm6 = results({"TForm4.Button1", "TForm5.Button1"});
    QTest::newRow("Form6 Далее") << toForm6 + QStringList{"TForm6.Button1"} << QStringList{"TForm7"}
                                 << false;
    QTest::newRow("Form6 Назад") << toForm6 + QStringList{"TForm6.Button2"} << QStringList{"TForm5"}
                                 << false;
    QTest::newRow("Form6 close") << toForm6 + QStringList{"TForm6.close"} << QStringList{} << true;
    const QStringList toForm7 = toForm6 + QStringList{"TForm6.Button1"};
    QTest::newRow("Form7 Выход") << toForm7 + QStringList{"TForm7.Button1"} << QStringList{"TForm7"}
                                 << true;
    QTest::newRow("Form7 close") << toForm7 + QStringList{"TForm7.close"} << QStringList{} << true;
    // From TForm7 the three steps back pass TForm6 and TForm5 and stop at TForm4.
    QTest::newRow("Назад all the way to Form4")
        << toForm7 + QStringList{"TForm7.Button2", "TForm6.Button2", "TForm5.Button2"}
        << QStringList{"TForm4"} << false;
    // After the end is asked for, no handler of ours runs again.
    QTest::newRow("input after Нет is ignored")
        << QStringList{"TForm1.Button2", "TForm1.Button1", "TForm1.Button3"}
        << QStringList{"TForm1"} << true;
    // Without the end asked for, TForm7.Button2 would lead back to TForm6, so TForm7 still on
    // screen shows that the second click did nothing.
    QTest::newRow("input after Выход is ignored")
        << toForm7 + QStringList{"TForm7.Button1", "TForm7.Button2"} << QStringList{"TForm7"}
        << true;
}

// Every row gets a TRun of its own, built before the first action and destroyed when the function
// returns, also after a failed check, so no row starts from another's windows or scores.
void TestFlow::flow()
{
    QFETCH(QStringList, actions);
    TRun run;
    const QString failure = Perform(actions);
    // Perform returns an empty string when all went well. Its message is checked first, since the
    // windows on screen say little if an action could not be carried out.
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QTEST(VisibleForms(), "visible");
    QTEST(Application->Terminated(), "ended");
}

// Where one window gives way to another, which one is on screen for the moment.
void TestFlow::handOverOrder()
{
    TRun run;
    bool introVisibleAsAboutShows = false;
    // The handler runs while TForm3 is being shown, which is the only moment the overlap can be
    // seen; after the click it would be too late to tell.
    Form3->OnShow = [&] { introVisibleAsAboutShows = Form1->isVisible(); };
    Click("TForm1", "Button3");
    QVERIFY(introVisibleAsAboutShows);
    Click("TForm3", "Button1");

    // Both start values are the opposite of what is expected, or impossible as a score, so the
    // checks fail if the handler below never runs.
    bool questionsVisibleAsResultShows = true;
    int scoreNAsResultShows = -1;
    // Form4's own handler is kept and called from the replacement, after the samples are taken, so
    // the window still computes its result and the score is seen as it stood before that.
    const auto computeResult = Form4->OnShow;
    Form4->OnShow = [&] {
        questionsVisibleAsResultShows = Form2->isVisible();
        scoreNAsResultShows = TestState.ScoreN;
        computeResult();
    };
    Click("TForm1", "Button1");
    AnswerAll([](int) { return true; });
    QVERIFY(!questionsVisibleAsResultShows);
    // The first result is computed with the answer to item 60 counted.
    QCOMPARE(scoreNAsResultShows, 24);
}

void TestFlow::firstFocus_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("focused");

    const QStringList toResults = {"TForm1.Button1", "answer:60"};
    // Qt Test stores a string literal streamed into a row as a QString, so it fits the two QString
    // columns.
    QTest::newRow("intro") << QStringList{} << "TForm1"
                           << "Button1";
    QTest::newRow("about") << QStringList{"TForm1.Button3"} << "TForm3"
                           << "Button1";
    QTest::newRow("extraversion") << toResults << "TForm4"
                                  << "Memo1";
    QTest::newRow("stability") << toResults + QStringList{"TForm4.Button1"} << "TForm5"
                               << "Memo1";
    QTest::newRow("lie scale") << toResults + QStringList{"TForm4.Button1", "TForm5.Button1"}
                               << "TForm6"
                               << "Edit1";
    QTest::newRow("type") << toResults +
                                 QStringList{"TForm4.Button1", "TForm5.Button1", "TForm6.Button1"}
                          << "TForm7"
                          << "Memo1";
}

// The first control in tab order that can take the focus has it on a
// window's first show. (The question screen has none that can:
// tst_questionscreen's noControlHasTheFocusOnANewItem.)
void TestFlow::firstFocus()
{
    QFETCH(QStringList, actions);
    QFETCH(QString, form);
    QFETCH(QString, focused);
    TRun run;
    const QString failure = Perform(actions);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QWidget *window = FormNamed(form);
    QVERIFY(window->isVisible());
    // A window's focusWidget() names the child that has or would get the focus even while the
    // window is not active, so no activation is needed here.
    QCOMPARE(window->focusWidget(), Control(form, focused));
}

// The window must be active first, because QApplication::focusWidget() is null while no window of
// the program has the focus. Button3 is not the control focused at the start (that is Button1), so
// a return to the first control would be noticed.
void TestFlow::focusComesBack()
{
    TRun run;
    QVERIFY(Activate(Form1));
    Control("TForm1", "Button3")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(VisibleForms(), QStringList{"TForm3"});
    Click("TForm3", "Button1");
    QCOMPARE(Form1->focusWidget(), Control("TForm1", "Button3"));
}

// Key and modifiers travel as plain int and are turned back into Qt's types in keys(). The
// keypad's Enter carries KeypadModifier, as a real keypad sends it.
void TestFlow::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
}

// Enter and Space press the focused button, Escape presses none.
void TestFlow::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    TRun run;
    QVERIFY(Activate(Form1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Had Escape pressed Button2, TForm1 would stay on screen as well, but with the end asked for;
    // the key below would then be ignored and the last check would fail.
    QCOMPARE(VisibleForms(), QStringList{"TForm1"});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(VisibleForms(), QStringList{"TForm2"});
}

// Once the application object is gone, no window variable points at a window
// it destroyed, and the next run starts from a clean test state, not from
// the scores the last one left.
void TestFlow::runLeavesNothingBehind()
{
    {
        TRun run;
        QVERIFY(Perform(QStringList{"TForm1.Button1", "answer:60"}).isEmpty());
        // Makes sure the run did leave something to clear; otherwise the zeros checked at the end
        // would prove nothing.
        QVERIFY(TestState.QuestionNo != 0);
    }
    // Read between the two runs: the first TRun is gone with its scope, and the next one, which
    // makes the windows anew, is not yet built.
    const QList<const void *> forms = {Form1, Form2, Form3, Form4, Form5, Form6, Form7};
    QCOMPARE(forms, QList<const void *>(7, nullptr));
    TRun next;
    QCOMPARE(TestState.QuestionNo, 0);
    QCOMPARE(TestState.ScoreE, 0);
    QCOMPARE(TestState.ScoreN, 0);
    QCOMPARE(TestState.ScoreL, 0);
}

QTEST_MAIN(TestFlow)
#include "tst_flow.moc"

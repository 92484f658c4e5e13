// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Facts.h"
#include "Run.h"

#include "toolkit/RadioButton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace {

struct TQuestionScreen {
    QWidget *Window = FormNamed("TForm2");
    QLabel *Label1 = Control<QLabel>("TForm2", "Label1");
    QLabel *Label2 = Control<QLabel>("TForm2", "Label2");
    QRadioButton *Yes = Control<QRadioButton>("TForm2", "RadioButton1");
    QRadioButton *No = Control<QRadioButton>("TForm2", "RadioButton2");
    QPushButton *Next = Control<QPushButton>("TForm2", "Button1");
};

} // namespace

class TestQuestionScreen : public QObject {
    Q_OBJECT

private slots:
    void wholeRun_data();
    void wholeRun();
    void clickOnCheckedButtonChangesNothing();
    void keyboardChoosesToo_data();
    void keyboardChoosesToo();
    void noControlHasTheFocusOnANewItem_data();
    void noControlHasTheFocusOnANewItem();
    void doublePressOnTheLastItem_data();
    void doublePressOnTheLastItem();
};

void TestQuestionScreen::wholeRun_data()
{
    QTest::addColumn<bool>("changeMind");
    QTest::newRow("straight answers") << false;
    QTest::newRow("choice changed before every press") << true;
}

// Every item on view as it should be, after every press, to the hand-over.
// "Нет" to every third item and "Да" to the rest earns E 17, N 16, L 6.
void TestQuestionScreen::wholeRun()
{
    QFETCH(bool, changeMind);
    TRun run;
    Click("TForm1", "Button1");
    TQuestionScreen screen;

    for (int no = 1; no <= ItemCount; ++no) {
        const TItem &item = Items[no];
        QCOMPARE(screen.Window->windowTitle(), QStringLiteral("Вопрос #%1").arg(no));
        QCOMPARE(screen.Label1->text(), QString::fromUtf8(item.Line1));
        QCOMPARE(screen.Label2->text(), QString::fromUtf8(item.Line2));
        QCOMPARE(screen.Label2->text().isEmpty(), Facts().Item(no).Lines == 1);
        QVERIFY(!screen.Yes->isChecked() && !screen.No->isChecked());
        QVERIFY(!screen.Next->isEnabled());

        const bool yes = no % 3 != 0;
        QRadioButton *answer = yes ? screen.Yes : screen.No;
        QRadioButton *other = yes ? screen.No : screen.Yes;
        Click(changeMind ? other : answer);
        QVERIFY(screen.Next->isEnabled());
        if (changeMind) {
            Click(answer);
            QVERIFY(answer->isChecked() && !other->isChecked());
            QVERIFY(screen.Next->isEnabled());
        }
        Click(screen.Next);
    }
    QCOMPARE(VisibleForms(), QStringList{"TForm4"});
    QCOMPARE(TestState.ScoreE, 17);
    QCOMPARE(TestState.ScoreN, 16);
    QCOMPARE(TestState.ScoreL, 6);
}

void TestQuestionScreen::clickOnCheckedButtonChangesNothing()
{
    TRun run;
    Click("TForm1", "Button1");
    TQuestionScreen screen;
    int clicks = 0;
    connect(static_cast<TRadioButton *>(screen.Yes), &TRadioButton::Click, [&] { ++clicks; });
    Click(screen.Yes);
    Click(screen.Yes);
    QCOMPARE(clicks, 1);
    QVERIFY(screen.Yes->isChecked() && !screen.No->isChecked());
    QVERIFY(screen.Next->isEnabled());

    // Clearing the choice after a press fires no click either.
    Click(screen.Next);
    QCOMPARE(clicks, 1);
    QVERIFY(!screen.Yes->isChecked() && !screen.No->isChecked());
}

void TestQuestionScreen::keyboardChoosesToo_data()
{
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<bool>("chosenBefore");
    QTest::newRow("Space on Да") << "RadioButton1" << int(Qt::Key_Space) << "RadioButton1" << false;
    QTest::newRow("Space on Нет") << "RadioButton2" << int(Qt::Key_Space) << "RadioButton2"
                                  << false;
    // Arrows move a choice once one is made.
    QTest::newRow("Down from Да") << "RadioButton1" << int(Qt::Key_Down) << "RadioButton2" << true;
    QTest::newRow("Up from Нет") << "RadioButton2" << int(Qt::Key_Up) << "RadioButton1" << true;
}

void TestQuestionScreen::keyboardChoosesToo()
{
    QFETCH(QString, focused);
    QFETCH(int, key);
    QFETCH(bool, chosenBefore);
    TRun run;
    Click("TForm1", "Button1");
    TQuestionScreen screen;
    QVERIFY(Activate(screen.Window));
    auto *start = Control<QRadioButton>("TForm2", focused);
    start->setFocus();
    if (chosenBefore)
        QTest::keyClick(start, Qt::Key_Space);
    QTest::keyClick(start, Qt::Key(key));
    QTEST(screen.Yes->isChecked()  ? QString("RadioButton1")
          : screen.No->isChecked() ? QString("RadioButton2")
                                   : QString(),
          "checked");
    QVERIFY(screen.Next->isEnabled());
}

void TestQuestionScreen::noControlHasTheFocusOnANewItem_data()
{
    QTest::addColumn<bool>("byKeyboard"); // "Далее >>" pressed by Space, else clicked
    QTest::newRow("clicked") << false;
    QTest::newRow("Space") << true;
}

// Nothing is chosen for the child: no control holds the focus when an item
// comes up, on the first show and after a press, so a stray key cannot
// answer it or move on; and whatever the last answer was, Tab enters the
// pair at "Да", so the previous choice leaves no trace on the next item.
void TestQuestionScreen::noControlHasTheFocusOnANewItem()
{
    QFETCH(bool, byKeyboard);
    TRun run;
    Click("TForm1", "Button1");
    TQuestionScreen screen;
    QVERIFY(Activate(screen.Window));
    int no = 1;
    for (QRadioButton *answer : {screen.No, screen.Yes, screen.No}) {
        QCOMPARE(QApplication::focusWidget(), screen.Window);
        for (Qt::Key stray : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Space})
            QTest::keyClick(QApplication::focusWidget(), stray);
        QCOMPARE(TestState.QuestionNo, no);
        QVERIFY(!screen.Yes->isChecked() && !screen.No->isChecked());
        QVERIFY(!Application->Terminated());
        QCOMPARE(VisibleForms(), QStringList{"TForm2"});

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), screen.Yes);
        Click(answer);
        if (byKeyboard) {
            screen.Next->setFocus();
            QTest::keyClick(screen.Next, Qt::Key_Space);
        } else {
            Click(screen.Next);
        }
        QCOMPARE(TestState.QuestionNo, ++no);
    }
    QCOMPARE(QApplication::focusWidget(), screen.Window);
}

void TestQuestionScreen::doublePressOnTheLastItem_data()
{
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("double click") << false;
    QTest::newRow("double Enter") << true;
}

// Both presses are in the queue before the first one is handled, as when
// the hand-over to the results has not been drawn yet: the second must find
// nothing to press. Item 60 is keyed "Да" on neuroticism, so answering "Да"
// throughout earns 24 there, and a second count would make it 25.
void TestQuestionScreen::doublePressOnTheLastItem()
{
    QFETCH(bool, byKeyboard);
    TRun run;
    Click("TForm1", "Button1");
    TQuestionScreen screen;
    QVERIFY(Activate(screen.Window));
    for (int no = 1; no < ItemCount; ++no) {
        Click(screen.Yes);
        Click(screen.Next);
    }
    QCOMPARE(TestState.QuestionNo, ItemCount);
    Click(screen.Yes);
    screen.Next->setFocus();
    const QPoint middle = screen.Next->rect().center();
    for (int press = 0; press < 2; ++press) {
        if (byKeyboard) {
            for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
                QCoreApplication::postEvent(screen.Next,
                                            new QKeyEvent(type, Qt::Key_Return, Qt::NoModifier));
        } else {
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                QCoreApplication::postEvent(
                    screen.Next,
                    new QMouseEvent(type, middle, screen.Next->mapToGlobal(middle), Qt::LeftButton,
                                    type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                     : Qt::NoButton,
                                    Qt::NoModifier));
        }
    }
    QCoreApplication::processEvents();
    QCOMPARE(VisibleForms(), QStringList{"TForm4"});
    QCOMPARE(TestState.ScoreE, 19);
    QCOMPARE(TestState.ScoreN, 24);
    QCOMPARE(TestState.ScoreL, 6);
    QVERIFY(!screen.Next->isEnabled());
}

QTEST_MAIN(TestQuestionScreen)
#include "tst_questionscreen.moc"

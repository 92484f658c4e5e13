// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Actions.h"
#include "Facts.h"

#include "TestProgress.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

// Keys typed ahead of a hand-over. The window system sends a key to the
// window that had the focus when it was typed; a program slow to read its
// input (as under strace) reads keys typed 0 ms apart only once the first of
// them has handed over, and the rest are then addressed to the window just
// hidden. They must do nothing there: not press "Нет" on the intro just
// after "Да", not open the About box beside a question, not show a second
// result window. The keys are typed in two ways:
// - slowed: all of them queued for the window with the focus before the
//   program takes the first;
// - 0 ms apart: each one handed to the window the program holds focused the
//   moment it is typed, the previous one done, before the window system
//   has told the program of the new window.
// At every key that arrives, and at the end, one window is on screen, the
// one the hand-over showed; the program runs on, with the scores of the
// answers given, and the intro and the About box are not shown once the
// questions have been.
class TestTypedAhead : public QObject {
    Q_OBJECT

private slots:
    void typedAhead_data();
    void typedAhead();
    void clickedAhead_data();
    void clickedAhead();
};

namespace {

struct TKey {
    QEvent::Type Type;
    Qt::Key Key;
    bool Repeat = false;
};

QString KeyText(Qt::Key key)
{
    switch (key) {
    case Qt::Key_Return:
        return QStringLiteral("\r");
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    case Qt::Key_Space:
        return QStringLiteral(" ");
    default:
        return {};
    }
}

Qt::Key KeyNamed(const QString &name)
{
    if (name == "Return")
        return Qt::Key_Return;
    if (name == "Tab")
        return Qt::Key_Tab;
    return Qt::Key_Space;
}

// "Return Tab space": each key pressed and released; "held Return": pressed,
// repeated by the keyboard five times, released.
QList<TKey> Typed(const QString &sequence)
{
    QList<TKey> keys;
    if (sequence.startsWith("held ")) {
        const Qt::Key key = KeyNamed(sequence.section(' ', 1));
        keys << TKey{QEvent::KeyPress, key};
        for (int repeat = 0; repeat < 5; ++repeat)
            keys << TKey{QEvent::KeyPress, key, true};
        keys << TKey{QEvent::KeyRelease, key};
        return keys;
    }
    for (const QString &name : sequence.split(' '))
        keys << TKey{QEvent::KeyPress, KeyNamed(name)} << TKey{QEvent::KeyRelease, KeyNamed(name)};
    return keys;
}

// What the program looks like whenever a key or a press reaches one of its
// windows, that is, between handlers.
class TWatch : public QObject {
public:
    TWatch() { qApp->installEventFilter(this); }
    ~TWatch() override { qApp->removeEventFilter(this); }

    QStringList Problems;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->isWindow()) {
            const QString name = watched->objectName();
            if (name == "TForm2")
                QuestionsShown = true;
            else if (QuestionsShown && (name == "TForm1" || name == "TForm3"))
                Problems << name + " was shown after the questions";
        }
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress) &&
            watched->isWindowType()) {
            const QStringList visible = VisibleForms();
            if (visible.size() != 1)
                Problems << "on screen as input came: " + visible.join(", ");
        }
        return false;
    }

private:
    bool QuestionsShown = false;
};

// The scores of the first `answers` items answered "Да", by the stated key
// of facts.json rather than the program's own scoring.
TTestState ScoresOfAllYes(int answers)
{
    TTestState state;
    for (int no = 1; no <= answers; ++no) {
        const TItemFacts &item = Facts().Item(no);
        if (!item.KeyedYes)
            continue;
        switch (item.Scale) {
        case scExtraversion:
            ++state.ScoreE;
            break;
        case scNeuroticism:
            ++state.ScoreN;
            break;
        case scLie:
            ++state.ScoreL;
            break;
        }
    }
    return state;
}

// Once the program has done what the window system has still to tell it:
// nothing went wrong on the way, and the window `shown` alone is on screen,
// the program running, with the scores of `answers` "Да".
void CheckOutcome(const TWatch &watch, const QString &shown, int answers)
{
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents();
    QVERIFY2(watch.Problems.isEmpty(), qPrintable(watch.Problems.join("; ")));
    QVERIFY2(!Application->Terminated(), "the program ended");
    QCOMPARE(VisibleForms(), QStringList{shown});
    const TTestState expected = ScoresOfAllYes(answers);
    QCOMPARE(TestState.ScoreE, expected.ScoreE);
    QCOMPARE(TestState.ScoreN, expected.ScoreN);
    QCOMPARE(TestState.ScoreL, expected.ScoreL);
}

} // namespace

void TestTypedAhead::typedAhead_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("focus"); // the button the first key presses
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<bool>("slowed");
    QTest::addColumn<QString>("shown"); // the window the hand-over shows
    QTest::addColumn<int>("answers");   // all "Да", before the keys

    const QStringList toForm4 = {"TForm1.Button1", "answer:60"};
    const QStringList toForm5 = toForm4 + QStringList{"TForm4.Button1"};
    const QStringList toForm6 = toForm5 + QStringList{"TForm5.Button1"};
    const QStringList toForm7 = toForm6 + QStringList{"TForm6.Button1"};

    struct THandOver {
        const char *Name;
        QStringList Path;
        const char *Focus;
        const char *Shown;
        int Answers;
    };
    const THandOver handOvers[] = {
        {"intro Да", {}, "TForm1.Button1", "TForm2", 0},
        {"intro О программе", {}, "TForm1.Button3", "TForm3", 0},
        {"About Закрыть", {"TForm1.Button3"}, "TForm3.Button1", "TForm1", 0},
        {"item 60 Далее",
         {"TForm1.Button1", "answer:59", "TForm2.RadioButton1"},
         "TForm2.Button1",
         "TForm4",
         60},
        {"Form4 Далее", toForm4, "TForm4.Button1", "TForm5", 60},
        {"Form5 Далее, revisited", toForm6 + QStringList{"TForm6.Button2"}, "TForm5.Button1",
         "TForm6", 60},
        {"Form6 Далее", toForm6, "TForm6.Button1", "TForm7", 60},
        {"Form5 Назад", toForm5, "TForm5.Button2", "TForm4", 60},
        {"Form6 Назад", toForm6, "TForm6.Button2", "TForm5", 60},
        {"Form7 Назад", toForm7, "TForm7.Button2", "TForm6", 60},
    };
    for (const THandOver &handOver : handOvers)
        for (const char *sequence : {"Return Tab Return", "Return Tab Tab space", "held Return"})
            for (bool slowed : {true, false})
                QTest::addRow("%s, %s, %s", handOver.Name, sequence, slowed ? "slowed" : "0 ms")
                    << handOver.Path << handOver.Focus << sequence << slowed << handOver.Shown
                    << handOver.Answers;
}

void TestTypedAhead::typedAhead()
{
    QFETCH(QStringList, path);
    QFETCH(QString, focus);
    QFETCH(QString, sequence);
    QFETCH(bool, slowed);
    QFETCH(QString, shown);
    QFETCH(int, answers);
    TRun run;
    const QString failure = Perform(path);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QWidget *button = Control(focus.section('.', 0, 0), focus.section('.', 1));
    QVERIFY(button);
    QVERIFY(Activate(button->window()));
    button->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), button);

    TWatch watch;
    QWindow *typedTo = button->window()->windowHandle();
    for (const TKey &key : Typed(sequence)) {
        if (slowed) {
            QCoreApplication::postEvent(typedTo, new QKeyEvent(key.Type, key.Key, Qt::NoModifier,
                                                               KeyText(key.Key), key.Repeat));
        } else {
            QWindow *focused = QGuiApplication::focusWindow();
            QVERIFY(focused);
            qt_handleKeyEvent(focused, key.Type, key.Key, Qt::NoModifier, KeyText(key.Key),
                              key.Repeat);
        }
    }
    CheckOutcome(watch, shown, answers);
}

// Clicks likewise: the window system sends a click to the window under the
// pointer when it was made. Two buttons of one window clicked in quick
// succession, the second before the program has handed over on the first:
// the second falls on the window just hidden, and must do nothing there.
// (A click on the spot of the first button is the hold's: tst_hurriedclicks.)
void TestTypedAhead::clickedAhead_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QStringList>("buttons"); // of the window on screen, clicked in turn
    QTest::addColumn<bool>("slowed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("answers");

    const QStringList toForm5 = {"TForm1.Button1", "answer:60", "TForm4.Button1"};
    struct TCase {
        const char *Name;
        QStringList Path;
        QStringList Buttons;
        const char *Shown;
        int Answers;
    };
    const TCase cases[] = {
        {"intro Да, Нет", {}, {"Button1", "Button2"}, "TForm2", 0},
        {"intro Да, О программе", {}, {"Button1", "Button3"}, "TForm2", 0},
        {"intro О программе, Да", {}, {"Button3", "Button1"}, "TForm3", 0},
        {"Form5 Далее, Назад", toForm5, {"Button1", "Button2"}, "TForm6", 60},
        {"Form5 Назад, Далее", toForm5, {"Button2", "Button1"}, "TForm4", 60},
    };
    for (const TCase &each : cases)
        for (bool slowed : {true, false})
            QTest::addRow("%s, %s", each.Name, slowed ? "slowed" : "0 ms")
                << each.Path << each.Buttons << slowed << each.Shown << each.Answers;
}

void TestTypedAhead::clickedAhead()
{
    QFETCH(QStringList, path);
    QFETCH(QStringList, buttons);
    QFETCH(bool, slowed);
    QFETCH(QString, shown);
    QFETCH(int, answers);
    TRun run;
    const QString failure = Perform(path);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const QStringList visible = VisibleForms();
    QCOMPARE(visible.size(), 1);
    QWidget *form = FormNamed(visible.front());
    QWindow *clickedOn = form->windowHandle();

    TWatch watch;
    // Long after the window came up, each click 100 ms after the one before.
    int at = int(QTest::lastMouseTimestamp) + 10000;
    for (const QString &name : buttons) {
        QWidget *button = Control(form->objectName(), name);
        QVERIFY(button);
        const QPoint spot = button->mapTo(form, button->rect().center());
        if (slowed) {
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                auto *event = new QMouseEvent(type, spot, form->mapToGlobal(spot), Qt::LeftButton,
                                              type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                               : Qt::NoButton,
                                              Qt::NoModifier);
                event->setTimestamp(ulong(type == QEvent::MouseButtonPress ? at : at + 30));
                QCoreApplication::postEvent(clickedOn, event);
            }
        } else {
            ClickAt(clickedOn, spot, at, at + 30);
        }
        at += 100;
    }
    CheckOutcome(watch, shown, answers);
}

QTEST_MAIN(TestTypedAhead)
#include "tst_typedahead.moc"

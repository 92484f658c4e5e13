// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Actions.h"

#include "Unit4.h"
#include "Unit5.h"

#include <QKeyEvent>
#include <QWindow>

// A hurried hand on the result windows, whose buttons share their spots from
// window to window: the clicks that follow a hand-over fall on nothing until
// the mouse has been quiet for the double-click interval, so a burst, or a
// hand clicking on and on, moves on one window, and each click that acts
// acts on a window its user has seen. The clicks are
// made on QTest's mouse clock, at the times the rows give, each on whatever
// window is on screen then, at the spot of the button.
class TestHurriedClicks : public QObject {
    Q_OBJECT

private slots:
    void hurried_data();
    void hurried();
    void keysAreNotHeld();
};

namespace {

constexpr int PressLasts = 30; // ms from a press to its release

int Interval()
{
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

QWidget *OnScreen()
{
    const QStringList visible = VisibleForms();
    return visible.size() == 1 ? FormNamed(visible.front()) : nullptr;
}

// Where each window stands after the clicks: its name, or "ended".
QString Outcome()
{
    if (Application->Terminated())
        return QStringLiteral("ended");
    return VisibleForms().join(", ");
}

} // namespace

void TestHurriedClicks::hurried_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QList<int>>("presses"); // ms after the first press
    QTest::addColumn<QString>("next");       // on screen after the hurried clicks
    QTest::addColumn<QString>("later");      // and after one click once the interval is over

    const QStringList toForm4 = {"TForm1.Button1", "answer:60"};
    const QStringList toForm5 = toForm4 + QStringList{"TForm4.Button1"};
    const QStringList toForm6 = toForm5 + QStringList{"TForm5.Button1"};
    const QStringList toForm7 = toForm6 + QStringList{"TForm6.Button1"};

    // A double click; clicks 90 ms apart for as long as the interval lasts
    // after the first; bursts of 2, 6 and 20 clicks at 50 to 150 ms apart,
    // which outlast the interval; and a hand clicking steadily for 3 s, as
    // fast as a child does and up to 100 ms short of the interval.
    struct TPattern {
        QString Name;
        QList<int> Presses;
    };
    QList<TPattern> patterns = {{"double click", {0, 120}}};
    QList<int> burst;
    for (int at = 0; at + PressLasts < Interval(); at += 90)
        burst << at;
    patterns << TPattern{"burst", burst};
    for (int count : {2, 6, 20}) {
        for (int apart : {50, 90, 150}) {
            QList<int> presses;
            for (int n = 0; n < count; ++n)
                presses << n * apart;
            patterns << TPattern{QStringLiteral("%1 clicks %2 ms apart").arg(count).arg(apart),
                                 presses};
        }
    }
    for (int period = Interval() - 100; period >= 100; period -= 100) {
        QList<int> presses;
        for (int at = 0; at < 3000; at += period)
            presses << at;
        patterns << TPattern{QStringLiteral("steady, every %1 ms for 3 s").arg(period), presses};
    }

    struct TRow {
        const char *Name;
        QStringList Path;
        const char *Button;
        const char *Next;
        const char *Later;
    };
    // "Выход" ends the program at the first click: the type result has been
    // up longer than the interval, with no click on it.
    const TRow rows[] = {
        {"Form4 Далее", toForm4, "Button1", "TForm5", "TForm6"},
        {"Form5 Далее", toForm5, "Button1", "TForm6", "TForm7"},
        {"Form6 Далее", toForm6, "Button1", "TForm7", "ended"},
        {"Form7 Выход", toForm7, "Button1", "ended", "ended"},
        {"Form5 Назад", toForm5, "Button2", "TForm4", "TForm4"},
        {"Form6 Назад", toForm6, "Button2", "TForm5", "TForm4"},
        {"Form7 Назад", toForm7, "Button2", "TForm6", "TForm5"},
    };
    for (const TRow &row : rows)
        for (const TPattern &pattern : patterns)
            QTest::addRow("%s, %s", row.Name, qPrintable(pattern.Name))
                << row.Path << row.Button << pattern.Presses << row.Next << row.Later;
}

void TestHurriedClicks::hurried()
{
    QFETCH(QStringList, path);
    QFETCH(QString, button);
    QFETCH(QList<int>, presses);
    TRun run;
    const QString failure = Perform(path);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QWidget *first = OnScreen();
    QVERIFY(first);
    QWidget *control = Control(first->objectName(), button);
    const QPoint spot = control->mapTo(first, control->rect().center());

    // Long after the window came up, as the clicks that led here were.
    const int start = QTest::lastMouseTimestamp + Interval();
    for (int press : presses) {
        QWidget *form = OnScreen();
        QVERIFY2(form, qPrintable(Outcome()));
        ClickAt(form->windowHandle(), spot, start + press, start + press + PressLasts);
    }
    QTEST(Outcome(), "next");

    // Once the mouse has been quiet for the interval, a click acts at once.
    if (!Application->Terminated()) {
        const int later = start + presses.back() + PressLasts + Interval();
        ClickAt(OnScreen()->windowHandle(), spot, later, later + PressLasts);
    }
    QTEST(Outcome(), "later");
}

// Keys are not held: Tab and Space straight after a hand-over by click move
// on at once. They carry the mouse's clock, as a window system's keys do.
void TestHurriedClicks::keysAreNotHeld()
{
    TRun run;
    QVERIFY(Perform({"TForm1.Button1", "answer:60"}).isEmpty());
    QVERIFY(Activate(Form4));
    QWidget *next = Control("TForm4", "Button1");
    const int at = QTest::lastMouseTimestamp + Interval();
    ClickAt(Form4->windowHandle(), next->mapTo(Form4, next->rect().center()), at, at + PressLasts);
    QCOMPARE(VisibleForms(), QStringList{"TForm5"});
    QVERIFY(Activate(Form5));
    int stamp = at + PressLasts;
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Space}) {
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::NoModifier, key == Qt::Key_Space ? " " : "");
            event.setTimestamp(ulong(stamp += 20));
            QApplication::sendEvent(QApplication::focusWidget(), &event);
        }
    }
    QCOMPARE(VisibleForms(), QStringList{"TForm6"});
}

QTEST_MAIN(TestHurriedClicks)
#include "tst_hurriedclicks.moc"

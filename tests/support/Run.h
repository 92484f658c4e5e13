// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A fresh run of the program for one test: the seven windows created as at
// start-up and the intro on screen, without an event loop. Input goes through
// QTest, so it passes the same filters as a user's.

#include "ItemBank.h"
#include "Startup.h"
#include "TestSession.h"
#include "Texts.h"
#include "toolkit/Application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyleHints>
#include <QTest>
#include <QWidget>

#include <functional>

class TRun {
public:
    TRun()
    {
        PrepareApplication(App);
        App.ShowMainForm();
    }

    TApplication App;
};

inline QWidget *FormNamed(const QString &name)
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name)
            return widget;
    return nullptr;
}

// The names of the program's windows now on screen.
inline QStringList VisibleForms()
{
    QStringList names;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->objectName().startsWith("TForm"))
            names << widget->objectName();
    names.sort();
    return names;
}

template <class T = QWidget> T *Control(const QString &form, const QString &name)
{
    QWidget *window = FormNamed(form);
    return window ? window->findChild<T *>(name) : nullptr;
}

// Keyboard input needs the window to be the active one, as on a desktop.
inline bool Activate(QWidget *window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// A window that a hand-over has just shown takes no click until the mouse
// has been quiet for the platform's double-click interval. QTest stamps its
// mouse events on a clock of its own; a person who clicks a window waits
// that long after the last click, so the clock is moved on by it first.
inline void WaitAsAPerson()
{
    QTest::lastMouseTimestamp += QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

inline void Click(QWidget *control)
{
    WaitAsAPerson();
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

// A press at `pressed` and its release at `released` on QTest's mouse clock,
// to the window system's window, so that Qt's own double clicks are made of
// them as of a hand's.
inline void ClickAt(QWindow *window, QPoint point, int pressed, int released)
{
    QTest::lastMouseTimestamp = pressed - 1;
    QTest::mousePress(window, Qt::LeftButton, {}, point, 1);
    QTest::lastMouseTimestamp = released - 1;
    QTest::mouseRelease(window, Qt::LeftButton, {}, point, 1);
}

inline void Click(const QString &form, const QString &name)
{
    Click(Control(form, name));
}

// Answers every question by mouse, as the rule says for item n ("Да" when true).
inline void AnswerAll(const std::function<bool(int)> &yes)
{
    for (int no = 1; no <= ItemCount; ++no) {
        Click("TForm2", yes(no) ? "RadioButton1" : "RadioButton2");
        Click("TForm2", "Button1");
    }
}

inline QStringList MemoLines(const QString &form)
{
    return Control<QPlainTextEdit>(form, "Memo1")->toPlainText().split('\n');
}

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
#include <QLabel>
#include <QPlainTextEdit>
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

inline void Click(QWidget *control)
{
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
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

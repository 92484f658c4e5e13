// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TaskbarEntry.h"

#include "Application.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <qt_windows.h>

TTaskbarEntry::TTaskbarEntry(const QString &title)
{
    setTitle(title);
    create();
    // The native window can fail to come (Wine under load has been seen to
    // refuse it), and winId() would then read through a null platform window.
    // The program goes on without the shared button: each window keeps its own.
    if (!handle())
        return;
    // A pop-up with a caption, a system menu and a minimise box but no
    // sizing frame, at the centre of the screen: Windows gives it the
    // button, its menu and its minimising, and lets it be of no size at all.
    const auto window = reinterpret_cast<HWND>(winId());
    SetWindowLongPtrW(window, GWL_STYLE, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
    const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
    SetWindowPos(window, nullptr, centre.x(), centre.y(), 0, 0,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    ShowWindow(window, SW_SHOWNA);
}

void TTaskbarEntry::Own(QWidget *form)
{
    Forms.push_back(form);
    // Without the native window there is no button to own the windows.
    if (!handle())
        return;
    // Each window is given its owner when it is first shown: its native
    // window exists by then, and Qt hands Windows the owner as it shows it.
    // (Making all seven native windows now would slow the start.)
    form->installEventFilter(this);
}

bool TTaskbarEntry::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        auto *form = static_cast<QWidget *>(watched);
        form->windowHandle()->setTransientParent(this);
        form->removeEventFilter(this);
    }
    return QWindow::eventFilter(watched, event);
}

bool TTaskbarEntry::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Close:
        // "Close window" on the button ends the program at once, as the main
        // window's close box does, whichever window is up.
        event->ignore();
        Application->Terminate();
        return true;
    case QEvent::FocusIn:
        // A click on the button activates the program: its window that is up.
        for (QWidget *form : Forms) {
            if (form->isVisible()) {
                form->activateWindow();
                break;
            }
        }
        return true;
    default:
        return QWindow::event(event);
    }
}

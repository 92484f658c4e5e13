// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Application.h"

#include "Fonts.h"
#include "Form.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QInputEvent>
#include <QWidget>
#include <QWindow>

#include <ranges>
#include <utility>

#ifdef Q_OS_WIN
#include "platform/windows/TaskbarEntry.h"
#endif

TApplication *Application = nullptr;

namespace {

// Qt describes a plain top-level widget as a client area; a screen reader
// should meet each of our windows as a window, named by its caption.
QAccessibleInterface *FormAccessible(const QString &, QObject *object)
{
    if (auto *form = qobject_cast<TForm *>(object))
        return new QAccessibleWidget(form, QAccessible::Window);
    return nullptr;
}

} // namespace

TApplication::TApplication()
{
    Application = this;
    // Windows are hidden and shown, never closed for good, so the toolkit
    // must not decide on its own that the program is over.
    QApplication::setQuitOnLastWindowClosed(false);
    QAccessible::installFactory(FormAccessible);
    qApp->installEventFilter(this);
}

TApplication::~TApplication()
{
    qApp->removeEventFilter(this);
    for (const TCreatedForm &created : std::views::reverse(Forms)) {
        delete created.Form;
        created.Forget();
    }
    TaskbarEntry.reset();
    QAccessible::removeFactory(FormAccessible);
    if (Application == this)
        Application = nullptr;
}

void TApplication::SetTitle(const QString &title)
{
    AppTitle = title;
}

void TApplication::ChooseFace()
{
    std::vector<TWindowTexts> windows;
    for (const TCreatedForm &created : Forms)
        if (const auto *form = qobject_cast<const TForm *>(created.Form))
            windows.push_back({created.Form, form->TextsToShow});
    UseOneFace(windows);
}

void TApplication::Adopt(TCreatedForm created)
{
#ifdef Q_OS_WIN
    if (TaskbarEntry)
        static_cast<TTaskbarEntry *>(TaskbarEntry.get())->Own(created.Form);
#endif
    Forms.push_back(std::move(created));
}

void TApplication::ShowMainForm()
{
#ifdef Q_OS_WIN
    if (QGuiApplication::platformName() == QLatin1String("windows")) {
        auto entry = std::make_unique<TTaskbarEntry>(AppTitle);
        for (const TCreatedForm &created : Forms)
            entry->Own(created.Form);
        TaskbarEntry = std::move(entry);
    }
#endif
    if (QWidget *main = MainForm())
        main->show();
    if (CreateRest)
        std::exchange(CreateRest, nullptr)();
}

int TApplication::Run()
{
    ShowMainForm();
    if (EndRequested)
        return 0;
    QApplication::exec();
    return 0;
}

void TApplication::Terminate()
{
    if (EndRequested)
        return;
    // From here on no input or close request reaches our handlers, even one
    // already queued behind the event that asked for the end.
    EndRequested = true;
    // exit() rather than quit(): quit() would first send every window a
    // close request and so run the close handlers once more.
    QCoreApplication::exit(0);
}

namespace {

// What a user does to a window by keyboard, mouse, pen or touch. A close
// request is none: the task bar's goes to the main window even while it is
// hidden, and ends the program.
bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

} // namespace

QWidget *TApplication::FormOf(QObject *receiver) const
{
    QWidget *window = nullptr;
    if (receiver->isWidgetType())
        window = static_cast<QWidget *>(receiver)->window();
    for (const TCreatedForm &created : Forms)
        if (created.Form == window || created.Form->windowHandle() == receiver)
            return created.Form;
    return nullptr;
}

bool TApplication::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Close)
        return EndRequested;
    if (!IsInput(type))
        return QObject::eventFilter(watched, event);
    if (EndRequested)
        return true;
    // The window system sends input to the window that had the focus, or
    // the pointer, when the input was made: keys and clicks typed ahead of
    // a hand-over reach the window it has just hidden, and Qt hands them to
    // the control focused there. They would press its buttons unseen: "Нет"
    // on the intro just after "Да", or a second window shown beside the
    // first. Its presses still count for the hold of the window shown.
    QWidget *form = FormOf(watched);
    if (!form || form->isVisible())
        return false;
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
        NoteInput(static_cast<QInputEvent *>(event)->timestamp(), true);
    return true;
}

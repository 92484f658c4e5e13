#include "Application.h"

#include "Fonts.h"
#include "Form.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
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
    EndRequested = true;
    // From here on no input or close request reaches our handlers, even one
    // already queued behind the event that asked for the end.
    qApp->installEventFilter(this);
    // exit() rather than quit(): quit() would first send every window a
    // close request and so run the close handlers once more.
    QCoreApplication::exit(0);
}

bool TApplication::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::Close:
        return EndRequested;
    default:
        return QObject::eventFilter(watched, event);
    }
}

#include "PressHold.h"

#include "Application.h"

#include <QGuiApplication>
#include <QInputEvent>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

#include <cstdint>

namespace {

bool IsPress(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick;
}

bool IsKey(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::KeyRelease;
}

} // namespace

TPressHold::TPressHold(QWidget *window) : QObject(window), Window(window) {}

void TPressHold::Start()
{
    // On the window system's own window, where its input arrives before the
    // toolkit hands focus or a grab to a control, and on every control, where
    // input made up inside the program arrives.
    if (!Watching) {
        Watching = true;
        Window->installEventFilter(this);
        for (QWidget *control : Window->findChildren<QWidget *>())
            control->installEventFilter(this);
        if (QWindow *native = Window->windowHandle())
            native->installEventFilter(this);
    }
    const std::optional<unsigned long> input = Application->LatestInput();
    Holding = input.has_value();
    From = input.value_or(0);
}

bool TPressHold::Holds(unsigned long timestamp) const
{
    if (!Holding)
        return false;
    // The platforms' clocks count 32-bit milliseconds and wrap; an input
    // stamped before the hand-over is one from some other clock.
    const auto since = static_cast<std::int32_t>(static_cast<std::uint32_t>(timestamp) -
                                                 static_cast<std::uint32_t>(From));
    return since >= 0 && since < QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

bool TPressHold::eventFilter(QObject *, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (!IsPress(type) && !IsKey(type))
        return false;
    const unsigned long timestamp = static_cast<QInputEvent *>(event)->timestamp();
    const bool drop = IsPress(type) && Holds(timestamp);
    // Once a press gets through, the hold is over until the next show.
    if (IsPress(type) && !drop)
        Holding = false;
    Application->NoteInput(timestamp);
    return drop;
}

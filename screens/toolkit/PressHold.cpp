// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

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
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
}

bool IsKey(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::KeyRelease;
}

// Whether `timestamp` comes less than the double-click interval after
// `since`. The platforms' clocks count 32-bit milliseconds and wrap; an
// input stamped before `since` is one from some other clock.
bool Within(unsigned long timestamp, unsigned long since)
{
    const auto after = static_cast<std::int32_t>(static_cast<std::uint32_t>(timestamp) -
                                                 static_cast<std::uint32_t>(since));
    return after >= 0 && after < QGuiApplication::styleHints()->mouseDoubleClickInterval();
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
    // Quiet since the hand-over, and since the press before this one on
    // whichever window it came: a hand that clicks on does not stop at the
    // edge of a window.
    const std::optional<unsigned long> press = Application->LatestPress();
    return Within(timestamp, From) || (press && Within(timestamp, *press));
}

bool TPressHold::eventFilter(QObject *, QEvent *event)
{
    const QEvent::Type type = event->type();
    const bool release = type == QEvent::MouseButtonRelease;
    if (!IsPress(type) && !release && !IsKey(type))
        return false;
    const unsigned long timestamp = static_cast<QInputEvent *>(event)->timestamp();
    // A release while the hold lasts is that of a press it dropped.
    const bool drop = release ? Holding : IsPress(type) && Holds(timestamp);
    // Once a press gets through, the hold is over until the next show.
    if (IsPress(type) && !drop)
        Holding = false;
    Application->NoteInput(timestamp, IsPress(type));
    return drop;
}
